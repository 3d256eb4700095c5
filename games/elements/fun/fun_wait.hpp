// A delay as a task of its own, for the fun elements that bind, cancel or chain it.
#pragma once

#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"

namespace games::fun {

inline engine::Task<> Wait(float seconds) { co_await engine::Delay(seconds); }

}  // namespace games::fun
