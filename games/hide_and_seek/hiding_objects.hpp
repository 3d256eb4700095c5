#pragma once
// The pieces of a location's field: the slots (HidingObjectPlaceholder) where one hiding object may
// stand, the hiding objects themselves (HidingObject), tapped away one by one, with the spots
// behind them where an animal may sit, and the templates of each kind (HidingObjectsConfig).

#include "engine/core/event.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/fun/interactable_object.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/hide_and_seek/hide_and_seek_data.hpp"

#include <vector>

namespace games::hide_and_seek {

class HidingObjectPlaceholder final : public engine::Component {
public:
    static void Fields(engine::FieldTable<HidingObjectPlaceholder>& t);

    HidingObjectType Type = HidingObjectType::None;  // the objects the slot takes
    PlacementData Data;
    int SortingOrder() const { return _sortingGroup->sort.order; }

private:
    engine::Handle<engine::SortingGroup> _sortingGroup;
};

class HidingObject final : public fun::InteractableObject, public IClickable {
public:
    static constexpr float DisappearSeconds = 0.15f;

    static void Fields(engine::FieldTable<HidingObject>& t);

    // IClickable: a tap raises Clicked.
    bool IsClickable() const override { return _isClickable; }
    void SetIsClickable(bool clickable) { _isClickable = clickable; }
    void OnTapDown() override { _clicked.Raise(this); }
    void OnTapUp() override {}

    engine::Event<HidingObject*>& Clicked() { return _clicked; }
    // One of the object's spots, uniformly at random.
    engine::SceneObject& GetRandomPlaceholder() const;
    const std::vector<engine::Handle<engine::SceneObject>>& Spots() const noexcept { return _placeholderTransforms; }
    // Shrinks away, sparkles for the particles' duration, and destroys the object. The wait runs on
    // when the game is left; the object then goes with its scene.
    engine::Task<> PlayDisappearAnimationAsync();

protected:
    void OnDestroyed() override;

private:
    std::vector<engine::Handle<engine::SceneObject>> _placeholderTransforms;
    engine::Handle<engine::SceneObject> _disappearingContainer;
    engine::Handle<engine::ParticleSystem> _disappearingParticles;
    engine::Ref<engine::Tween> _disappearingTween;
    bool _isClickable = true;
    engine::Event<HidingObject*> _clicked;
};

// The templates of each kind, as a location's field has them.
struct HidingObjectsConfig {
    struct HidingObjectTypeData {
        HidingObjectType Type = HidingObjectType::None;
        std::vector<engine::Handle<HidingObject>> Objects;
        static void Fields(engine::FieldTable<HidingObjectTypeData>& t);
    };
    std::vector<HidingObjectTypeData> Data;
    static void Fields(engine::FieldTable<HidingObjectsConfig>& t);

    // The templates of the first entry of that kind; empty without one.
    std::vector<engine::Handle<HidingObject>> GetObjects(HidingObjectType type) const;
};

}  // namespace games::hide_and_seek
