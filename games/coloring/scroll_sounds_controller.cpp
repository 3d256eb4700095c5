/*
 * Turns the motion of a scroll content into clicks. Binding takes a snapshot of the content's
 * children as a run, Update hands that run to Step while one is bound, and Step compares the
 * children's world heights with the two edge lines. What Step remembers between frames lives in
 * the run, so rebinding starts afresh.
 */
#include "games/coloring/scroll_sounds_controller.hpp"

#include <algorithm>

namespace games::coloring {

void ScrollSoundsController::Fields(engine::FieldTable<ScrollSoundsController>& t) {
    t.Add("topBound", &ScrollSoundsController::_topBound).Required();
    t.Add("bottomBound", &ScrollSoundsController::_bottomBound).Required();
    t.Add("audioController", &ScrollSoundsController::_audioController);
    t.Add("soundKey", &ScrollSoundsController::_soundKey);
}

void ScrollSoundsController::BindSounds(engine::ScrollRect& scrollView) { BindSounds(scrollView.content); }

void ScrollSoundsController::BindSounds(engine::Handle<engine::RectTransform> content) {
    // Dropped before the handle is looked at, so binding a dead content leaves nothing bound.
    UnBindsSounds();
    auto* rect = content.TryGet();
    if (!rect) return;
    Run run;
    run.content = content;
    for (const auto& child : rect->Owner().Children()) {
        run.items.emplace_back(child.Raw());
        run.checked.push_back(child.Raw());
    }
    run.previousY = rect->AnchoredPosition().y;
    _run = std::move(run);
}

void ScrollSoundsController::UnBindsSounds() { _run.reset(); }

void ScrollSoundsController::Update(const engine::FrameTime&) {
    if (_run) Step(*_run);
}

void ScrollSoundsController::PlayClick() {
    if (auto* audio = _audioController.TryGet()) audio->PlaySound(_soundKey, core::audio::AudioGroupType::Effects);
}

void ScrollSoundsController::Step(Run& run) {
    auto* content = run.content.TryGet();
    auto* top = _topBound.TryGet();
    auto* bottom = _bottomBound.TryGet();
    if (!content) return;
    const float y = content->AnchoredPosition().y;
    // A still frame leaves previousUp alone, so a pause is not taken for a turn.
    if (y == run.previousY) return;
    const bool up = run.previousY < y;
    const bool oldDirection = std::exchange(run.previousUp, up);
    run.previousY = y;
    if (!top || !bottom) return;
    const float topY = top->GetTransform().Position().y;
    const float bottomY = bottom->GetTransform().Position().y;
    for (const auto& handle : run.items) {
        const auto* item = handle.TryGet();
        if (!item) continue;
        const float itemY = item->GetTransform().Position().y;
        // An item exactly on the edge counts as outside: moving up with the top at 100, 99 is
        // inside and 100 is not.
        const bool inside = up ? itemY < topY : itemY > bottomY;
        const auto found = std::find(run.checked.begin(), run.checked.end(), item);
        if (inside) {
            if (found != run.checked.end()) run.checked.erase(found);
            continue;
        }
        if (found != run.checked.end()) continue;
        run.checked.push_back(item);
        // On a turn the loop runs on and marks the other items beyond the edge silently; after a
        // click it stops, so later ones stay unmarked for the next moving frame.
        if (up == oldDirection) {
            PlayClick();
            break;
        }
    }
}

}  // namespace games::coloring
