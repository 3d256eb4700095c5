#pragma once
// The crane of the smashing letters game: a truck driven by a cactus, with a ball on a chain that
// shows the asked letter. It drives in, swings its ball at each block the child picks rightly,
// shakes its head at a wrong pick, and laughs and drives away when the building is down. The
// chain hangs from a holder that follows the crane; the physics carries the chain and the ball,
// except while a swing moves the ball itself.

#include "engine/physics/rigidbody.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/smashing_letters/smashing_letters_enums.hpp"

#include <string>

namespace games::smashing_letters {

class WreckingBallMachineController final : public engine::Component {
public:
    // World units from the chain's holder that the ball reaches without the crane driving closer.
    static constexpr float MaxChainLength = 6.8f;
    static constexpr const char* CraneMovesIn = "crane_moves_in";
    static constexpr const char* CraneMovesOut = "crane_moves_out";
    static constexpr const char* CraneYes = "crane_cactus_ yes";
    static constexpr const char* CraneNo = "crane_cactus_no_1";
    static constexpr const char* CraneLaugh = "crane_cactus_laugh";
    static constexpr const char* CraneFinish = "crane_cactus_finish";
    static constexpr float AppearDelay = 0.3f;
    static constexpr float AppearSeconds = 2;
    static constexpr float DriveCloserSeconds = 1;
    static constexpr float BackUpSeconds = 1.5f;
    static constexpr float LeaveSeconds = 2.5f;
    // The crane starts and stops gently, so that the ball sways on its chain and never swings
    // over the boom.
    static constexpr engine::Ease DriveEase = engine::Ease::InOutQuad;

    static void Fields(engine::FieldTable<WreckingBallMachineController>& t);

    // Writes the letter on the ball and listens to the crane's animation events.
    void Initialize(const std::string& letter, engine::Handle<GamePartHost> host);
    // Drives to the start point; on a session's first level, except the very first visit, says
    // the task.
    engine::Task<> AppearSequenceAsync(bool firstLevelInSession, bool firstVisitEver);
    // Says the letter, drives closer when the block is out of the chain's reach, and starts the
    // swing, which hits the block in the physics steps that follow.
    engine::Task<> SmashBlockAsync(engine::Handle<engine::SceneObject> block, engine::EnumKey letterVoice);
    // Says the picked letter, encourages (unless muted) and shakes its head.
    engine::Task<> PlayWrongAnimationAsync(engine::EnumKey letterVoice);
    engine::Task<> MoveOutOfSceneAsync();
    engine::Task<> MoveToStartPositionAsync();
    // Muting also stops an encouragement that is playing.
    void SetMuteForVoiceOvers(bool muted);
    // The ball is no longer moved by the physics.
    void StopPhysics();
    void UnSubscribeOnEvents();

    void PlayIdle();
    void PlayMovement(const std::string& animation);
    void StopEngineSound();

    bool IsBusy() const noexcept { return _isBusy; }
    bool IsSmashAnimationPlaying() const noexcept { return _isSmashAnimationPlaying; }
    bool IsChangedPosition() const noexcept { return _isChangedPosition; }
    engine::Transform& Body() const { return _wreckingMachiniRigidbody->GetTransform(); }
    engine::Transform& StartPoint() const { return _startPoint->GetTransform(); }
    engine::Transform& ChainHolderPoint() const { return _chainHolderPosition->GetTransform(); }
    const engine::Rigidbody2D& Ball() const { return _wreckingBallRigidbody.Get(); }
    std::string BallText() const;
    std::string IdleAnimationName() const;

    engine::Event<> BallHitBlock;
    engine::Event<> WrongBlockChosen;

protected:
    void OnCreated() override;
    void LateUpdate(const engine::FrameTime& time) override;
    void FixedStep(const engine::FrameTime& time) override;
    void OnDestroyed() override;

private:
    void OnSkeletonEvent(engine::TrackEntry& entry, const engine::SkeletonEvent& event);
    void OnIdleCompleted(engine::TrackEntry& entry);
    void StartSwing();
    engine::Ref<engine::Tweener> Drive(glm::vec3 to, float seconds);
    void Hit();
    engine::Ref<services::audio::IAudioStream> Effect(SmashingLettersAudioEnum key, bool loop = false);
    engine::Ref<services::audio::IAudioStream> Voice(engine::EnumKey key);
    float Length(const engine::Ref<services::audio::IAudioStream>& stream) const;

    // Authored.
    float _swingToBlockDuration = 0.5f;
    float _backSwingDuration = 0.4f;
    engine::Handle<engine::SceneObject> _ballReturnPoint;
    engine::Handle<engine::SceneObject> _chainHolderPosition;
    engine::Handle<engine::Rigidbody2D> _chainHolderRigidbody;
    engine::Handle<engine::Rigidbody2D> _wreckingBallRigidbody;
    engine::Handle<engine::TextRenderer> _wreckingballText;
    engine::Handle<engine::Rigidbody2D> _wreckingMachiniRigidbody;
    engine::Handle<engine::SkeletonAnimation> _skeletonAnimation;
    engine::Handle<engine::SceneObject> _startPoint;

    foundation::RandomList<std::string> _idleAnimations{{"crane_stop_idle", "crane_cactus_no_2"}};
    foundation::RandomList<SmashingLettersAudioEnum> _laughAudio{{SmashingLettersAudioEnum::Cactus_Laugh_1,
                                                                  SmashingLettersAudioEnum::Cactus_Laugh_2,
                                                                  SmashingLettersAudioEnum::Cactus_Laugh_3}};
    engine::Handle<GamePartHost> _host;
    glm::vec3 _positionOutOfScene{0};
    glm::vec2 _wreckingBallSmashPosition{0};
    glm::vec3 _startWreckingBallPosition{0};
    bool _ballMoving = false;
    double _startBallMovingTime = 0;
    double _currentMovingBallTime = 0;
    bool _isChangedPosition = false;
    bool _isSmashAnimationPlaying = false;
    bool _isVoiceOversMuted = false;
    bool _isBusy = false;
    HeldSound _voiceOverAudioStream;
    engine::Ref<engine::TrackEntry> _idleAnimation;
    HeldSound _idleEngineAudioStream;
    HeldSound _runningEngineAudioStream;
    engine::ListenerId _eventListener = 0;
};

}  // namespace games::smashing_letters
