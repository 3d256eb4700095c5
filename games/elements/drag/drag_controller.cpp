/*
 * Turns finger events into a pick-up, move and release of one collider at a time. A press chooses
 * the item, drag steps raise the picked and moved events, and the release starts a cancellable
 * wait that ends in ResetDrag. Two flags carry the state between events: _isDrag says an item was
 * pressed, _isPicked that a drag step has followed. ItemPlaced or a new press on an item can stop
 * the wait before it runs out.
 */
#include "games/elements/drag/drag_controller.hpp"

#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task_scope.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/hints/hints.hpp"

namespace games::drag {

DragController::DragController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> inputController,
                               uint32_t layerMask)
    : BaseTouchController(std::move(hints), std::move(inputController)), _layerMask(layerMask) {}

// Ends a wait still running, which would otherwise go on after its controller.
DragController::~DragController() { StopTimeOut(); }

void DragController::SubscribeInputEvents() {
    engine::Handle<DragController> self(this);
    // UnsubscribeInputEvents finds the ids by position, so the order here (down, up, drag, click)
    // must match the order there.
    _listeners = {
        InputController->FingerDown().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
            if (auto* c = self.TryGet()) c->OnFingerDown(ray);
        }),
        InputController->FingerUp().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
            if (auto* c = self.TryGet()) c->OnFingerUp();
        }),
        InputController->Drag().Add([self](float, GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
            if (auto* c = self.TryGet()) c->OnDrag(ray);
        }),
        InputController->Click().Add([self](GameRaycastHit, GameRaycastHit2D, engine::Ray3 ray) {
            if (auto* c = self.TryGet()) c->OnClick(ray);
        }),
    };
}

void DragController::UnsubscribeInputEvents() {
    // The list is empty before subscribing and after unsubscribing, and indexing it then would be
    // out of bounds.
    if (_listeners.size() == 4) {
        InputController->FingerDown().Remove(_listeners[0]);
        InputController->FingerUp().Remove(_listeners[1]);
        InputController->Drag().Remove(_listeners[2]);
        InputController->Click().Remove(_listeners[3]);
    }
    _listeners.clear();
}

void DragController::OnFingerDown(const engine::Ray3& ray) {
    // While an item is carried, another press is ignored and cannot replace it.
    if (!Enabled() || _isPicked) return;
    engine::Collider* item = nullptr;
    if (engine::PhysicsWorld::Exists()) {
        auto under = engine::PhysicsWorld::Current().OverlapPoint(glm::vec2(FingerPoint(ray)), _layerMask);
        if (!under.empty()) item = under.front();
    }
    Touched();
    if (!item) {
        MisTapped();
        return;
    }
    // After a release the last released item is the current one: a new touch on an item cancels
    // the pending reset.
    if (_previousPlaceable.TryGet() == _placeable.TryGet()) {
        // Both handles name the same item after a release, and both are empty after ItemPlaced;
        // either way they compare equal here.
        StopTimeOut();
        _previousPlaceable = {};
    }
    _placeable = engine::Handle<engine::Collider>(item);
    _isDrag = true;
    SetHintRules(false);
}

void DragController::OnDrag(const engine::Ray3& ray) {
    if (!Enabled() || !_isDrag) return;
    engine::Collider* item = _placeable.TryGet();
    if (!item) return;
    if (_isPicked) {
        item->Owner().GetTransform().SetPosition(FingerPoint(ray));
        _draged.Raise(*item);
    } else {
        // The first step only announces the pick-up; the item starts to move with the second.
        _placeablePicked.Raise(*item);
        _isPicked = true;
    }
}

void DragController::OnFingerUp() {
    if (!Enabled() || !_isPicked) return;
    _previousPlaceable = _placeable;
    // Started before the event is raised, because a listener may call ItemPlaced from it, and that
    // has to find the time-out in order to stop it.
    StartTimeOut();
    _placeableReleased.Raise();
    Reset();
}

void DragController::OnClick(const engine::Ray3& ray) {
    if (!Enabled() || _isPicked) return;
    StartTimeOut();
    _clicked.Raise(glm::vec2(FingerPoint(ray)));
}

void DragController::ItemPlaced() {
    Reset();
    _placeable = {};
    _previousPlaceable = {};
    StopTimeOut();
}

// Leaves the item handles and the time-out alone, so a release can call it and still have its
// reset pending.
void DragController::Reset() {
    _isDrag = false;
    _isPicked = false;
    // Switched off, the game's own lock holds the rules.
    if (Enabled()) SetHintRules(true);
}

void DragController::SetHintRules(bool enabled) {
    if (auto* hints = Hints.TryGet()) hints->SetRulesEnabled(enabled);
}

void DragController::StartTimeOut() {
    // A wait already running keeps its deadline: a click 0.4 s into it leaves 0.6 s, not a new
    // full second.
    if (_timeOut) return;
    _timeOut.emplace();
    // The time-out is the game's, as its hints are: leaving the game ends it, whoever released.
    std::optional<engine::TaskScope::Enter> inGame;
    // The scope is entered only while the task is started. Without hints the task starts in
    // whatever scope is current.
    if (auto* hints = Hints.TryGet()) inGame.emplace(hints->OwnTaskScope());
    foundation::FrameTaskExtensions::Run(TimeOutAsync(engine::Handle<DragController>(this), _timeOut->Token()));
}

void DragController::StopTimeOut() {
    if (!_timeOut) return;
    _timeOut->Cancel();
    // Emptying the optional is what lets StartTimeOut begin another wait.
    _timeOut.reset();
}

engine::Task<> DragController::WaitAsync(float seconds) { co_await engine::Delay(seconds); }

// Not a member routine: it must not keep the controller alive.
engine::Task<> DragController::TimeOutAsync(engine::Handle<DragController> controller,
                                            engine::CancellationToken token) {
    // The controller may have been destroyed during the wait, so the handle is looked up only
    // afterwards.
    co_await foundation::FrameTaskExtensions::AttachExternalCancellations(WaitAsync(EndDragTimeOut), {token});
    if (auto* alive = controller.TryGet()) alive->ResetDrag();
}

// Reached when the wait runs out, after a click as well as after a release, so listeners may hear
// the reset with no item carried. StopTimeOut here clears the finished wait.
void DragController::ResetDrag() {
    _placeableResetDrag.Raise();
    StopTimeOut();
    _isPicked = false;
    _isDrag = false;
}

}  // namespace games::drag
