/*
 * Starts effects and animations from component events and waits for them where asked. In
 * EffectExecutor the start, enable and call entries each check the configured moment and lead to
 * Run, which either fires the list once or starts Loop. Loop and ExecuteAsync share PlayOnce and
 * one cancellation source, so Reset ends both. The animation classes below drive an animator
 * directly, and the manager plays them in step with its own enabling and disabling.
 */
#include "ui/buttons/effect_executor.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/application_quit_cancellation_token.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace ui::buttons {

void EffectExecutor::Fields(engine::FieldTable<EffectExecutor>& t) {
    t.Add("effects", &EffectExecutor::_effects);
    t.Add("executeAt", &EffectExecutor::_executeAt);
    t.Add("isLooping", &EffectExecutor::_isLooping);
}

void EffectExecutor::OnStarted() {
    Component::OnStarted();
    if (_executeAt == ExecuteAt::Start) Run();
}

void EffectExecutor::OnEnabled() {
    Component::OnEnabled();
    if (_executeAt == ExecuteAt::OnEnable) Run();
}

void EffectExecutor::OnDestroyed() {
    // The loop is cancelled and the effects are reset before the base class tears down.
    Reset();
    Component::OnDestroyed();
}

void EffectExecutor::Execute() {
    if (_executeAt == ExecuteAt::Function) Run();
}

// Without looping the effects are fired and forgotten: no cancellation source is made, so
// IsRunning stays as it was.
void EffectExecutor::Run() {
    if (!_isLooping) {
        for (const auto& effect : _effects)
            if (effect) effect->Execute();
        return;
    }
    foundation::FrameTaskExtensions::Run(Loop());
}

engine::Task<> EffectExecutor::Loop() {
    // Cancelling first makes an earlier loop end, so two loops do not play the same list.
    if (_cts) _cts->Cancel();
    _cts.emplace();
    // The loop keeps its own token, so it still sees its own cancellation after the source has
    // been replaced by a newer loop.
    auto token = _cts->Token();
    while (_cts && !token.IsCancelled())
        co_await foundation::FrameTaskExtensions::AttachExternalCancellations(
            PlayOnce(token), {foundation::ApplicationQuitCancellationToken::Token(), token});
}

engine::Task<> EffectExecutor::ExecuteAsync() {
    if (_executeAt != ExecuteAt::Function && !_isLooping) return engine::Task<>::Completed();
    // An existing source is shared and not replaced, so a loop already running goes on.
    if (!_cts) _cts.emplace();
    return PlayOnce(_cts->Token());
}

// Fires the whole list, then waits for the playable effects. The frame in between also matters to
// Loop: WaitUntil returns without suspending when nothing is playing, so a list of instant effects
// would otherwise spin forever inside one frame.
engine::Task<> EffectExecutor::PlayOnce(engine::CancellationToken token) {
    for (const auto& effect : _effects)
        if (effect) effect->Execute();
    // The wait ends at the next check when no effect is playable.
    co_await engine::NextFrame();
    co_await WaitWhilePlaying(_effects, token);
}

void EffectExecutor::Reset() {
    if (_cts) _cts->Cancel();
    // Emptying the source makes IsRunning false and also ends the loop's condition.
    _cts.reset();
    for (const auto& effect : _effects)
        if (effect) effect->Reset();
}

namespace animation {

void DelayedEffect::Fields(engine::FieldTable<DelayedEffect>& t) {
    t.Add("isLegacy", &DelayedEffect::_isLegacy);
    t.Add("delay", &DelayedEffect::_delay);
    t.Add("setStartValuesBeforeDelay", &DelayedEffect::_setStartValuesBeforeDelay);
    t.Add("effect", &DelayedEffect::_effect);
}

void DelayedEffect::Execute() {
    // Cleared here as well as in Run, so IsPlaying is true as soon as Execute has been called.
    _isDelayCompleted = false;
    foundation::FrameTaskExtensions::Run(
        foundation::FrameTaskExtensions::AttachAppCancellation(Run(shared_from_this())));
}

engine::Task<> DelayedEffect::Run(std::shared_ptr<DelayedEffect> self) {
    // Puts the target in its starting pose at once, so it does not show its old state during the
    // delay.
    if (self->_setStartValuesBeforeDelay) SetEffectStartValues(self->_effect.get());
    self->_isDelayCompleted = false;
    co_await engine::Delay(self->_delay);
    // Set before the effect runs; from here on IsPlaying gives the wrapped effect's own answer.
    self->_isDelayCompleted = true;
    if (self->_effect) self->_effect->Execute();
}

void DelayedEffect::Reset() {
    if (_effect) _effect->Reset();
}

// Covers both phases: a delay of 0.5 seconds and an effect of 0.3 count as about 0.8 seconds of
// playing. An empty effect counts as finished once the delay is over.
bool DelayedEffect::IsPlaying() const { return !_isDelayCompleted || IsEffectPlaying(_effect.get()); }

}  // namespace animation

