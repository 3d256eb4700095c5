/*
 * Plays a particle burst under a tap and starts the endless tweens of the scene's decorations. The
 * tap controller listens to the gameplay input from construction until Dispose, and answers only
 * while Enabled is set. A decoration's PlayAnimation builds one tween towards its target, with a
 * length from Duration, and hands it to Loop, which adds the ease and the endless return.
 */
#include "games/tetris_party/party_effects.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <glm/geometric.hpp>

#include <stdexcept>

namespace games::tetris_party {

ParticlesTouchController::ParticlesTouchController(engine::ParticleSystem& particles,
                                                   std::shared_ptr<IGamePlayInput> input,
                                                   std::shared_ptr<IVibration> vibration)
    : _particleSystem(&particles), _inputController(std::move(input)), _vibration(std::move(vibration)) {
    if (!_inputController || !_vibration)
        throw std::invalid_argument("The party's tap particles need the gameplay input and the vibration");
    // The listener holds a plain `this`, so it must be removed before the controller goes; the
    // destructor does so through Dispose.
    _clicked = _inputController->Click().Add(
        [this](GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) { PlayerClicked(ray); });
}

ParticlesTouchController::~ParticlesTouchController() { Dispose(); }

// A tap while disabled, or after the particle system is gone, does nothing, not even vibrate. The
// object is moved before it plays, so the burst starts at the tap and not at the previous one.
void ParticlesTouchController::PlayerClicked(const engine::Ray3& ray) {
    auto* particles = _particleSystem.TryGet();
    if (!Enabled || !particles) return;
    _vibration->VibrateInteraction();
    particles->Owner().GetTransform().SetPosition(ray.origin);
    particles->Owner().SetActive(true);
    particles->Play();
}

// The id goes back to 0, which stands for not listening, so a second call, such as the
// destructor's after an explicit Dispose, does nothing.
void ParticlesTouchController::Dispose() {
    if (_clicked) _inputController->Click().Remove(_clicked);
    _clicked = 0;
}

void AnimationObject::Fields(engine::FieldTable<AnimationObject>& t) {
    t.Add("minDuration", &AnimationObject::MinDuration);
    t.Add("maxDuration", &AnimationObject::MaxDuration);
    t.Add("ease", &AnimationObject::Ease);
}

// Drawn once per PlayAnimation, so a decoration keeps its pace: a draw of 1.5 gives 1.5 seconds
// out and 1.5 back, on every round.
float AnimationObject::Duration() const { return foundation::PelloRandom::Range(MinDuration, MaxDuration); }

void AnimationObject::Loop(engine::Tween& tween) const {
    tween.SetEase(engine::EaseFunction(Ease)).SetLoops(engine::Tween::EndlessLoops, engine::LoopType::Yoyo);
}

void ColorAnimation::Fields(engine::FieldTable<ColorAnimation>& t) {
    t.Inherit<AnimationObject>();
    t.Add("targetColor", &ColorAnimation::TargetColor);
}

void ColorAnimation::PlayAnimation() {
    auto* renderer = GetComponent<engine::SpriteRenderer>();
    if (!renderer) {
        foundation::DevLog::LogError("TetrisParty", "No sprite renderer found on " + Owner().Name(), this);
        return;
    }
    Loop(*engine::DoColor(*renderer, TargetColor, Duration()));
}

void RotationAnimation::Fields(engine::FieldTable<RotationAnimation>& t) {
    t.Inherit<AnimationObject>();
    t.Add("rotationDelta", &RotationAnimation::RotationDelta);
}

void RotationAnimation::PlayAnimation() {
    // A start of zero length means not taken yet. Angles once taken are kept, so a later call does
    // not add the delta to a half-swung pose: from 5 degrees with a delta of 10 the target stays
    // 15.
    if (glm::dot(_startRotation, _startRotation) < 1e-10f) _startRotation = GetTransform().LocalEulerAngles();
    Loop(*engine::DoLocalRotate(GetTransform(), _startRotation + RotationDelta, Duration()));
}

void ScaleAnimation::Fields(engine::FieldTable<ScaleAnimation>& t) {
    t.Inherit<AnimationObject>();
    t.Add("targetScale", &ScaleAnimation::TargetScale);
}

void ScaleAnimation::PlayAnimation() { Loop(*engine::DoScale(GetTransform(), TargetScale, Duration())); }

void SunReflectionAnimation::Fields(engine::FieldTable<SunReflectionAnimation>& t) {
    t.Inherit<AnimationObject>();
    t.Add("minWaitTime", &SunReflectionAnimation::MinWaitTime);
    t.Add("maxWaitTime", &SunReflectionAnimation::MaxWaitTime);
}

void SunReflectionAnimation::PlayAnimation() { foundation::FrameTaskExtensions::Run(WaitThenPulseAsync()); }

// The wait comes once, before the first pulse, and not between pulses; its random length keeps
// several glints from starting together.
engine::Task<> SunReflectionAnimation::WaitThenPulseAsync() {
    co_await engine::Delay(foundation::PelloRandom::Range(MinWaitTime, MaxWaitTime));
    Loop(*engine::DoScale(GetTransform(), glm::vec3(0), Duration()));
}

}  // namespace games::tetris_party
