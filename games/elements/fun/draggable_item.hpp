#pragma once
// An object a child drags around: it pops in and out with a scale animation, follows the finger,
// tells the game when a drag starts and ends, and by default glides back to where the drag began.
// Concrete items override StartDrag, Drag and EndDrag. `OnDragHandler` takes the item's new world
// position (the games that use it pass the point under the finger, not a movement).

#include "engine/core/event.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/fun/interactable_object.hpp"
#include "games/elements/fun/touch_listeners.hpp"

namespace games::fun {

class DraggableItem : public InteractableObject, public IDragListener {
public:
    static constexpr float ShowHideDuration = 0.6f;
    // Seconds of the glide back after a drag.
    static constexpr float ReturnDuration = 0.2f;

    static void Fields(engine::FieldTable<DraggableItem>& t) { t.Inherit<InteractableObject>(); }

    engine::Event<> DragStarted;
    engine::Event<> DragFinished;

    bool IsPlaced() const noexcept { return _isPlaced; }
    bool IsDragged() const noexcept { return _isDragged; }
    bool IsDraggable() const override { return _isDraggable; }
    void SetDraggable(bool draggable) noexcept { _isDraggable = draggable; }

    // Pops in from nothing (out-back); cancelled when the game is left.
    engine::Task<> ShowAsync();
    // Shrinks from full size, then deactivates; cancelled when the game is left.
    engine::Task<> HideAsync();

    void OnStartDragHandler() override;
    void OnDragHandler(glm::vec3 position) override;
    void OnEndDragHandler() override;

protected:
    virtual void StartDrag();
    virtual void Drag(glm::vec3 position);
    virtual void EndDrag();
    void OnDestroyed() override;

private:
    engine::Task<> Show();
    engine::Task<> Hide();
    engine::Task<> ReturnToStart();

    glm::vec3 _startDragPosition{0};
    engine::Ref<engine::Tweener> _moveTween;
    engine::Ref<engine::Tweener> _scaleTween;
    bool _isPlaced = false;
    bool _isDraggable = false;
    bool _isDragged = false;
};

}  // namespace games::fun
