/*
 * Lets a dropped item wait, then shrinks it and returns it to its pool. Dropped starts a time-out
 * and listens for the item's return to its pool; Grabbed, Forget or that return ends the wait,
 * while the time-out or a grab of another item leads to ShrinkNow. The callbacks and the time-out
 * routine hold the shared state weakly, so they do nothing to an owner that is gone.
 */
#include "games/elements/decor/stray_item.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/transform_tweens.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games::decor {

struct StrayItem::State {
    StrayItem* owner = nullptr;
    engine::Handle<DecorItem> waiting;
    // Back in its pool some other way (its character discarded), it waits no more.
    engine::ListenerId returnListener = 0;
    // Set only while a time-out is pending.
    std::optional<engine::CancellationSource> timeOut;

    // Removes the listener before forgetting the item, as the handle is needed to reach it.
    // Otherwise a later return of this item would end the wait of another.
    void Unwatch() {
        if (auto* item = waiting.TryGet(); item && returnListener) item->OnReturnToPool().Remove(returnListener);
        returnListener = 0;
        waiting = {};
    }
};

StrayItem::StrayItem() : _state(std::make_shared<State>()) { _state->owner = this; }

StrayItem::~StrayItem() {
    StopTimeOut();
    _state->Unwatch();
    // A callback that has the state locked at this moment finds no owner to call.
    _state->owner = nullptr;
}

DecorItem* StrayItem::Waiting() const { return _state->waiting.TryGet(); }

void StrayItem::Dropped(DecorItem& item) {
    // The earlier wait is dropped without shrinking its item. Dropping the same item again starts
    // its full second anew.
    StopTimeOut();
    _state->Unwatch();
    _state->waiting = engine::Handle<DecorItem>(&item);
    std::weak_ptr<State> weak = _state;
    _state->returnListener = item.OnReturnToPool().Add([weak](foundation::IPoolable*) {
        if (auto state = weak.lock()) {
            state->Unwatch();
            if (state->timeOut) state->timeOut->Cancel();
            state->timeOut.reset();
        }
    });
    _state->timeOut.emplace();
    foundation::FrameTaskExtensions::Run(TimeOutAsync(_state, _state->timeOut->Token()));
}

void StrayItem::Grabbed(DecorItem& item) {
    if (Waiting() == &item) {
        StopTimeOut();
        _state->Unwatch();
        return;
    }
    ShrinkNow();
}

void StrayItem::Forget() {
    StopTimeOut();
    _state->Unwatch();
}

// Once called, the shrink runs apart from the waiting slot, so another item can be dropped before
// it finishes.
void StrayItem::ShrinkNow() {
    StopTimeOut();
    auto* item = Waiting();
    if (!item) return;
    // Done before the event, so a listener that asks finds nothing waiting.
    _state->Unwatch();
    Shrinking.Raise(*item);
    // Nothing takes a vanishing item.
    item->SetDraggable(false);
    engine::Handle<DecorItem> handle(item);
    auto shrink = engine::DoScale(item->GetTransform(), 0.0f, ShrinkDuration);
    shrink->SetTarget(item->Owner());
    std::weak_ptr<State> weak = _state;
    shrink->OnComplete([weak, handle] {
        auto* shrunk = handle.TryGet();
        // The item may have been destroyed or returned to its pool during the shrink.
        if (!shrunk || !shrunk->IsOutOfPool()) return;
        // With the owner gone, only the event is skipped; the item still returns to its pool.
        if (auto state = weak.lock(); state && state->owner) state->owner->Gone.Raise(*shrunk);
        shrunk->ReturnToPool();
    });
}

void StrayItem::StopTimeOut() {
    if (!_state->timeOut) return;
    _state->timeOut->Cancel();
    _state->timeOut.reset();
}

engine::Task<> StrayItem::WaitAsync(float seconds) { co_await engine::Delay(seconds); }

// Not a member routine: the owner may be gone when the wait ends.
engine::Task<> StrayItem::TimeOutAsync(std::weak_ptr<State> state, engine::CancellationToken token) {
    co_await foundation::FrameTaskExtensions::AttachExternalCancellations(WaitAsync(EndDragTimeOut), {token});
    if (auto alive = state.lock(); alive && alive->owner) {
        // Cleared first, so ShrinkNow does not cancel the token this routine is running under.
        alive->timeOut.reset();
        alive->owner->ShrinkNow();
    }
}

}  // namespace games::decor
