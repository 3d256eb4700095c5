/*
 * Cancels once by setting a shared flag and then running the registered callbacks, which
 * registrations take out again by id. Linked sources put callbacks into their parents' lists and
 * remove them when their own state is destroyed.
 */
#include "engine/tasks/cancellation.hpp"

#include "engine/tasks/task.hpp"

namespace engine {
namespace detail {

CancellationState::~CancellationState() {
    for (auto& [parent, id] : links) parent->Unregister(id);
}

void CancellationState::Cancel() {
    if (cancelled) return;
    cancelled = true;
    // A callback may drop the last other reference to this state; this one keeps it alive until
    // the call returns.
    Ref<CancellationState> keep(this);
    // Moved out so that a callback which unregisters does not change the list being walked.
    auto pending = std::move(callbacks);
    callbacks.clear();
    for (auto& [id, callback] : pending) callback();
}

void CancellationState::Unregister(uint64_t id) {
    std::erase_if(callbacks, [id](const auto& entry) { return entry.first == id; });
}

}  // namespace detail

void CancellationRegistration::Reset() {
    if (_state) _state->Unregister(_id);
    _state.Reset();
}

void CancellationToken::ThrowIfCancelled() const {
    if (IsCancelled()) throw TaskCancelledError();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!_state) return {};
    if (_state->cancelled) {
        callback();
        return {};
    }
    uint64_t id = ++_state->nextId;
    _state->callbacks.emplace_back(id, std::move(callback));
    return {_state, id};
}

CancellationSource::CancellationSource() : _state(New<detail::CancellationState>()) {}

CancellationSource CancellationSource::Linked(std::initializer_list<CancellationToken> tokens) {
    CancellationSource source;
    for (const auto& token : tokens) {
        if (!token._state) continue;
        if (token.IsCancelled()) {
            source.Cancel();
            continue;
        }
        // The child's links own the parent by Ref, so the callback holds only a Handle; a Ref
        // would close a cycle and neither would be freed.
        Handle<detail::CancellationState> child(source._state);
        uint64_t id = ++token._state->nextId;
        token._state->callbacks.emplace_back(id, [child] {
            if (auto* state = child.TryGet()) state->Cancel();
        });
        source._state->links.emplace_back(token._state, id);
    }
    return source;
}

}  // namespace engine
