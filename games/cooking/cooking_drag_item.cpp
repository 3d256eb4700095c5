/*
 * Moves the item with the pointer and delays the report of a release. Begin, drag and end all pass
 * the same gate, and each cancels the waiting report by advancing a run number. A release then
 * starts a timed task carrying the current number, which alone restores the sorting order and
 * raises the end event.
 */
#include "games/cooking/cooking_drag_item.hpp"

#include "engine/tasks/waits.hpp"
#include "engine/ui/event_system.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <utility>

namespace games::cooking {

void CookingDragItem::Initialize(engine::SpriteRenderer& itemSpriteRenderer, engine::SceneCamera& camera,
                                 std::shared_ptr<IGamePlayInput> gamePlayInput) {
    _itemSpriteRenderer = &itemSpriteRenderer;
    _camera = &camera;
    _gamePlayInput = std::move(gamePlayInput);
    _initialSortingOrder = itemSpriteRenderer.SortingOrder();
}

void CookingDragItem::SetSprite(engine::Ref<engine::Sprite> sprite) {
    if (_itemSpriteRenderer) _itemSpriteRenderer->sprite = std::move(sprite);
}

bool CookingDragItem::TakesDrags() const {
    return _isInteractable && _itemSpriteRenderer && !(_gamePlayInput && _gamePlayInput->IsLock());
}

void CookingDragItem::CancelReport() {
    // A waiting task is not stopped, only outdated: one started with run 4 wakes, finds 5 here and
    // leaves.
    ++_reportRun;
    _pending = false;
}

void CookingDragItem::OnBeginDrag(engine::PointerEventData&) {
    if (!TakesDrags()) return;
    _dragStarted.Raise();
    _itemSpriteRenderer->SetSortingOrder(DraggingSortingOrder);
    CancelReport();
}

void CookingDragItem::OnDrag(engine::PointerEventData& data) {
    if (!TakesDrags()) return;
    CancelReport();
    if (_camera) {
        glm::vec3 world = _camera->ScreenToWorld(data.position, engine::EventSystem::Current().ScreenSize());
        // The depth is set to 0, so the camera's own depth never reaches the item.
        GetTransform().SetPosition({world.x, world.y + ShiftY, 0});
    }
    _dragged.Raise();
}

void CookingDragItem::OnEndDrag(engine::PointerEventData&) {
    if (!TakesDrags()) return;
    CancelReport();
    _pending = true;
    foundation::FrameTaskExtensions::Run(ReportDragEndAsync(_reportRun));
}

engine::Task<> CookingDragItem::ReportDragEndAsync(int run) {
    // The component may be destroyed during the wait, so everything after it goes through this
    // handle.
    engine::Handle<CookingDragItem> self(this);
    co_await engine::Delay(DragTimeOut);
    if (!self || run != self->_reportRun) co_return;
    self->_pending = false;
    if (self->_itemSpriteRenderer) self->_itemSpriteRenderer->SetSortingOrder(self->_initialSortingOrder);
    self->_dragEnded.Raise(self->GetTransform());
}

}  // namespace games::cooking
