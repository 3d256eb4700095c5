#pragma once
// A tween as a task, for a function that hands back a Task without being a coroutine itself: it
// ends when the tween completes or is killed, at once when it has ended already (the tween's own
// awaiter, which a coroutine uses directly with `co_await *tween`).

#include "engine/tasks/task.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

inline Task<> TweenEnded(Ref<Tween> tween) {
    if (tween) co_await *tween;
}

}  // namespace engine
