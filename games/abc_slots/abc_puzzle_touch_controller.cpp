/*
 * Turns finger events into carrying a letter piece, and decides at every drag step and at the
 * release whether it goes into the slot. A piece is either in the hand (_draggedPiece) or let go
 * and waiting (_endDragPiece) with a timer running. Install ends the carry and hands the piece to
 * the lesson; otherwise the timer, or a touch on another piece, sends the waiting one back through
 * ResetEndPiece.
 */
#include "games/abc_slots/abc_puzzle_touch_controller.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::abc_slots {

namespace {

// Takes the ray's origin and drops its depth; the direction plays no part, which suits rays that
// run along z.
glm::vec3 OnPlane(const engine::Ray3& ray) { return {ray.origin.x, ray.origin.y, 0}; }

// Climbs from the object hit to its parents, so a touch on a child of the piece picks up the
// piece.
ABCPuzzlePiece* PieceOf(const GameRaycastHit2D& hit) {
    if (!hit.HasObject()) return nullptr;
    for (auto* object = hit.Object.TryGet(); object; object = object->Parent())
        if (auto* piece = object->GetComponent<ABCPuzzlePiece>()) return piece;
    return nullptr;
}

}  // namespace

// The host must not be null: its task scope is read for the base class, before the handle moves
// into its member.
AbcPuzzleTouchController::AbcPuzzleTouchController(engine::Handle<GameHints> hints,
                                                   std::shared_ptr<IGamePlayInput> input,
                                                   engine::Handle<GamePartHost> host,
                                                   engine::Handle<LessonController> lesson,
                                                   engine::Handle<effects::ParticlePlayer> particles)
    : BaseTouchController(std::move(hints), std::move(input)),
      ScopedObject(engine::Ref<engine::TaskScope>(&host->Tasks())),
      _host(std::move(host)),
      _lesson(std::move(lesson)),
      _particles(std::move(particles)) {}

AbcPuzzleTouchController::~AbcPuzzleTouchController() { UnsubscribeInputEvents(); }

void AbcPuzzleTouchController::SubscribeInputEvents() {
    engine::Handle<AbcPuzzleTouchController> self(this);
    _downListener = InputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
        if (auto* controller = self.TryGet()) controller->OnFingerDown(hit2D, ray);
    });
    _dragListener = InputController->Drag().Add([self](float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
        if (auto* controller = self.TryGet()) controller->OnDrag(ray);
    });
    _upListener = InputController->FingerUp().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->OnFingerUp();
    });
}

// An id of 0 means not subscribed, so a second call, such as the destructor's, removes nothing.
void AbcPuzzleTouchController::UnsubscribeInputEvents() {
    if (InputController) {
        if (_downListener) InputController->FingerDown().Remove(_downListener);
        if (_dragListener) InputController->Drag().Remove(_dragListener);
        if (_upListener) InputController->FingerUp().Remove(_upListener);
    }
    _downListener = _dragListener = _upListener = 0;
}

void AbcPuzzleTouchController::Reset() {
    _draggedPiece = {};
    _isDrag = false;
}

void AbcPuzzleTouchController::OnFingerDown(GameRaycastHit2D hit2D, engine::Ray3 ray) {
    // Raised before the piece is looked up, so that a running hint ends before the piece is taken.
    _fingerDown.Raise();
    Touched();
    auto* piece = PieceOf(hit2D);
    if (!piece) return;
    // The same piece taken again just loses its timer and goes on from where it lies. Another
    // piece sends the waiting one back at once, without the rest of its second. A touch on no
    // piece has returned above and leaves the wait running.
    if (piece == _endDragPiece.TryGet()) {
        StopTimeOut();
        _endDragPiece = {};
    } else if (_endDragPiece) {
        StopTimeOut();
        ResetEndPiece();
    }
    _draggedPiece = piece;
    piece->ChangeOrder(DragOrderRise);
    _previousDragPosition = OnPlane(ray);
    piece->OnDragStarted();
    _isDrag = true;
}

