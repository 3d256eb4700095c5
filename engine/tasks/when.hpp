#pragma once
// Combinators: WhenAll completes when every task has, WhenAny when the first one does.
// A failure or cancellation of any task is rethrown by WhenAll once all have ended.

#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"

#include <functional>
#include <vector>

namespace engine {

Task<> WhenAll(std::vector<Task<>> tasks);

template <class... T>
    requires(std::is_same_v<T, Task<>> && ...)
Task<> WhenAll(Task<> first, T... rest) {
    return WhenAll(std::vector<Task<>>{std::move(first), std::move(rest)...});
}

// Starts `method` (with `args`) on every element of a range of objects, pointers, Refs or Handles
// and awaits them all.
template <class Range, class Method, class... Args>
    requires std::is_member_function_pointer_v<Method>
Task<> WhenAll(const Range& items, Method method, const Args&... args) {
    std::vector<Task<>> tasks;
    for (const auto& item : items) {
        auto& target = [&]() -> auto& {
            if constexpr (requires { item.Get(); })
                return item.Get();
            else if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(item)>>)
                return *item;
            else
                return item;
        }();
        tasks.push_back(std::invoke(method, target, args...));
    }
    return WhenAll(std::move(tasks));
}

// The index of the first task to end (in any way). The others run on.
Task<size_t> WhenAny(std::vector<Task<>> tasks);

namespace detail {
template <class T>
struct CancellableAwaiter {
    Ref<TaskState<T>> state;
    CancellationToken token;
    CancellationRegistration registration;
    bool await_ready() const noexcept { return state->IsDone() || token.IsCancelled(); }
    void Suspend(PromiseBase& promise, std::coroutine_handle<> coroutine) {
        auto wait = New<Wait>(promise, coroutine);
        state->AddWaiter(wait);
        if (Scheduler::Exists()) Scheduler::Current().Track(wait);
        registration = token.Register([handle = Handle<Wait>(wait)] {
            if (auto* w = handle.TryGet()) w->Cancel();
        });
    }
    T await_resume() {
        registration.Reset();
        if (!state->IsDone()) throw TaskCancelledError();
        state->Rethrow();
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};
}  // namespace detail

template <class T>
auto Task<T>::WithCancellation(const CancellationToken& token) const {
    return detail::CancellableAwaiter<T>{_state, token, {}};
}

}  // namespace engine
