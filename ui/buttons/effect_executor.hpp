#pragma once
// Components that play effects without a button: the executor runs its list when its object starts,
// each time it is shown, or on call, once or over and over; the screen-shown manager restarts its
// animations at every showing. Also the older delayed wrapper, which a reset does not cancel, and an
// effect that plays a state of the animator.

#include "engine/animator/animator.hpp"
#include "engine/scene/component.hpp"
#include "ui/buttons/effects.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::buttons {

PELLO_ENUM(ExecuteAt, uint8_t, None, Start, Function, OnEnable)

class EffectExecutor : public engine::Component {
public:
    static void Fields(engine::FieldTable<EffectExecutor>& t);

    std::vector<std::shared_ptr<IEffect>> _effects;
    ExecuteAt _executeAt = ExecuteAt::None;
    bool _isLooping = false;

    // Runs the effects only when the executor is set to run on call.
    void Execute();
    // Runs the effects once and waits until the playable ones stop. Completes at once, running
    // nothing, unless the executor runs on call or loops.
    engine::Task<> ExecuteAsync();
    // Ends a loop or wait and resets every effect.
    void Reset();
    bool IsRunning() const noexcept { return _cts.has_value(); }

protected:
    void OnStarted() override;
    void OnEnabled() override;
    void OnDestroyed() override;

private:
    void Run();
    engine::Task<> Loop();
    engine::Task<> PlayOnce(engine::CancellationToken token);
    std::optional<engine::CancellationSource> _cts;
};

namespace animation {

// The older delayed wrapper: its delay runs to the end whatever happens, and the wrapped effect
// runs when it does. It counts as playing until its first delay has run out.
class DelayedEffect final : public IEffect, public IPlayableEffect, public std::enable_shared_from_this<DelayedEffect> {
public:
    static void Fields(engine::FieldTable<DelayedEffect>& t);
    bool _isLegacy = true;
    float _delay = 0;
    bool _setStartValuesBeforeDelay = false;
    std::shared_ptr<IEffect> _effect;

    void Execute() override;
    // Resets the wrapped effect only.
    void Reset() override;
    bool IsPlaying() const override;

private:
    static engine::Task<> Run(std::shared_ptr<DelayedEffect> self);
    bool _isDelayCompleted = false;
};

}  // namespace animation

// Plays a state of the animator.
class AnimationCustomEffect final : public CustomEffect {
public:
    static void Fields(engine::FieldTable<AnimationCustomEffect>& t);
    engine::Handle<engine::Animator> _animator;
    std::string _animationName;

    void Execute() override;
    void Reset() override {}
};

class IAnimation {
public:
    virtual ~IAnimation() = default;
    static void Fields(engine::FieldTable<IAnimation>&) {}
    virtual engine::Task<> PlayAsync() = 0;
    virtual void Stop() = 0;
};

// Switches the animator on and plays its play state from the start (returning at once); Stop plays
// the stop state and switches it off.
class StateMachineAnimation final : public IAnimation {
public:
    static void Fields(engine::FieldTable<StateMachineAnimation>& t);
    std::string _playAnimationStateName;
    std::string _stopAnimationStateName;
    engine::Handle<engine::Animator> _animator;

    engine::Task<> PlayAsync() override;
    void Stop() override;
};

// Restarts every animation each time it is shown and stops them when hidden.
class ScreenShownAnimationsManager final : public engine::Component {
public:
    static void Fields(engine::FieldTable<ScreenShownAnimationsManager>& t);
    std::vector<std::shared_ptr<IAnimation>> _animations;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

void RegisterEffectExecutorTypes(engine::TypeRegistry& registry);

}  // namespace ui::buttons