void AbcPuzzleTouchController::OnDrag(engine::Ray3 ray) {
    _fingerDown.Raise();
    auto* piece = _draggedPiece.TryGet();
    if (!piece || !_isDrag) return;
    piece->OnDragged();
    if (auto* hints = Hints.TryGet()) hints->Reset(HintTrigger::Idle);
    const glm::vec3 position = OnPlane(ray);
    auto& transform = piece->GetTransform();
    // Moves by the finger's step, not to the finger, so the piece keeps its grip: taken at 2.0
    // while lying at 1.8, it is at 2.3 when the finger reaches 2.5.
    transform.SetPosition(transform.Position() + position - _previousDragPosition);
    _previousDragPosition = position;
    if (auto* particles = _particles.TryGet()) particles->PlayDragParticle(transform.Position());
    // Install empties the hand, so the drag steps and the release that still follow from this
    // finger find no piece and return early.
    if (_lesson && _lesson->IsLetterFitToSlot(piece)) Install(*piece);
}

void AbcPuzzleTouchController::OnFingerUp() {
    _fingerDown.Raise();
    auto* piece = _draggedPiece.TryGet();
    if (!piece || !_isDrag) return;
    _isDrag = false;
    if (auto* particles = _particles.TryGet()) particles->StopDragParticle();
    if (_lesson && _lesson->IsLetterFitToSlot(piece)) {
        Install(*piece);
        return;
    }
    _endDragPiece = piece;
    _draggedPiece = {};
    // An older timer must end first, or it would send this piece back too soon.
    StopTimeOut();
    _dragTimeOut = DragTimeOutAsync();
    if (_lesson && !_lesson->SelectedLetterIsCorrect(piece))
        if (auto* hints = Hints.TryGet()) hints->Report(IncorrectAction);
}

// Both callers have checked the lesson. The hand is emptied before InstallLetter, so whatever that
// call sets off already finds no piece being carried.
void AbcPuzzleTouchController::Install(ABCPuzzlePiece& piece) {
    if (auto* hints = Hints.TryGet()) hints->ResetAll();
    if (auto* particles = _particles.TryGet()) particles->StopDragParticle();
    Reset();
    // The piece is in: nothing waits to go back.
    if (_endDragPiece.TryGet() == &piece) _endDragPiece = {};
    _lesson->InstallLetter(piece);
}

// ResetEndPiece leaves the timer alone because it also runs from here, where cancelling would hit
// the very task that is running; other callers stop the timer first.
engine::Task<> AbcPuzzleTouchController::DragTimeOutAsync() {
    co_await engine::Delay(EndDragTimeOut);
    ResetEndPiece();
}

void AbcPuzzleTouchController::StopTimeOut() {
    if (_dragTimeOut.IsValid() && !_dragTimeOut.IsDone()) _dragTimeOut.Cancel();
    _dragTimeOut = {};
}

void AbcPuzzleTouchController::ResetEndPiece() {
    auto* piece = _endDragPiece.TryGet();
    // Cleared before anything else happens, so one release is judged once.
    _endDragPiece = {};
    if (!piece || piece->IsPieceInstalled) return;
    const glm::vec3 away = piece->GetTransform().Position() - piece->StartPosition;
    // A piece merely tapped has not moved: it gets no sound and no flight, but still counts as a
    // mis-tap. The right letter let go off the slot takes this way too.
    if (glm::dot(away, away) > 0) {
        if (_host) _host->PlayEffect(core::audio::CommonAudioEnum::Puzzle_Back);
        piece->ReturnToStartPosition({}, ReturnSpeed);
        if (_lesson) _lesson->WrongLetterInstalled(*piece);
    }
    if (!piece->IsScaling && _host) _host->VibrateError();
    MisTapped();
}

}  // namespace games::abc_slots
