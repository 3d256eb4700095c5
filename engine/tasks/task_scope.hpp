#pragma once
// TaskScope: ends a group of tasks together, whatever they await.
//
// An object's member coroutines belong to the scope the object names (Object::OwnTaskScope: a
// game names its own, and the components of its scene name the game's). A free coroutine belongs
// to the scope current when it starts: that of the coroutine that started it. So a game's
// coroutines, those of its scene's objects and the helpers they call end together, while a
// service outside the game (a transition, a scene load) runs its own work to its end and only
// the game's wait for it ends.
//
// A plain object that is part of a game (a hint controller, a factory) joins the game's scope by
// deriving from ScopedObject.
//
// End() stops the scope's tasks at once: each waiting one resumes inside the call with
// TaskCancelledError, and one that runs or starts later ends at its first wait. Nothing needs a
// wrapper at each await. A free coroutine that must outlive the scope is started under
// `TaskScope::Outside`.

#include "engine/core/object.hpp"
#include "engine/tasks/cancellation.hpp"

namespace engine {

namespace detail {
class PromiseBase;
}

class TaskScope final : public Object {
public:
    TaskScope() = default;
    ~TaskScope() override;

    // Ends every task of the scope; later calls do nothing.
    void End();
    bool IsEnded() const noexcept { return _ended; }
    // A token cancelled when the scope ends, for what takes a token (tweens, sources).
    CancellationToken Token() const { return _source.Token(); }

    // The scope of the running coroutine, or the one a guard entered; null outside every scope.
    static TaskScope* Current() noexcept;
    // The current scope's token; a token that is never cancelled outside every scope.
    static CancellationToken CurrentToken();

    // Makes a scope current until the guard goes (null: no scope at all).
    class [[nodiscard]] Enter final {
    public:
        explicit Enter(TaskScope* scope) noexcept;
        ~Enter();
        Enter(const Enter&) = delete;
        Enter& operator=(const Enter&) = delete;

    private:
        TaskScope* _previous;
    };

    // Starts what follows outside every scope, until the guard goes.
    class [[nodiscard]] Outside final {
    public:
        Outside() noexcept : _enter(nullptr) {}

    private:
        Enter _enter;
    };

private:
    friend class detail::PromiseBase;
    static void SetCurrent(TaskScope* scope) noexcept;
    CancellationSource _source;
    bool _ended = false;
};

// An object whose member coroutines belong to a given scope.
class ScopedObject : public virtual Object {
public:
    explicit ScopedObject(Ref<TaskScope> scope) : _scope(std::move(scope)) {}
    TaskScope* OwnTaskScope() const noexcept override { return _scope.Raw(); }

private:
    Ref<TaskScope> _scope;
};

}  // namespace engine
