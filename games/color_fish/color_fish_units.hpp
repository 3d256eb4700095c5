#pragma once
// The units of the colour fish game: the base every unit shares (colour, skin, animation, touch),
// the fish that swims along its path from point to point and can be dragged, and its path.

#include "core/audio/audio_controller.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tween/tween.hpp"
#include "engine/ui/pointer_events.hpp"
#include "games/color_fish/color_fish_data.hpp"
#include "games/framework/game/held_sound.hpp"
#include "games/framework/scene/game_services.hpp"

#include <map>
#include <memory>
#include <optional>

namespace games::color_fish {

class SwarmManagerBehaviour;

class GameUnitBehaviour : public engine::Component, public engine::PressReceiver {
public:
    static void Fields(engine::FieldTable<GameUnitBehaviour>& t);

    bool IsUnderFinger = false;
    std::shared_ptr<games::IVibration> Vibration;
    GameUnitType UnitType = GameUnitType::Fish;
    GameUnitColor UnitColor = GameUnitColor::None;
    int UnitId = 0;
    engine::Handle<engine::SkeletonAnimation> SpineController;
    std::shared_ptr<MiniGameSettings> Settings;

    void SetUpGameUnit(GameUnitType type, std::shared_ptr<MiniGameSettings> settings,
                       std::shared_ptr<games::IVibration> vibration);
    // An empty name clears track 0.
    void SetAnimation(const std::string& animation, bool loop);
    void SetAnimation(GameUnitAnimation animation, bool loop);
    void SetObjectSkin();
    void SetUpGameUnitColor(GameUnitColor color);
    // Seconds of an animation of the unit's skeleton; 0 when it has none of the name.
    float AnimationDuration(const std::string& animation) const;

    virtual void OnTouch();
    virtual void OnRelease() {}
    virtual void TurnOffUnitMovement() {}
    virtual void TurnOnUnitMovement() {}
    virtual void Execute(float /*frameSeconds*/) {}

    void OnPressDown() override;
    void OnPressUpAsButton() override;

protected:
    // The world point of the first finger down, through the main camera; none without a finger.
    static std::optional<glm::vec3> FingerWorldPoint();
    // Starts facing the way the unit is at, from where it is now.
    void ResetFacing();
    // Turns the skeleton back the way it is drawn and starts facing afresh from here.
    void FaceAsDrawn();
    // Turns the skeleton to face the way the unit moved since the last frame; a held unit turns only
    // once the finger took it more than `heldDistance` sideways.
    void CheckFlip(float heldDistance);
    // While held, the unit follows the first finger, `lift` above it, blending in over its first
    // tenth of a second; without a finger the touch ends (OnRelease when `releaseWithoutFinger`).
    void FollowFinger(float lift, bool releaseWithoutFinger);

    std::optional<engine::RoutineId> _underFingerSequence;

private:
    engine::Task<> FollowRoutine(float lift, bool releaseWithoutFinger);

    float _prevFrameXPosition = 0;
    GameUnitMoveDirection _moveDirection = GameUnitMoveDirection::None;
};

struct FishPath {
    int PointIndex = 0;
    // Index into WayPoints; none when not started.
    std::optional<size_t> Current;
    std::vector<std::shared_ptr<SwarmPoint>> WayPoints;
    SwarmPoint* CurrentPoint() const {
        return Current && *Current < WayPoints.size() ? WayPoints[*Current].get() : nullptr;
    }
};

class FishBehaviour final : public GameUnitBehaviour {
public:
    // Distances and speeds in world units.
    static constexpr float CastleReach = 4.0f;
    static constexpr float DefaultSpeed = 4.0f;
    static constexpr float SlowSpeedLimit = 0.2f;
    static constexpr float ArrivalSquaredDistance = 5.0f;
    static constexpr float HeldTurnDistance = 2.5f;
    static constexpr float FingerLift = 1.0f;
    static constexpr float LeaveSpeed = 10.0f;
    static constexpr float MistakeDashSeconds = 0.5f;
    static constexpr float IntroSeconds = 1.0f;
    static constexpr float FinalMoveSeconds = 1.0f;
    static constexpr const char* IdleAnimation = "color_fish_idle";
    static constexpr const char* DragAnimation = "color_fish_drag";
    static constexpr const char* MistakeAnimation = "color_fish_mistake";

    static void Fields(engine::FieldTable<FishBehaviour>& t);

    void Initialize(GameUnitType type, GameUnitColor color, std::shared_ptr<MiniGameSettings> settings, FishPath path,
                    engine::Handle<SwarmManagerBehaviour> swarm, glm::vec3 defaultScale,
                    std::shared_ptr<games::IVibration> vibration, engine::Handle<core::audio::AudioController> audio);

    void OnTouch() override;
    void OnRelease() override;
    void Execute(float frameSeconds) override;
    void TurnOffUnitMovement() override;
    void TurnOnUnitMovement() override;

    void DoPath(float delay, float speed, bool byTime, bool moveToLast);
    void CancelMovement();
    engine::Ref<engine::Tween> DoIntro(float delay);
    void RemoveFromOutOfScreen();
    void RemoveFishOutOfScreen(float delay);
    void DoFinalMove(glm::vec3 castlePosition);
    void ProcessRelease();
    void SetEnabledStatus(bool enabled);
    void SetInteractiveStatus(bool interactive);

    bool GetFishGestaltStatus() const noexcept { return _isCloseGestalt; }
    bool GetUnderFingerStatus() const noexcept { return IsUnderFinger; }
    SwarmPointType GetPositionType() const noexcept { return _targetPositionType; }
    bool IsEnabled() const noexcept { return _isEnabled; }
    // On its way into the castle after a right drop.
    bool IsFlyingHome() const noexcept { return _isFlyingHome; }
    bool IsCorrect() const;
    const FishPath& Path() const noexcept { return _fishPath; }
    engine::BoxCollider2D* Collider() const { return _boxCollider.TryGet(); }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    engine::Task<> ReactionRoutine(GameUnitAnimation reaction);
    bool NeedToGoOn(bool moveToLast);
    void InvokeMove(float speed, bool byTime, float delay);
    void OnMoveCompleted();
    void FreePointsBeforeCurrent();
    void AppendPoint(std::shared_ptr<SwarmPoint> point);
    void PlayReaction(GameUnitAnimation reaction);
    void StopReaction();
    void SetTapParticlesStatus(bool on);
    void CastleTest();
    void KillTweens();
    void StopAudio();

    engine::Handle<engine::BoxCollider2D> _boxCollider;
    std::optional<engine::RoutineId> _currentStateSequence;
    FishPath _fishPath;
    engine::Handle<SwarmManagerBehaviour> _swarmManager;
    glm::vec3 _destinationPoint{0};
    bool _isStaying = false;
    bool _isEnabled = true;
    bool _isCloseGestalt = false;
    bool _isFlyingHome = false;
    SwarmPointType _targetPositionType = SwarmPointType::None;
    glm::vec3 _defaultScale{1};
    engine::Handle<core::audio::AudioController> _audioController;
    HeldSound _audioStream;
    engine::Ref<engine::Tween> _regularMovementTween;
    engine::ListenerId _eventListener = 0;
};

}  // namespace games::color_fish
