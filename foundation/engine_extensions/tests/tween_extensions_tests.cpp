#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

class TweenExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
    }
    void TearDown() override {
        tweens.reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.01f) runtime->Step(0.01f);
    }
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::TweenSystem> tweens;
};

TEST_F(TweenExtensionsTest, PulsesEndAtTheStartingScale) {
    auto& star = scenes->ActiveScene().CreateObject("Star");
    auto pulse = TweenExtensions::DoPulsation(star.GetTransform(), {2, 2}, 1.0f, 3);
    EXPECT_EQ(pulse->Loops(), 6);
    Run(0.5f);
    EXPECT_NEAR(star.GetTransform().LocalScale().x, 2, 1e-3);
    EXPECT_NEAR(star.GetTransform().LocalScale().z, 0, 1e-3);
    Run(2.6f);
    EXPECT_TRUE(pulse->IsComplete());
    EXPECT_NEAR(star.GetTransform().LocalScale().x, 1, 1e-3);
}

TEST_F(TweenExtensionsTest, MovesAtSpeedTurnsAndKillsOnlyRunningTweens) {
    auto& car = scenes->ActiveScene().CreateObject("Car");
    auto move = TweenExtensions::DoMoveWithSpeed(car.GetTransform(), {6, 8, 0}, 5);
    EXPECT_FLOAT_EQ(move->Duration(), 2);
    TweenExtensions::KillIfPlaying(move, true);
    EXPECT_EQ(car.GetTransform().Position(), glm::vec3(6, 8, 0));
    TweenExtensions::KillIfPlaying(move, false);  // already over: nothing happens
    TweenExtensions::KillIfPlaying(engine::Ref<engine::Tween>(), false);

    auto turn = TweenExtensions::DORotateZ(car.GetTransform(), 90, 1);
    Run(1.01f);
    EXPECT_NEAR(TweenExtensions::WorldAngleZ(car.GetTransform()), 90, 0.01);
}

}  // namespace
}  // namespace foundation
