#pragma once
// The base of the fun effects a fun element plays. An effect is authored data of the scene (a
// polymorphic record), so it is held by std::shared_ptr; its coroutines take a shared pointer to
// it, which keeps it alive while they run.
//
// Contract: every play renews the effect's own cancellation source (cancelling what the previous
// play waited for); Stop cancels it and raises Completed; Dispose releases the source once.
// Waits inside effects are bound to the own token, the game-wide token, both, or neither, as each
// effect says; a cancelled wait ends the play as cancelled, without Completed.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"

#include <memory>
#include <optional>

namespace engine {
class Container;
}

namespace games::fun {

class BaseFunEffect : public std::enable_shared_from_this<BaseFunEffect> {
public:
    BaseFunEffect() = default;
    BaseFunEffect(const BaseFunEffect&) = delete;
    BaseFunEffect& operator=(const BaseFunEffect&) = delete;
    virtual ~BaseFunEffect() = default;

    static void Fields(engine::FieldTable<BaseFunEffect>& t) {}

    // Raised by Stop and, for the effects that say so, when a play ends normally.
    engine::Event<> Completed;

    // Hands the effect its services: effects with a Construct override this as `c.Inject(*this)`.
    virtual void InjectFrom(engine::Container& container) {}
    // Renews the own cancellation source and completes at once; concrete effects begin with it.
    virtual engine::Task<> PlayAsync();
    virtual void Initialize() {}
    virtual void Reset() {}
    // Cancels the own token (unless disposed), then raises Completed.
    virtual void Stop();
    // Releases the own source; later calls do nothing.
    virtual void Dispose();

    bool IsDisposed() const noexcept { return _isDisposed; }

protected:
    // The token of the current play; never cancelled before the first play.
    engine::CancellationToken OwnToken() const;
    // Ends as `task` does, or cancelled once the own token or the game-wide token is.
    engine::Task<> BoundToBoth(engine::Task<> task) const;
    engine::Task<> BoundToOwn(engine::Task<> task) const;

    template <class T>
    std::shared_ptr<T> Self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

private:
    std::optional<engine::CancellationSource> _source;
    bool _isDisposed = false;
};

}  // namespace games::fun
