#pragma once
// The bar that slides onto the screen during a level: the picture of the crop asked for and a row
// of stars, one a crop; each right crop lights the next star with a pop and a burst of sparkles.

#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/harvest/harvest_data.hpp"

#include <functional>
#include <vector>

namespace games::harvest {

class HarvestStar final : public engine::Component {
public:
    static constexpr float ActivateDuration = 0.8f;
    static void Fields(engine::FieldTable<HarvestStar>& t);
    void InitializeItem();
    // Pops the lit star in from nothing (or hides it); `starAppear` runs when the pop ends.
    void Activate(bool isActive, std::function<void()> starAppear);
    bool IsLit() const;

private:
    engine::Handle<engine::SceneObject> _activeSprite;
};

class HarvestProgressBar final : public engine::Component {
public:
    static constexpr float AnimationDuration = 1.0f;

    static void Fields(engine::FieldTable<HarvestProgressBar>& t);

    // The crop's picture (hidden until the bar has arrived) and every star unlit.
    void Initialize(const ItemData& data);
    // Slides onto the screen or back off it, then grows the crop's picture.
    engine::Task<> SetVisibilityOnScreenAsync(bool isVisible);
    // Lights the star of that index; an index outside the stars logs a warning and does nothing.
    void ShowStar(int starIndex, std::function<void()> onStarAppear);
    void HideAllStars();
    int LitStars() const;
    int StarsCount() const { return static_cast<int>(_stars.size()); }
    engine::Transform& StarTransform(int index) const { return _stars.at(static_cast<size_t>(index))->GetTransform(); }
    engine::UiImage& ItemImage() const { return *_itemImage; }

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::UiImage> _itemImage;
    engine::Handle<engine::SceneObject> _starParent;
    engine::Handle<engine::RectTransform> _positionOnScreen;
    engine::Handle<engine::ParticleSystem> _starParticles;
    std::vector<engine::Handle<HarvestStar>> _stars;
    glm::vec2 _initialPosition{0};
};

}  // namespace games::harvest
