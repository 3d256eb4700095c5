#pragma once
// A sprite the child drags in the kitchen (the napkin): it follows the finger held a little above
// it, and reports the end of a drag only once the finger has stayed off it for a second, so that a
// finger that left the screen for a moment keeps what it held.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tasks/task.hpp"
#include "engine/ui/pointer_events.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <memory>

namespace games::cooking {

class CookingDragItem final : public engine::Component,
                              public engine::BeginDragHandler,
                              public engine::DragHandler,
                              public engine::EndDragHandler {
public:
    static constexpr int DraggingSortingOrder = 90;
    static constexpr float DragTimeOut = 1.0f;  // seconds from a release to its report
    static constexpr float ShiftY = 0.5f;       // world units the item is held above the finger

    static void Fields(engine::FieldTable<CookingDragItem>&) {}

    // The input's lock is honoured by every drag callback.
    void Initialize(engine::SpriteRenderer& itemSpriteRenderer, engine::SceneCamera& camera,
                    std::shared_ptr<IGamePlayInput> gamePlayInput);
    void SetInteractable(bool interactable) noexcept { _isInteractable = interactable; }
    bool IsInteractable() const noexcept { return _isInteractable; }
    void SetSprite(engine::Ref<engine::Sprite> sprite);
    // True while a release waits out its grace time.
    bool IsReportPending() const noexcept { return _pending; }

    engine::Event<>& DragStarted() noexcept { return _dragStarted; }
    engine::Event<>& Dragged() noexcept { return _dragged; }
    engine::Event<engine::Transform&>& DragEnded() noexcept { return _dragEnded; }

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

private:
    bool TakesDrags() const;
    void CancelReport();
    engine::Task<> ReportDragEndAsync(int run);

    engine::Handle<engine::SpriteRenderer> _itemSpriteRenderer;
    engine::Handle<engine::SceneCamera> _camera;
    std::shared_ptr<IGamePlayInput> _gamePlayInput;
    int _initialSortingOrder = 0;
    bool _isInteractable = true;
    // Each release has its number; a report whose number is not the last one is dropped.
    int _reportRun = 0;
    bool _pending = false;
    engine::Event<> _dragStarted;
    engine::Event<> _dragged;
    engine::Event<engine::Transform&> _dragEnded;
};

}  // namespace games::cooking
