#pragma once
// Task<T>: the one coroutine type.
//
// A task starts at once and runs to its first wait. Dropping the Task does not stop it; Cancel()
// does, by resuming its current wait with TaskCancelledError. A member coroutine keeps its object
// alive while it runs, and ends as cancelled at its next resume once that object is destroyed.
// A task also ends with the TaskScope it belongs to (task_scope.hpp).
// Meeting a destroyed Handle ends a task the same way, with a warning; an unset one is an error.
//
// Parameters are copied into the coroutine frame, so references, views and capturing lambdas are
// refused at compile time: they would dangle as soon as the caller returns. Pass values, Handles
// or Refs; write a member or free coroutine rather than a lambda. (A member coroutine's own
// object is the one reference allowed.)

#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/task_scope.hpp"

#include <coroutine>
#include <exception>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class TaskCancelledError : public std::exception {
public:
    const char* what() const noexcept override { return "the task was cancelled"; }
};

enum class TaskStatus : uint8_t { Running, Succeeded, Failed, Cancelled };

template <class T = void>
class Task;

namespace detail {

class TaskStateBase : public Object {
public:
    ~TaskStateBase() override;
    TaskStatus Status() const noexcept { return _status; }
    bool IsDone() const noexcept { return _status != TaskStatus::Running; }
    std::exception_ptr Error() const noexcept { return _error; }

    void AddWaiter(Ref<Wait> wait) { _waiters.push_back(std::move(wait)); }
    // Sets the outcome and resumes the waiters, in order.
    void Complete(TaskStatus status, std::exception_ptr error = nullptr);
    // Throws the failure or cancellation, if any; marks the outcome as seen.
    void Rethrow();
    void MarkForgotten();

    PromiseBase* running = nullptr;

private:
    TaskStatus _status = TaskStatus::Running;
    std::exception_ptr _error;
    std::vector<Ref<Wait>> _waiters;
    bool _observed = false;
    bool _forgotten = false;
};

template <class T>
class TaskState final : public TaskStateBase {
public:
    std::optional<T> value;
};
template <>
class TaskState<void> final : public TaskStateBase {};

// Wraps every co_await of a task so that cancellation and a destroyed owner are noticed at resume.
template <class A>
struct Guarded {
    A inner;
    PromiseBase* promise;
    bool await_ready();
    void await_suspend(std::coroutine_handle<> coroutine);
    decltype(auto) await_resume();
};

template <class A>
concept EngineAwaitable = requires(A a, PromiseBase& p, std::coroutine_handle<> h) {
    { a.await_ready() } -> std::convertible_to<bool>;
    a.Suspend(p, h);
    a.await_resume();
};

class PromiseBase {
public:
    PromiseBase() { EnterScope(TaskScope::Current()); }
    template <class First, class... Rest>
    explicit PromiseBase(First& first, Rest&...) {
        using Bare = std::remove_cv_t<First>;
        if constexpr (std::is_base_of_v<Object, Bare>) {
            const auto* object = static_cast<const Object*>(&first);
            _owner = Ref<Object>(const_cast<Object*>(object));
            EnterScope(object->OwnTaskScope());
        } else {
            EnterScope(TaskScope::Current());
        }
    }
    PromiseBase(const PromiseBase&) = delete;

    std::suspend_never initial_suspend() noexcept { return {}; }
    auto final_suspend() noexcept {
        struct Final {
            bool await_ready() noexcept { return false; }
            void await_suspend(std::coroutine_handle<> frame) noexcept {
                PromiseBase& self = *promise;
                self.LeaveScope();
                Ref<TaskStateBase> state = std::move(self._state);
                TaskStatus status = self._status;
                std::exception_ptr error = self._error;
                state->running = nullptr;
                frame.destroy();
                state->Complete(status, error);
            }
            void await_resume() noexcept {}
            PromiseBase* promise;
        };
        return Final{this};
    }
    void unhandled_exception() noexcept;

