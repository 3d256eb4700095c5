/*
 * Keeps one flag and a list of listeners keyed by receiver: queries answer from the flag, and
 * SetReachable changes it and then calls the listeners before it returns.
 */
#pragma once
// A connection checker for tests: reachable until told otherwise, and telling its listeners at once.

#include "services/web/connection_checker.hpp"

#include <functional>
#include <utility>
#include <vector>

namespace games::layout {

// Connectivity the test switches by hand.
class ManualConnectionChecker final : public services::web::IConnectionChecker {
public:
    bool IsConnectionReachable() const override { return _reachable; }
    void AddConnectionStateChanged(engine::Object* receiver, std::function<void(bool)> listener) override {
        // Removing first keeps one listener per receiver, so adding again replaces the earlier
        // one.
        RemoveConnectionStateChanged(receiver);
        _listeners.emplace_back(receiver, std::move(listener));
    }
    void RemoveConnectionStateChanged(engine::Object* receiver) override {
        std::erase_if(_listeners, [&](const auto& entry) { return entry.first == receiver; });
    }
    void Initialize(const services::web::ConnectionCheckerSettings&) override {}
    engine::Task<bool> CheckConnectionAsync() override { co_return _reachable; }
    void CheckConnection(std::function<void(bool)> callback) override { callback(_reachable); }

    void SetReachable(bool reachable) {
        _reachable = reachable;
        // A copy is walked because a listener may add or remove entries while it is called, which
        // would invalidate iterators into _listeners. Listeners are told even when the state has
        // not changed.
        auto listeners = _listeners;
        for (auto& [receiver, listener] : listeners) listener(reachable);
    }
    size_t ListenerCount() const { return _listeners.size(); }

private:
    bool _reachable = true;
    std::vector<std::pair<engine::Object*, std::function<void(bool)>>> _listeners;
};

}  // namespace games::layout
