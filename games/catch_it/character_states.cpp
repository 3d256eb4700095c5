/*
 * Holds the behaviour of a playable character in each of its states: running to and fro, running
 * away, being dragged, being held by a hint and returning. A state is set up by DoBeforeEntering
 * and Act, moved on by UpdateActAsync, which calls the state's MoveToAsync, and undone by
 * DoBeforeLeaving. The drag state writes its verdict to the character's DragResult and its origin
 * to StartDragPosition; the return state reads both to choose between the basket and the way back.
 * States reach the character through a handle, which is tested again after waits and callbacks.
 */
#include "games/catch_it/character_states.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/collections/pello_random.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/catch_it/baskets.hpp"

#include <cmath>

namespace games::catch_it {

namespace {

// A squared distance, so points closer than 0.00001 units count as the same and no square root is
// needed.
constexpr float SamePointSquared = 1e-10f;

bool SamePoint(glm::vec2 a, glm::vec2 b) {
    glm::vec2 d = a - b;
    return glm::dot(d, d) < SamePointSquared;
}

}  // namespace

// Never overshoots: within reach it returns `to` itself, which lets callers compare for exact
// equality. From (0, 0, 0) to (3, 4, 0) with a step of 1, the distance is 5 and the result (0.6,
// 0.8, 0). The zero test guards the division.
glm::vec3 MoveTowards(glm::vec3 from, glm::vec3 to, float maxDelta) {
    glm::vec3 d = to - from;
    float distance = glm::length(d);
    if (distance <= maxDelta || distance == 0) return to;
    return from + d / distance * maxDelta;
}

// A positive x scale means facing left, so the run is over once the target is no longer to the
// left. With scale 1 and target -11, x = -10 is still running and x = -11 has ended; a scale of 0
// never ends.
bool RunEnded(float scaleX, float targetX, float beforeX) {
    return (scaleX > 0 && targetX >= beforeX) || (scaleX < 0 && targetX <= beforeX);
}

// --- BasePlayableCharacterState

BasePlayableCharacterState::BasePlayableCharacterState(StateID id, engine::Handle<PlayableCharacterBehaviour> character,
                                                       StateCompleteHandler onStateComplete)
    : FSMState(id), CharacterBehaviour(character), OnStateComplete(std::move(onStateComplete)) {}

// Tasks of a state belong to its character's scope, so there is none once the character is gone.
engine::TaskScope* BasePlayableCharacterState::OwnTaskScope() const noexcept {
    auto* character = CharacterBehaviour.TryGet();
    return character ? character->OwnTaskScope() : nullptr;
}

engine::Task<> BasePlayableCharacterState::UpdateActAsync() { co_await MoveToAsync(); }

engine::Task<> BasePlayableCharacterState::MoveToAsync() { co_return; }

// Does nothing without a handler or once the character is gone, so it may be called again after a
// handler that removed it.
void BasePlayableCharacterState::Complete(StateID state) {
    if (OnStateComplete && CharacterBehaviour) OnStateComplete(CharacterBehaviour.Get(), state);
}

// The scale's absolute value is used because characters turn round by a negative x scale. Bounds
// from -1 to 3 at scale -0.5 give 4 / 2 * 0.5 = 1; a skeleton without data counts as having no
// width.
float BasePlayableCharacterState::HalfWidthOf(const PlayableCharacterBehaviour& character) {
    auto& skeleton = character.SpineControl().Skeleton();
    if (!skeleton.HasData()) return 0;
    glm::vec4 bounds = skeleton.GetSkeleton().Bounds();
    float scale = std::abs(skeleton.GetTransform().LossyScale().x);
    return (bounds.z - bounds.x) / 2 * scale;
}

// --- Ping-pong

PlayableCharacterPingPongMoveState::PlayableCharacterPingPongMoveState(
    engine::Handle<PlayableCharacterBehaviour> character, StateCompleteHandler onStateComplete)
    : BasePlayableCharacterState(StateID::PingPongMove, character, std::move(onStateComplete)),
      _halfWidth(HalfWidthOf(character.Get())),
      _cameraBounds(character->CameraBounds()) {}

// Draws a new speed on each entry, and sets the time scale back to 1 because running away changes
// it.
void PlayableCharacterPingPongMoveState::Act() {
    auto& character = Character();
    character.Speed = foundation::PelloRandom::Range(MinSpeed, MaxSpeed);
    auto& spine = character.SpineControl();
    spine.PlayAnimation(spine.RunAnimationName, true, 0);
    spine.SetAnimationTimeScale(1);
    CalculatePosition();
}

// Aims half a character beyond the edge it faces. For a view 20 wide centred on 0 and a half width
// of 1, the target is x = -11 facing left and x = 11 facing right.
void PlayableCharacterPingPongMoveState::CalculatePosition() {
    auto& character = Character();
    character.SetSortingOrder();
    auto& transform = CharacterTransform();
    float halfScreen = _cameraBounds.size.x / 2;
    float x = transform.LocalScale().x > 0 ? _cameraBounds.centre.x - halfScreen - _halfWidth
                                           : _cameraBounds.centre.x + halfScreen + _halfWidth;
    _targetRunningPos = glm::vec3(x, transform.LocalPosition().y, 0);
}

engine::Task<> PlayableCharacterPingPongMoveState::MoveToAsync() {
    auto& transform = CharacterTransform();
    glm::vec3 before = transform.Position();
    transform.SetPosition(MoveTowards(before, _targetRunningPos, Character().Speed * Character().FrameDelta()));
    glm::vec3 scale = transform.LocalScale();
    // Judged by the position before this step, so the turn comes in the update after the one that
    // reached the target.
    if (RunEnded(scale.x, _targetRunningPos.x, before.x)) {
        transform.SetLocalScale(glm::vec3(-scale.x, scale.y, 0));
        _characterOutOfScreen.Raise();
        // A listener of the event may have removed the character, so the handle is tested before
        // the next target is worked out. The new target depends on the scale flipped above.
        if (CharacterBehaviour) CalculatePosition();
    }
    co_return;
}

// --- Run away

PlayableCharacterRunAwayState::PlayableCharacterRunAwayState(engine::Handle<PlayableCharacterBehaviour> character,
                                                             StateCompleteHandler onStateComplete)
    : BasePlayableCharacterState(StateID::RunAway, character, std::move(onStateComplete)),
      _halfWidth(HalfWidthOf(character.Get())),
      _cameraBounds(character->CameraBounds()) {}

void PlayableCharacterRunAwayState::Act() {
    _isStop = false;
    auto& spine = Character().SpineControl();
    spine.PlayAnimation(spine.RunAnimationName, true, 0);
    spine.SetAnimationTimeScale(RunTimeScale);
    CalculatePosition();
}

void PlayableCharacterRunAwayState::CalculatePosition() {
    auto& transform = CharacterTransform();
    float halfScreen = _cameraBounds.size.x / 2;
    // Twice the half width, further out than the to-and-fro run: with a view 20 wide centred on 0
    // and a half width of 1, the target is x = -12 or 12.
    float x = transform.LocalScale().x > 0 ? _cameraBounds.centre.x - halfScreen - 2 * _halfWidth
                                           : _cameraBounds.centre.x + halfScreen + 2 * _halfWidth;
    _targetRunningPos = glm::vec3(x, transform.LocalPosition().y, 0);
}

engine::Task<> PlayableCharacterRunAwayState::MoveToAsync() {
    if (_isStop) co_return;
    auto& transform = CharacterTransform();
    glm::vec3 before = transform.Position();
    transform.SetPosition(MoveTowards(before, _targetRunningPos, Speed * Character().FrameDelta()));
    Character().SetSortingOrder();
    // Exact comparison works because MoveTowards ends on the target itself. The stop flag is
    // raised before the handler runs, so the completion is reported once per entry.
    if (before == _targetRunningPos) {
        _isStop = true;
        Complete(StateID::RunAway);
    }
}

// --- Drag

PlayableCharacterDragState::PlayableCharacterDragState(engine::Handle<PlayableCharacterBehaviour> character,
                                                       StateCompleteHandler onStateComplete)
    : BasePlayableCharacterState(StateID::Drag, character, std::move(onStateComplete)) {}

// Clears the verdict of the last drag and notes where this one began, the point the return state
// heads for after anything but a correct drop. The scale is saved before the character is resized,
// so that leaving the state can put it back.
void PlayableCharacterDragState::DoBeforeEntering() {
    auto& character = Character();
    _isBlockDrag = false;
    character.DragResult = DragResult::Default;
    glm::vec3 position = CharacterTransform().Position();
    character.StartDragPosition = glm::vec2(position);
    character.DoBeforeDrag();
    glm::vec3 scale = CharacterTransform().LocalScale();
    _cashedScale = glm::vec2(scale);
    CharacterTransform().SetLocalScale(glm::vec3(HeldScale * scale.x, HeldScale * scale.y, 0));
    _dragListener = character.Drag.Add(this, &PlayableCharacterDragState::OnDrag);
    _triggerListener = character.CharacterTriggerEnter2D.Add(this, &PlayableCharacterDragState::OnTrigger);
}

void PlayableCharacterDragState::Act() {
    auto& spine = Character().SpineControl();
    spine.PlayAnimation(spine.HoldingAnimationName, true, 0);
}

// Once a basket has judged the drop, the finger no longer moves the character.
void PlayableCharacterDragState::OnDrag(glm::vec3 position) {
    if (!_isBlockDrag) CharacterTransform().SetPosition(position);
}

void PlayableCharacterDragState::OnTrigger(engine::Collider& collider) {
    foundation::FrameTaskExtensions::Run(
        OnCharacterTriggerEnter2DHandlerAsync(engine::Handle<engine::Collider>(&collider)));
}

// The first basket touched decides. `_isBlockDrag` goes up before any wait, so triggers that
// arrive during the delay or the animation are ignored. A basket of the right colour that is full
// or blocked counts as incorrect, like one of another colour.
engine::Task<> PlayableCharacterDragState::OnCharacterTriggerEnter2DHandlerAsync(
    engine::Handle<engine::Collider> collider) {
    if (!collider || _isBlockDrag) co_return;
    auto* basket = collider->Owner().GetComponent<BasketBehaviour>();
    if (!basket) co_return;
    auto& character = Character();
    auto& spine = character.SpineControl();
    if (basket->Color() == spine.ColorType() && !basket->IsFull() && !basket->IsBlockDrag()) {
        _isBlockDrag = true;
        character.DragResult = DragResult::Correct;
        if (character.FlipUnderBasket()) {
            auto* parent = basket->Owner().Parent();
            float basketScale = parent ? parent->GetTransform().LocalScale().x : 1;
            glm::vec3 scale = CharacterTransform().LocalScale();
            // Turns the character when its x scale and that of the basket's parent differ in sign;
            // without a parent the basket counts as unflipped.
            if ((scale.x < 0 && basketScale > 0) || (scale.x > 0 && basketScale < 0)) {
                CharacterTransform().SetLocalScale(glm::vec3(-scale.x, scale.y, scale.z));
                // The saved scale is mirrored too, or DoBeforeLeaving would turn the character
                // back.
                _cashedScale.x = -_cashedScale.x;
            }
        }
        spine.PlayAnimation(spine.CorrectAnimationName, false, 0);
        co_await engine::Delay(DelayBasketHiding);
        // The character may have gone during the delay.
        if (CharacterBehaviour) CharacterBehaviour->SetTransition(Transition::TransitToReturn);
        co_return;
    }
    _isBlockDrag = true;
    character.DragResult = DragResult::InCorrect;
    if (auto* audio = character.AudioController().TryGet())
        audio->PlaySound(engine::EnumKey(_randomNegativeEnum.Get()), services::audio::AudioGroupType::Effects, false);
    // For these characters the return state plays the incorrect animation itself and times the
    // move by its events, so the transition is made at once.
    if (character.IsPhaseInCorrectAnimation()) {
        character.SetTransition(Transition::TransitToReturn);
        co_return;
    }
    auto entry = spine.PlayAnimation(spine.InCorrectAnimationName, false, 0);
    // Add returns the id only after the listener is built, so the listener reads it through shared
    // storage to remove itself when it runs.
    auto listener = std::make_shared<engine::ListenerId>(0);
    engine::Handle<PlayableCharacterDragState> self(this);
    engine::Handle<engine::TrackEntry> track(entry.Raw());
    *listener = entry->Completed.Add(this, [self, track, listener](engine::TrackEntry&) {
        if (track) track->Completed.Remove(*listener);
        if (self) self->OnInCorrectAnimationComplete();
    });
}

void PlayableCharacterDragState::OnInCorrectAnimationComplete() {
    if (!CharacterBehaviour) return;
    CharacterBehaviour->SetScalingShadow();
    CharacterBehaviour->SetTransition(Transition::TransitToReturn);
}

// Undoes the entry: the saved scale returns and both listeners come off, so they do not pile up
// from one drag to the next.
void PlayableCharacterDragState::DoBeforeLeaving() {
    auto& character = Character();
    CharacterTransform().SetLocalScale(glm::vec3(_cashedScale, 0));
    character.DoAfterDrag();
    character.Drag.Remove(_dragListener);
    character.CharacterTriggerEnter2D.Remove(_triggerListener);
}

// --- Helper drag

PlayableCharacterHelpDragState::PlayableCharacterHelpDragState(engine::Handle<PlayableCharacterBehaviour> character,
                                                               StateCompleteHandler onStateComplete)
    : BasePlayableCharacterState(StateID::HelperDrag, character, std::move(onStateComplete)) {}

// Listens to neither the drag nor the trigger event, so no basket judges the character while it is
// in this state.
void PlayableCharacterHelpDragState::DoBeforeEntering() { Character().DoBeforeDrag(); }

void PlayableCharacterHelpDragState::Act() {
    auto& spine = Character().SpineControl();
    spine.PlayAnimation(spine.HoldingAnimationName, true, 0);
    // Clears any verdict left by an earlier drag, which the return state would otherwise read.
    Character().DragResult = DragResult::Default;
}

void PlayableCharacterHelpDragState::DoBeforeLeaving() { Character().DoAfterHelpDrag(); }

// --- Return

PlayableCharacterReturnState::PlayableCharacterReturnState(engine::Handle<PlayableCharacterBehaviour> character,
                                                           StateCompleteHandler onStateComplete, glm::vec2 hidingPoint,
                                                           float speed)
    : BasePlayableCharacterState(StateID::Return, character, std::move(onStateComplete)),
      _characterHidingPoint(hidingPoint),
      _speed(speed) {}

// Picks one of three ways back. A correct drop heads for the hiding point; an incorrect one with a
// phased animation waits for the jump to start; the rest run straight to where the drag began. The
// hiding point is read again on each entry, replacing the one given to the constructor.
void PlayableCharacterReturnState::DoBeforeEntering() {
    _isStop = false;
    _onHidingPosition = false;
    _onPhaseEnd = false;
    auto& character = Character();
    auto& spine = character.SpineControl();
    // The basket's hiding point, as the character holds it.
    _characterHidingPoint = character.HidingPoint();
    if (character.IsPhaseInCorrectAnimation() && character.DragResult == DragResult::InCorrect) {
        _isStop = true;
        _targetRunningPos = character.StartDragPosition;
        // The state object is entered repeatedly, and a second subscription would handle each jump
        // event twice.
        if (!_listensToJump) {
            engine::Handle<PlayableCharacterReturnState> self(this);
            spine.SubscribeToEvent(
                [self](const std::string& name) {
                    if (self) self->HandleJumpAnimationEvents(name);
                },
                {spine.StartJumpEventName, spine.EndJumpEventName});
            _listensToJump = true;
        }
        spine.PlayAnimation(spine.InCorrectAnimationName, false, JumpEventThreshold);
    } else if (character.DragResult == DragResult::Correct) {
        _isHidingInBasket = true;
        _targetRunningPos = _characterHidingPoint;
    } else {
        spine.PlayAnimation(spine.RunAnimationName, true, 0);
        _targetRunningPos = character.StartDragPosition;
    }
}

// The start of the jump lets MoveToAsync move the character; its end restores the shadow and
// switches to running, and `_onPhaseEnd` tells the arrival step that the shadow is done.
void PlayableCharacterReturnState::HandleJumpAnimationEvents(const std::string& name) {
    if (!CharacterBehaviour) return;
    auto& spine = Character().SpineControl();
    if (name == spine.StartJumpEventName) {
        _isStop = false;
    } else if (name == spine.EndJumpEventName) {
        _onPhaseEnd = true;
        Character().SetScalingShadow();
        spine.PlayAnimation(spine.RunAnimationName, true, 0);
    }
}

engine::Task<> PlayableCharacterReturnState::MoveToAsync() {
    if (_isStop) co_return;
    engine::Handle<PlayableCharacterBehaviour> character = CharacterBehaviour;
    auto& transform = character->CharacterTransform();
    glm::vec3 before = transform.Position();
    glm::vec3 next =
        MoveTowards(glm::vec3(glm::vec2(before), 0), glm::vec3(_targetRunningPos, 0), _speed * character->FrameDelta());
    transform.SetPosition(glm::vec3(glm::vec2(next), 0));
    character->SetSortingOrder(ReturnSortingOrder, true);
    // On the way back to the start, the shadow and the usual sorting return as soon as the
    // character is at ShadowFloorY or higher, replacing the sorting order set just above.
    if (SamePoint(_targetRunningPos, character->StartDragPosition) && transform.Position().y >= ShadowFloorY) {
        character->SetScalingShadow();
        character->SetSortingOrder();
    }
    // Here RunEnded tells whether the character faces away from its target, and if so it is
    // turned. One heading for a basket keeps its facing.
    if (!_onHidingPosition && !_isHidingInBasket) {
        glm::vec3 scale = transform.LocalScale();
        if (RunEnded(scale.x, _targetRunningPos.x, before.x))
            transform.SetLocalScale(glm::vec3(-scale.x, scale.y, scale.z));
    }
    // Starts the disappearance once: the flag raised before the wait keeps further updates out of
    // this block, and they go on moving the character to the hiding point meanwhile.
    if (_isHidingInBasket && !_onHidingInProcess && !_onHidingPosition) {
        _onHidingInProcess = true;
        co_await character->DisappearInBasketAsync();
        _onHidingInProcess = false;
        _onHidingPosition = true;
        co_return;
    }
    // A jump not yet started or a finished return also ends here, since the stop flag may have
    // changed since the top.
    if (!SamePoint(glm::vec2(transform.Position()), _targetRunningPos) || _isStop) co_return;
    if (character->DragResult != DragResult::Correct) {
        _isStop = true;
        if (!_onPhaseEnd) character->SetScalingShadow();
        // Names the base class's method to bypass the character's own version and put back its
        // stored order.
        character->BaseCharacterBehaviour::SetSortingOrder(static_cast<float>(character->SoringOrder), true);
        // Reached for both incorrect and undecided drags: the character is back at its start and
        // runs to and fro again.
        character->SetTransition(Transition::TransitToPingPongMove);
    } else if (_onHidingPosition && !_onHidingInProcess) {
        _isStop = true;
        // Needs both the arrival and the finished disappearance, whichever comes last. The
        // character is hidden before the handlers hear of it, and they hear of the hiding point
        // first and the return second.
        character->Owner().SetActive(false);
        Complete(StateID::MoveToHidingPoint);
        Complete(StateID::Return);
    }
}

// `_isHidingInBasket` is lowered here and not on entry, so a state that has hidden its character
// must be cleared before reuse; otherwise the next return would make the character disappear
// again.
void PlayableCharacterReturnState::Clear() {
    _isStop = false;
    _onHidingPosition = false;
    _onHidingInProcess = false;
    _onPhaseEnd = false;
    _isHidingInBasket = false;
}

}  // namespace games::catch_it
