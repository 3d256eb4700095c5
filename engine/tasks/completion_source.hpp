#pragma once
// A task completed by hand: from a callback, an event, or another thread's result (through the
// main-thread queue). When the last copy of a source is dropped before it completes, its task ends
// as cancelled, so that nobody waits for ever on a forgotten source.

#include "engine/tasks/task.hpp"

namespace engine {

namespace detail {
template <class T>
class SourceCore final : public Object {
public:
    SourceCore() : state(New<TaskState<T>>()) {}
    Ref<TaskState<T>> state;

protected:
    void OnDestroyed() override {
        if (!state->IsDone()) state->Complete(TaskStatus::Cancelled);
    }
};
}  // namespace detail

template <class T = void>
class CompletionSource final {
public:
    CompletionSource() : _core(New<detail::SourceCore<T>>()) {}

    Task<T> GetTask() const { return Task<T>(_core->state); }
    bool IsDone() const { return _core->state->IsDone(); }

    template <class U>
    bool TrySetResult(U&& value)
        requires(!std::is_void_v<T>)
    {
        if (IsDone()) return false;
        _core->state->value.emplace(std::forward<U>(value));
        _core->state->Complete(TaskStatus::Succeeded);
        return true;
    }
    bool TrySetResult()
        requires std::is_void_v<T>
    {
        if (IsDone()) return false;
        _core->state->Complete(TaskStatus::Succeeded);
        return true;
    }
    bool TrySetCancelled() {
        if (IsDone()) return false;
        _core->state->Complete(TaskStatus::Cancelled);
        return true;
    }
    bool TrySetException(std::exception_ptr error) {
        if (IsDone()) return false;
        _core->state->Complete(TaskStatus::Failed, error);
        return true;
    }

private:
    Ref<detail::SourceCore<T>> _core;
};

}  // namespace engine
