#pragma once
// The UI effects designers compose: tweens of position, size, colour, alpha and scale, shakes,
// typed text, particle bursts, shown and enabled objects, waits, delays, one-shot wrappers and
// groups that play effects together or one after another. One small interface serves a button's
// states, an effect executor, a flow screen's stateful effects and the onboarding's animations.
//
// Effects are authored records (polymorphic, held by std::shared_ptr); their running parts keep
// the effect alive through a shared pointer, so an effect must be owned by one to play. A tween
// effect owns one sequence and a new run replaces it: the last run wins, nothing is queued.
// Missing targets are reported on the engine's error log and the call does nothing else.

#include "engine/data/enum_table.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
class Graphic;
class ParticleSystem;
class RectTransform;
class SceneObject;
class TypeRegistry;
class UiText;
}  // namespace engine

namespace ui::buttons {

class IEffect {
public:
    virtual ~IEffect() = default;
    static void Fields(engine::FieldTable<IEffect>&) {}
    // Starts the effect.
    virtual void Execute() = 0;
    // Stops it and undoes what must be undone; targets stay where the effect left them.
    virtual void Reset() = 0;
};

// Whether the effect still runs; groups and screen effects wait on it.
class IPlayableEffect {
public:
    virtual ~IPlayableEffect() = default;
    virtual bool IsPlaying() const = 0;
};

// One-time preparation, called by the owner before the first run.
class IEffectInitializable {
public:
    virtual ~IEffectInitializable() = default;
    virtual void Initialize() = 0;
};

// Puts the target back to the effect's start values.
class IStartValuesSetter {
public:
    virtual ~IStartValuesSetter() = default;
    virtual void SetStartValues() = 0;
};

PELLO_ENUM(EffectType, uint8_t, None, AnchoredPosition, AnchoredSize, ColorChange, Scale, SetActive, Custom,
           CrossFadeColor, CanvasGroupFade, Particle, SetEnabled)
PELLO_ENUM(EffectExecutionMode, uint8_t, None, Parallel, Sequential)

// Waits until `condition` holds, checked once a frame; ends cancelled as soon as `token` is.
engine::Task<> WaitUntil(std::function<bool()> condition, engine::CancellationToken token);
// Waits while any effect of the list that is playable plays.
engine::Task<> WaitWhilePlaying(std::vector<std::shared_ptr<IEffect>> effects, engine::CancellationToken token);

// The playing state of an effect that may be empty or not playable: false for both.
bool IsEffectPlaying(const IEffect* effect);
// Initialise or set start values when the effect offers it.
void InitializeEffect(IEffect* effect);
void SetEffectStartValues(IEffect* effect);

// Holds one effect with the tag of its kind; playing ignores the tag. Without an effect, both
// calls do nothing.
class EffectDecorator final : public IEffect {
public:
    EffectDecorator() = default;
    EffectDecorator(std::shared_ptr<IEffect> effect, EffectType effectType)
        : _effectType(effectType), _effect(std::move(effect)) {}
    static void Fields(engine::FieldTable<EffectDecorator>& t);

    void SetEffect(std::shared_ptr<IEffect> effect) { _effect = std::move(effect); }
    void SetEffectType(EffectType effectType) { _effectType = effectType; }
    EffectType GetCurrentEffectType() const noexcept { return _effectType; }
    const std::shared_ptr<IEffect>& Effect() const noexcept { return _effect; }

    void Execute() override;
    void Reset() override;

private:
    EffectType _effectType = EffectType::None;
    std::shared_ptr<IEffect> _effect;
};

// An effect that is a scene component; derived components do the work.
class CustomEffect : public engine::Component, public IEffect {};

// Lets a list of plain effects reach a custom effect component.
class CustomEffectDecorator final : public IEffect {
public:
    static void Fields(engine::FieldTable<CustomEffectDecorator>& t);
    engine::Handle<CustomEffect> _reference;

    void Execute() override;
    void Reset() override;
};

// The shared part of the tween effects: one sequence, stopped without completing by Reset and by
// every new run.
class SequenceEffect : public IEffect, public IPlayableEffect {
public:
    void Reset() override;
    bool IsPlaying() const override;

protected:
    void Play(engine::Ref<engine::Sequence> sequence);
    void StopSequence();
    engine::Ref<engine::Sequence> _sequence;
};

class AnchoredPositionEffect final : public SequenceEffect, public IStartValuesSetter {
public:
    static void Fields(engine::FieldTable<AnchoredPositionEffect>& t);
    engine::Handle<engine::RectTransform> _target;
    glm::vec2 _anchoredPosition{0};
    float _duration = 0.3f;
    engine::Ease _ease = engine::Ease::Unset;
    glm::vec2 _startAnchoredPosition{0};

