/*
 * Turns finger events into drags, taps and hint notifications. A press ends what is left of an
 * earlier drag and remembers the listener under the finger; a drag event picks up a character and
 * moves it; a release over that character starts the time-out that ends the drag through
 * ResetDrag. Hints take hold of a character by the same drag handle, with a flag that keeps the
 * finger's drag events away from it.
 */
#include "games/catch_it/catch_it_touch_controller.hpp"

#include "engine/scene/scene_object.hpp"

namespace games::catch_it {

namespace {

BaseCharacterBehaviour* CharacterOf(const GameRaycastHit2D& hit) {
    return hit.HasObject() ? hit.Object->GetComponent<BaseCharacterBehaviour>() : nullptr;
}

}  // namespace

CatchItTouchCharacterController::CatchItTouchCharacterController(engine::Ref<engine::TaskScope> scope,
                                                                 engine::Handle<GameHints> hints,
                                                                 std::shared_ptr<IGamePlayInput> input)
    : BaseTouchController(std::move(hints), std::move(input)),
      ScopedObject(scope),
      _dragTimer(engine::New<Timer>(scope)) {}

void CatchItTouchCharacterController::SubscribeInputEvents() {
    _fingerDown = InputController->FingerDown().Add(this, &CatchItTouchCharacterController::OnFingerDown);
    _drag = InputController->Drag().Add(this, &CatchItTouchCharacterController::OnDrag);
    _click = InputController->Click().Add(this, &CatchItTouchCharacterController::OnClick);
    _fingerUp = InputController->FingerUp().Add(this, &CatchItTouchCharacterController::OnFingerUp);
}

// An id of 0 means not subscribed, so a repeated call removes nothing twice. The timer stops too,
// or a pending time-out would still end the drag afterwards.
void CatchItTouchCharacterController::UnsubscribeInputEvents() {
    if (_fingerDown) InputController->FingerDown().Remove(_fingerDown);
    if (_drag) InputController->Drag().Remove(_drag);
    if (_click) InputController->Click().Remove(_click);
    if (_fingerUp) InputController->FingerUp().Remove(_fingerUp);
    _fingerDown = _drag = _click = _fingerUp = 0;
    _dragTimer->Stop();
}

void CatchItTouchCharacterController::SetIsLock(bool isLock) { InputController->SetIsLock(isLock); }

bool CatchItTouchCharacterController::SelectDragListener(engine::Handle<BaseCharacterBehaviour> character,
                                                         bool interactive) {
    ResetTimeAction.Raise();
    _dragTimer->Stop();
    // The earlier drag must end before the new hold is recorded, because ResetDrag clears both the
    // character and the helper flag.
    if (_dragCharacter) ResetDrag();
    _dragCharacter = character;
    _isHelperDrag = true;
    if (character) character->StartDragHelper(interactive);
    return true;
}

void CatchItTouchCharacterController::ForgetClickListener() {
    _clickListener = nullptr;
    _clickObject = {};
}

// Sends the pressed listener its finger-up and the dragged character its end of drag, then clears
// the state. With nothing held it sends nothing, so it can be called at any time.
void CatchItTouchCharacterController::ResetDrag() {
    if (_clickListener && _clickObject) _clickListener->OnFingerUpHandler();
    ForgetClickListener();
    if (auto* character = _dragCharacter.TryGet()) character->OnEndDragHandler();
    _dragCharacter = {};
    _isDrag = false;
    _isHelperDrag = false;
}

// Keeps `_dragCharacter` set, so the time-out or the next press still knows whose drag to end.
// Starting again restarts the full second.
void CatchItTouchCharacterController::EndInteraction() {
    _isDrag = false;
    _dragTimer->Stop();
    engine::Handle<CatchItTouchCharacterController> self(this);
    _dragTimer->Start(
        [self] {
            if (self) self->ResetDrag();
        },
        DragTimeOut);
}

void CatchItTouchCharacterController::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    Touched();
    ResetTimeAction.Raise();
    StopHelpers.Raise();
    // A drag waiting for its time-out is finished here, before the new press is recorded; later,
    // ResetDrag would wipe the new listener as well.
    if (_dragCharacter || _dragTimer->IsRunning()) {
        _dragTimer->Stop();
        ResetDrag();
    }
    if (!hit2D.HasObject()) {
        ResetTapAction.Raise();
        return;
    }
    auto* listener = hit2D.Object->GetComponent<IClickListener>();
    if (auto* character = CharacterOf(hit2D)) {
        FingerDownAction.Raise();
        if (character->IsCorrectObject())
            ResetTapAction.Raise();
        else
            AddTapAction.Raise();
    }
    // Any touched object that listens hears the press, a basket as well as a character; its tap
    // is answered when the press is released as a tap.
    if (listener) {
        _clickListener = listener;
        _clickObject = hit2D.Object;
        listener->OnFingerDownHandler();
    }
}

void CatchItTouchCharacterController::OnClick(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    // A tap counts only on the object that took the press: pressing a basket and releasing over a
    // character answers neither.
    if (!_clickListener || !_clickObject || !hit2D.HasObject() || hit2D.Object != _clickObject) return;
    _clickListener->OnSingleTapHandler();
}

void CatchItTouchCharacterController::OnDrag(float, GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
    if (_isHelperDrag) return;
    if (!_dragCharacter) {
        auto* character = CharacterOf(hit2D);
        if (!character) return;
        _dragCharacter = character;
    }
    if (!_isDrag) {
        // The character stays picked even when it can't be dragged yet, so a later drag event
        // tries again without needing a hit.
        if (!_dragCharacter->IsDraggable()) return;
        _isDrag = true;
        _dragCharacter->OnStartDragHandler();
    }
    Touched();
    ResetTimeAction.Raise();
    // Looked up afresh because the handlers and events raised above may have removed the character
    // or ended the drag.
    if (auto* character = _dragCharacter.TryGet()) character->OnDragHandler(glm::vec3(ray.origin.x, ray.origin.y, 0));
}

void CatchItTouchCharacterController::OnFingerUp(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3) {
    auto* character = CharacterOf(hit2D);
    // The null test comes first, or a release over nothing would match an empty drag handle.
    if (character && character == _dragCharacter.TryGet()) EndInteraction();
}

}  // namespace games::catch_it
