/*
 * Moves and scales one item through two independent tweens: _scaleTween for showing and hiding,
 * _moveTween for the flight back. A drag runs from StartDrag, which remembers the position,
 * through Drag to EndDrag, which either hands the item to a target or sends it back to that
 * position.
 */
#include "games/elements/drag/draggable.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "games/elements/drag/drop_targets.hpp"
#include "games/elements/drag/fly_back.hpp"

namespace games::drag {

namespace {

// Takes the reference itself, so the caller's member is emptied too.
void Kill(engine::Ref<engine::Tweener>& tween) {
    if (tween) tween->Kill();
    tween = nullptr;
}

}  // namespace

void Draggable::Fields(engine::FieldTable<Draggable>& t) { t.Add("collider", &Draggable::_collider).Required(); }

engine::Task<> Draggable::ShowAsync() { return Show(); }

engine::Task<> Draggable::Show() {
    Kill(_scaleTween);
    Owner().SetActive(true);
    GetTransform().SetLocalScale(glm::vec3(0));
    _scaleTween = engine::DoScale(GetTransform(), 1.0f, ShowHideDuration);
    _scaleTween->SetEase(engine::Ease::OutBack);
    co_await _scaleTween;
}

engine::Task<> Draggable::HideAsync() { return Hide(); }

engine::Task<> Draggable::Hide() {
    Kill(_scaleTween);
    GetTransform().SetLocalScale(glm::vec3(1));
    // The local copy identifies this hide. Show puts its own tween in _scaleTween, so the
    // comparison after the wait fails and the item stays active.
    auto tween = engine::DoScale(GetTransform(), 0.0f, ShowHideDuration);
    _scaleTween = tween;
    co_await tween;
    // A show that took over meanwhile keeps the item.
    if (_scaleTween == tween) Owner().SetActive(false);
}

void Draggable::OnStartDragHandler() {
    _isDragged = true;
    StartDrag();
}

void Draggable::OnDragHandler(glm::vec3 position) { Drag(position); }

void Draggable::OnEndDragHandler() {
    _isDragged = false;
    EndDrag();
}

void Draggable::StartDrag() {
    // A flight still running would pull the item away from the finger.
    if (_moveTween) _moveTween->Kill();
    _moveTween = {};
    _startDragPosition = GetTransform().Position();
    _isPlaced = false;
    DragStarted.Raise();
}

void Draggable::Drag(glm::vec3 position) { GetTransform().SetPosition(position); }

void Draggable::EndDrag() {
    // Raised before the target is looked up, so a listener that moves the item changes where it
    // lands.
    DragFinished.Raise();
    if (auto* target = TargetUnder()) {
        _isPlaced = true;
        Dropped.Raise(*target);
        return;
    }
    FlyBackToStart();
}

engine::SceneObject* Draggable::TargetUnder() const {
    // Measured at the item's own position, which need not be the finger's.
    return _targets ? _targets->Under(GetTransform().Position()) : nullptr;
}

// Untouchable on the way; a new drag cannot start until it is back.
void Draggable::FlyBackToStart() {
    SetInteractable(false);
    // The flight's callback may come after the item is destroyed, hence the handle.
    engine::Handle<Draggable> self(this);
    FlyBackOver(_moveTween, GetTransform(), _startDragPosition, ReturnDuration, [self] {
        if (!self) return;
        self->_isPlaced = true;
        self->SetInteractable(true);
    });
}

// Both tweens drive this object's transform, so they must not outlive it.
void Draggable::OnDestroyed() {
    if (_moveTween) _moveTween->Kill();
    _moveTween = {};
    Kill(_scaleTween);
}

}  // namespace games::drag
