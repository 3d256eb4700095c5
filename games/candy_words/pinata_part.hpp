#pragma once
// The piñata part of a candy words level: the big piñata of the level's kind swings into the
// middle on its chain; every counted tap punches it, sprays confetti (and, as it wears out,
// candies) and wears its picture down; the fifteenth bursts it, the camera pans down to the
// mountain of candies it leaves, which the child may tap for fun, and the piñata is pulled up out
// of sight. Thirty seconds without a tap on it also end the part.

#include "engine/data/asset_ref.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tween/sequence.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/candy_words/candy_words_enums.hpp"
#include "games/candy_words/pinata_hits.hpp"
#include "games/candy_words/small_pinata.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <vector>

namespace games::candy_words {

// The piñata's picture, body and box collider.
class PinataView final : public engine::Component {
public:
    static void Fields(engine::FieldTable<PinataView>& t);
    void SetEnabledCollider(bool enabled);
    void Enable(bool shown);
    void SetSprite(engine::Ref<engine::Sprite> sprite);
    // Stops the body, then pushes it along `direction` by `strength`.
    void AddForce(glm::vec2 direction, float strength);
    engine::SpriteRenderer& Picture() const { return _spriteRenderer.Get(); }
    engine::Rigidbody2D& Body() const { return _pinataRigidbody.Get(); }

private:
    engine::Handle<engine::SpriteRenderer> _spriteRenderer;
    engine::Handle<engine::Rigidbody2D> _pinataRigidbody;
    engine::Handle<engine::BoxCollider2D> _boxCollider2D;
};

// The mountain of candies a burst piñata leaves; a tap rustles it.
class CandyMountainBehaviour final : public engine::Component {
public:
    static void Fields(engine::FieldTable<CandyMountainBehaviour>& t);
    void SetHost(engine::Handle<GamePartHost> host) { _host = std::move(host); }
    void Clicked();
    int Clicks() const noexcept { return _clicks; }

private:
    engine::Handle<engine::ParticleSystem> _sweetsTapParticles;
    engine::Handle<GamePartHost> _host;
    HeldSound _audioStream;
    int _clicks = 0;
};

// One piñata: its hits, pictures, swing, effects and burst.
class PinataController final : public engine::Component {
public:
    static constexpr float SwellScale = 1.15f;
    static constexpr float ShrinkStep = 0.01f;
    static constexpr float BrokenDelay = 1;
    static constexpr float MountainExtraSeconds = 1.5f;
    static constexpr float EndDelay = 1;

    static void Fields(engine::FieldTable<PinataController>& t);

    void SetData(engine::Handle<GamePartHost> host);
    void SetPhysicsActive(bool active);
    // A tap on the piñata at a world point.
    void PinataClicked(glm::vec2 tapPoint);
    // Takes the first state's picture, before the piñata comes down into view.
    void ShowFirstState();
    // Out of play: no picture, none of its states' pictures held.
    void Reset();
    // No picture, none of its states' pictures held, the rest as it is: as the game is left.
    void ReleasePictures();

    const PinataHits& Hits() const noexcept { return _hits; }
    PinataView& View() const { return _pinata.Get(); }
    CandyMountainBehaviour& Mountain() const { return _candyMountain.Get(); }
    bool IsBursting() const noexcept { return _bursting; }
    int ConfettiBurstCount() const;
    // How many of its states' pictures it holds now.
    int HeldStatePictures() const;

    engine::Event<> Broken;
    engine::Event<> ParticlesEnded;

protected:
    void OnStarted() override;
    void Update(const engine::FrameTime& time) override;

private:
    void SetPinataState(int state);
    void FitCollider();
    void PlayTap(glm::vec2 point);
    engine::Task<> PlayEndAnimationAsync();

    engine::Handle<PinataView> _pinata;
    // Read one at a time: a level shows one piñata, and it only ever a state and the next.
    std::vector<engine::LazyAssetRef<engine::Sprite>> _stateSprites;
    engine::Handle<engine::SceneObject> _chain;
    engine::Handle<engine::SceneObject> _leftCornerRestrictionZone;
    engine::Handle<engine::SceneObject> _rightCornerRestrictionZone;
    float _minTapForce = 200;
    float _maxTapForce = 400;
    // The push back toward the middle of a piñata out of its rectangle.
    float _returnStrength = 300;
    engine::Handle<engine::ParticleSystem> _confettiTapParticles;
    engine::Handle<engine::ParticleSystem> _sweetsTapParticles;
    engine::Handle<engine::ParticleSystem> _bellyCandies;
    engine::Handle<engine::ParticleSystem> _bellyConfetti;
    engine::Handle<engine::ParticleSystem> _endConfetti;
    engine::Handle<engine::ParticleSystem> _endCandies;
    engine::Handle<CandyMountainBehaviour> _candyMountain;
    // The length of the mountain's coming down, in seconds.
    float _mountainSeconds = 1.2f;

