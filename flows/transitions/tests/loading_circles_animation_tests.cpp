/*
 * Runs the loading circles for a little over one round and records which of them is lit at even
 * intervals. The expected order, first, second, third and first again, proves both the handover
 * between neighbours and the loop.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "flows/transitions/loading_circles_animation.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace flows::transitions {
namespace {

TEST(LoadingCircles, EachCircleLightsWhileTheOneBeforeItDimsInALoop) {
    engine::Runtime runtime(engine::New<engine::SteppedClock>());
    std::optional<engine::SceneManager> scenes(std::in_place, runtime);
    std::optional<engine::TweenSystem> tweens(std::in_place, runtime);
    engine::SceneObject& row = scenes->ActiveScene().CreateObject("Circles");
    auto& circles = row.AddComponent<LoadingCirclesAnimation>();
    std::vector<engine::UiImage*> images;
    for (int i = 0; i < 3; ++i) {
        images.push_back(&scenes->ActiveScene().CreateObject("Circle", &row).AddComponent<engine::UiImage>());
        // Each circle starts in the animation's own inactive colour, so none counts as lit before
        // the start.
        images.back()->color = circles._inactiveCircle;
        circles._loadingCircles.emplace_back(images.back());
    }
    // Only an almost full alpha counts, so a circle still on its way up or down is left out.
    auto lit = [&] {
        std::vector<int> on;
        for (int i = 0; i < 3; ++i)
            if (images[static_cast<size_t>(i)]->color.a > 0.99f) on.push_back(i);
        return on;
    };
    circles.StartAnimation();
    std::vector<std::vector<int>> seen;
    for (int step = 0; step < 4; ++step) {
        // 24 frames are 0.4 s, and each sample finds the next circle lit. The fourth wraps round
        // to circle 0.
        for (int frame = 0; frame < 24; ++frame) runtime.Step(1.0f / 60.0f);
        seen.push_back(lit());
    }
    EXPECT_EQ(seen, (std::vector<std::vector<int>>{{0}, {1}, {2}, {0}}));
    // Switching the row off must stop the animation without an explicit call.
    row.SetActive(false);
    EXPECT_FALSE(circles.IsAnimating());
    tweens.reset();
    scenes.reset();
}

}  // namespace
}  // namespace flows::transitions
