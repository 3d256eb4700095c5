#pragma once
// The tappable props of the games: a prop takes taps through the touch controller (IClickListener)
// and its switchable collider. A game finds the props of its play field, hands each its audio
// controller and activates it; clearing the field it resets them and activates them again.
//
// Three general kinds: the mover, which a tap sends along a path of points and then hides; the
// animated mover, which also plays a skeleton's move animation; and the two-state switch.

#include "engine/data/enum_key.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/ease.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/fun/interactable_object.hpp"
#include "games/elements/fun/touch_listeners.hpp"
#include "games/framework/game/held_sound.hpp"
#include "services/audio/audio_stream.hpp"

#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace games::fun {

class BaseFunItem : public InteractableObject, public IClickListener {
public:
    static void Fields(engine::FieldTable<BaseFunItem>& t) { t.Inherit<InteractableObject>(); }

    // The game's audio controller, which outlives the props of its scene.
    services::audio::IAudioController* AudioController = nullptr;
    void SetAudioController(services::audio::IAudioController* controller) noexcept { AudioController = controller; }

    void OnFingerDownHandler() override {}
    void OnFingerUpHandler() override {}
    void OnSingleTapHandler() override { Act(); }

    // What a tap does.
    virtual void Act() = 0;
    // Makes the prop ready at the start of play.
    virtual void Activate() = 0;
    // Returns the prop to its start; the owners call Activate right after.
    virtual void Reset() = 0;

protected:
    // Plays a key on the effects group, not localized; nothing for a key named "None" or without a
    // controller.
    engine::Ref<services::audio::IAudioStream> PlayEffect(const engine::EnumKey& key) const;
};

class MovableFunItem : public BaseFunItem {
public:
    static void Fields(engine::FieldTable<MovableFunItem>& t);

    // Plays the action sound, takes the collider away and moves along the path.
    void Act() override;
    // Collider on, object active.
    void Activate() override;
    // Back at the start, collider on; the object stays as it is (hidden after a finished path).
    void Reset() override;
    // The path is done: the sound stops (without its completion callbacks) and the object hides.
    virtual void ActComplete();

    void SetPath(std::vector<glm::vec3> targets, float duration, engine::Ease ease = engine::DefaultEase);
    void SetActionSound(engine::EnumKey sound, bool loop);
    float FullDistance() const noexcept { return _fullDistance; }

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    engine::Task<> MoveThenComplete();
    engine::Task<> Move();
    void MeasurePath();

    // Positions in the parent's space.
    std::vector<glm::vec3> _targetPositions;
    float _duration = 1;
    engine::Ease _ease = engine::DefaultEase;
    bool _loopSound = false;
    engine::EnumKey _actionSound;
    glm::vec3 _startPosition{0};
    engine::Ref<engine::Tweener> _moveTween;
    float _fullDistance = 0;
    HeldSound _audio;
};

// A mover whose skeleton idles until tapped and plays its move animation on the way.
class AnimatedMoveFunObject : public MovableFunItem {
public:
    static void Fields(engine::FieldTable<AnimatedMoveFunObject>& t);

    void SetAnimations(engine::SkeletonAnimation& animation, std::string idle, std::string move);
    void Act() override;
    void Activate() override;
    void Reset() override;

private:
    engine::Handle<engine::SkeletonAnimation> _animation;
    std::string _idleAnimationName;
    std::string _moveAnimationName;
};

// On or off: each tap flips it, showing one object or the other, with the new state's sound.
class SwitchableFunItem final : public BaseFunItem {
public:
    static void Fields(engine::FieldTable<SwitchableFunItem>& t);

    void SetStates(engine::SceneObject* onState, engine::SceneObject* offState, engine::EnumKey onSound,
                   engine::EnumKey offSound);
    // Shows the object of the state and hides the other; an absent one is skipped.
    void ChangeState(bool isOn);
    bool IsOn() const noexcept { return _isOnState; }

    void Act() override;
    void Activate() override { ChangeState(true); }
    void Reset() override { ChangeState(true); }

protected:
    void OnCreated() override;

private:
    engine::Handle<engine::SceneObject> _onState;
    engine::Handle<engine::SceneObject> _offState;
    engine::EnumKey _onStateSound;
    engine::EnumKey _offStateSound;
    bool _isOnState = false;
};

}  // namespace games::fun