    void Execute() override;
    void SetStartValues() override;
};

class AnchoredSizeEffect final : public SequenceEffect {
public:
    static void Fields(engine::FieldTable<AnchoredSizeEffect>& t);
    engine::Handle<engine::RectTransform> _target;
    glm::vec2 _size{0};
    float _duration = 0.3f;

    void Execute() override;
};

class CanvasGroupFadeEffect final : public SequenceEffect, public IStartValuesSetter {
public:
    static void Fields(engine::FieldTable<CanvasGroupFadeEffect>& t);
    engine::Handle<engine::CanvasGroup> _canvasGroup;
    float _startAlpha = 0;
    float _endAlpha = 1;
    float _duration = 0.3f;
    engine::Ease _ease = engine::Ease::Unset;
    bool _isLooping = false;
    engine::LoopType _loopType = engine::LoopType::Restart;
    int _loopNumber = -1;  // -1 loops until stopped
    // The group takes no touches during the run, and takes them again after a fade to a visible alpha.
    bool _controlInteractable = false;

    // Does nothing when the group already shows the end alpha.
    void Execute() override;
    void SetStartValues() override;
};

class ColorChangeEffect final : public SequenceEffect {
public:
    ColorChangeEffect() = default;
    ColorChangeEffect(engine::Graphic& graphic, glm::vec4 color, float duration);
    static void Fields(engine::FieldTable<ColorChangeEffect>& t);
    engine::Handle<engine::Graphic> _graphic;
    glm::vec4 _colorToChange{1};
    float _duration = 0.3f;

    void Execute() override;
};

// The colour, alpha included, over real time; nothing to reset.
class CrossFadeColorEffect final : public IEffect {
public:
    CrossFadeColorEffect() = default;
    CrossFadeColorEffect(engine::Graphic& graphic, glm::vec4 color, float duration);
    static void Fields(engine::FieldTable<CrossFadeColorEffect>& t);
    engine::Handle<engine::Graphic> _graphic;
    glm::vec4 _colorToCrossFade{1};
    float _duration = 0.1f;

    void Execute() override;
    void Reset() override {}

private:
    engine::Ref<engine::Tweener> _tween;
};

class ScaleEffect final : public SequenceEffect {
public:
    static void Fields(engine::FieldTable<ScaleEffect>& t);
    engine::Handle<engine::SceneObject> _target;
    glm::vec3 _scale{1};
    float _duration = 0.3f;
    engine::Ease _ease = engine::Ease::Unset;
    bool _isLooping = false;
    engine::LoopType _loopType = engine::LoopType::Yoyo;
    int _loopNumber = -1;

    void Execute() override;
};

// Moves the target's anchored position onto the destination's, read when the run starts.
class MoveToRectTransformEffect final : public SequenceEffect, public IStartValuesSetter {
public:
    static void Fields(engine::FieldTable<MoveToRectTransformEffect>& t);
    engine::Handle<engine::RectTransform> _target;
    engine::Handle<engine::RectTransform> _destinationPoint;
    engine::Handle<engine::RectTransform> _optionalStartPoint;
    float _duration = 0.3f;
    engine::Ease _ease = engine::Ease::Unset;

    void Execute() override;
    // The start point's position when there is one, else where the first run found the target.
    void SetStartValues() override;

private:
    glm::vec2 _defaultStartPosition{0};
    bool _isStartPositionInitialized = false;
};

// The same with objects and world positions.
class MoveToTransformEffect final : public SequenceEffect, public IStartValuesSetter {
public:
    static void Fields(engine::FieldTable<MoveToTransformEffect>& t);
    engine::Handle<engine::SceneObject> _target;
    engine::Handle<engine::SceneObject> _destinationPoint;
    engine::Handle<engine::SceneObject> _optionalStartPoint;
    float _duration = 0.3f;
    engine::Ease _ease = engine::Ease::Unset;

    void Execute() override;
    void SetStartValues() override;

private:
    glm::vec3 _defaultStartPosition{0};
    bool _isStartPositionInitialized = false;
};

// A shake of the local position that fades out; looping, a pause of `_delay` follows each shake.
class ShakePositionEffect final : public SequenceEffect {
public:
    static void Fields(engine::FieldTable<ShakePositionEffect>& t);
    engine::Handle<engine::SceneObject> _target;
    float _duration = 0.5f;
    float _strength = 1;
    int _vibrato = 10;
    float _randomness = 90;
    engine::Ease _ease = engine::Ease::Unset;
    bool _isLooping = false;
    int _loopNumber = -1;
    float _delay = 0;

    void Execute() override;
    void Reset() override;

private:
    engine::Ref<engine::Sequence> _animationSequence;
};

// Plays the particle system with its children; Reset stops them and clears their particles.
class ParticleEffect final : public IEffect {
public:
    static void Fields(engine::FieldTable<ParticleEffect>& t);
    engine::Handle<engine::ParticleSystem> _particle;