    template <EngineAwaitable A>
    Guarded<std::decay_t<A>> await_transform(A&& awaitable) {
        return Guarded<std::decay_t<A>>{std::forward<A>(awaitable), this};
    }
    // Tasks and other types that turn into an engine awaitable.
    template <class A>
        requires requires(const A& a) {
            { a.operator co_await() } -> EngineAwaitable;
        }
    auto await_transform(const A& awaitable) {
        using Inner = decltype(awaitable.operator co_await());
        return Guarded<Inner>{awaitable.operator co_await(), this};
    }
    // The same, held by a Ref: `co_await tween;` for an object that can be awaited.
    template <class A>
        requires requires(const A& a) {
            { a.operator co_await() } -> EngineAwaitable;
        }
    auto await_transform(const Ref<A>& awaitable) {
        return await_transform(*awaitable);
    }

    // Called by a Wait when it parks this task's coroutine.
    void Park(Wait* wait) { _current = Ref<Wait>(wait); }
    // Throws if the task must stop instead of going on after a resume.
    void AfterResume();
    bool StopRequested() const noexcept { return _cancelRequested || Ended(); }
    // Its object was destroyed or its scope ended: the task must end.
    bool Ended() const noexcept { return (_owner && _owner->IsDestroyed()) || (_scope && _scope->IsEnded()); }
    void Cancel();

    // The task's scope is current while its coroutine runs: from its start to its first wait, and
    // from each resume to the next wait or its end.
    void Suspended() noexcept {
        LeaveScope();
        _suspended = true;
    }
    void Resumed() noexcept {
        if (!_suspended) return;
        _suspended = false;
        _outer = TaskScope::Current();
        TaskScope::SetCurrent(_scope.Raw());
    }

protected:
    void Succeed() noexcept { _status = TaskStatus::Succeeded; }
    Ref<TaskStateBase> _state;

private:
    void EnterScope(TaskScope* scope) noexcept {
        _scope = Ref<TaskScope>(scope);
        _outer = TaskScope::Current();
        TaskScope::SetCurrent(scope);
    }
    void LeaveScope() noexcept { TaskScope::SetCurrent(_outer); }

    Ref<Object> _owner;
    Ref<TaskScope> _scope;
    TaskScope* _outer = nullptr;
    bool _suspended = false;
    Ref<Wait> _current;
    bool _cancelRequested = false;
    TaskStatus _status = TaskStatus::Running;
    std::exception_ptr _error;
};

template <class A>
bool Guarded<A>::await_ready() {
    return promise->StopRequested() || inner.await_ready();
}

template <class A>
void Guarded<A>::await_suspend(std::coroutine_handle<> coroutine) {
    promise->Suspended();
    inner.Suspend(*promise, coroutine);
}

template <class A>
decltype(auto) Guarded<A>::await_resume() {
    promise->Resumed();
    promise->AfterResume();
    return inner.await_resume();
}

template <class T>
class Promise final : public PromiseBase {
public:
    using PromiseBase::PromiseBase;
    Task<T> get_return_object();
    template <class U>
    void return_value(U&& value) {
        State().value.emplace(std::forward<U>(value));
        Succeed();
    }
    TaskState<T>& State() { return static_cast<TaskState<T>&>(*_state); }
};

template <>
class Promise<void> final : public PromiseBase {
public:
    using PromiseBase::PromiseBase;
    Task<void> get_return_object();
    void return_void() noexcept { Succeed(); }
};

template <class T>
struct IsView : std::false_type {};
template <class C, class Tr>
struct IsView<std::basic_string_view<C, Tr>> : std::true_type {};
template <class E, size_t N>
struct IsView<std::span<E, N>> : std::true_type {};

template <class T>
concept Complete = requires { sizeof(T); };

// A reference is allowed only as a member coroutine's own object. A lambda's closure is still
// incomplete inside its body, so a lambda coroutine is refused here too: its captures would dangle.
template <size_t Index, class Parameter>
consteval bool IsSafeParameter() {
    using Bare = std::remove_cvref_t<Parameter>;
    if constexpr (std::is_reference_v<Parameter>) {
        if constexpr (Index == 0 && Complete<Bare>)
            return std::is_base_of_v<Object, Bare>;
        else
            return false;
    } else {
        return !IsView<Bare>::value;
    }
}

template <class... Parameters, size_t... Index>
consteval bool AreSafeParameters(std::index_sequence<Index...>) {
    return (IsSafeParameter<Index, Parameters>() && ...);
}

// Parks a coroutine on a task's completion.
template <class T>
struct TaskAwaiter {
    Ref<TaskState<T>> state;
    bool await_ready() const noexcept { return state->IsDone(); }
    void Suspend(PromiseBase& promise, std::coroutine_handle<> coroutine) {
        auto wait = New<Wait>(promise, coroutine);
        state->AddWaiter(wait);
        if (Scheduler::Exists()) Scheduler::Current().Track(wait);
    }
    T await_resume() {
        state->Rethrow();
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};

}  // namespace detail

// A token that is never cancelled, or one that a CancellationSource cancels.
class CancellationToken;

template <class T>
class [[nodiscard]] Task final {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    explicit Task(Ref<detail::TaskState<T>> state) : _state(std::move(state)) {}

