/*
 * Turns finger events into picking up, carrying and letting go of one piece at a time. The base
 * class subscribes to the input and moves a piece through two handles: _draggedPiece while it is
 * carried, then _endDragPiece once it is let go and may have to go back. The easy and the hard
 * controller decide when a piece is placed and what ResetEndPiece does. That method is reached
 * from the return timer and from PickUp when a different piece is taken, so it has to cope with an
 * empty _endDragPiece.
 */
#include "games/fill_the_gaps/slot_touch_controller.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/fill_the_gaps/fill_the_gaps_enums.hpp"

#include <limits>

namespace games::fill_the_gaps {

namespace {

// The ray's direction is ignored, so the point is the one under the finger as long as rays run
// along z.
glm::vec3 OnPlane(const engine::Ray3& ray) { return {ray.origin.x, ray.origin.y, 0}; }

bool HasMoved(const SlotPuzzlePiece& piece) {
    glm::vec3 offset = piece.GetTransform().Position() - piece.StartPosition;
    // Squared length saves a root, and the limit is the smallest normal float, so practically any
    // shift counts: 0.01 units give 0.0001, far above it.
    return glm::dot(offset, offset) > std::numeric_limits<float>::min();
}

}  // namespace

// --- SlotPuzzleTouchController

SlotPuzzleTouchController::SlotPuzzleTouchController(engine::Handle<GamePartHost> host,
                                                     engine::Handle<SlotsLocationController> location,
                                                     engine::Handle<effects::ParticlePlayer> particles)
    : BaseTouchController(&host->Hints(), host->SharedInput()),
      _slotsLocationController(location),
      _host(host),
      _particlePlayer(particles) {}

void SlotPuzzleTouchController::SubscribeInputEvents() {
    // The listeners hold a handle and look the controller up at each event, so an event that comes
    // after its end does nothing.
    engine::Handle<SlotPuzzleTouchController> self(this);
    _fingerDown =
        InputController->FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (auto* controller = self.TryGet()) controller->OnFingerDown(hit, hit2D, ray);
        });
    _drag = InputController->Drag().Add(
        [self](float distance, GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
            if (auto* controller = self.TryGet()) controller->OnDrag(distance, hit, hit2D, ray);
        });
    _fingerUp = InputController->FingerUp().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
        if (auto* controller = self.TryGet()) controller->OnFingerUp(hit, hit2D, ray);
    });
}

void SlotPuzzleTouchController::UnsubscribeInputEvents() {
    // An id of 0 means not subscribed. The ids are zeroed below, so a second call removes nothing
    // twice.
    if (_fingerDown) InputController->FingerDown().Remove(_fingerDown);
    if (_drag) InputController->Drag().Remove(_drag);
    if (_fingerUp) InputController->FingerUp().Remove(_fingerUp);
    _fingerDown = _drag = _fingerUp = 0;
    // Without this the timer could still send a piece back after the input has been let go.
    CancelPendingReturn();
}

SlotPuzzlePiece* SlotPuzzleTouchController::TouchedPiece(const GameRaycastHit2D& hit2D) {
    return hit2D.HasObject() ? hit2D.Object->GetComponent<SlotPuzzlePiece>() : nullptr;
}

void SlotPuzzleTouchController::CancelPendingReturn() {
    if (_dragTimeOut) _dragTimeOut->Kill(false);
    _dragTimeOut = {};
}

void SlotPuzzleTouchController::PickUp(SlotPuzzlePiece& piece, const engine::Ray3& ray) {
    CancelPendingReturn();
    // Taking the same piece up again just forgets it as the last one let go, so it is carried on
    // from where it lies. A different piece sends the earlier one on its way now instead of after
    // the rest of its wait.
    if (_endDragPiece.TryGet() == &piece)
        _endDragPiece = {};
    else
        ResetEndPiece();
    _draggedPiece = &piece;
    piece.ChangeOrder(DraggedOrderRise);
    // The finger's point is stored, not the piece's, so a piece gripped at its edge does not jump
    // to the finger.
    _previousDragPosition = OnPlane(ray);
    _isDrag = true;
    if (_host) _host->Vibrate();
}

SlotPuzzlePiece* SlotPuzzleTouchController::CarryDragged(const engine::Ray3& ray) {
    auto* piece = _draggedPiece.TryGet();
    if (!_isDrag || !piece) return nullptr;
    glm::vec3 at = OnPlane(ray);
    auto& transform = piece->GetTransform();
    // Only the finger's step since the last event is added: from x 1 to 1.5 the piece moves by
    // 0.5, wherever it was gripped.
    transform.SetPosition(transform.Position() + (at - _previousDragPosition));
    _previousDragPosition = at;
    if (_particlePlayer) _particlePlayer->PlayDragParticle(transform.Position());
    return piece;
}

void SlotPuzzleTouchController::LetGo() {
    _isDrag = false;
    // Copied before _draggedPiece is cleared, since the return works on _endDragPiece.
    _endDragPiece = _draggedPiece;
    _draggedPiece = {};
    if (_particlePlayer) _particlePlayer->StopDragParticle();
}

void SlotPuzzleTouchController::PlaceDragged(SlotPuzzlePiece& piece) {
    // The drag ends before the piece is installed, so further drag events no longer move it while
    // it flies. _endDragPiece is not set, so no return is started for it.
    _isDrag = false;
    _draggedPiece = {};
    if (_particlePlayer) _particlePlayer->StopDragParticle();
    if (_slotsLocationController) _slotsLocationController->InstallSlot(&piece);
}

