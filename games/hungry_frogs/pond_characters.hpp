#pragma once
// The characters of the pond: the big frog that shows and says a letter and catches beetles with
// its tongue, the little frogs that surface and dive, and the beetles that carry letters.

#include "engine/core/event.hpp"
#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/runtime/step_rate.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sorting_group.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/pointer_events.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/hungry_frogs/hungry_frogs_data.hpp"

#include <string>
#include <vector>

namespace games::hungry_frogs {

class BeetleBehaviour final : public engine::Component {
public:
    static constexpr float FlyInSpeed = 7;
    static constexpr float WanderSpeed = 1;
    static constexpr float TurnSeconds = 0.5f;
    static constexpr int MinTurnDegrees = -30;
    static constexpr int MaxTurnDegrees = 30;  // exclusive
    static constexpr float WingHalfSwing = 11.5f;
    // A beetle's wander and its wings' flutter look the same stepped 30 times a second as at every
    // frame, and a pond of wandering beetles then leaves every other frame undrawn.
    static constexpr float StepsPerSecond = 30;
    // How far under a beetle's middle a hint's finger points, in world units: at the lower edge of
    // its body (half its height is 0.55), below the line of its letter.
    static constexpr float FingerBelowMiddle = 0.6f;

    static void Fields(engine::FieldTable<BeetleBehaviour>& t);

    // Full size at its start point, still, carrying the letter.
    void SetData(const std::string& letter);
    // Out of play: no letter, no size, nothing to tap.
    void Hide();
    void StartMoveToZone();
    void MoveInsideZone();
    // Flies to a point of its zone at least `distance` from `point` (the farthest it finds when the
    // zone has none) and hovers there until it is moved again.
    void FlyClearOf(glm::vec3 point, float distance);
    void StopMovement();
    void SetEnabledCollider(bool enabled);
    void Reset() { SetEnabledCollider(true); }
    // Its sorting group's order: a beetle drawn at a higher one flies in front.
    int DrawOrder() const;
    // Draws it in front of every beetle of `beetles` until it is eaten or given a letter again;
    // then it is back at its authored place among them.
    void BringInFrontOf(const std::vector<engine::Handle<BeetleBehaviour>>& beetles);

    const std::string& CurrentLetter() const noexcept { return _currentLetter; }
    engine::TextRenderer& LetterText() const { return _text.Get(); }
    // Where a hint's finger points at the beetle: the lower edge of its body, under its letter.
    glm::vec3 FingerPoint() const;
    // Lettered and not eaten.
    bool IsVisible() const;
    bool IsInteractable() const { return _collider->Enabled(); }
    // The wing angle in degrees at `seconds` for wings swinging between 0 and `max`.
    static float CalculateWingRotation(float max, float seconds, float speed);

protected:
    void OnStarted() override;
    void Update(const engine::FrameTime& time) override;

private:
    // Random points a beetle keeping clear tries before it takes the farthest of them.
    static constexpr int ClearPointTries = 24;

    glm::vec3 RandomZonePoint() const;

    engine::Handle<engine::TextRenderer> _text;
    engine::Handle<engine::SceneObject> _leftWing;
    engine::Handle<engine::SceneObject> _rightWing;
    float _wingsRotationSpeed = 30;
    engine::Handle<engine::SceneObject> _topLeftFlyingZonaPosition;
    engine::Handle<engine::SceneObject> _bottomRightFlyingZonaPosition;
    engine::Handle<engine::BoxCollider2D> _collider;
    engine::Handle<engine::SortingGroup> _sortingGroup;
    engine::StepRate _wingSteps;

    engine::Ref<engine::Tween> _sequence;
    glm::vec3 _startPosition{0};
    int _authoredDrawOrder = 0;
    bool _started = false;
    std::string _currentLetter;
};

class BigFrogBehaviour final : public engine::Component {
public:
    static constexpr float CatchTimeScale = 1.3f;
    static constexpr float TongueOutSeconds = 0.2f;
    static constexpr float TongueHoldSeconds = 0.3f;
    static constexpr float TongueBackSeconds = 0.2f;
    static constexpr float BeetleShrinkSeconds = 0.3f;
    static constexpr float SpitSeconds = 0.5f;
    static constexpr float LetterFadeSeconds = 0.5f;
    static constexpr float LetterGapSeconds = 0.5f;
    static constexpr float SpeechGapSeconds = 0.7f;
    static constexpr float LilyPadScale = 1.4f;
    static constexpr float LilyShrinkSeconds = 0.5f;
    static constexpr const char* EatAnimation = "big_frog_eat";
    static constexpr const char* ErrorAnimation = "big_frog_error";
    static constexpr const char* JumpAnimation = "big_frog_jump";

