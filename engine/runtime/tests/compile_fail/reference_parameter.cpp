/*
 * The coroutine's frame would keep only the reference, not the string.
 */
#include "engine/tasks/task.hpp"

engine::Task<> Dangling(const std::string& name) { co_return; }
