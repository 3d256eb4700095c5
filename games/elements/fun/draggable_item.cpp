/*
 * Turns drag callbacks into movement and events, and runs the show, hide and glide-back animations
 * as awaited tweens. Each handler sets the drag flag, if it changes, and then calls a virtual
 * step, so overrides need not maintain it. Scale and move tweens sit in separate slots: a new
 * animation kills only the earlier one of its own kind.
 */
#include "games/elements/fun/draggable_item.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::fun {

namespace {

void Kill(engine::Ref<engine::Tweener>& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

}  // namespace

engine::Task<> DraggableItem::ShowAsync() { return Show(); }

engine::Task<> DraggableItem::Show() {
    Kill(_scaleTween);
    Owner().SetActive(true);
    GetTransform().SetLocalScale(glm::vec3(0));
    _scaleTween = engine::DoScale(GetTransform(), 1.0f, ShowHideDuration);
    _scaleTween->SetEase(engine::Ease::OutBack);
    co_await _scaleTween;
}

engine::Task<> DraggableItem::HideAsync() { return Hide(); }

engine::Task<> DraggableItem::Hide() {
    Kill(_scaleTween);
    GetTransform().SetLocalScale(glm::vec3(1));
    // The local reference is compared with the field after the wait, which shows whether another
    // animation has taken the slot.
    auto tween = engine::DoScale(GetTransform(), 0.0f, ShowHideDuration);
    _scaleTween = tween;
    co_await tween;
    // A show that took over meanwhile keeps the item.
    if (_scaleTween == tween) Owner().SetActive(false);
}

void DraggableItem::OnStartDragHandler() {
    _isDragged = true;
    StartDrag();
}

void DraggableItem::OnDragHandler(glm::vec3 position) { Drag(position); }

void DraggableItem::OnEndDragHandler() {
    _isDragged = false;
    EndDrag();
}

void DraggableItem::StartDrag() {
    // This is where ReturnToStart glides to, so it must be read before the first Drag moves the
    // item.
    _startDragPosition = GetTransform().Position();
    _isPlaced = false;
    DragStarted.Raise();
}

void DraggableItem::Drag(glm::vec3 position) { GetTransform().SetPosition(position); }

void DraggableItem::EndDrag() {
    DragFinished.Raise();
    foundation::FrameTaskExtensions::Run(ReturnToStart());
}

engine::Task<> DraggableItem::ReturnToStart() {
    SetInteractable(false);
    Kill(_moveTween);
    auto tween = engine::DoMove(GetTransform(), _startDragPosition, ReturnDuration);
    _moveTween = tween;
    co_await tween;
    // A glide killed by a newer one must not mark the item placed.
    if (tween->IsComplete()) {
        _isPlaced = true;
        SetInteractable(true);
    }
}

void DraggableItem::OnDestroyed() {
    Kill(_moveTween);
    Kill(_scaleTween);
    InteractableObject::OnDestroyed();
}

}  // namespace games::fun
