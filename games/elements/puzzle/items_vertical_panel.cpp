/*
 * Lays puzzle pieces out in a column of cells, slides the whole panel in and out, and moves the
 * pieces up as others leave. InitializePanelItems must come first, since it computes the cell size
 * given to added pieces and makes the anchors they move to. A piece's index in PiecesOnPanel
 * decides both its anchor and whether it can be played, so removing one changes the places of
 * those after it, which takes effect at the next update. Callbacks of running tweens hold handles
 * and check them, as the panel or a piece may be gone by then.
 */
#include "games/elements/puzzle/items_vertical_panel.hpp"

#include "engine/scene/scene.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/elements/puzzle/procedural_puzzle_generator.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace games::puzzle {

void ItemsVerticalPanel::Fields(engine::FieldTable<ItemsVerticalPanel>& t) {
    t.Add("panelRenderer", &ItemsVerticalPanel::PanelRenderer).Required();
    t.Add("piecesContainer", &ItemsVerticalPanel::PiecesContainer).Required();
    t.Add("maxPiecesOnPanel", &ItemsVerticalPanel::MaxPiecesOnPanel);
    t.Add("piecesGap", &ItemsVerticalPanel::PiecesGap);
    t.Add("topContentOffset", &ItemsVerticalPanel::TopContentOffset);
    t.Add("bottomContentOffset", &ItemsVerticalPanel::BottomContentOffset);
    t.Add("leftContentOffset", &ItemsVerticalPanel::LeftContentOffset);
    t.Add("rightContentOffset", &ItemsVerticalPanel::RightContentOffset);
    t.Add("panelSpeed", &ItemsVerticalPanel::PanelSpeed);
    t.Add("panelHiddenPoint", &ItemsVerticalPanel::PanelHiddenPoint).Required();
    t.Add("panelShownPoint", &ItemsVerticalPanel::PanelShownPoint).Required();
}

engine::SpriteRenderer& ItemsVerticalPanel::Panel() const {
    if (!PanelRenderer) throw std::logic_error(Owner().Path() + ": the items panel needs its picture");
    return *PanelRenderer;
}

void ItemsVerticalPanel::InitializePanelItems(int defaultPanelCapacity) {
    // The cell height below is divided by this number, so zero has to be refused here.
    if (MaxPiecesOnPanel < 1)
        throw std::invalid_argument(fmt::format("{}: the items panel plays {} pieces at once; it needs one at least",
                                                Owner().Path(), MaxPiecesOnPanel));
    PiecesOnPanel.clear();
    PiecesOnPanel.reserve(static_cast<size_t>(std::max(defaultPanelCapacity, 0)));

    auto bounds = RendererBounds::Of(Panel());
    glm::vec2 low(bounds.Min().x + LeftContentOffset, bounds.Min().y + BottomContentOffset);
    glm::vec2 high(bounds.Max().x - RightContentOffset, bounds.Max().y - TopContentOffset);
    ContentRect = {low.x, low.y, high.x - low.x, high.y - low.y};
    const float cells = static_cast<float>(MaxPiecesOnPanel);
    // There is one gap fewer than there are cells: a content height of 10 with 3 cells and a gap
    // of 0.5 gives cells (10 - 1) / 3 = 3 high.
    CellSize = {ContentRect.Width, (ContentRect.Height - PiecesGap * (cells - 1)) / cells};

    for (auto& anchor : PiecesAnchors)
        if (anchor) anchor->Destroy();
    PiecesAnchors.clear();
    const float top = ContentRect.Max().y;
    for (int i = 0; i < defaultPanelCapacity; ++i) {
        auto& anchor = Owner().GetScene().CreateObject(fmt::format("Cell_{}", i), &Owner());
        // Centre of cell i, counted down from the top. With the content area from 0 to 10, cells 3
        // high and a gap of 0.5, the centres are 8.5, 5 and 1.5, and the fourth, at -2, lies below
        // the area.
        float y = top - (CellSize.y + PiecesGap) * static_cast<float>(i) - CellSize.y / 2;
        anchor.GetTransform().SetPosition({ContentRect.Center().x, y, 0});
        PiecesAnchors.emplace_back(&anchor);
    }
}

void ItemsVerticalPanel::SetPanelVisible(bool visibilityState, std::function<void()> onComplete) {
    // Completing the old slide runs its callback now, before the panel jumps to the new starting
    // point.
    if (auto running = std::move(_slide)) running->Kill(true);
    if (!PanelHiddenPoint || !PanelShownPoint)
        throw std::logic_error(Owner().Path() + ": the items panel needs its hidden and shown points");
    glm::vec3 from = (visibilityState ? PanelHiddenPoint : PanelShownPoint)->GetTransform().Position();
    glm::vec3 to = (visibilityState ? PanelShownPoint : PanelHiddenPoint)->GetTransform().Position();
    auto& transform = GetTransform();
    transform.SetPosition(from);
    engine::Handle<ItemsVerticalPanel> self(this);
    auto arrived = [self, visibilityState, onComplete = std::move(onComplete)] {
        // If the panel is gone, the caller's onComplete is dropped as well.
        if (!self) return;
        if (visibilityState) self->PrepareContentToUse();
        if (onComplete) onComplete();
    };
    // Points 10 units apart at speed 5 take 2 seconds. Without a speed the duration is 0 and the
    // panel is put at its goal at once, with the same callback.
    float duration = PanelSpeed > 0 ? glm::distance(from, to) / PanelSpeed : 0;
    if (duration <= 0) {
        transform.SetPosition(to);
        arrived();
        return;
    }
    auto slide = engine::DoMove(transform, to, duration);
    slide->SetEase(engine::Ease::OutBack);
    slide->OnComplete(std::move(arrived));
    _slide = slide;
}