    void Execute() override;
    void Reset() override;
};

class SetActiveEffect final : public IEffect {
public:
    static void Fields(engine::FieldTable<SetActiveEffect>& t);
    engine::Handle<engine::SceneObject> _target;
    bool _isActive = true;

    void Execute() override;
    void Reset() override {}
};

class SetEnabledEffect final : public IEffect, public IStartValuesSetter {
public:
    static void Fields(engine::FieldTable<SetEnabledEffect>& t);
    engine::Handle<engine::Component> _target;
    bool _isEnabled = true;
    bool _isEnabledOnStart = false;

    void Execute() override;
    void Reset() override {}
    void SetStartValues() override;
};

// Runs its inner effect once between resets.
class OneTimeExecutableEffect final : public IEffect, public IPlayableEffect, public IStartValuesSetter {
public:
    static void Fields(engine::FieldTable<OneTimeExecutableEffect>& t);
    std::shared_ptr<IEffect> _effect;

    void Execute() override;
    void Reset() override;
    bool IsPlaying() const override { return IsEffectPlaying(_effect.get()); }
    void SetStartValues() override;

private:
    bool _isAnimationCompletedOnce = false;
};

// The shared part of the effects that run as tasks: one cancellation source per run. A run's
// waits are checked once a frame and end quietly once the source is cancelled.
class RunningEffect : public IEffect, public std::enable_shared_from_this<RunningEffect> {
protected:
    // Cancels and forgets the current run's source.
    void CancelRun();
    // A new source for a new run; returns its token.
    engine::CancellationToken NewRun();
    bool HasRun() const noexcept { return _cts.has_value(); }
    static engine::Task<> WaitSeconds(float seconds, engine::CancellationToken token);

    template <class T>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    std::optional<engine::CancellationSource> _cts;
};

// Plays its effects together (Parallel) or one after another (Sequential, and None); a playing
// group that is executed again starts over from the first effect.
class EffectGroup final : public RunningEffect, public IPlayableEffect {
public:
    static void Fields(engine::FieldTable<EffectGroup>& t);
    EffectExecutionMode _executionMode = EffectExecutionMode::Sequential;
    std::vector<std::shared_ptr<IEffect>> _effects;

    void Execute() override;
    // Stops the run and every effect where it is.
    void Reset() override;
    bool IsPlaying() const override { return _isPlaying; }

private:
    static engine::Task<> Run(std::shared_ptr<EffectGroup> self, engine::CancellationToken token);
    bool _isPlaying = false;
};

// Its inner effect after `_delay` seconds of scaled time.
class DelayedEffect final : public RunningEffect, public IPlayableEffect, public IEffectInitializable {
public:
    static void Fields(engine::FieldTable<DelayedEffect>& t);
    float _delay = 0;
    bool _setStartValuesBeforeDelay = false;
    std::shared_ptr<IEffect> _effect;

    void Initialize() override { InitializeEffect(_effect.get()); }
    void Execute() override;
    void Reset() override;
    bool IsPlaying() const override { return _isDelaying || IsEffectPlaying(_effect.get()); }

private:
    static engine::Task<> Run(std::shared_ptr<DelayedEffect> self, engine::CancellationToken token);
    bool _isDelaying = false;
};

// Plays for `_duration` seconds of scaled time and does nothing else; groups use it as a pause.
class WaitEffect final : public RunningEffect, public IPlayableEffect {
public:
    static void Fields(engine::FieldTable<WaitEffect>& t);
    float _duration = 0.5f;

    void Execute() override;
    void Reset() override { CancelRun(); }
    bool IsPlaying() const override { return HasRun(); }

private:
    static engine::Task<> Run(std::shared_ptr<WaitEffect> self, engine::CancellationToken token);
};

// Types a text character by character over `_duration`.
class TextTypingEffect final : public RunningEffect, public IEffectInitializable {
public:
    static void Fields(engine::FieldTable<TextTypingEffect>& t);
    bool _useManualInput = false;
    bool _hideCharactersOnAwake = true;
    bool _hideCharactersOnPlayStart = false;
    engine::Handle<engine::UiText> _textContainer;
    std::string _textToAnimate;
    float _duration = 1;
    engine::Ease _ease = engine::Ease::Linear;

    void Initialize() override;
    void Execute() override;
    // Stops typing; the text stays as far as it got.
    void Reset() override;
    // Ends when the whole text shows, or when the typing is stopped.
    engine::Task<> PlayAsync();
    const std::string& CurrentText() const noexcept { return _currentText; }

private:
    static engine::Task<> Play(std::shared_ptr<TextTypingEffect> self);
    engine::Ref<engine::Tweener> _tween;
    std::string _currentText;
};

// The effect types and their enumerations, for authored scenes and templates.
void RegisterEffectTypes(engine::TypeRegistry& registry);

}  // namespace ui::buttons
