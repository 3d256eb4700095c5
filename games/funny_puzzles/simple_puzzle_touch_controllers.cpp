/*
 * Turns finger events into the life of a carried piece. OnFingerDown picks a piece up, OnDrag
 * moves it, and OnFingerUp either installs it or makes it the end-drag piece and starts the grace
 * wait. That wait, or a touch of another piece, leads to ReturnPiece, where SendBackEndDragPiece
 * does the shared work and each controller adds its own sounds and hints. One stored start
 * rotation serves both the carried and the end-drag piece, so the old piece has to be settled
 * before a new one is recorded.
 */
#include "games/funny_puzzles/simple_puzzle_touch_controllers.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/puzzle/procedural_puzzle_generator.hpp"

#include <limits>

namespace games::funny_puzzles {

using core::audio::CommonAudioEnum;

// The base classes are built before the members, so they can still read `game` before it is moved
// into _game. It must not be null.
SimplePuzzleTouchController::SimplePuzzleTouchController(engine::Handle<GamePartHost> game,
                                                         engine::Handle<JigsawController> puzzle,
                                                         engine::Handle<effects::ParticlePlayer> particles)
    : drag::CarryTouchController(engine::Handle<GameHints>(&game->Hints()), game->SharedInput()),
      ScopedObject(engine::Ref<engine::TaskScope>(&game->Tasks())),
      _game(std::move(game)),
      _puzzle(std::move(puzzle)),
      _particles(std::move(particles)) {}

void SimplePuzzleTouchController::UnsubscribeInputEvents() {
    // Switched off under a carried piece (the tutorial takes the board): the piece goes home
    // quietly, since the child made no mistake.
    if (_isDrag) LetGoDraggedPiece();
    drag::CarryTouchController::UnsubscribeInputEvents();
}

// Unlike SendBackEndDragPiece it raises no event and plays no shake, so nothing counts this as a
// miss. A piece that is gone or installed is left where it is.
void SimplePuzzleTouchController::LetGoDraggedPiece() {
    _isDrag = false;
    if (_particles) _particles->StopDragParticle();
    if (_puzzle) _puzzle->HideAllHints();
    auto* piece = _draggedPiece.TryGet();
    if (!piece || piece->IsPieceInstalled) return;
    piece->GetTransform().SetRotation(_draggedPieceStartRotation);
    piece->ScaleToTargetSizeInField();
    piece->ReturnToStartPosition(LayBack(*piece), ReturnSpeed);
}

// The callback runs when the flight ends, and the board or the piece may be gone by then. It
// therefore holds handles, checks both, and doesn't refer to this controller.
std::function<void()> SimplePuzzleTouchController::LayBack(SimplePuzzlePiece& piece) {
    engine::Handle<JigsawController> puzzle(_puzzle);
    engine::Handle<SimplePuzzlePiece> back(&piece);
    return [puzzle, back] {
        if (puzzle && back) puzzle->LayPiece(*back);
    };
}

SimplePuzzlePiece* SimplePuzzleTouchController::PieceOf(const GameRaycastHit2D& hit2D) {
    if (!hit2D.HasObject()) return nullptr;
    return hit2D.Object->GetComponent<SimplePuzzlePiece>();
}

void SimplePuzzleTouchController::MoveDraggedPiece(const engine::Ray3& ray) {
    auto* piece = _draggedPiece.TryGet();
    if (!piece) return;
    // With the finger at x = 2 and a piece 1 wide, the piece is put at x = 1.5, which leaves it
    // visible beside the finger.
    float halfWidth = puzzle::RendererBounds::Of(piece->MainSprite()).extents.x;
    piece->GetTransform().SetPosition(glm::vec3(ray.origin.x - halfWidth, ray.origin.y, 0));
    if (_particles) _particles->PlayDragParticle(piece->GetTransform().Position());
}

// Call it before recording the new piece's rotation: ReturnPiece still needs the stored one for
// the old piece. With no piece waiting, ReturnPiece finds an empty handle and does nothing.
void SimplePuzzleTouchController::TakeOverEndDragPiece(const SimplePuzzlePiece& piece) {
    if (_endDragPiece.TryGet() == &piece) {
        StopDragTimeOut();
        _endDragPiece = {};
    } else {
        ReturnPiece();
    }
}

void SimplePuzzleTouchController::StopDragTimeOut() {
    if (_dragCts) _dragCts->Cancel();
    _dragCts.reset();
}

// An earlier wait is cancelled first, so at most one wait can still act, and it belongs to the
// latest drop.
void SimplePuzzleTouchController::StartDragTimeOut() {
    StopDragTimeOut();
    _dragCts.emplace();
    foundation::FrameTaskExtensions::Run(EndDragTimeOutAsync(_dragCts->Token()));
}

// The token is taken by value because ReturnPiece resets the source while this task is still
// running. Cancelling doesn't shorten the delay; the task wakes at its end and then does nothing.
engine::Task<> SimplePuzzleTouchController::EndDragTimeOutAsync(engine::CancellationToken token) {
    co_await engine::Delay(EndDragTimeOut);
    if (!token.IsCancelled()) ReturnPiece();
}

bool SimplePuzzleTouchController::SendBackEndDragPiece(bool shrink) {
    // The piece is fetched before the handle is cleared. Clearing comes ahead of the rest, so a
    // handler of the event raised below already finds the miss settled.
    auto* piece = _endDragPiece.TryGet();
    StopDragTimeOut();
    _endDragPiece = {};
    if (!piece) return false;
    piece->GetTransform().SetRotation(_draggedPieceStartRotation);
    if (shrink) piece->ScaleToTargetSizeInField();
    glm::vec3 away = piece->GetTransform().Position() - piece->StartPosition;
    // A piece that was only tapped hasn't moved: it gets its tilt and size back, but no flight, no
    // event and no mistake. The squared distance is compared with the smallest normal float, so
    // practically any real move counts.
    if (glm::dot(away, away) <= std::numeric_limits<float>::min()) return false;
    piece->ShakeScale(ReturnShakeSeconds, ReturnShakeStrength, {}, true, true);
    piece->ReturnToStartPosition(LayBack(*piece), ReturnSpeed);
    _itemNotInstalled.Raise();
    return true;
}

void SimplePuzzleTouchController::PlayEffect(engine::EnumKey key) { _game->PlayEffect(key); }

void SimplePuzzleTouchController::Vibrate(bool error) {
    if (error)
        _game->VibrateError();
    else
        _game->Vibrate();
}

void SimplePuzzleEasyTouchController::OnFingerDown(const GameRaycastHit2D& hit2D) {
    // The idle hint is put off by any touch, even one that hits no piece.
    Hints->Reset(HintTrigger::Idle);
    Touched();
    auto* piece = PieceOf(hit2D);
    if (!piece) return;
    InteractionStarted().Raise();
    // This has to precede the next lines, which overwrite the carried piece and its start
    // rotation.
    TakeOverEndDragPiece(*piece);
    _draggedPiece = piece;
    if (_puzzle) _puzzle->LiftPiece(*piece);
    auto& transform = piece->GetTransform();
    _draggedPieceStartRotation = transform.Rotation();
    transform.SetRotation(glm::quat(1, 0, 0, 0));
    piece->ChangeOrder(DraggedOrderRaise);
    // Grows from the scale it has now, not from the waiting scale, so a piece grabbed in the
    // middle of its shrink doesn't jump.
    piece->Scale(transform.LocalScale(), piece->StartLocalScale, GrabScaleSeconds);
    _isDrag = true;
    PlayEffect(CommonAudioEnum::Tap_9);
    Vibrate(false);
}

void SimplePuzzleEasyTouchController::OnDrag(const engine::Ray3& ray) {
    if (!_isDrag) return;
    Hints->Reset(HintTrigger::Idle);
    MoveDraggedPiece(ray);
    if (auto* piece = _draggedPiece.TryGet(); piece && _puzzle) _puzzle->TryToShowPuzzleHint(*piece);
}

void SimplePuzzleEasyTouchController::OnFingerUp() {
    if (!_isDrag) return;
    StopDragTimeOut();
    _isDrag = false;
    // Set before the slot test, so a miss needs nothing more than the wait. A successful drop
    // clears it again, or the installed piece would be sent home later.
    _endDragPiece = _draggedPiece;
    if (_particles) _particles->StopDragParticle();
    auto* piece = _draggedPiece.TryGet();
    if (piece && _puzzle && _puzzle->IsPieceNearSlot(piece)) {
        _endDragPiece = {};
        Hints->ResetAll();
        _puzzle->InstallPuzzlePiece(piece);
        if (_particles) _particles->PlayInstallationParticle(piece->GetTransform());
        PlayEffect(CommonAudioEnum::Tap_8);
        Vibrate(false);
    } else {
        StartDragTimeOut();
    }
    if (_puzzle) _puzzle->HideAllHints();
}

// Reached from the grace wait or from a touch of another piece. The mistake's sound, vibration and
// hint report are kept for a piece that really left its place; MisTapped follows either way.
void SimplePuzzleEasyTouchController::ReturnPiece() {
    if (!_endDragPiece) return;
    if (SendBackEndDragPiece(true)) {
        PlayEffect(_mistakeAudioEnums.Get());
        Vibrate(true);
        Hints->Report(EarlyRelease);
    }
    MisTapped();
}

// Skips the overlap test by putting the piece on its slot itself. The drag is ended too, so a
// finger still down can't carry the piece on.
void SimplePuzzleEasyTouchController::PlacePuzzle(SimplePuzzlePiece& piece) {
    piece.GetTransform().SetPosition(piece.TargetPosition);
    _isDrag = false;
    Hints->ResetAll();
    if (_particles) _particles->StopDragParticle();
    if (_puzzle) _puzzle->InstallPuzzlePiece(&piece);
    if (_particles) _particles->PlayInstallationParticle(piece.GetTransform());
    PlayEffect(CommonAudioEnum::Correct_0);
    Vibrate(false);
}

void SimplePuzzleHardTouchController::OnFingerDown(const GameRaycastHit2D& hit2D) {
    auto* piece = PieceOf(hit2D);
    if (!piece) {
        // Hitting some other object drops the carry state, while a touch of empty ground counts
        // only as a mis-tap.
        if (hit2D.HasObject()) {
            Touched();
            _isDrag = false;
            _draggedPiece = {};
        }
        MisTapped();
        return;
    }
    Touched();
    InteractionStarted().Raise();
    TakeOverEndDragPiece(*piece);
    // The piece isn't grown on grabbing here, which is why ReturnPiece below asks for no shrink.
    _draggedPiece = piece;
    if (_puzzle) _puzzle->LiftPiece(*piece);
    _draggedPieceStartRotation = piece->GetTransform().Rotation();
    piece->GetTransform().SetRotation(glm::quat(1, 0, 0, 0));
    piece->ChangeOrder(DraggedOrderRaise);
    _isDrag = true;
}

void SimplePuzzleHardTouchController::OnDrag(const engine::Ray3& ray) {
    if (!_isDrag || !_draggedPiece) return;
    Touched();
    MoveDraggedPiece(ray);
}

void SimplePuzzleHardTouchController::OnFingerUp() {
    if (!_isDrag) return;
    _isDrag = false;
    if (_particles) _particles->StopDragParticle();
    auto* piece = _draggedPiece.TryGet();
    if (piece && _puzzle && _puzzle->IsPieceNearSlot(piece)) {
        // The dropped piece hasn't become the end-drag piece yet, so on success there is nothing
        // to clear and no wait to cancel.
        Hints->ResetRules();
        if (_particles) _particles->PlayInstallationParticle(piece->GetTransform());
        PlayEffect(CommonAudioEnum::Correct_0);
        _puzzle->InstallPuzzlePiece(piece);
        Vibrate(false);
        MisTapped();
        return;
    }
    _endDragPiece = _draggedPiece;
    StartDragTimeOut();
}

// Differs from the easy controller in its one fixed sound and in making no early-release report to
// the hints.
void SimplePuzzleHardTouchController::ReturnPiece() {
    if (!_endDragPiece) return;
    if (SendBackEndDragPiece(false)) {
        PlayEffect(CommonAudioEnum::Puzzle_Back);
        Vibrate(true);
    }
    MisTapped();
}

}  // namespace games::funny_puzzles
