#pragma once
// Stand-ins shared by the start-up tests: a connection whose reachability the test sets, and an
// analytics receiver that keeps every event.

#include "integrations/analytics/analytic_service.hpp"
#include "services/web/connection_checker.hpp"

#include <string>
#include <utility>
#include <vector>

namespace core::startup::testing {

class FixedConnection final : public services::web::IConnectionChecker {
public:
    bool reachable = true;
    bool IsConnectionReachable() const override { return reachable; }
    void AddConnectionStateChanged(engine::Object*, std::function<void(bool)>) override {}
    void RemoveConnectionStateChanged(engine::Object*) override {}
    void Initialize(const services::web::ConnectionCheckerSettings&) override {}
    engine::Task<bool> CheckConnectionAsync() override { return engine::Task<bool>::FromResult(reachable); }
    void CheckConnection(std::function<void(bool)> callback) override { callback(reachable); }
};

class RecordedEvents final : public integrations::IAnalyticService {
public:
    std::vector<std::pair<std::string, integrations::EventData>> events;
    void SendEvent(const std::string& eventName, const integrations::EventData& data) override {
        events.emplace_back(eventName, data);
    }
    std::string TypeName() const override { return "RecordedEvents"; }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, data] : events) names.push_back(name);
        return names;
    }
};

}  // namespace core::startup::testing
