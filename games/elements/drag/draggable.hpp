#pragma once
// A thing the child carries with a finger, for a game whose touches go through DragTouchController:
// it pops in and out with a scale animation, follows the finger, and when let go lands on the drop
// target under it (when the game gave it targets) or flies back to where the drag began. A game
// that needs more overrides StartDrag, Drag and EndDrag. `OnDragHandler` takes the item's new world
// position (the games that use it pass the point under the finger, not a movement).

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"
#include "games/framework/input/touch_listeners.hpp"

#include <memory>

namespace games::drag {

class DropTargets;

class Draggable : public engine::Component, public IDragListener {
public:
    static constexpr float ShowHideDuration = 0.6f;
    // Seconds of the flight back after a drag that landed on no target.
    static constexpr float ReturnDuration = 0.2f;

    static void Fields(engine::FieldTable<Draggable>& t);

    engine::Event<> DragStarted;
    engine::Event<> DragFinished;
    // Let go over a target, which takes it: the item stays where it was let go.
    engine::Event<engine::SceneObject&> Dropped;

    engine::Collider& Collider() const { return *_collider; }
    void SetCollider(engine::Collider& collider) { _collider = &collider; }
    // Whether a finger can touch it (its collider on).
    void SetInteractable(bool interactable) { _collider->SetEnabled(interactable); }

    // Where a drop may land; none (the default): every drop flies back. Shared with the game, which
    // adds and removes targets as the level goes.
    void SetDropTargets(std::shared_ptr<const DropTargets> targets) { _targets = std::move(targets); }
    const DropTargets* Targets() const noexcept { return _targets.get(); }

    // Back where its drag began after its flight, or taken by a target.
    bool IsPlaced() const noexcept { return _isPlaced; }
    bool IsDragged() const noexcept { return _isDragged; }
    bool IsDraggable() const override { return _isDraggable; }
    // The drop target that would take it if it were let go now; none without targets.
    virtual engine::SceneObject* TargetUnder() const;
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
    // Lands on the target under the item, or flies back.
    virtual void EndDrag();
    // Untouchable until it is back where its drag began.
    void FlyBackToStart();
    void OnDestroyed() override;

private:
    engine::Task<> Show();
    engine::Task<> Hide();

    engine::Handle<engine::Collider> _collider;
    std::shared_ptr<const DropTargets> _targets;
    glm::vec3 _startDragPosition{0};
    engine::Ref<engine::Tween> _moveTween;
    engine::Ref<engine::Tweener> _scaleTween;
    bool _isPlaced = false;
    bool _isDraggable = false;
    bool _isDragged = false;
};

}  // namespace games::drag