    engine::Handle<GamePartHost> _host;
    foundation::RandomList<CandyWordsAudioEnum> _punchSounds{
        {CandyWordsAudioEnum::Punch_01, CandyWordsAudioEnum::Punch_02, CandyWordsAudioEnum::Punch_03}};
    PinataHits _hits;
    HangingChain _chainParts;
    engine::Handle<engine::PolygonCollider2D> _collider;
    engine::Handle<engine::SceneObject> _mountainParent;
    // In front of the piñata, so that a tap where both are takes the mountain.
    glm::vec3 _mountainStartPosition{0};
    glm::vec3 _mountainScale{1};
    engine::Ref<engine::Tween> _mountainTween;
    double _now = 0;
    bool _bursting = false;
};

// The part: the hand-over from the game, the taps, the hints, the camera and the time-out.
class PinataGamePart final : public engine::Component {
public:
    // The part's hints, offered while it runs.
    static constexpr std::string_view HintGroup = "pinata";
    static constexpr HintId TutorialHint{"helper_tap_pinata_tutorial"};
    static constexpr HintId TapImitationHint{"helper_tap_pinata_imitation"};
    static constexpr HintTrigger IntroTutorial{"intro_tutorial_second_part"};
    static constexpr float ArriveSeconds = 2;
    static constexpr float LeaveSeconds = 2.5f;
    static constexpr float CameraSeconds = 1;
    static constexpr float InactivitySeconds = 30;
    static constexpr float TutorialDelay = 2;
    static constexpr effects::TapHandMotion TapMotion{0.5f, 0.25f, 1.25f, 0.5f, 2};

    struct PinataDataController {
        engine::Handle<PinataController> Controller;
        PinataType Type = PinataType::None;
        static void Fields(engine::FieldTable<PinataDataController>& t);
    };

    static void Fields(engine::FieldTable<PinataGamePart>& t);

    void Initialize(engine::Handle<GamePartHost> host);
    // Starts the part for the level's piñata. Throws std::invalid_argument when the scene has no
    // piñata of the type.
    void SetData(PinataType type, bool firstLevelInSession);
    bool GamePartFinished() const noexcept { return _finished; }
    void Reset();

    // The hints, which the game registers.
    engine::Task<> ShowTutorialHelpAsync();
    engine::Task<> ShowTapImitationAsync();
    engine::Task<> HideHelpAsync(bool force);

    // For the player and tests.
    PinataController* Current() const { return _currentPinataController.TryGet(); }
    // The state pictures that the piñatas not in play hold.
    int PicturesHeldByOthers() const;
    // Every piñata lets its states' pictures go, so that the pack frees them: the game calls it as
    // it is left, while the piñatas still stand.
    void ReleasePictures();
    bool TakesHits() const;
    bool IsRunning() const noexcept { return _running; }
    // Time-outs waiting to end the part.
    int PendingTimeOuts() const noexcept { return _pendingTimeOuts; }

protected:
    void OnDestroyed() override;

private:
    void OnClicked(GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray);
    void OnPinataBroken();
    void OnPinataParticlesEnded();
    void StartInactivityTimeOut();
    void CancelInactivityTimeOut();
    engine::Task<> InactivityTimeOutAsync();
    engine::Task<> ArriveAsync(engine::Handle<PinataController> controller);
    void Subscribe();
    void Unsubscribe();

    std::vector<PinataDataController> _pinataDataControllers;
    engine::Handle<engine::SceneObject> _middlePoint;
    engine::Handle<engine::SceneObject> _topPoint;
    engine::Handle<engine::SceneObject> _cameraMovePoint;
    engine::Handle<engine::SceneObject> _helper;

    engine::Handle<GamePartHost> _host;
    engine::Handle<PinataController> _currentPinataController;
    glm::vec3 _startCameraPosition{0};
    bool _cameraRecorded = false;
    engine::Ref<engine::Sequence> _helperSequence;
    HeldSound _helperAudioStream;
    // A time-out waits while its generation is the current one: a tap, the part's end or a reset
    // move the generation on, which ends the waiting one.
    int _inactivityGeneration = 0;
    int _pendingTimeOuts = 0;
    engine::ListenerId _clickListener = 0;
    bool _finished = false;
    bool _running = false;
};

}  // namespace games::candy_words
