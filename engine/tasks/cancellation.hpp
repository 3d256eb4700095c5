#pragma once
// Cancellation sources and tokens. Cancelling runs the registered callbacks inside the Cancel call,
// in order; a task waiting with a token is resumed there, by TaskCancelledError.

#include "engine/core/object.hpp"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

namespace detail {
class CancellationState final : public Object {
public:
    ~CancellationState() override;
    bool cancelled = false;
    uint64_t nextId = 0;
    std::vector<std::pair<uint64_t, std::function<void()>>> callbacks;
    std::vector<std::pair<Ref<CancellationState>, uint64_t>> links;  // our callbacks in our parents
    void Cancel();
    void Unregister(uint64_t id);
};
}  // namespace detail

// Removes its callback when destroyed or reset.
class CancellationRegistration final {
public:
    CancellationRegistration() = default;
    CancellationRegistration(Ref<detail::CancellationState> state, uint64_t id) : _state(std::move(state)), _id(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept
        : _state(std::move(other._state)), _id(other._id) {}
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept {
        Reset();
        _state = std::move(other._state);
        _id = other._id;
        return *this;
    }
    ~CancellationRegistration() { Reset(); }
    void Reset();

private:
    Ref<detail::CancellationState> _state;
    uint64_t _id = 0;
};

class CancellationToken final {
public:
    // A token that is never cancelled.
    CancellationToken() = default;
    explicit CancellationToken(Ref<detail::CancellationState> state) : _state(std::move(state)) {}

    static CancellationToken None() { return {}; }
    bool IsCancelled() const noexcept { return _state && _state->cancelled; }
    bool CanBeCancelled() const noexcept { return static_cast<bool>(_state); }
    // Throws TaskCancelledError when cancelled.
    void ThrowIfCancelled() const;

    // Calls `callback` when cancelled (at once if it already is).
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;

private:
    friend class CancellationSource;
    Ref<detail::CancellationState> _state;
};

class CancellationSource final {
public:
    CancellationSource();
    // A source that is cancelled as soon as any of the tokens is, or by its own Cancel.
    static CancellationSource Linked(std::initializer_list<CancellationToken> tokens);

    CancellationToken Token() const { return CancellationToken(_state); }
    bool IsCancelled() const noexcept { return _state->cancelled; }
    void Cancel() const { _state->Cancel(); }

private:
    Ref<detail::CancellationState> _state;
};

}  // namespace engine
