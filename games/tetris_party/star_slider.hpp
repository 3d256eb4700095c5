#pragma once
// The block puzzle's progress bar: one star per task of the level, lit one by one as tasks are
// completed, on a background stretched to the row.

#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/ease.hpp"
#include "foundation/pools/pools.hpp"
#include "games/elements/fun/spawn_zone.hpp"

#include <memory>
#include <vector>

namespace games::tetris_party {

// One star of the bar; its lit picture pops in when it is lit.
class StarBehaviour final : public engine::Component, public foundation::IPoolable {
public:
    static void Fields(engine::FieldTable<StarBehaviour>& t);

    // What the authored fields name: the lit picture and the one that gives the star's size.
    void SetParts(engine::SpriteRenderer& activeSprite, engine::SpriteRenderer& sizeSprite);
    // Shows or hides the lit star, growing it from nothing.
    void Activate(bool isActive);
    bool IsLit() const;
    // The world size of the star's picture.
    glm::vec3 Size() const;

    engine::Transform& PoolTransform() override { return GetTransform(); }
    engine::Event<foundation::IPoolable*>& OnReturnToPool() override { return _onReturnToPool; }
    void InitializeItem() override;
    void ResetPoolItem() override;

private:
    engine::Handle<engine::SpriteRenderer> _activeSprite;
    float _animationDuration = 0.5f;
    engine::Ease _ease = engine::Ease::OutBack;
    engine::Handle<engine::SpriteRenderer> _anActiveSprite;
    engine::Event<foundation::IPoolable*> _onReturnToPool;
};

// The bar's background, a sliced picture stretched to fit its stars.
struct StarSliderBackground {
    engine::Handle<engine::SpriteRenderer> BgSpriteRenderer;
    // Where the row of stars starts, in the bar's space.
    glm::vec3 StartStarPosition{0};
    static void Fields(engine::FieldTable<StarSliderBackground>& t);

    // Wide enough for the stars, the spacing after each and the padding; a background without a
    // picture keeps its size and the previous start.
    void ScaleBg(int starCount, glm::vec3 starSize, const fun::Padding& padding, float spacing);
};

class StarSlider final : public engine::Component {
public:
    static void Fields(engine::FieldTable<StarSlider>& t);

    // What the authored fields name; the background may be missing.
    void SetParts(StarBehaviour& star, engine::SceneObject& starsRoot, fun::WorldHorizontalLayout& layout,
                  engine::SpriteRenderer* background);
    void Initialize();
    // A row of `starNumber` unlit stars in place of the previous one.
    void Create(int starNumber);
    // Lights the next star; nothing once every star is lit.
    void ActivateNextStar();
    void UpdatePosition(glm::vec3 position) { GetTransform().SetLocalPosition(position); }

    const std::vector<StarBehaviour*>& Stars() const noexcept { return _starRenderers; }
    int ActiveStars() const noexcept { return _activeStars; }
    const StarSliderBackground& Background() const noexcept { return _bgSpriteRenderer; }

private:
    engine::Handle<StarBehaviour> _starBehaviour;
    StarSliderBackground _bgSpriteRenderer;
    engine::Handle<engine::SceneObject> _starsRoot;
    engine::Handle<fun::WorldHorizontalLayout> _worldHorizontal;
    std::unique_ptr<foundation::PoolFactory> _starSpritePool;
    std::vector<StarBehaviour*> _starRenderers;
    int _activeStars = 0;
};

}  // namespace games::tetris_party
