/*
 * The coroutine's frame would copy the view, not its characters.
 */
#include "engine/tasks/task.hpp"

engine::Task<> Dangling(std::string_view name) { co_return; }
