#pragma once
// An item the child let go of where nothing takes it (beside the character, off the board): it
// waits a moment for the child to take it again, then shrinks away and goes back to its pool. One
// item waits at a time: starting to drag another shrinks the waiting one at once.

#include "engine/core/event.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tween/tween.hpp"
#include "games/elements/decor/decor_item.hpp"

#include <memory>
#include <optional>

namespace games::decor {

class StrayItem final {
public:
    // Seconds a stray item waits before it shrinks away.
    static constexpr float EndDragTimeOut = 1.0f;
    static constexpr float ShrinkDuration = 0.15f;

    StrayItem();
    ~StrayItem();
    StrayItem(const StrayItem&) = delete;
    StrayItem& operator=(const StrayItem&) = delete;

    // The item was let go where nothing takes it: it waits, replacing a waiting one (which stays).
    void Dropped(DecorItem& item);
    // A drag of `item` starts. The waiting item itself picked up again waits no more; any other
    // item shrinks the waiting one away at once.
    void Grabbed(DecorItem& item);
    // Shrinks the waiting item away now, if there is one.
    void ShrinkNow();
    // Forgets the waiting item, which stays as it is (its character is finished or discarded).
    void Forget();

    DecorItem* Waiting() const;

    // The waiting item starts to shrink (its sound).
    engine::Event<DecorItem&> Shrinking;
    // Shrunk away, just before it goes back to its pool: what held it lets it go.
    engine::Event<DecorItem&> Gone;

private:
    struct State;
    static engine::Task<> WaitAsync(float seconds);
    static engine::Task<> TimeOutAsync(std::weak_ptr<State> state, engine::CancellationToken token);
    void StopTimeOut();

    std::shared_ptr<State> _state;
};

}  // namespace games::decor
