#pragma once
// The locations' own tappable props: a crown whose alarm rings, a dinosaur skeleton and a statue
// that lose their head or hands, a mummy that opens, a seagull that flies off, a uniform that shakes
// off its dust, a two-state switch, and the dinosaur world's chain of props reacting to each other.
// Sounds are the game's keys on the effects group; a key of None plays nothing. The skeleton,
// statue and uniform act once a level: they stay untouchable until the field resets and activates
// them at the level's end.

#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/fun/dinosaur_props.hpp"
#include "games/elements/fun/fun_items.hpp"
#include "games/elements/fun/lake_props.hpp"
#include "games/elements/fun/water_jiggle.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/hidden_objects/hidden_objects_enums.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
class Collider;
}  // namespace engine

namespace games::hidden_objects {

// Rings: its two alarm pictures take turns until the alarm's time is over.
class CrownFunItem final : public fun::BaseFunItem {
public:
    static void Fields(engine::FieldTable<CrownFunItem>& t);
    void Act() override;
    void Activate() override { SetInteractable(true); }
    // The first picture shown, the second hidden, touchable.
    void Reset() override;
    bool IsRinging() const noexcept { return _ringing; }

    engine::Handle<engine::SceneObject> _oneAlarmState;
    engine::Handle<engine::SceneObject> _twoAlarmState;
    HiddenObjectsAudioEnum _alarmSoundKey = HiddenObjectsAudioEnum::None;
    float _duration = 1;
    float _switchStateDelay = 0.1f;

protected:
    void Update(const engine::FrameTime& time) override;

private:
    void ShowSecond(bool second);
    bool _ringing = false;
    bool _second = false;
    double _startedAt = 0;
    float _untilSwitch = 0;
};

// How a broken piece falls: it shakes, then drops, turns and fades together.
struct BreakMotion {
    float ShakeDuration = 0.5f;
    float ShakeStrength = 10;  // degrees
    int ShakeVibrato = 10;
    float BreakDuration = 0.5f;
    float BreakYOffset = -1;
};

// A piece that breaks off and is put back: its start pose is kept when the prop is created.
struct BreakablePiece {
    engine::Handle<engine::SpriteRenderer> Sprite;
    glm::vec3 InitialPosition{0};
    glm::vec3 InitialRotation{0};
    void Keep();
    void Restore();
    void SetShown(bool shown);
};

// A skeleton whose head shakes loose and falls.
class DinosaurFunItem final : public fun::BaseFunItem {
public:
    static void Fields(engine::FieldTable<DinosaurFunItem>& t);
    void Act() override;
    // Touchable, head shown.
    void Activate() override;
    // Head opaque white, back where it was.
    void Reset() override;

    engine::Handle<engine::SpriteRenderer> _head;
    HiddenObjectsAudioEnum _actionSound = HiddenObjectsAudioEnum::None;
    float _shakeDuration = 0.5f;
    float _shakeStrength = 10;
    int _shakeVibrato = 10;
    float _breakDuration = 0.5f;
    float _breakYOffset = -1;
    float _breakRotation = 0;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    BreakablePiece _piece;
    engine::Ref<engine::Tween> _headDestroyTween;
};

// A statue whose two hands shake loose and fall, each turning to its own angle.
class StatueFunItem final : public fun::BaseFunItem {
public:
    static void Fields(engine::FieldTable<StatueFunItem>& t);
    void Act() override;
    void Activate() override;
    void Reset() override;

    engine::Handle<engine::SpriteRenderer> _leftHand;
    engine::Handle<engine::SpriteRenderer> _rightHand;
    HiddenObjectsAudioEnum _actionSound = HiddenObjectsAudioEnum::None;
    float _handsShakeDuration = 0.5f;
    float _handsShakeStrength = 10;
    int _handsShakeVibrato = 10;
    float _handsBreakDuration = 0.5f;
    float _handsBreakYOffset = -1;
    float _leftHandBreakRotation = 0;
    float _rightHandBreakRotation = 0;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    BreakablePiece _left;
    BreakablePiece _right;
    engine::Ref<engine::Tween> _handsDestroyTween;
};

struct MummyAnimationData {
    std::string AnimationEvent;
    HiddenObjectsAudioEnum AudioKey = HiddenObjectsAudioEnum::None;
    static void Fields(engine::FieldTable<MummyAnimationData>& t);
};

// Opens once a tap, sounding each event of its animation that has a sound.
class MummyFunItem final : public fun::BaseFunItem {
public:
    static void Fields(engine::FieldTable<MummyFunItem>& t);
    void Act() override;
    void Activate() override { SetInteractable(true); }
    void Reset() override { SetInteractable(true); }

