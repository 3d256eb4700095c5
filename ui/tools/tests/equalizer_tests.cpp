/*
 * Steps an equalizer with two bars through a burst on a hand-driven clock, checking that input
 * does nothing until the animation is active, that the bars stay in range while moving, and that
 * they return to their rest heights.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/rect_transform.hpp"
#include "ui/tools/equalizer.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace ui::tools {
namespace {

TEST(EqualizerTest, ABurstJumpsWithinTheMultiplierAndSettlesBackToRest) {
    engine::Runtime runtime(engine::New<engine::SteppedClock>());
    {
        engine::SceneManager scenes(runtime);
        engine::TweenSystem tweens(runtime);
        auto& scene = scenes.ActiveScene();
        auto& object = scene.CreateObject("Equalizer");
        auto& equalizer = object.AddComponent<Equalizer>();
        std::vector<engine::RectTransform*> bars;
        // Different rest heights show that each bar keeps its own; the x scale of 2 reveals a
        // write to the wrong axis.
        for (float rest : {0.5f, 1.0f}) {
            auto& bar = scene.CreateObject("Bar", &object).AddComponent<engine::RectTransform>();
            bar.GetTransform().SetLocalScale({2, rest, 1});
            bars.push_back(&bar);
            equalizer.equalizerBars.push_back(&bar);
        }
        equalizer.maxYScaletMultiplier = 3;
        auto step = [&](float seconds) {
            // Adding 0.5 rounds before the cast truncates, so float error can't lose a step: 0.3 s
            // gives 30 steps.
            for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) runtime.Step(0.01f);
        };

        equalizer.InputValueChanged();  // not active yet
        step(0.3f);
        EXPECT_EQ(bars[0]->GetTransform().LocalScale().y, 0.5f);

        equalizer.SetAnimationActive(true);
        equalizer.InputValueChanged();
        float highest = 0;
        for (int i = 0; i < 60; ++i) {
            step(0.01f);
            highest = std::max(highest, bars[1]->GetTransform().LocalScale().y);
            // Rest 0.5 times the multiplier 3 gives the ceiling of 1.5.
            EXPECT_LE(bars[0]->GetTransform().LocalScale().y, 1.5f + 1e-4f);
            EXPECT_GE(bars[0]->GetTransform().LocalScale().y, 0.5f - 1e-4f);
            EXPECT_EQ(bars[0]->GetTransform().LocalScale().x, 2);
        }
        EXPECT_GT(highest, 1.0f);
        // 0.6 s in the loop plus 0.3 s here is 0.9 s, past the 0.8 s of the passes.
        step(0.3f);  // four passes of 0.2 s have ended
        EXPECT_NEAR(bars[0]->GetTransform().LocalScale().y, 0.5f, 1e-4f);
        EXPECT_NEAR(bars[1]->GetTransform().LocalScale().y, 1.0f, 1e-4f);
    }
    // Drained after the inner scope has destroyed the scenes and tweens, while the runtime still
    // exists.
    engine::ReleaseQueue::Drain();
}

}  // namespace
}  // namespace ui::tools