    static void Fields(engine::FieldTable<BigFrogBehaviour>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    void CatchBeetle(BeetleBehaviour& beetle);
    void SetLetter(const std::string& letter, HungryFrogsAudioEnum sound);
    // The letter over the frog's head.
    engine::TextRenderer& LetterText() const { return _text.Get(); }
    // Says the current letter twice; the sequence plays at once.
    engine::Ref<engine::Sequence> LetterSpeechAnimation(HungryFrogsAudioEnum sound);
    void HideLetter();
    void PlayEndAnimation();
    void Reset();

    // The letter the frog shows.
    const std::string& CurrentLetter() const;
    bool InAnimation() const noexcept { return _inAnimation; }
    engine::Event<BeetleBehaviour*>& AteRightBeetle() noexcept { return _ateRightBeetle; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    void OnSpineEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    void ShootTongue(bool right);
    void Spit();
    void PlayIdleAnimations();
    void DetachIdleHandler();
    void SayLetter(HungryFrogsAudioEnum sound);
    void SetTongueEnd(glm::vec3 point);

    foundation::RandomList<HungryFrogsAudioEnum> _ribbitSounds{
        {HungryFrogsAudioEnum::Frog_croak_1, HungryFrogsAudioEnum::Frog_croak_2, HungryFrogsAudioEnum::Frog_croak_3}};
    foundation::RandomList<std::string> _idleAnimations{
        {"big_frog_idle_1", "big_frog_idle_2", "big_frog_idle_3", "big_frog_idle_4"}};
    engine::Handle<engine::SkeletonAnimation> _spine;
    engine::AssetRef<BigFrogSoundAnimationsStorage> _bigFrogSoundAnimationsStorage;
    engine::Handle<engine::ShapeRenderer> _lineRenderer;
    engine::Handle<engine::TextRenderer> _text;
    engine::Handle<engine::SceneObject> _mouthPosition;
    engine::Handle<engine::SceneObject> _lillyPad;
    float _tongueWidth = 0.16f;
    glm::vec4 _tongueColor{0.91f, 0.36f, 0.45f, 1};

    engine::Handle<GamePartHost> _host;
    engine::Handle<BeetleBehaviour> _beetleTarget;
    glm::vec3 _startBeetleTargetPosition{0};
    engine::Ref<engine::TrackEntry> _idleAnimation;
    engine::ListenerId _idleAnimationCompleteHandler = 0;
    engine::ListenerId _spineEvents = 0;
    engine::Ref<engine::Sequence> _letterSpeechAnimationSequence;
    engine::Ref<engine::Tween> _tongueSequence;
    std::string _currentLetter;
    bool _inAnimation = false;
    engine::Event<BeetleBehaviour*> _ateRightBeetle;
};

// A little frog that surfaces at its spot, idles and croaks, and dives when the child presses it,
// whether or not the game takes touches.
class DippingFrogBehaviour final : public engine::Component, public engine::PressReceiver {
public:
    static constexpr const char* FrogDippingAnimation = "little_frog_water_dipping";
    static constexpr const char* FrogEntryAnimation = "little_frog_water_entry";

    static void Fields(engine::FieldTable<DippingFrogBehaviour>& t);

    void Construct(engine::Handle<GamePartHost> host) { _host = host; }
    void Show();
    void Hide();
    void Complete();

    void OnPressDown() override;
    engine::Event<>& Clicked() noexcept { return _clicked; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Task<> IdleLoopAsync();
    void StopIdleLoop();
    void OnSpineEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);

    foundation::RandomList<std::string> _idleAnimations{
        {"little_frog_idle_1", "little_frog_idle_2", "little_frog_idle_3"}};
    foundation::RandomList<HungryFrogsAudioEnum> _ribbitSounds{
        {HungryFrogsAudioEnum::Frog_croak_1, HungryFrogsAudioEnum::Frog_croak_2, HungryFrogsAudioEnum::Frog_croak_3}};
    engine::Handle<engine::SkeletonAnimation> _spine;
    engine::Handle<engine::SkeletonRenderer> _meshRenderer;
    engine::Handle<engine::BoxCollider2D> _boxCollider2D;

    engine::Handle<GamePartHost> _host;
    engine::Task<> _idleLoop;
    HeldSound _audioStream;
    engine::ListenerId _spineEvents = 0;
    bool _subscribed = false;
    engine::Event<> _clicked;
};

}  // namespace games::hungry_frogs
