/*
 * Holds the one current-scope pointer, which Enter guards and coroutines swap and put back, and
 * ends a scope by cancelling its token before its waiting tasks.
 */
#include "engine/tasks/task_scope.hpp"

#include "engine/tasks/scheduler.hpp"

namespace engine {

namespace {
TaskScope*& CurrentScope() noexcept {
    static TaskScope* current = nullptr;
    return current;
}
}  // namespace

TaskScope::~TaskScope() = default;

void TaskScope::End() {
    if (_ended) return;
    // Set before anything is cancelled: CancelOrphans finds the scope's waits through this flag,
    // and without it they would go on waiting.
    _ended = true;
    Ref<TaskScope> keep(this);
    _source.Cancel();
    if (Scheduler::Exists()) Scheduler::Current().CancelOrphans();
}

TaskScope* TaskScope::Current() noexcept { return CurrentScope(); }

CancellationToken TaskScope::CurrentToken() {
    if (auto* scope = CurrentScope()) return scope->Token();
    return CancellationToken::None();
}

void TaskScope::SetCurrent(TaskScope* scope) noexcept { CurrentScope() = scope; }

TaskScope::Enter::Enter(TaskScope* scope) noexcept : _previous(CurrentScope()) { CurrentScope() = scope; }

TaskScope::Enter::~Enter() { CurrentScope() = _previous; }

}  // namespace engine