    TaskStatus Status() const { return State().Status(); }
    bool IsDone() const { return State().IsDone(); }
    bool IsValid() const noexcept { return static_cast<bool>(_state); }

    // Stops the task: its current wait resumes by TaskCancelledError (inside this call).
    void Cancel() {
        if (auto* promise = State().running) promise->Cancel();
    }

    // Lets the task run on unobserved; a failure is logged, a cancellation is not.
    void Forget() { State().MarkForgotten(); }

    // The value of a succeeded task; throws the failure or TaskCancelledError otherwise.
    decltype(auto) Result() const {
        if (!IsDone()) throw std::logic_error("Result of a task that is still running");
        State().Rethrow();
        if constexpr (!std::is_void_v<T>) return static_cast<const T&>(*State().value);
    }

    // Awaits this task, but releases the waiter (with TaskCancelledError) when the token is
    // cancelled. The task itself runs on.
    auto WithCancellation(const CancellationToken& token) const;

    detail::TaskAwaiter<T> operator co_await() const { return {_state}; }

    static Task Completed()
        requires std::is_void_v<T>
    {
        auto state = New<detail::TaskState<T>>();
        state->Complete(TaskStatus::Succeeded);
        return Task(state);
    }
    template <class U>
    static Task FromResult(U&& value)
        requires(!std::is_void_v<T>)
    {
        auto state = New<detail::TaskState<T>>();
        state->value.emplace(std::forward<U>(value));
        state->Complete(TaskStatus::Succeeded);
        return Task(state);
    }
    static Task Cancelled() {
        auto state = New<detail::TaskState<T>>();
        state->Complete(TaskStatus::Cancelled);
        return Task(state);
    }
    static Task FromException(std::exception_ptr error) {
        auto state = New<detail::TaskState<T>>();
        state->Complete(TaskStatus::Failed, error);
        return Task(state);
    }

private:
    detail::TaskState<T>& State() const {
        if (!_state) throw UnsetReferenceError("empty Task used");
        return *_state;
    }
    Ref<detail::TaskState<T>> _state;
};

template <class T>
Task<T> detail::Promise<T>::get_return_object() {
    auto state = New<TaskState<T>>();
    state->running = this;
    _state = state;
    return Task<T>(state);
}

inline Task<void> detail::Promise<void>::get_return_object() {
    auto state = New<TaskState<void>>();
    state->running = this;
    _state = state;
    return Task<void>(state);
}

}  // namespace engine

template <class T, class... Parameters>
struct std::coroutine_traits<engine::Task<T>, Parameters...> {
    static_assert(engine::detail::AreSafeParameters<Parameters...>(std::index_sequence_for<Parameters...>{}),
                  "a coroutine keeps copies of its parameters after the caller returns: take values, "
                  "Handles or Refs, not references, views or lambda captures");
    using promise_type = engine::detail::Promise<T>;
};