void SlotPuzzleTouchController::StartPendingReturn() {
    // At most one wait is kept; a new one replaces the old.
    CancelPendingReturn();
    if (!_endDragPiece) return;
    engine::Handle<SlotPuzzleTouchController> self(this);
    auto wait = engine::New<engine::Sequence>();
    wait->AppendInterval(EndDragTimeOut).AppendCallback([self] {
        if (self) self->ResetEndPiece();
    });
    wait->SetTarget(_endDragPiece->Owner());
    _dragTimeOut = wait;
}

void SlotPuzzleTouchController::ShakeBack(SlotPuzzlePiece& piece, std::function<void()> afterReturn) {
    // The shake's callback comes later, when the piece may be gone; then neither the return nor
    // afterReturn runs. afterReturn is called straight after the return is asked for, which itself
    // gets an empty callback.
    engine::Handle<SlotPuzzlePiece> back(&piece);
    piece.ShakeScale(
        ShakeSeconds, ShakeStrength,
        [back, afterReturn = std::move(afterReturn)] {
            if (!back) return;
            back->ReturnToStartPosition({}, ReturnSpeed);
            if (afterReturn) afterReturn();
        },
        true, true);
}

// --- SlotPuzzleEasyTouchController

void SlotPuzzleEasyTouchController::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
    if (InputController->IsLock()) return;
    if (Hints) Hints->Reset(HintTrigger::Idle);
    Touched();
    if (auto* piece = TouchedPiece(hit2D)) PickUp(*piece, ray);
}

void SlotPuzzleEasyTouchController::OnDrag(float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    if (InputController->IsLock() || !IsDragging() || !_draggedPiece) return;
    if (Hints) Hints->Reset(HintTrigger::Idle);
    // The piece is moved first, so the test below sees its new position.
    auto* piece = CarryDragged(ray);
    if (!piece || !_slotsLocationController || !_slotsLocationController->IsPieceNearRightSlot(piece)) return;
    // This also clears the drag flag, so the finger lifting afterwards is ignored by OnFingerUp.
    PlaceDragged(*piece);
    if (_host) {
        _host->PlayEffect(FillTheGapsAudioEnum::Tap_18);
        _host->Vibrate();
    }
    if (Hints) Hints->Reset(Mistake);
}

void SlotPuzzleEasyTouchController::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    if (InputController->IsLock() || !IsDragging()) return;
    // LetGo comes first because both ways on from here, the immediate return and the timed one,
    // read _endDragPiece.
    LetGo();
    // Only a wrong gap can be under it: its own would have taken it during the drag.
    if (_slotsLocationController && _slotsLocationController->IsPieceNearAnySlot(_endDragPiece.TryGet())) {
        ResetEndPiece();
        return;
    }
    StartPendingReturn();
}

// The piece stays the last one let go, so that a touch on it while it travels back is no new pick.
void SlotPuzzleEasyTouchController::ResetEndPiece() {
    auto* piece = _endDragPiece.TryGet();
    // A piece that was merely tapped has not moved, so it causes no shake, sound or hint report.
    if (!piece || !HasMoved(*piece)) return;
    if (_host) {
        _host->VibrateError();
        _host->PlayEffect(FillTheGapsAudioEnum::Mistake_10);
    }
    // The callback gets its own handle to the hints, so it does not depend on the controller still
    // being there.
    engine::Handle<GameHints> hints = Hints;
    ShakeBack(*piece, [hints] {
        if (hints) hints->Report(Mistake);
    });
}

// --- SlotPuzzleHardTouchController

void SlotPuzzleHardTouchController::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
    Touched();
    auto* piece = TouchedPiece(hit2D);
    if (!piece) {
        MisTapped();
        return;
    }
    PickUp(*piece, ray);
}

void SlotPuzzleHardTouchController::OnDrag(float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    Touched();
    CarryDragged(ray);
}

void SlotPuzzleHardTouchController::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    if (!IsDragging()) return;
    // Read before LetGo, which empties _draggedPiece.
    auto* piece = _draggedPiece.TryGet();
    if (piece && _slotsLocationController && _slotsLocationController->IsPieceNearRightSlot(piece)) {
        if (Hints) Hints->ResetRules();
        PlaceDragged(*piece);
        return;
    }
    // A wrong gap is not told apart from empty space here: both wait EndDragTimeOut before
    // ResetEndPiece.
    LetGo();
    StartPendingReturn();
}

bool SlotPuzzleHardTouchController::PlaceIfOverItsGap(SlotPuzzlePiece& piece) {
    if (!_slotsLocationController || !_slotsLocationController->IsPieceNearRightSlot(&piece)) return false;
    if (Hints) Hints->ResetRules();
    // Forgotten before the flight starts, so a later PickUp does not try to send the installed
    // piece back.
    ForgetEndPiece();
    _slotsLocationController->InstallSlot(&piece);
    return true;
}

void SlotPuzzleHardTouchController::ResetEndPiece() {
    auto* piece = _endDragPiece.TryGet();
    // The gap is tried before anything counts as a miss; a piece that fits ends here without a
    // mis-tap.
    if (!piece || PlaceIfOverItsGap(*piece)) return;
    if (HasMoved(*piece)) {
        if (_host) {
            _host->VibrateError();
            _host->PlayEffect(core::audio::CommonAudioEnum::Puzzle_Back);
        }
        ShakeBack(*piece, {});
    } else {
        piece->ShakeScale(ShakeSeconds, ShakeStrength);
    }
    // Reached by both branches, so a piece that was just tapped and let go shakes in place and,
    // after the wait, counts as a mis-tap too.
    MisTapped();
}

}  // namespace games::fill_the_gaps
