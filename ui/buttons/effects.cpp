/*
 * Implements the effects that buttons and other components can list, and the helpers that run and
 * await them. Optional abilities are separate interfaces found by dynamic_cast, so the free
 * functions here accept any effect and skip those without the ability. Most visual effects build a
 * tween, wrap it in a sequence and hand it to SequenceEffect, which owns one at a time. Timed
 * effects start a coroutine under a token from RunningEffect, where a new run cancels the one
 * before. Groups and delays build on both kinds by asking their inner effects whether they are
 * still playing.
 */
#include "ui/buttons/effects.hpp"

#include "engine/core/log.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/utf8.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <cmath>

namespace ui::buttons {
namespace {

// Clears the caller's own reference as well, so a later check sees no sequence. An empty reference
// is fine.
void Kill(engine::Ref<engine::Sequence>& sequence) {
    if (sequence) sequence->Kill();
    sequence = nullptr;
}

// Wraps a single tween so that SequenceEffect can store and stop every effect through one type.
engine::Ref<engine::Sequence> SequenceOf(engine::Tween& tween) {
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(tween);
    return sequence;
}

// Tests the condition once a frame. The token is checked first, so the condition is not called
// again after a cancellation, and the loop then simply ends.
engine::Task<> Poll(std::function<bool()> condition, engine::CancellationToken token) {
    while (!token.IsCancelled() && !condition()) co_await engine::NextFrame();
}

// Turns a configured count into a tween's loop count: -1 means endless, 0 becomes 1, and 3 stays
// 3.
int Loops(int count) { return count < 0 ? engine::Tween::EndlessLoops : std::max(count, 1); }

}  // namespace

// Throws at once if the token is already cancelled, and returns without waiting a frame if the
// condition already holds. The condition is taken by value because the coroutine outlives the
// call.
engine::Task<> WaitUntil(std::function<bool()> condition, engine::CancellationToken token) {
    token.ThrowIfCancelled();
    if (condition()) co_return;
    co_await Poll(std::move(condition), token).WithCancellation(token);
}

// Takes its own copy of the list, so the effects stay alive and the caller may change its list
// during the wait. Empty entries and effects that are not playable count as finished, and so an
// empty list ends the wait at once.
engine::Task<> WaitWhilePlaying(std::vector<std::shared_ptr<IEffect>> effects, engine::CancellationToken token) {
    co_await WaitUntil(
        [effects = std::move(effects)] {
            return std::ranges::none_of(effects, [](const auto& effect) { return IsEffectPlaying(effect.get()); });
        },
        token);
}

// A null effect is fine here: the cast of a null pointer gives null, which reads as not playing.
bool IsEffectPlaying(const IEffect* effect) {
    const auto* playable = dynamic_cast<const IPlayableEffect*>(effect);
    return playable != nullptr && playable->IsPlaying();
}

void InitializeEffect(IEffect* effect) {
    if (auto* initializable = dynamic_cast<IEffectInitializable*>(effect)) initializable->Initialize();
}

// Effects with no starting state are skipped, so callers need not know which kind they hold.
void SetEffectStartValues(IEffect* effect) {
    if (auto* setter = dynamic_cast<IStartValuesSetter*>(effect)) setter->SetStartValues();
}

void EffectDecorator::Fields(engine::FieldTable<EffectDecorator>& t) {
    t.Add("effectType", &EffectDecorator::_effectType);
    t.Add("effect", &EffectDecorator::_effect);
}

void EffectDecorator::Execute() {
    if (_effect) _effect->Execute();
}

void EffectDecorator::Reset() {
    if (_effect) _effect->Reset();
}

void CustomEffectDecorator::Fields(engine::FieldTable<CustomEffectDecorator>& t) {
    t.Add("customEffectReference", &CustomEffectDecorator::_reference);
}

// The effect is referred to by a handle that may be empty or dead. Execute reports that, while
// Reset passes over it quietly.
void CustomEffectDecorator::Execute() {
    auto* reference = _reference.TryGet();
    if (reference == nullptr) {
        foundation::DevLog::LogError("CustomEffectDecorator _customEffectReference is null.");
        return;
    }
    reference->Execute();
}

void CustomEffectDecorator::Reset() {
    if (auto* reference = _reference.TryGet()) reference->Reset();
}

void SequenceEffect::Reset() { StopSequence(); }

// Killing clears the reference, so a stopped effect reads as not playing.
bool SequenceEffect::IsPlaying() const { return _sequence && _sequence->IsPlaying(); }

void SequenceEffect::StopSequence() { Kill(_sequence); }

// Takes over the new sequence after killing the old one, so at most one is held. Effects also stop
// the old one themselves before they build a tween, so it cannot move the value they start from.
void SequenceEffect::Play(engine::Ref<engine::Sequence> sequence) {
    StopSequence();
    _sequence = std::move(sequence);
}

void AnchoredPositionEffect::Fields(engine::FieldTable<AnchoredPositionEffect>& t) {
    t.Add("target", &AnchoredPositionEffect::_target);
    t.Add("anchoredPosition", &AnchoredPositionEffect::_anchoredPosition);
    t.Add("duration", &AnchoredPositionEffect::_duration);
    t.Add("ease", &AnchoredPositionEffect::_ease);
    t.Add("startAnchoredPosition", &AnchoredPositionEffect::_startAnchoredPosition);
}

void AnchoredPositionEffect::Execute() {
    // The tween's functions capture this local handle and not the effect, so they do not depend on
    // the effect's lifetime.
    engine::Handle<engine::RectTransform> target = _target;
    if (!target.TryGet()) {
        engine::Log::Error("AnchoredPositionEffect Target is null");
        return;
    }
    StopSequence();
    auto tween = engine::Tween::To([target] { return target->AnchoredPosition(); },
                                   [target](const glm::vec2& value) { target->SetAnchoredPosition(value); },
                                   _anchoredPosition, _duration);
    tween->SetTarget(engine::Handle<engine::Object>(target));
    auto sequence = SequenceOf(*tween);
    // The ease goes on the sequence here, while the fade and scale effects put it on the tween.
    // Unset leaves the engine's default in place.
    if (_ease != engine::Ease::Unset) sequence->SetEase(_ease);
    Play(sequence);
}

void AnchoredPositionEffect::SetStartValues() {
    auto* target = _target.TryGet();
    if (target == nullptr) {
        engine::Log::Error("AnchoredPositionEffect Target is null");
        return;
    }
    target->SetAnchoredPosition(_startAnchoredPosition);
}

void AnchoredSizeEffect::Fields(engine::FieldTable<AnchoredSizeEffect>& t) {
    t.Add("target", &AnchoredSizeEffect::_target);
    t.Add("size", &AnchoredSizeEffect::_size);
    t.Add("duration", &AnchoredSizeEffect::_duration);
}

void AnchoredSizeEffect::Execute() {
    engine::Handle<engine::RectTransform> target = _target;
    if (!target.TryGet()) {
        engine::Log::Error("AnchoredSizeEffect Target is null");
        return;
    }
    StopSequence();
    // The tween starts from the current size, so running it again midway carries on from there
    // without a jump.
    auto tween = engine::Tween::To([target] { return target->SizeDelta(); },
                                   [target](const glm::vec2& value) { target->SetSizeDelta(value); }, _size, _duration);
    tween->SetTarget(engine::Handle<engine::Object>(target));
    Play(SequenceOf(*tween));
}

void CanvasGroupFadeEffect::Fields(engine::FieldTable<CanvasGroupFadeEffect>& t) {
    t.Add("canvasGroup", &CanvasGroupFadeEffect::_canvasGroup);
    t.Add("startAlpha", &CanvasGroupFadeEffect::_startAlpha);
    t.Add("endAlpha", &CanvasGroupFadeEffect::_endAlpha);
    t.Add("duration", &CanvasGroupFadeEffect::_duration);
    t.Add("ease", &CanvasGroupFadeEffect::_ease);
    t.Add("isLooping", &CanvasGroupFadeEffect::_isLooping);
    t.Add("loopType", &CanvasGroupFadeEffect::_loopType);
    t.Add("loopNumber", &CanvasGroupFadeEffect::_loopNumber);
    t.Add("controlInteractable", &CanvasGroupFadeEffect::_controlInteractable);
}

void CanvasGroupFadeEffect::Execute() {
    engine::Handle<engine::CanvasGroup> group = _canvasGroup;
    if (!group.TryGet()) {
        engine::Log::Error("CanvasGroupFadeEffect CanvasGroup is null");
        return;
    }
    // The tolerance is relative: against an end alpha of 1 it is about 0.000001, and when both
    // values are 0 it is 0, which the less-or-equal test still accepts. A group already at its end
    // alpha is left alone and does not replay from the start alpha.
    float tolerance = 1e-6f * std::max(std::abs(group->alpha), std::abs(_endAlpha));
    if (std::abs(group->alpha - _endAlpha) <= tolerance) return;
    StopSequence();
    // Written before the tween is made, so that the fade runs from the start alpha and not from
    // the current one.
    group->alpha = _startAlpha;
    // Input is off while the group fades. It comes back on completion, and just for a visible end
    // alpha, so a group faded out to 0 does not go on catching clicks.
    if (_controlInteractable) {
        group->interactable = false;
        group->blocksRaycasts = false;
    }
    auto tween = engine::Tween::To([group] { return group->alpha; }, [group](float value) { group->alpha = value; },
                                   _endAlpha, _duration);
    tween->SetTarget(engine::Handle<engine::Object>(group));
    if (_ease != engine::Ease::Unset) tween->SetEase(_ease);
    if (_isLooping) tween->SetLoops(Loops(_loopNumber), _loopType);
    auto sequence = SequenceOf(*tween);
    if (_controlInteractable && _endAlpha > 0)
        sequence->OnComplete([group] {
            // The group may be gone by the time the fade completes, so the handle is looked up
            // again.
            if (auto* live = group.TryGet()) {
                live->interactable = true;
                live->blocksRaycasts = true;
            }
        });
    Play(sequence);
}

void CanvasGroupFadeEffect::SetStartValues() {
    auto* group = _canvasGroup.TryGet();
    if (group == nullptr) {
        engine::Log::Error("CanvasGroupFadeEffect CanvasGroup is null");
        return;
    }
    // A fade still running would overwrite the alpha set below.
    StopSequence();
    group->alpha = _startAlpha;
}

ColorChangeEffect::ColorChangeEffect(engine::Graphic& graphic, glm::vec4 color, float duration)
    : _graphic(&graphic), _colorToChange(color), _duration(duration) {}

void ColorChangeEffect::Fields(engine::FieldTable<ColorChangeEffect>& t) {
    t.Add("graphic", &ColorChangeEffect::_graphic);
    t.Add("colorToChange", &ColorChangeEffect::_colorToChange).AsColor();
    t.Add("duration", &ColorChangeEffect::_duration);
}

void ColorChangeEffect::Execute() {
    engine::Handle<engine::Graphic> graphic = _graphic;
    if (!graphic.TryGet()) {
        engine::Log::Error("ColorChangeEffect Image is null");
        return;
    }
    StopSequence();
    auto tween =
        engine::Tween::To([graphic] { return graphic->color; },
                          [graphic](const glm::vec4& value) { graphic->color = value; }, _colorToChange, _duration);
    tween->SetTarget(engine::Handle<engine::Object>(graphic));
    Play(SequenceOf(*tween));
}

CrossFadeColorEffect::CrossFadeColorEffect(engine::Graphic& graphic, glm::vec4 color, float duration)
    : _graphic(&graphic), _colorToCrossFade(color), _duration(duration) {}

void CrossFadeColorEffect::Fields(engine::FieldTable<CrossFadeColorEffect>& t) {
    t.Add("graphic", &CrossFadeColorEffect::_graphic);
    t.Add("colorToCrossFade", &CrossFadeColorEffect::_colorToCrossFade).AsColor();
    t.Add("duration", &CrossFadeColorEffect::_duration);
}

void CrossFadeColorEffect::Execute() {
    engine::Handle<engine::Graphic> graphic = _graphic;
    if (!graphic.TryGet()) {
        engine::Log::Error("CrossFadeColorEffect Graphic is null");
        return;
    }
    // This effect holds a bare tween and not a sequence, so it stops the previous one itself. That
    // happens before the instant path too, or the old tween would go on changing the colour set
    // there.
    if (_tween) _tween->Kill();
    // A duration of zero or less sets the colour immediately and starts no tween.
    if (_duration <= 0) {
        graphic->color = _colorToCrossFade;
        return;
    }
    _tween =
        engine::Tween::To([graphic] { return graphic->color; },
                          [graphic](const glm::vec4& value) { graphic->color = value; }, _colorToCrossFade, _duration);
    _tween->SetEase(engine::Ease::Linear).SetUpdate(true).SetTarget(engine::Handle<engine::Object>(graphic));
}

void ScaleEffect::Fields(engine::FieldTable<ScaleEffect>& t) {
    t.Add("target", &ScaleEffect::_target);
    t.Add("scale", &ScaleEffect::_scale);
    t.Add("duration", &ScaleEffect::_duration);
    t.Add("ease", &ScaleEffect::_ease);
    t.Add("isLooping", &ScaleEffect::_isLooping);
    t.Add("loopType", &ScaleEffect::_loopType);
    t.Add("loopNumber", &ScaleEffect::_loopNumber);
}

void ScaleEffect::Execute() {
    auto* target = _target.TryGet();
    if (target == nullptr) {
        engine::Log::Error("ScaleEffect Target is null");
        return;
    }
    StopSequence();
    // Starts from the scale the target has now. A second run after a finished one therefore has no
    // visible change unless something else has altered the scale.
    auto tween = engine::DoScale(target->GetTransform(), _scale, _duration);
    if (_ease != engine::Ease::Unset) tween->SetEase(_ease);
    if (_isLooping) tween->SetLoops(Loops(_loopNumber), _loopType);
    Play(SequenceOf(*tween));
}

void MoveToRectTransformEffect::Fields(engine::FieldTable<MoveToRectTransformEffect>& t) {
    t.Add("target", &MoveToRectTransformEffect::_target);
    t.Add("destinationPoint", &MoveToRectTransformEffect::_destinationPoint);
    t.Add("optionalStartPoint", &MoveToRectTransformEffect::_optionalStartPoint);
    t.Add("duration", &MoveToRectTransformEffect::_duration);
    t.Add("ease", &MoveToRectTransformEffect::_ease);
}

void MoveToRectTransformEffect::Execute() {
    engine::Handle<engine::RectTransform> target = _target;
    if (!target.TryGet()) {
        engine::Log::Error("MoveToRectTransformEffect Target is null");
        return;
    }
    auto* destination = _destinationPoint.TryGet();
    if (destination == nullptr) {
        engine::Log::Error("MoveToRectTransformEffect Destination Point is null");
        return;
    }
    // Remembers where the target stood before its first move, so SetStartValues can put it back.
    // It is recorded once, because on later runs the target may be at the destination or on its
    // way. A live start point makes the record unnecessary.
    if (!_optionalStartPoint.TryGet() && !_isStartPositionInitialized) {
        _defaultStartPosition = target->AnchoredPosition();
        _isStartPositionInitialized = true;
    }
    StopSequence();
    // The destination is read once, here, so moving it later does not bend the path. Its anchored
    // position is used as it is, with no conversion between parents or anchors.
    auto tween = engine::Tween::To([target] { return target->AnchoredPosition(); },
                                   [target](const glm::vec2& value) { target->SetAnchoredPosition(value); },
                                   destination->AnchoredPosition(), _duration);
    tween->SetTarget(engine::Handle<engine::Object>(target));
    auto sequence = SequenceOf(*tween);
    if (_ease != engine::Ease::Unset) sequence->SetEase(_ease);
    Play(sequence);
}

// A start point wins over the remembered position. With neither, which is the case before the
// first Execute, the target stays where it is.
void MoveToRectTransformEffect::SetStartValues() {
    auto* target = _target.TryGet();
    if (target == nullptr) {
        engine::Log::Error("MoveToRectTransformEffect Target is null");
        return;
    }
    StopSequence();
    if (auto* start = _optionalStartPoint.TryGet())
        target->SetAnchoredPosition(start->AnchoredPosition());
    else if (_isStartPositionInitialized)
        target->SetAnchoredPosition(_defaultStartPosition);
}

void MoveToTransformEffect::Fields(engine::FieldTable<MoveToTransformEffect>& t) {
    t.Add("target", &MoveToTransformEffect::_target);
    t.Add("destinationPoint", &MoveToTransformEffect::_destinationPoint);
    t.Add("optionalStartPoint", &MoveToTransformEffect::_optionalStartPoint);
    t.Add("duration", &MoveToTransformEffect::_duration);
    t.Add("ease", &MoveToTransformEffect::_ease);
}

// Works like MoveToRectTransformEffect, but through the transform's Position and not the anchored
// position, so the points need not be rect transforms.
void MoveToTransformEffect::Execute() {
    auto* target = _target.TryGet();
    if (target == nullptr) {
        engine::Log::Error("MoveToTransformEffect Target is null");
        return;
    }
    auto* destination = _destinationPoint.TryGet();
    if (destination == nullptr) {
        engine::Log::Error("MoveToTransformEffect Destination Point is null");
        return;
    }
    if (!_optionalStartPoint.TryGet() && !_isStartPositionInitialized) {
        _defaultStartPosition = target->GetTransform().Position();
        _isStartPositionInitialized = true;
    }
    StopSequence();
    auto tween = engine::DoMove(target->GetTransform(), destination->GetTransform().Position(), _duration);
    if (_ease != engine::Ease::Unset) tween->SetEase(_ease);
    Play(SequenceOf(*tween));
}

void MoveToTransformEffect::SetStartValues() {
    auto* target = _target.TryGet();
    if (target == nullptr) {
        engine::Log::Error("MoveToTransformEffect Target is null");
        return;
    }
    // Stops the move first, as its next update would otherwise carry the target away from the
    // start again.
    StopSequence();
    if (auto* start = _optionalStartPoint.TryGet())
        target->GetTransform().SetPosition(start->GetTransform().Position());
    else if (_isStartPositionInitialized)
        target->GetTransform().SetPosition(_defaultStartPosition);
}

void ShakePositionEffect::Fields(engine::FieldTable<ShakePositionEffect>& t) {
    t.Add("target", &ShakePositionEffect::_target);
    t.Add("duration", &ShakePositionEffect::_duration);
    t.Add("strength", &ShakePositionEffect::_strength);
    t.Add("vibrato", &ShakePositionEffect::_vibrato);
    t.Add("randomness", &ShakePositionEffect::_randomness);
    t.Add("ease", &ShakePositionEffect::_ease);
    t.Add("isLooping", &ShakePositionEffect::_isLooping);
    t.Add("loopNumber", &ShakePositionEffect::_loopNumber);
    t.Add("delay", &ShakePositionEffect::_delay);
}

// Uses two nested sequences: the inner one holds the shake with its pause and does the looping,
// the outer one is what SequenceEffect tracks. With a duration of 0.5, a delay of 0.3 and 3 loops
// it lasts 3 * 0.8 = 2.4 seconds.
void ShakePositionEffect::Execute() {
    auto* target = _target.TryGet();
    if (target == nullptr) {
        engine::Log::Error("ShakePositionEffect Target is null");
        return;
    }
    Reset();
    auto shake =
        engine::DoShakePosition(target->GetTransform(), glm::vec3(_strength), _duration, _vibrato, _randomness);
    if (_ease != engine::Ease::Unset) shake->SetEase(_ease);
    _animationSequence = engine::New<engine::Sequence>();
    _animationSequence->Append(*shake);
    if (_isLooping) {
        // The pause follows the shake within each pass, and applies just to looping shakes.
        if (_delay > 0) _animationSequence->AppendInterval(_delay);
        _animationSequence->SetLoops(Loops(_loopNumber), engine::LoopType::Restart);
    }
    Play(SequenceOf(*_animationSequence));
}

// Overrides the base version because the inner sequence is held separately and has to be killed
// and released too.
void ShakePositionEffect::Reset() {
    StopSequence();
    Kill(_animationSequence);
}

void ParticleEffect::Fields(engine::FieldTable<ParticleEffect>& t) { t.Add("particle", &ParticleEffect::_particle); }

void ParticleEffect::Execute() {
    auto* particle = _particle.TryGet();
    if (particle == nullptr) {
        engine::Log::Error("ParticleEffect particle is null");
        return;
    }
    // The handle names one system, but those found under its object are played with it, so an
    // effect built from several parts starts together.
    for (auto* system : particle->Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) system->Play();
}

void ParticleEffect::Reset() {
    auto* particle = _particle.TryGet();
    // Unlike Execute, a reset does not report a missing particle.
    if (particle == nullptr) return;
    for (auto* system : particle->Owner().GetComponentsInChildren<engine::ParticleSystem>(true)) system->Stop(true);
}

void SetActiveEffect::Fields(engine::FieldTable<SetActiveEffect>& t) {
    t.Add("objectToShow", &SetActiveEffect::_target);
    t.Add("isActive", &SetActiveEffect::_isActive);
}

void SetActiveEffect::Execute() {
    auto* target = _target.TryGet();
    if (target == nullptr) {
        engine::Log::Error("SetActiveEffect ObjectToShow is null");
        return;
    }
    target->SetActive(_isActive);
}

void SetEnabledEffect::Fields(engine::FieldTable<SetEnabledEffect>& t) {
    t.Add("target", &SetEnabledEffect::_target);
    t.Add("isEnabled", &SetEnabledEffect::_isEnabled);
    t.Add("isEnabledOnStart", &SetEnabledEffect::_isEnabledOnStart);
}

void SetEnabledEffect::Execute() {
    auto* target = _target.TryGet();
    if (target == nullptr) {
        engine::Log::Error("SetEnabledEffect target is null");
        return;
    }
    target->SetEnabled(_isEnabled);
}

// Sets the state wanted before the effect runs; Execute then switches to the final one. A missing
// target is reported by Execute and ignored here.
void SetEnabledEffect::SetStartValues() {
    if (auto* target = _target.TryGet()) target->SetEnabled(_isEnabledOnStart);
}

void OneTimeExecutableEffect::Fields(engine::FieldTable<OneTimeExecutableEffect>& t) {
    t.Add("effect", &OneTimeExecutableEffect::_effect);
}

// Lets the wrapped effect run once until the next Reset. The flag goes up as soon as the effect
// has been started, not when it finishes, so a second call during the animation is ignored as
// well.
void OneTimeExecutableEffect::Execute() {
    if (!_effect) {
        engine::Log::Error("OneTimeExecutableEffect: _effect is null");
        return;
    }
    if (_isAnimationCompletedOnce) return;
    _effect->Execute();
    _isAnimationCompletedOnce = true;
}

void OneTimeExecutableEffect::Reset() {
    if (!_effect) return;
    _effect->Reset();
    _isAnimationCompletedOnce = false;
}

void OneTimeExecutableEffect::SetStartValues() {
    // Once the effect has run, its result is kept: setting the start values again would undo it
    // with no second run to follow.
    if (!_isAnimationCompletedOnce) SetEffectStartValues(_effect.get());
}

// Cancels the current run and forgets it. The coroutine holds its own token, so it still sees the
// cancellation. Calling this with no run is harmless.
void RunningEffect::CancelRun() {
    if (_cts) _cts->Cancel();
    _cts.reset();
}

// Every run begins here, which is why at most one holds an uncancelled token.
engine::CancellationToken RunningEffect::NewRun() {
    CancelRun();
    _cts.emplace();
    return _cts->Token();
}

engine::Task<> RunningEffect::WaitSeconds(float seconds, engine::CancellationToken token) {
    // Waits for a point in time and does not add up frame times: 1.5 seconds asked for at time 10
    // end on the first frame at or after 11.5. Zero seconds end without waiting a frame.
    double until = engine::Scheduler::Current().Time().time + seconds;
    co_await WaitUntil([until] { return engine::Scheduler::Current().Time().time >= until; }, token);
}

void EffectGroup::Fields(engine::FieldTable<EffectGroup>& t) {
    t.Add("executionMode", &EffectGroup::_executionMode);
    t.Add("effects", &EffectGroup::_effects);
}

void EffectGroup::Execute() {
    // Starting a group that is still playing resets its effects first, so they begin again from a
    // stopped state.
    if (_isPlaying) Reset();
    foundation::FrameTaskExtensions::Run(Run(Self<EffectGroup>(), NewRun()));
}

engine::Task<> EffectGroup::Run(std::shared_ptr<EffectGroup> self, engine::CancellationToken token) {
    self->_isPlaying = true;
    if (self->_executionMode == EffectExecutionMode::Parallel) {
        for (const auto& effect : self->_effects)
            if (effect) effect->Execute();
        co_await WaitWhilePlaying(self->_effects, token);
    } else {
        // The pointer is copied, so the effect stays alive while the coroutine waits for it.
        for (auto effect : self->_effects) {
            // Keeps a cancelled group from starting the effects that are left.
            token.ThrowIfCancelled();
            if (!effect) continue;
            effect->Execute();
            // Effects that are not playable give no sign of an end, so the next one follows them
            // in the same frame.
            if (dynamic_cast<IPlayableEffect*>(effect.get()) != nullptr)
                co_await WaitUntil([effect] { return !IsEffectPlaying(effect.get()); }, token);
        }
    }
    // After a cancellation the flag may already belong to a newer run, so the old one must not
    // clear it.
    if (!token.IsCancelled()) self->_isPlaying = false;
}

void EffectGroup::Reset() {
    // The run is cancelled before the effects are reset; otherwise a stopped effect would look
    // finished and the sequence would move on to the next.
    CancelRun();
    _isPlaying = false;
    for (const auto& effect : _effects)
        if (effect) effect->Reset();
}

void DelayedEffect::Fields(engine::FieldTable<DelayedEffect>& t) {
    t.Add("delay", &DelayedEffect::_delay);
    t.Add("setStartValuesBeforeDelay", &DelayedEffect::_setStartValuesBeforeDelay);
    t.Add("effect", &DelayedEffect::_effect);
}

void DelayedEffect::Execute() {
    if (IsPlaying()) Reset();
    foundation::FrameTaskExtensions::Run(Run(Self<DelayedEffect>(), NewRun()));
}

engine::Task<> DelayedEffect::Run(std::shared_ptr<DelayedEffect> self, engine::CancellationToken token) {
    self->_isDelaying = true;
    // Applied before the wait, so the target shows its starting state during the delay.
    if (self->_setStartValuesBeforeDelay) SetEffectStartValues(self->_effect.get());
    co_await WaitSeconds(self->_delay, token);
    if (self->_effect) self->_effect->Execute();
    // The flag drops after the effect has started, which leaves no gap between the delay and the
    // effect in which both seem finished. Running the effect could itself cancel this run, hence
    // the check.
    if (!token.IsCancelled()) self->_isDelaying = false;
}

// Cancels a delay that is still pending, so the wrapped effect does not start after a reset. The
// older wrapper in the animation namespace lets its delay run on.
void DelayedEffect::Reset() {
    CancelRun();
    _isDelaying = false;
    if (_effect) _effect->Reset();
}

void WaitEffect::Fields(engine::FieldTable<WaitEffect>& t) { t.Add("duration", &WaitEffect::_duration); }

void WaitEffect::Execute() { foundation::FrameTaskExtensions::Run(Run(Self<WaitEffect>(), NewRun())); }

engine::Task<> WaitEffect::Run(std::shared_ptr<WaitEffect> self, engine::CancellationToken token) {
    co_await WaitSeconds(self->_duration, token);
    // The run drops its own source when the time is up, so the effect no longer holds a run and a
    // sequence waiting on it can go on.
    self->CancelRun();
}

void TextTypingEffect::Fields(engine::FieldTable<TextTypingEffect>& t) {
    t.Add("useManualInput", &TextTypingEffect::_useManualInput);
    t.Add("hideCharactersOnAwake", &TextTypingEffect::_hideCharactersOnAwake);
    t.Add("hideCharactersOnPlayStart", &TextTypingEffect::_hideCharactersOnPlayStart);
    t.Add("textContainer", &TextTypingEffect::_textContainer);
    t.Add("textToAnimate", &TextTypingEffect::_textToAnimate);
    t.Add("duration", &TextTypingEffect::_duration);
    t.Add("ease", &TextTypingEffect::_ease);
}

// Settles which way the text flows: manual text is written into the container, otherwise the
// container's text is stored for typing.
void TextTypingEffect::Initialize() {
    auto* text = _textContainer.TryGet();
    if (text == nullptr) return;
    if (_useManualInput)
        text->SetText(_textToAnimate);
    else
        _textToAnimate = text->Text();
    // Hiding has to come after the text has been stored, or an empty string would be typed later.
    if (_hideCharactersOnAwake) text->SetText("");
}

void TextTypingEffect::Execute() { foundation::FrameTaskExtensions::Run(PlayAsync()); }

engine::Task<> TextTypingEffect::PlayAsync() { return Play(Self<TextTypingEffect>()); }

engine::Task<> TextTypingEffect::Play(std::shared_ptr<TextTypingEffect> self) {
    engine::Handle<engine::UiText> text = self->_textContainer;
    if (!text.TryGet()) co_return;
    // Picks up text changed since Initialize. The exception is a container that was hidden and is
    // still empty: the text stored earlier is then kept. If "Hello" was stored and the container
    // now holds "Bye", "Bye" is typed; if it is empty, "Hello" is.
    if (!self->_useManualInput && !(self->_hideCharactersOnAwake && text->Text().empty()))
        self->_textToAnimate = text->Text();
    if (self->_hideCharactersOnPlayStart) text->SetText("");
    self->_currentText.clear();
    if (self->_tween) self->_tween->Kill();
    // Counted in characters and not bytes, so a letter of several bytes appears whole and takes
    // one step.
    auto length = static_cast<int>(engine::Utf8::Length(self->_textToAnimate));
    // Starts at -1 so that the first call, with 0, is not taken for a repeat. It is shared because
    // copies of the function below must see the same count.
    auto shown = std::make_shared<int>(-1);
    // The effect owns the tween and the tween owns the function, so a strong pointer here would
    // form a cycle.
    std::weak_ptr<TextTypingEffect> weak = self;
    auto show = [weak, text, shown](int count) {
        auto effect = weak.lock();
        // The tween may report the same count on many frames; the text is rebuilt just when the
        // count changes.
        if (!effect || count == *shown) return;
        *shown = count;
        effect->_currentText = std::string(engine::Utf8::Substring(effect->_textToAnimate, 0, count));
        if (auto* live = text.TryGet()) live->SetText(effect->_currentText);
    };
    // Empties the container before the tween's first update, so the full text does not flash up.
    show(0);
    // The getter returns a constant 0, so typing starts from the first character on each run.
    self->_tween = engine::Tween::To([] { return 0; }, show, length, self->_duration);
    self->_tween->SetEase(self->_ease).SetTarget(engine::Handle<engine::Object>(text));
    co_await *self->_tween;
}

// Stops the typing and leaves the characters shown so far in the container.
void TextTypingEffect::Reset() {
    if (_tween) _tween->Kill();
    _tween = nullptr;
}

// Each effect is registered with IEffect as its base, the type through which lists and wrappers
// hold their effects.
void RegisterEffectTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<EffectType>();
    registry.AddEnum<EffectExecutionMode>();
    registry.Add<EffectDecorator, IEffect>("EffectDecorator");
    registry.Add<CustomEffectDecorator, IEffect>("CustomEffectDecorator");
    registry.Add<AnchoredPositionEffect, IEffect>("AnchoredPositionEffect");
    registry.Add<AnchoredSizeEffect, IEffect>("AnchoredSizeEffect");
    registry.Add<CanvasGroupFadeEffect, IEffect>("CanvasGroupFadeEffect");
    registry.Add<ColorChangeEffect, IEffect>("ColorChangeEffect");
    registry.Add<CrossFadeColorEffect, IEffect>("CrossFadeColorEffect");
    registry.Add<ScaleEffect, IEffect>("ScaleEffect");
    registry.Add<MoveToRectTransformEffect, IEffect>("MoveToRectTransformEffect");
    registry.Add<MoveToTransformEffect, IEffect>("MoveToTransformEffect");
    registry.Add<ShakePositionEffect, IEffect>("ShakePositionEffect");
    registry.Add<ParticleEffect, IEffect>("ParticleEffect");
    registry.Add<SetActiveEffect, IEffect>("SetActiveEffect");
    registry.Add<SetEnabledEffect, IEffect>("SetEnabledEffect");
    registry.Add<OneTimeExecutableEffect, IEffect>("OneTimeExecutableEffect");
    registry.Add<EffectGroup, IEffect>("EffectGroup");
    registry.Add<DelayedEffect, IEffect>("DelayedEffect");
    registry.Add<WaitEffect, IEffect>("WaitEffect");
    registry.Add<TextTypingEffect, IEffect>("TextTypingEffect");
}

}  // namespace ui::buttons
