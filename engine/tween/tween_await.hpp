#pragma once
// Awaiting a tween from a task: `co_await TweenEnded(tween);` resumes in the frame the tween ends,
// completed or killed, and at once when it has ended already.

#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tween/tween.hpp"

namespace engine {

inline Task<> TweenEnded(Ref<Tween> tween) {
    while (tween && tween->IsActive()) co_await NextFrame();
}

}  // namespace engine
