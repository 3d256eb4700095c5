#include "games/fill_the_gaps/slot_touch_controller.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "games/elements/effects/particle_player.hpp"
#include "games/fill_the_gaps/fill_the_gaps_enums.hpp"

#include <limits>

namespace games::fill_the_gaps {

namespace {
glm::vec3 OnPlane(const engine::Ray3& ray) { return {ray.origin.x, ray.origin.y, 0}; }
}  // namespace

SlotPuzzleEasyTouchController::SlotPuzzleEasyTouchController(engine::Handle<GamePartHost> host,
                                                             engine::Handle<SlotsLocationController> location,
                                                             engine::Handle<effects::ParticlePlayer> particles)
    : BaseTouchController(&host->Hints(), host->SharedInput()),
      _slotsLocationController(location),
      _host(host),
      _particlePlayer(particles) {}

void SlotPuzzleEasyTouchController::SubscribeInputEvents() {
    engine::Handle<SlotPuzzleEasyTouchController> self(this);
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

void SlotPuzzleEasyTouchController::UnsubscribeInputEvents() {
    if (_fingerDown) InputController->FingerDown().Remove(_fingerDown);
    if (_drag) InputController->Drag().Remove(_drag);
    if (_fingerUp) InputController->FingerUp().Remove(_fingerUp);
    _fingerDown = _drag = _fingerUp = 0;
    CancelPendingReturn();
}

void SlotPuzzleEasyTouchController::PlayEffect(engine::EnumKey key) {
    if (_host) _host->PlayEffect(key);
}

void SlotPuzzleEasyTouchController::CancelPendingReturn() {
    if (_dragTimeOut) _dragTimeOut->Kill(false);
    _dragTimeOut = {};
}

void SlotPuzzleEasyTouchController::OnFingerDown(GameRaycastHit, GameRaycastHit2D hit2D, engine::Ray3 ray) {
    if (InputController->IsLock()) return;
    if (Hints) Hints->Reset(HintTrigger::Idle);
    Touched();
    auto* piece = hit2D.HasObject() ? hit2D.Object->GetComponent<SlotPuzzlePiece>() : nullptr;
    if (!piece) return;
    CancelPendingReturn();
    if (_endDragPiece.TryGet() == piece)
        _endDragPiece = {};
    else
        ResetEndPiece();
    _draggedPiece = piece;
    piece->ChangeOrder(DraggedOrderRise);
    _previousDragPosition = OnPlane(ray);
    _isDrag = true;
    if (_host) _host->Vibrate();
}

void SlotPuzzleEasyTouchController::OnDrag(float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
    if (InputController->IsLock() || !_isDrag || !_draggedPiece) return;
    if (Hints) Hints->Reset(HintTrigger::Idle);
    auto* piece = _draggedPiece.TryGet();
    glm::vec3 at = OnPlane(ray);
    auto& transform = piece->GetTransform();
    transform.SetPosition(transform.Position() + (at - _previousDragPosition));
    _previousDragPosition = at;
    if (_particlePlayer) _particlePlayer->PlayDragParticle(transform.Position());
    if (!_slotsLocationController || !_slotsLocationController->IsPieceNearRightSlot(piece)) return;
    _isDrag = false;
    _draggedPiece = {};
    if (_particlePlayer) _particlePlayer->StopDragParticle();
    _slotsLocationController->InstallSlot(piece);
    PlayEffect(FillTheGapsAudioEnum::Tap_18);
    if (_host) _host->Vibrate();
    if (Hints) Hints->Reset(Mistake);
}

void SlotPuzzleEasyTouchController::OnFingerUp(GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
    if (InputController->IsLock() || !_isDrag) return;
    _isDrag = false;
    _endDragPiece = _draggedPiece;
    _draggedPiece = {};
    if (_particlePlayer) _particlePlayer->StopDragParticle();
    if (_slotsLocationController && _slotsLocationController->IsPieceNearAnySlot(_endDragPiece.TryGet())) {
        ResetEndPiece();
        return;
    }
    CancelPendingReturn();
    if (!_endDragPiece) return;
    engine::Handle<SlotPuzzleEasyTouchController> self(this);
    auto wait = engine::New<engine::Sequence>();
    wait->AppendInterval(EndDragTimeOut).AppendCallback([self] {
        if (self) self->ResetEndPiece();
    });
    wait->SetTarget(_endDragPiece->Owner());
    _dragTimeOut = wait;
}

// The piece stays the last one let go, so that a touch on it while it travels back is no new pick.
void SlotPuzzleEasyTouchController::ResetEndPiece() {
    auto* piece = _endDragPiece.TryGet();
    if (!piece) return;
    glm::vec3 offset = piece->GetTransform().Position() - piece->StartPosition;
    if (glm::dot(offset, offset) <= std::numeric_limits<float>::min()) return;
    if (_host) _host->VibrateError();
    PlayEffect(FillTheGapsAudioEnum::Mistake_10);
    engine::Handle<SlotPuzzlePiece> back(piece);
    engine::Handle<GameHints> hints = Hints;
    piece->ShakeScale(
        ShakeSeconds, ShakeStrength,
        [back, hints] {
            if (!back) return;
            back->ReturnToStartPosition({}, ReturnSpeed);
            if (hints) hints->Report(Mistake);
        },
        true, true);
}

}  // namespace games::fill_the_gaps
