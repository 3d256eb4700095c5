/*
 * Builds a level from a template and follows each gap from opening to landing. CreateLocation
 * clones the template, shuffles its pieces and pairs the first of them with new slots in
 * _slotsMap, which is the shared record of open gaps that the touch checks and InstallSlot look
 * pieces up in. InstallSlot flies a piece home, and FinishInstall drops its pair and raises either
 * the installed or the completed event. Initialize has to come before CreateLocation, since it
 * empties the map and supplies the panel; ResetData clears one level away before the next.
 */
#include "games/fill_the_gaps/slots_location.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "games/elements/effects/particle_player.hpp"

#include <algorithm>
#include <limits>

namespace games::fill_the_gaps {

// --- SlotPuzzlePiece

void SlotPuzzlePiece::Fields(engine::FieldTable<SlotPuzzlePiece>& t) {
    t.Inherit<puzzle::DraggablePuzzlePiece>();
    t.Add("puzzleType", &SlotPuzzlePiece::PuzzleType).Required();
    t.Add("slotAreaCoefficient", &SlotPuzzlePiece::_slotAreaCoefficient);
}

glm::vec2 SlotPuzzlePiece::Size() const {
    glm::vec2 drawn = puzzle::BasePuzzlePiece::Size();
    glm::vec3 scale = MainSprite().GetTransform().LossyScale();
    // A mirrored piece has a negative scale, so the absolute values keep the size positive.
    return {std::abs(drawn.x * scale.x), std::abs(drawn.y * scale.y)};
}

void SlotPuzzlePiece::SetSize(glm::vec2 box) {
    glm::vec2 size = Size();
    // An empty size on either side leaves the piece as it is and keeps the divisions below from
    // dividing by zero.
    if (size.x <= 0 || size.y <= 0 || box.x <= 0 || box.y <= 0) return;
    const float shorter = std::min(box.x, box.y);
    // A 4 by 2 piece in a 3 by 5 box has the ratio 2, so the factor is 3 / 4 = 0.75 and it becomes
    // 3 by 1.5. The factor multiplies the present scale, so calling again with the same box
    // changes nothing more.
    const float factor = size.x / size.y > 1 ? shorter / size.x : shorter / size.y;
    GetTransform().SetLocalScale(GetTransform().LocalScale() * factor);
}

void SlotPuzzlePiece::PrepareToGame() {
    IsPieceInstalled = false;
    SetInteractive(true);
    SaveDefaultData();
}

glm::vec2 SlotPuzzlePiece::InstallAreaSize() const {
    // The coefficient widens or narrows the area: a 2 by 1 collider with 1.5 gives 3 by 1.5. The
    // offset below is not multiplied. Without a collider the area has no size, so no point falls
    // inside it.
    return Collider ? Collider->Size() * _slotAreaCoefficient : glm::vec2(0);
}

glm::vec2 SlotPuzzlePiece::InstallAreaOffset() const { return Collider ? Collider->Offset() : glm::vec2(0); }

// --- PuzzleSlot

void PuzzleSlot::SetInstallArea(glm::vec2 size, glm::vec2 offset) {
    // The rectangle is looked for, and added if missing, on the first call; later calls just
    // resize it.
    if (!_installArea) {
        _installArea = Owner().GetComponent<layout::SelectionRect>();
        if (!_installArea) _installArea = &Owner().AddComponent<layout::SelectionRect>();
    }
    _installArea->SetSelectionArea(size, offset);
}

bool PuzzleSlot::IsPositionInInstallationArea(glm::vec3 point) const {
    // False until SetInstallArea has been called.
    return _installArea && _installArea->IsPointInSelectionArea(point);
}

// --- SlotPuzzleLocation

void SlotPuzzleLocation::Fields(engine::FieldTable<SlotPuzzleLocation>& t) {
    t.Add("availableSlots", &SlotPuzzleLocation::AvailableSlots).Required();
}

// --- SlotsLocationController

void SlotsLocationController::Fields(engine::FieldTable<SlotsLocationController>& t) {
    t.Add("locationContainer", &SlotsLocationController::LocationContainer).Required();
    t.Add("panelUpdateDuration", &SlotsLocationController::PanelUpdateDuration);
    t.Add("installationSpeed", &SlotsLocationController::InstallationSpeed);
    t.Add("difficultySettings", &SlotsLocationController::DifficultySettings).Required();
}

void SlotsLocationController::Initialize(engine::Handle<GamePartHost> host,
                                         engine::Handle<effects::ParticlePlayer> particles,
                                         engine::Handle<puzzle::PiecesPanel> panel) {
    _host = host;
    _particlePlayer = particles;
    _puzzlePiecesPanel = panel;
    // Emptied in place, not replaced, so whoever holds the pointer from SharedSlotsMap goes on
    // seeing the current gaps.
    _slotsMap->clear();
}

void SlotsLocationController::CreateLocation(SlotPuzzleLocation& location, DifficultyType difficulty) {
    // Comes first because it may throw: at that point neither the panel nor the scene has been
    // touched.
    const int size = GapsFor(DifficultySettings, difficulty);
    if (_puzzlePiecesPanel) _puzzlePiecesPanel->InitializePanelItems(size);
    auto& copy = engine::CloneSceneObject(location.Owner(), LocationContainer.TryGet());
    copy.SetActive(true);
    copy.GetTransform().SetLocalPosition(glm::vec3(0));
    copy.GetTransform().SetLocalScale(glm::vec3(1));
    auto* built = copy.GetComponent<SlotPuzzleLocation>();
    _gameLocation = built;
    auto& pieces = built->AvailableSlots;
    // The list belongs to the copy, so the template keeps its order. Taking the first entries
    // after the shuffle makes both the choice of gaps and their order on the panel random.
    foundation::ListExtensions::Shuffle(pieces);
    // Five gaps asked of a location with three pieces become three, and a negative number becomes
    // none.
    const int gaps = std::clamp(size, 0, static_cast<int>(pieces.size()));
    for (int i = 0; i < static_cast<int>(pieces.size()); ++i) {
        auto& piece = pieces[static_cast<size_t>(i)];
        if (!piece) continue;
        piece->PrepareToGame();
        // The remaining pieces stay in the picture and cannot be touched.
        if (i >= gaps) {
            piece->SetInteractive(false);
            continue;
        }
        // The slot copies the piece's parent, position and rotation, so it is made before the
        // piece is handed to the panel.
        auto& slot = MakeSlot(piece.Get());
        _slotsMap->emplace_back(piece, &slot);
        // The panel is told to update just for the last piece: with four gaps, i = 3 passes true
        // and the earlier ones false.
        if (_puzzlePiecesPanel) _puzzlePiecesPanel->AddItemToPanel(piece.Get(), i == gaps - 1, 0);
    }
}

PuzzleSlot& SlotsLocationController::MakeSlot(SlotPuzzlePiece& piece) {
    auto& object = Owner().GetScene().CreateObject("Slot_" + Owner().Name());
    auto& slot = object.AddComponent<PuzzleSlot>();
    // Parented first, so the world position and rotation set next are worked out under the final
    // parent.
    object.SetParent(piece.Owner().Parent(), false);
    object.GetTransform().SetPosition(piece.GetTransform().Position());
    object.GetTransform().SetRotation(piece.GetTransform().Rotation());
    object.GetTransform().SetLocalScale(glm::vec3(1));
    // The slot keeps where its piece sorts, and no picture: the piece's goes with the piece.
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    auto& main = piece.MainSprite();
    renderer.style = main.style;
    renderer.style.tint.a = 0;
    renderer.SetSortingLayer(main.SortingLayer());
    renderer.SetSortingOrder(main.SortingOrder());
    slot.Renderer = &renderer;
    slot.SetInstallArea(piece.InstallAreaSize(), piece.InstallAreaOffset());
    return slot;
}

PuzzleSlot* SlotsLocationController::SlotOf(const SlotPuzzlePiece* piece) const {
    if (!piece) return nullptr;
    // A piece that has landed is no longer in the map, so it gets null like a piece that never had
    // a gap. The checks below rely on this to turn such pieces, and a null one, away.
    for (const auto& [open, slot] : *_slotsMap)
        if (open.TryGet() == piece) return slot.TryGet();
    return nullptr;
}

std::vector<PuzzleItemsEnum> SlotsLocationController::GetAllPuzzleItems() const {
    std::vector<PuzzleItemsEnum> items;
    for (const auto& [piece, slot] : *_slotsMap)
        if (piece) items.push_back(piece->PuzzleType);
    return items;
}

bool SlotsLocationController::IsPieceNearRightSlot(const SlotPuzzlePiece* piece) const {
    auto* slot = SlotOf(piece);
    return slot && slot->IsPositionInInstallationArea(piece->GetTransform().Position());
}

bool SlotsLocationController::IsPieceNearAnySlot(const SlotPuzzlePiece* piece) const {
    // Its own gap counts as well as the others, but a piece without an open gap is refused at
    // once.
    if (!SlotOf(piece)) return false;
    glm::vec3 at = piece->GetTransform().Position();
    return std::ranges::any_of(
        *_slotsMap, [at](const auto& entry) { return entry.second && entry.second->IsPositionInInstallationArea(at); });
}

void SlotsLocationController::InstallSlot(SlotPuzzlePiece* piece) {
    auto* slot = SlotOf(piece);
    if (!slot) return;
    // Earlier scaling is stopped because the flight drives the scale itself.
    piece->StopScale(false);
    piece->SetInteractive(false);
    // Moved under the slot's parent with its world place kept, so the flight starts where the
    // finger left it and a local scale of 1 means the same as for the slot.
    piece->Owner().SetParent(slot->Owner().Parent(), true);
    auto& transform = piece->GetTransform();
    const glm::vec3 target = slot->GetTransform().Position();
    // 7.5 units at a speed of 15 take half a second. A speed of zero or less, or a piece already
    // on its spot, gives 0 and is placed without a tween.
    const float seconds = InstallationSpeed > 0 ? glm::distance(transform.Position(), target) / InstallationSpeed : 0;
    engine::Handle<SlotPuzzlePiece> flying(piece);
    engine::Handle<PuzzleSlot> into(slot);
    if (seconds <= 0) {
        transform.SetPosition(target);
        transform.SetLocalScale(glm::vec3(1));
        transform.SetRotation(slot->GetTransform().Rotation());
        FinishInstall(flying, into);
        return;
    }
    auto flight = engine::New<engine::Sequence>();
    flight->Append(engine::DoMove(transform, target, seconds)->SetEase(engine::Ease::Linear))
        .Join(engine::DoScale(transform, glm::vec3(1), seconds)->SetEase(engine::Ease::Linear))
        .Join(engine::DoRotate(transform, slot->GetTransform().EulerAngles(), seconds)->SetEase(engine::Ease::Linear));
    engine::Handle<SlotsLocationController> self(this);
    // The pair stays in the map until the landing, so a piece in flight still counts as an open
    // gap. The handles let the landing be dropped if the controller, piece or slot is gone by
    // then.
    flight->OnComplete([self, flying, into] {
        if (self) self->FinishInstall(flying, into);
    });
    flight->SetTarget(piece->Owner());
}

void SlotsLocationController::FinishInstall(engine::Handle<SlotPuzzlePiece> piece, engine::Handle<PuzzleSlot> slot) {
    if (!piece || !slot) return;
    slot->Owner().SetActive(false);
    if (slot->Renderer) {
        // The slot kept the sorting the piece had in the picture; taking it back undoes the rise
        // given while dragging.
        piece->SetSortingLayer(slot->Renderer->SortingLayer());
        piece->SetSortingOrder(slot->Renderer->SortingOrder());
    }
    glm::vec3 at = piece->GetTransform().Position();
    if (_particlePlayer) _particlePlayer->PlayRegularParticle(at);
    if (_host) _host->PlayEffect(core::audio::CommonAudioEnum::Correct_0);
    if (_puzzlePiecesPanel) _puzzlePiecesPanel->RemoveItemFromPanel(piece.Get(), true);
    // Erased before the map is tested below, since an empty map is what marks the level as
    // finished.
    std::erase_if(*_slotsMap, [&piece](const auto& entry) { return entry.first == piece; });
    _usedPuzzles.emplace_back(&piece->Owner());
    // Copied out first, so the events do not read it from the piece.
    const PuzzleItemsEnum type = piece->PuzzleType;
    // With two gaps, the first landing raises the installed event and closes up the panel, and the
    // second raises the completed event alone.
    if (!_slotsMap->empty()) {
        _pieceInstalled.Raise(type);
        if (_puzzlePiecesPanel) _puzzlePiecesPanel->UpdateItemsOnPanel(PanelUpdateDuration);
    } else {
        _completed.Raise(type);
    }
}

void SlotsLocationController::ResetData() {
    if (_gameLocation) _gameLocation->Owner().Destroy();
    _gameLocation = {};
    // Placed pieces were moved under their slot's parent and may have gone with the location, so
    // each handle is tested before its object is destroyed.
    for (auto& used : _usedPuzzles)
        if (used) used->Destroy();
    _usedPuzzles.clear();
    // A level left before its end still has pieces on the panel, no longer under the location.
    for (auto& [piece, slot] : *_slotsMap)
        if (piece) piece->Owner().Destroy();
    _slotsMap->clear();
}

}  // namespace games::fill_the_gaps
