#pragma once
// A frame loop on a stepped clock with a tween system, and a plain object to tween.

#include "engine/runtime/runtime.hpp"
#include "engine/tween/tween_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

// Something with the properties the shortcuts know, destroyed by hand.
class Box final : public Object {
public:
    void Destroy() { MarkDestroyed(); }
    glm::vec4 Color() const { return colour; }
    void SetColor(const glm::vec4& value) { colour = value; }
    glm::vec2 Size() const { return size; }
    void SetSize(const glm::vec2& value) { size = value; }

    float value = 0;
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec4 colour{1};
    glm::vec2 size{0};
};

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        _live = Object::LiveCount();
        Log::ResetCounts();
        _runtime.emplace(New<SteppedClock>());
        _system.emplace(*_runtime);
    }
    void TearDown() override {
        _system.reset();
        _runtime.reset();
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), _live) << "every tween, wait and object is gone after shutdown";
        EXPECT_EQ(Log::ErrorCount(), _expectedErrors);
    }

    // Lets `seconds` pass, in frames short enough that the runtime does not cap them.
    void Step(float seconds) {
        int frames = std::max(1, static_cast<int>(std::ceil(seconds / MaxFrame)));
        for (int i = 0; i < frames; ++i) _runtime->Step(seconds / static_cast<float>(frames));
    }
    void Steps(int frames, float seconds) {
        for (int i = 0; i < frames; ++i) _runtime->Step(seconds);
    }

    Runtime& Loop() { return *_runtime; }
    TweenSystem& Tweens() { return *_system; }

    // A linear float tween of box->value.
    static Ref<Tweener> Value(Box& box, float end, float duration) {
        Box* target = &box;
        auto tween =
            Tween::To([target] { return target->value; }, [target](float v) { target->value = v; }, end, duration);
        tween->SetEase(Ease::Linear).SetTarget(*target);
        return tween;
    }
    static Ref<Tweener> Position(Box& box, const glm::vec3& end, float duration) {
        Box* target = &box;
        auto tween = Tween::To([target] { return target->position; },
                               [target](const glm::vec3& v) { target->position = v; }, end, duration);
        tween->SetEase(Ease::Linear).SetTarget(*target);
        return tween;
    }

    static constexpr float MaxFrame = 0.25f;
    int _expectedErrors = 0;

private:
    int64_t _live = 0;
    std::optional<Runtime> _runtime;
    std::optional<TweenSystem> _system;
};

}  // namespace engine
