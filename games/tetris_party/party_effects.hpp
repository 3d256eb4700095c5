#pragma once
// The party's small effects: a burst of particles under each tap while the party dances, and the
// scene's decorations that rock, pulse, shimmer or change colour for as long as the scene lives.

#include "engine/particles/particle_system.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/input/game_play_input.hpp"
#include "games/framework/scene/game_services.hpp"

#include <memory>

namespace games::tetris_party {

class ParticlesTouchController final {
public:
    ParticlesTouchController(engine::ParticleSystem& particles, std::shared_ptr<IGamePlayInput> input,
                             std::shared_ptr<IVibration> vibration);
    ~ParticlesTouchController();
    ParticlesTouchController(const ParticlesTouchController&) = delete;
    ParticlesTouchController& operator=(const ParticlesTouchController&) = delete;

    bool Enabled = false;
    // A tap: a short vibration and a burst where the finger is, while enabled.
    void PlayerClicked(const engine::Ray3& ray);
    void Dispose();

private:
    engine::Handle<engine::ParticleSystem> _particleSystem;
    std::shared_ptr<IGamePlayInput> _inputController;
    std::shared_ptr<IVibration> _vibration;
    engine::ListenerId _clicked = 0;
};

// A decoration that loops back and forth for ever, each loop lasting a random time between the
// two durations.
class AnimationObject : public engine::Component {
public:
    static void Fields(engine::FieldTable<AnimationObject>& t);
    virtual void PlayAnimation() = 0;

    float MinDuration = 1;
    float MaxDuration = 2;
    engine::Ease Ease = engine::Ease::InOutSine;

protected:
    float Duration() const;
    // Loops `tween` back and forth for ever with the decoration's ease.
    void Loop(engine::Tween& tween) const;
};

class ColorAnimation final : public AnimationObject {
public:
    static void Fields(engine::FieldTable<ColorAnimation>& t);
    // Towards the target colour, on the picture of the same object; an error without one.
    void PlayAnimation() override;
    glm::vec4 TargetColor{1};
};

class RotationAnimation final : public AnimationObject {
public:
    static void Fields(engine::FieldTable<RotationAnimation>& t);
    // Between the angles it stood at and those plus the delta.
    void PlayAnimation() override;
    glm::vec3 RotationDelta{0, 0, 10};

private:
    glm::vec3 _startRotation{0};
};

class ScaleAnimation final : public AnimationObject {
public:
    static void Fields(engine::FieldTable<ScaleAnimation>& t);
    void PlayAnimation() override;
    glm::vec3 TargetScale{1.1f};
};

// A glint: after a short random wait, pulses down to nothing and back.
class SunReflectionAnimation final : public AnimationObject {
public:
    static void Fields(engine::FieldTable<SunReflectionAnimation>& t);
    void PlayAnimation() override;
    float MinWaitTime = 0.5f;
    float MaxWaitTime = 1.0f;

private:
    engine::Task<> WaitThenPulseAsync();
};

}  // namespace games::tetris_party
