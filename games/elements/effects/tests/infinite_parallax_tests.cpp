/*
 * Checks how a parallax band made of two copies covers an endless background. The tests move the
 * camera by calling UpdateLayers with its x and read back where each copy stands, first for a band
 * that stays put and then for one that keeps up with the camera.
 */
#include "engine/data/type_registry.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/testing/ui_builder.hpp"
#include "games/elements/effects/infinite_parallax.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::effects {
namespace {

// A band 10 units wide (before the seam's overlap) at x 0, moving at `speed`.
class ParallaxTest : public games::testing::DrawnSceneTest {
protected:
    InfiniteParallaxEffect& Band(float speed) {
        engine::RegisterSceneRenderTypes(registry);
        auto& hills = Create("Hills");
        auto& renderer = hills.AddComponent<engine::SpriteRenderer>();
        renderer.sprite = engine::testing::RoundedSprite(64, 8);
        // 10 / 0.99 is about 10.1, and the overlap at the seam brings the distance between the
        // copies back to 10.
        renderer.style.size = glm::vec2(10 / 0.99f, 1);
        auto& effect = Create("Parallax").AddComponent<InfiniteParallaxEffect>();
        effect.SetParts({{&renderer, speed}});
        effect.Initialize(0, &registry);
        return effect;
    }
    static float X(const engine::Handle<engine::SceneObject>& copy) { return copy->GetTransform().Position().x; }
    engine::TypeRegistry registry;
};

TEST_F(ParallaxTest, TheOtherCopyWaitsWhereTheCameraHeads) {
    auto& effect = Band(0);
    const auto& copies = effect.Layers().front().Copies();
    EXPECT_NEAR(X(copies[1]), 10, 1e-4f);
    effect.UpdateLayers(6);
    EXPECT_NEAR(X(copies[0]), 0, 1e-4f);
    // Past the copy at 10, the one left behind jumps two widths, from 0 to 20; back at 9 it
    // returns to 0.
    effect.UpdateLayers(11);
    EXPECT_NEAR(X(copies[0]), 20, 1e-4f);
    effect.UpdateLayers(9);
    EXPECT_NEAR(X(copies[0]), 0, 1e-4f);
}

TEST_F(ParallaxTest, AFullSpeedBandFollowsTheCameraAndResetGoesBack) {
    auto& effect = Band(1);
    const auto& copies = effect.Layers().front().Copies();
    for (float x : {3.0f, 7.0f, 25.0f}) effect.UpdateLayers(x);
    EXPECT_NEAR(X(copies[0]), 25, 1e-3f);
    EXPECT_NEAR(X(copies[1]), 35, 1e-3f);
    effect.ResetParallax();
    EXPECT_NEAR(X(copies[0]), 0, 1e-4f);
    EXPECT_NEAR(X(copies[1]), 10, 1e-4f);
    // The reset also forgets the camera's last x: measured from 25, this update would put the copy
    // at -21 instead of 4.
    effect.UpdateLayers(4);
    EXPECT_NEAR(X(copies[0]), 4, 1e-4f);
}

}  // namespace
}  // namespace games::effects
