#pragma once
// An animal's icon in the bar at the top: an empty frame during the intro, the animal's picture
// once its copy has flown in, and a coloured background once the animal is found. Pooled by the
// game; a tap raises Clicked.

#include "engine/core/event.hpp"
#include "engine/render/sprite.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/pools/pools.hpp"

#include <glm/vec4.hpp>

namespace games::hide_and_seek {

class AnimalIcon final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<AnimalIcon>& t);

    // IPoolable
    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    // Hears the button and deactivates the icon.
    void InitializeItem() override;
    // Content at scale 1, the background opaque white, deactivated; whoever listened to its taps
    // is let go, as the icon serves level after level.
    void ResetPoolItem() override;

    void SetSprite(engine::Ref<engine::Sprite> sprite);
    void SetContentVisible(bool visible);
    void SetFoundedState();
    // Hands the icon back to its pool.
    void Reset() { _onReturnToPool.Raise(this); }

    engine::SceneObject& ContentContainer() const { return _contentContainer.Get(); }
    // The content glides from where it is to its place in the icon.
    engine::Task<> GlideContentHomeAsync(float seconds);
    bool IsContentVisible() const;
    bool IsFound() const noexcept { return _isFound; }
    engine::Event<AnimalIcon*>& Clicked() { return _clicked; }

protected:
    void OnDestroyed() override;

private:
    void OnClicked() { _clicked.Raise(this); }

    engine::Handle<engine::Button> _button;
    engine::Handle<engine::UiImage> _background;
    engine::Handle<engine::UiImage> _animalView;
    glm::vec4 _foundedColor{1};
    engine::Handle<engine::SceneObject> _contentContainer;
    engine::ListenerId _buttonListener = 0;
    bool _isFound = false;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
    engine::Event<AnimalIcon*> _clicked;
};

}  // namespace games::hide_and_seek
