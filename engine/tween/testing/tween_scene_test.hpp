#pragma once
// A test fixture with a frame loop on a stepped clock, the scenes and the tween system, torn down
// in order with everything released.

#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace engine::testing {

class TweenSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
    }
    void TearDown() override {
        tweens.reset();
        scenes.reset();
        runtime.reset();
        ReleaseQueue::Drain();
    }
    // Steps of `step` seconds until about `seconds` have passed.
    void RunFor(float seconds, float step) {
        int steps = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < steps; ++i) runtime->Step(step);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) runtime->Step(1.0f / 60);
    }
    SceneObject& Create(const std::string& name) { return scenes->ActiveScene().CreateObject(name); }

    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;
    std::optional<TweenSystem> tweens;
};

}  // namespace engine::testing
