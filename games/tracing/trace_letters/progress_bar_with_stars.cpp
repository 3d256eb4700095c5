/*
 * Moves the bar in and out of view and flies one star at a time into it. MoveStarToBar grows the
 * star at the world's origin, sends it to the slot at the current count, lights that slot and
 * raises the count. The flight leaves the star at the slot's size and at scale zero, so
 * ResetStarSize is needed before it can fly at its authored size again; Reset handles only its
 * position and a full bar.
 */
#include "games/tracing/trace_letters/progress_bar_with_stars.hpp"

#include "engine/data/field_table.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "engine/ui/canvas.hpp"
#include "games/tracing/common/tracing_game_steps.hpp"

namespace games::tracing {

void ProgressBarWithStars::Fields(engine::FieldTable<ProgressBarWithStars>& t) {
    t.Add("stars", &ProgressBarWithStars::_stars).Required();
    t.Add("starToMove", &ProgressBarWithStars::_starToMove).Required();
    t.Add("emptyStarColor", &ProgressBarWithStars::_emptyStarColor);
    t.Add("filledStarColor", &ProgressBarWithStars::_filledStarColor);
}

void ProgressBarWithStars::OnStarted() {
    // Recorded before any flight, since MoveStarToBar changes the size.
    if (auto* star = _starToMove.TryGet()) _startStarToMoveSizeDelta = star->SizeDelta();
}

void ProgressBarWithStars::Show() {
    auto* bar = BarRect();
    if (!bar) return;
    auto slide = DoAnchorPos(*bar, {bar->AnchoredPosition().x, ShownY}, SlideTime);
    slide->SetEase(engine::Ease::OutBack);
}

void ProgressBarWithStars::Hide() {
    auto* bar = BarRect();
    if (!bar) return;
    auto slide = DoAnchorPos(*bar, {bar->AnchoredPosition().x, HiddenY}, SlideTime);
    slide->SetEase(engine::Ease::Linear);
}

glm::vec2 ProgressBarWithStars::AnchoredOverCanvas(glm::vec3 canvasPoint) const {
    auto* star = _starToMove.TryGet();
    auto* parent = star ? star->ParentRect() : nullptr;
    if (!parent) return glm::vec2(0);
    const auto& area = parent->Rect();
    // An anchored position is measured from the anchor, not from the parent's origin. With a
    // parent area from (-500, -300) sized 1000 by 600 and an anchor of (0.5, 1), the anchor lies
    // at (0, 300), so local point (100, 200) gives (100, -100). Only AnchorMin is read, which
    // presumes that the star's two anchors coincide.
    glm::vec2 anchor = area.min + star->AnchorMin() * area.Size();
    return parent->WorldToLocal(canvasPoint) - anchor;
}

glm::vec2 ProgressBarWithStars::AnchoredOverWorld(glm::vec3 world) const {
    auto* star = _starToMove.TryGet();
    auto* camera = Camera.TryGet();
    auto* canvas = star ? star->Owner().GetComponentInParent<engine::Canvas>() : nullptr;
    glm::ivec2 screen = ScreenPixels();
    // Without a camera, a canvas or a screen size there is nothing to project, and zero puts the
    // star on its own anchor.
    if (!camera || !canvas || screen == glm::ivec2(0)) return glm::vec2(0);
    return AnchoredOverCanvas(canvas->ScreenToWorld(camera->WorldToScreen(world, screen)));
}

void ProgressBarWithStars::PutStarAtOrigin() {
    if (auto* star = _starToMove.TryGet()) star->SetAnchoredPosition(AnchoredOverWorld(glm::vec3(0)));
}

engine::Task<> ProgressBarWithStars::MoveStarToBar() {
    auto* star = _starToMove.TryGet();
    // A full bar has no slot left; this also keeps the index into the slots below in range.
    if (!star || _enabledStarsAmount >= SlotCount()) co_return;
    // The bar or the star can be destroyed during an await, so both are held by handles and
    // checked after each one.
    engine::Handle<engine::RectTransform> flying(star);
    engine::Handle<ProgressBarWithStars> self(this);
    PutStarAtOrigin();
    co_await AwaitTween(engine::DoScale(star->GetTransform(), glm::vec3(1), StarGrowTime));
    if (!self || !flying || engine::TaskScope::CurrentToken().IsCancelled()) co_return;

    auto* slot = _stars[static_cast<size_t>(_enabledStarsAmount)].TryGet();
    if (!slot) co_return;
    // Not awaited: it runs beside the move below for the same time, so the star reaches the slot's
    // size as it lands.
    DoSizeDelta(*flying, slot->Rect().Rect().Size(), StarFlightTime);
    co_await AwaitTween(DoAnchorPos(*flying, AnchoredOverCanvas(slot->GetTransform().Position()), StarFlightTime));
    if (!self || !flying || engine::TaskScope::CurrentToken().IsCancelled()) co_return;

    // Scale zero hides the star and lets the next one grow from nothing.
    flying->GetTransform().SetLocalScale(glm::vec3(0));
    if (auto* lit = _stars[static_cast<size_t>(_enabledStarsAmount)].TryGet()) lit->color = _filledStarColor;
    // Counted only after landing, so a flight cut short leaves the count as it was. With three
    // slots and a count of 2, slot 2 is lit and the bar becomes full.
    ++_enabledStarsAmount;
}

void ProgressBarWithStars::ResetStarSize() {
    if (auto* star = _starToMove.TryGet()) star->SetSizeDelta(_startStarToMoveSizeDelta);
}

void ProgressBarWithStars::Reset() {
    PutStarAtOrigin();
    // A partly filled bar keeps its stars: two of three stay lit for the next level.
    if (!AllStarsFilled()) return;
    _enabledStarsAmount = 0;
    for (auto& slot : _stars)
        if (auto* image = slot.TryGet()) image->color = _emptyStarColor;
}

}  // namespace games::tracing