void AnimationCustomEffect::Fields(engine::FieldTable<AnimationCustomEffect>& t) {
    t.Add("animator", &AnimationCustomEffect::_animator);
    t.Add("animationName", &AnimationCustomEffect::_animationName);
}

void AnimationCustomEffect::Execute() {
    // A missing animator is passed over in silence, unlike in StateMachineAnimation, which logs
    // it.
    if (auto* animator = _animator.TryGet()) animator->Play(_animationName);
}

void StateMachineAnimation::Fields(engine::FieldTable<StateMachineAnimation>& t) {
    t.Add("playAnimationStateName", &StateMachineAnimation::_playAnimationStateName);
    t.Add("stopAnimationStateName", &StateMachineAnimation::_stopAnimationStateName);
    t.Add("animator", &StateMachineAnimation::_animator);
}

namespace {
// Wraps the exception for the log without throwing it, so the caller carries on and returns
// normally.
void ReportMissingAnimator() {
    foundation::DevLog::LogException(foundation::LogTags::Utils(),
                                     std::make_exception_ptr(std::invalid_argument("_animator")));
}
}  // namespace

// The returned task is complete on both paths, so awaiting it says nothing about when the
// animation ends.
engine::Task<> StateMachineAnimation::PlayAsync() {
    auto* animator = _animator.TryGet();
    if (animator == nullptr) {
        ReportMissingAnimator();
        return engine::Task<>::Completed();
    }
    // Stop leaves the animator disabled, so it has to be enabled again before playing.
    animator->SetEnabled(true);
    animator->Play(_playAnimationStateName, 0);
    return engine::Task<>::Completed();
}

void StateMachineAnimation::Stop() {
    auto* animator = _animator.TryGet();
    if (animator == nullptr) {
        ReportMissingAnimator();
        return;
    }
    // The stop state is requested while the animator is still enabled; the order mirrors
    // PlayAsync.
    animator->Play(_stopAnimationStateName);
    animator->SetEnabled(false);
}

void ScreenShownAnimationsManager::Fields(engine::FieldTable<ScreenShownAnimationsManager>& t) {
    t.Add("animations", &ScreenShownAnimationsManager::_animations);
}

// Stops the whole list before starting any of it. In a single pass, a later entry that shares an
// animator with an earlier one would stop what had just been started.
void ScreenShownAnimationsManager::OnEnabled() {
    Component::OnEnabled();
    for (const auto& animation : _animations)
        if (animation) animation->Stop();
    for (const auto& animation : _animations)
        if (animation) foundation::FrameTaskExtensions::Run(animation->PlayAsync());
}

void ScreenShownAnimationsManager::OnDisabled() {
    for (const auto& animation : _animations)
        if (animation) animation->Stop();
    Component::OnDisabled();
}

void RegisterEffectExecutorTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ExecuteAt>();
    registry.Add<EffectExecutor>("EffectExecutor");
    // The name differs from the class because ui::buttons::DelayedEffect is registered as
    // "DelayedEffect".
    registry.Add<animation::DelayedEffect, IEffect>("LegacyDelayedEffect");
    registry.Add<AnimationCustomEffect>("AnimationCustomEffect");
    registry.Add<StateMachineAnimation, IAnimation>("StateMachineAnimation");
    registry.Add<ScreenShownAnimationsManager>("ScreenShownAnimationsManager");
}

}  // namespace ui::buttons
