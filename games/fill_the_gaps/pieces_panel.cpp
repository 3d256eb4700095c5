/*
 * Fills the panel and stages its entrance. InitializePanelItems empties it, AddItemToPanel records
 * the scale of the first pieces and shrinks them to zero, and SetPanelVisible slides the panel in
 * and scales those pieces back up from the record. The record and ItemsOnPanel are matched by
 * index, so the calls have to come in that order. _show holds the current entrance, which is
 * killed before another starts or the panel hides.
 */
#include "games/fill_the_gaps/pieces_panel.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/engine_extensions/tween_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace games::fill_the_gaps {

void PuzzlePiecesPanel::Fields(engine::FieldTable<PuzzlePiecesPanel>& t) { t.Inherit<puzzle::PiecesPanel>(); }

void PuzzlePiecesPanel::PlayEffect(FillTheGapsAudioEnum key) {
    if (_host) _host->PlayEffect(key);
}

void PuzzlePiecesPanel::InitializePanelItems(int capacity) {
    _piecesOnPanelStartScale.clear();
    ItemsOnPanel.clear();
    // A negative capacity becomes 0 first; cast straight to size_t it would turn into a huge
    // number and reserve would throw.
    ItemsOnPanel.reserve(static_cast<size_t>(std::max(capacity, 0)));
    puzzle::PiecesPanel::InitializePanelItems(capacity);
}

void PuzzlePiecesPanel::AddItemToPanel(puzzle::DraggablePuzzlePiece& piece, bool updateOnAdd, float duration) {
    puzzle::PiecesPanel::AddItemToPanel(piece, updateOnAdd, duration);
    // The size is read after the base call. At 3 the piece is still recorded and shrunk; at 4 it
    // keeps its scale and takes no part in the popping.
    if (ItemsOnPanel.size() <= static_cast<size_t>(PoppingPieces)) {
        _piecesOnPanelStartScale.push_back(piece.GetTransform().LocalScale());
        piece.GetTransform().SetLocalScale(glm::vec3(0));
    }
}

void PuzzlePiecesPanel::SetPanelVisible(bool visible, std::function<void()> onComplete) {
    if (!visible) {
        if (_show) _show->Kill(true);
        _show = {};
        puzzle::PiecesPanel::SetPanelVisible(false, std::move(onComplete));
        return;
    }
    if (!PanelHiddenPoint || !PanelShownPoint)
        throw std::logic_error(Owner().Path() + ": the pieces panel needs its hidden and shown points");
    if (_show) _show->Kill(true);
    glm::vec3 from = PanelHiddenPoint->GetTransform().Position();
    glm::vec3 to = PanelShownPoint->GetTransform().Position();
    auto& transform = GetTransform();
    transform.SetPosition(from);
    // A distance of 6 at a speed of 12 takes 0.5 seconds. A speed of zero or less gives 0, which
    // the move below raises to 0.01.
    const float seconds = PanelSpeed > 0 ? glm::distance(from, to) / PanelSpeed : 0;
    engine::Handle<PuzzlePiecesPanel> self(this);
    auto show = engine::New<engine::Sequence>();
    show->Append(engine::DoMove(transform, to, std::max(seconds, 0.01f))->SetEase(engine::Ease::OutBack, 1.70158f))
        .AppendCallback([self] {
            if (self) self->PlayEffect(FillTheGapsAudioEnum::Bell_2);
        })
        .Append(foundation::TweenExtensions::DoPulsation(transform, glm::vec2(PulseScale), PulseSeconds, 1));
    // The second bound ends the loop at the last recorded scale, so later pieces get no pop.
    for (size_t i = 0; i < ItemsOnPanel.size() && i < _piecesOnPanelStartScale.size(); ++i) {
        auto& piece = ItemsOnPanel[i];
        if (!piece) continue;
        show->Append(engine::DoScale(piece->GetTransform(), _piecesOnPanelStartScale[i], PopSeconds))
            .AppendCallback([self] {
                if (self) self->PlayEffect(self->_elementScaleChangeSounds.Get());
            });
    }
    // If the panel is gone by then, the caller's callback is not run either. Otherwise the content
    // is prepared first, so the callback finds it ready.
    show->OnComplete([self, onComplete = std::move(onComplete)] {
        if (!self) return;
        self->PrepareContentToUse();
        if (onComplete) onComplete();
    });
    show->SetTarget(Owner());
    _show = show;
}

void PuzzlePiecesPanel::SetPanelVisibleAsync(bool visible, std::function<engine::Task<>()> onComplete) {
    SetPanelVisible(visible, [onComplete = std::move(onComplete)] {
        if (onComplete) foundation::FrameTaskExtensions::Run(onComplete());
    });
}

}  // namespace games::fill_the_gaps
