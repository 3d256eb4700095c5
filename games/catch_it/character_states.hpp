#pragma once
// The five states of a catch-it character: running back and forth across the field, held by the
// finger, held by the hint hand, going back after a drop or into a basket, and running off the
// field at the end of the level. Movement is a straight move towards a target by at most speed
// times the frame's time, landing on the target when it is within reach.

#include "engine/core/event.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/catch_it/characters.hpp"
#include "games/catch_it/fsm.hpp"

#include <functional>

namespace games::catch_it {

using StateCompleteHandler = std::function<void(PlayableCharacterBehaviour&, StateID)>;

// The next point from `from` towards `to`, at most `maxDelta` away.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxDelta);
// Whether a run towards `target` from `before` has reached its end, for a character facing by the
// sign of `scaleX` (positive runs left).
bool RunEnded(float scaleX, float targetX, float beforeX);

class BasePlayableCharacterState : public FSMState {
public:
    BasePlayableCharacterState(StateID id, engine::Handle<PlayableCharacterBehaviour> character,
                               StateCompleteHandler onStateComplete);
    engine::TaskScope* OwnTaskScope() const noexcept override;

    void Act() override { CalculatePosition(); }
    engine::Task<> UpdateActAsync() override;

protected:
    virtual engine::Task<> MoveToAsync();
    virtual void CalculatePosition() {}
    void Complete(StateID state);
    PlayableCharacterBehaviour& Character() const { return CharacterBehaviour.Get(); }
    engine::Transform& CharacterTransform() const { return CharacterBehaviour->CharacterTransform(); }
    // Half the width the character's renderer covered when its states were built.
    static float HalfWidthOf(const PlayableCharacterBehaviour& character);

    engine::Handle<PlayableCharacterBehaviour> CharacterBehaviour;
    StateCompleteHandler OnStateComplete;
};

class PlayableCharacterPingPongMoveState final : public BasePlayableCharacterState {
public:
    static constexpr float MaxSpeed = 4;
    static constexpr float MinSpeed = 6;

    PlayableCharacterPingPongMoveState(engine::Handle<PlayableCharacterBehaviour> character,
                                       StateCompleteHandler onStateComplete);
    void Act() override;
    engine::Event<>& CharacterOutOfScreen() noexcept { return _characterOutOfScreen; }

protected:
    engine::Task<> MoveToAsync() override;
    void CalculatePosition() override;

private:
    float _halfWidth = 0;
    fun::CameraBounds _cameraBounds;
    glm::vec3 _targetRunningPos{0};
    engine::Event<> _characterOutOfScreen;
};

class PlayableCharacterRunAwayState final : public BasePlayableCharacterState {
public:
    static constexpr float Speed = 10;
    static constexpr float RunTimeScale = 2;

    PlayableCharacterRunAwayState(engine::Handle<PlayableCharacterBehaviour> character,
                                  StateCompleteHandler onStateComplete);
    void Act() override;

protected:
    engine::Task<> MoveToAsync() override;
    void CalculatePosition() override;

private:
    float _halfWidth = 0;
    fun::CameraBounds _cameraBounds;
    glm::vec3 _targetRunningPos{0};
    bool _isStop = false;
};

class PlayableCharacterDragState final : public BasePlayableCharacterState {
public:
    static constexpr float DelayBasketHiding = 0.2f;
    static constexpr float HeldScale = 1.2f;

    PlayableCharacterDragState(engine::Handle<PlayableCharacterBehaviour> character,
                               StateCompleteHandler onStateComplete);
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void Act() override;

private:
    void OnDrag(glm::vec3 position);
    void OnTrigger(engine::Collider& collider);
    engine::Task<> OnCharacterTriggerEnter2DHandlerAsync(engine::Handle<engine::Collider> collider);
    void OnInCorrectAnimationComplete();

    foundation::RandomList<CatchItAudioEnum> _randomNegativeEnum{
        {CatchItAudioEnum::Aww, CatchItAudioEnum::Opps, CatchItAudioEnum::Yikes}};
    glm::vec2 _cashedScale{1};
    bool _isBlockDrag = false;
    engine::ListenerId _dragListener = 0;
    engine::ListenerId _triggerListener = 0;
};

class PlayableCharacterHelpDragState final : public BasePlayableCharacterState {
public:
    PlayableCharacterHelpDragState(engine::Handle<PlayableCharacterBehaviour> character,
                                   StateCompleteHandler onStateComplete);
    void DoBeforeEntering() override;
    void DoBeforeLeaving() override;
    void Act() override;
};

class PlayableCharacterReturnState final : public BasePlayableCharacterState {
public:
    static constexpr float JumpEventThreshold = 0.5f;
    static constexpr float ShadowFloorY = -2;
    static constexpr float ReturnSortingOrder = 6000;

    PlayableCharacterReturnState(engine::Handle<PlayableCharacterBehaviour> character,
                                 StateCompleteHandler onStateComplete, glm::vec2 hidingPoint, float speed);
    void DoBeforeEntering() override;
    void Clear() override;
    void Act() override {}

protected:
    engine::Task<> MoveToAsync() override;

private:
    void HandleJumpAnimationEvents(const std::string& name);

    glm::vec2 _characterHidingPoint{0};
    float _speed = 8;
    glm::vec2 _targetRunningPos{0};
    bool _isStop = false;
    bool _onHidingPosition = false;
    bool _onHidingInProcess = false;
    bool _onPhaseEnd = false;
    bool _isHidingInBasket = false;
    bool _listensToJump = false;
};

}  // namespace games::catch_it
