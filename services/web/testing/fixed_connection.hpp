#pragma once
// A connection for tests whose reachability the test sets: every check answers it at once, and
// listeners are not kept, since it never changes by itself.

#include "services/web/connection_checker.hpp"

#include <functional>

namespace services::web::testing {

class FixedConnection final : public IConnectionChecker {
public:
    explicit FixedConnection(bool reachable = true) : reachable(reachable) {}
    bool IsConnectionReachable() const override { return reachable; }
    void AddConnectionStateChanged(engine::Object*, std::function<void(bool)>) override {}
    void RemoveConnectionStateChanged(engine::Object*) override {}
    void Initialize(const ConnectionCheckerSettings&) override {}
    engine::Task<bool> CheckConnectionAsync() override { return engine::Task<bool>::FromResult(reachable); }
    void CheckConnection(std::function<void(bool)> callback) override { callback(reachable); }

    bool reachable;
};

}  // namespace services::web::testing