    engine::Handle<engine::SkeletonAnimation> _animation;
    std::string _animationName;
    std::vector<MummyAnimationData> _animationData;

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnAnimationEvent(const std::string& name);
    std::optional<engine::ListenerId> _eventListener;
    engine::Ref<engine::TrackEntry> _entry;
};

// Flies off along its path, its fly sound looping after a delay; bobs on the water at rest.
class SeagullFunItem final : public fun::AnimatedMoveFunObject {
public:
    static void Fields(engine::FieldTable<SeagullFunItem>& t);
    void Act() override;
    void ActComplete() override;
    void Reset() override;
    bool FlySoundPlaying() const { return _flyAudio.IsPlaying(); }

    HiddenObjectsAudioEnum _flyAudioEnum = HiddenObjectsAudioEnum::None;
    float _flyAudioDelay = 0;
    engine::Handle<fun::WaterJiggle> _waterJiggle;

protected:
    void Update(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void StopFlySound();
    HeldSound _flyAudio;
    float _untilFlySound = -1;
};

// Shakes off its dust: the dust fades while its parts shake.
class UniformFunItem final : public fun::BaseFunItem {
public:
    static void Fields(engine::FieldTable<UniformFunItem>& t);
    void Act() override;
    void Activate() override { SetInteractable(true); }
    // Every dust sprite opaque white again.
    void Reset() override;

    engine::Handle<engine::ParticleSystem> _particleSystem;
    std::vector<engine::Handle<engine::SpriteRenderer>> _dust;
    float _dustDisappearDuration = 0.5f;
    std::vector<engine::Handle<engine::SceneObject>> _itemsToShake;
    float _shakeStrength = 10;
    int _shakeVibrato = 10;
    float _shakeDuration = 0.5f;
    HiddenObjectsAudioEnum _audioKey = HiddenObjectsAudioEnum::None;

protected:
    void OnDestroyed() override;

private:
    engine::Ref<engine::Tween> _dustDisappearTween;
};

// A switch of two looks: each tap shows the other one.
class InteractiveItem final : public engine::Component, public IClickable {
public:
    static void Fields(engine::FieldTable<InteractiveItem>& t);
    bool IsClickable() const override { return _isClickable; }
    void OnTapDown() override { ChangeState(!_isOnState); }
    void OnTapUp() override {}
    void ChangeState(bool isOn);
    void SetInteractable(bool interactable);
    bool IsOn() const noexcept { return _isOnState; }

    engine::Handle<engine::Collider> _collider;
    engine::Handle<engine::SceneObject> _onState;
    engine::Handle<engine::SceneObject> _offState;
    bool _isClickable = true;

protected:
    // The state starts as the scene shows it.
    void OnCreated() override;

private:
    bool _isOnState = false;
};

// The dinosaur world's props reacting to each other: the broken egg lets the baby out, the
// cactus's wheel sinks and the tentacle throws it back (the kraken untouchable meanwhile), and
// Tibo the fisherman catches a letter that lies on the field.
class DinoWorldAnimationsController final : public engine::Component {
public:
    static void Fields(engine::FieldTable<DinoWorldAnimationsController>& t);
    // Whether an item of that name is on the field now; without it, the catch leaves the letter.
    std::function<bool(const std::string&)> HiddenObjectTypeExistOnScene;

    engine::Handle<fun::DinoEggFunItem> _dinoEggFunItem;
    engine::Handle<fun::DinoMomFunItem> _dinoMomFunItem;
    engine::Handle<fun::DinoChildFunItem> _dinoChildFun;
    engine::Handle<fun::CactusFunItem> _cactusFunItem;
    engine::Handle<fun::TentacleFunItem> _tentacleFunItem;
    engine::Handle<fun::TiboFishermanFunItem> _tiboFishermanFunItem;
    engine::Handle<fun::KrakenFunItem> _krakenFunItem;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void CatchLetter();
};

// A ready-made win: the screen dims, confetti flies and Tibo cheers.
class LevelCompleteAnimation final : public engine::Component {
public:
    static constexpr float FadeAlpha = 0.7f;
    static constexpr float FadeSeconds = 0.5f;
    static void Fields(engine::FieldTable<LevelCompleteAnimation>& t);

    // Ends once Tibo's cheer, the dimming and the confetti are all over.
    engine::Task<> Show();
    void Hide();

    engine::Handle<engine::SpriteRenderer> _fader;
    engine::Handle<engine::SkeletonAnimation> _tiboAnimation;
    engine::Handle<engine::ParticleSystem> _winParticles;

protected:
    void OnDestroyed() override;

private:
    static engine::Task<> Play(engine::Handle<LevelCompleteAnimation> self);
    engine::Ref<engine::Tween> _faderTween;
};

}  // namespace games::hidden_objects