void ItemsVerticalPanel::AddPuzzlePieceToPanel(DraggablePuzzlePiece& pieceToAdd, bool updateOnAdd, float duration) {
    PiecesOnPanel.emplace_back(&pieceToAdd);
    if (PiecesContainer) pieceToAdd.Owner().SetParent(PiecesContainer.TryGet(), true);
    _isEmpty = false;
    pieceToAdd.SetSize(CellSize);
    pieceToAdd.SetSortingLayer(Panel().SortingLayer());
    pieceToAdd.SetSortingOrder(Panel().SortingOrder() + PieceOrderAbovePanel);
    // The new piece is already counted here, so with a maximum of 3 the fourth is the first to be
    // masked.
    if (PiecesOnPanel.size() > static_cast<size_t>(MaxPiecesOnPanel))
        pieceToAdd.MainSprite().SetMaskInteraction(engine::MaskInteraction::VisibleInside);
    if (updateOnAdd) UpdatePiecesOnPanel(duration);
}

glm::vec3 ItemsVerticalPanel::AnchorOf(size_t index) const {
    if (PiecesAnchors.empty()) throw std::logic_error(Owner().Path() + ": the items panel has no cells yet");
    // Pieces beyond the last anchor share it: with 5 anchors, index 7 uses anchor 4.
    const auto& anchor = PiecesAnchors[std::min(index, PiecesAnchors.size() - 1)];
    if (!anchor) throw std::logic_error(Owner().Path() + ": a cell of the items panel is gone");
    return anchor->GetTransform().Position();
}

void ItemsVerticalPanel::UpdatePiecesOnPanel(float duration, std::function<void()> onComplete) {
    const auto playable = static_cast<size_t>(std::max(MaxPiecesOnPanel, 0));
    if (duration <= 0) {
        for (size_t i = 0; i < PiecesOnPanel.size(); ++i)
            if (auto& piece = PiecesOnPanel[i]) piece->GetTransform().SetPosition(AnchorOf(i));
        PrepareContentToUse();
        if (onComplete) onComplete();
        return;
    }
    // With 3 playable cells, two pieces stay where they are, but three still move, since the last
    // of them may come from a waiting cell.
    if (PiecesOnPanel.size() < playable) {
        if (onComplete) onComplete();
        return;
    }
    auto moves = engine::New<engine::Sequence>();
    moves->SetTarget(Owner());
    for (size_t i = 0; i < PiecesOnPanel.size(); ++i) {
        auto piece = PiecesOnPanel[i];
        if (!piece) continue;
        auto move = engine::DoMove(piece->GetTransform(), AnchorOf(i), duration);
        move->SetEase(engine::Ease::OutBack);
        // The mask is lifted on arrival rather than at the start, so a waiting piece stays clipped
        // while it crosses the panel's edge.
        if (i < playable)
            move->OnComplete([piece] {
                if (piece) piece->MainSprite().SetMaskInteraction(engine::MaskInteraction::None);
            });
        moves->Join(move);
    }
    engine::Handle<ItemsVerticalPanel> self(this);
    moves->OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        self->PrepareContentToUse();
        if (onComplete) onComplete();
    });
}

void ItemsVerticalPanel::PrepareContentToUse() {
    for (size_t i = 0; i < PiecesOnPanel.size(); ++i) {
        auto& piece = PiecesOnPanel[i];
        if (!piece) continue;
        // Playability follows the position in the stack, so this has to run again once a removal
        // has moved pieces up.
        if (i < static_cast<size_t>(std::max(MaxPiecesOnPanel, 0)))
            piece->PrepareToGame();
        else
            piece->SetInteractive(false);
    }
}

void ItemsVerticalPanel::RemoveObjectFromPanel(DraggablePuzzlePiece& pieceToRemove, bool resetParent) {
    if (resetParent) pieceToRemove.Owner().SetParent(nullptr, true);
    // Compares addresses, so a piece that is not on the panel removes nothing; the empty flag is
    // worked out afresh either way.
    std::erase_if(PiecesOnPanel, [&](const auto& piece) { return piece.TryGet() == &pieceToRemove; });
    _isEmpty = PiecesOnPanel.empty();
}

}  // namespace games::puzzle
