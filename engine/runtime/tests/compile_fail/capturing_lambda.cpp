/*
 * A coroutine lambda's captures live in the closure, not in the coroutine's frame.
 */
#include "engine/tasks/task.hpp"

void Start(int value) {
    auto task = [value]() -> engine::Task<> { co_return; };
    task().Forget();
}
