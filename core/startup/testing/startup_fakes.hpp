#pragma once
// Stand-ins shared by the start-up tests: a connection whose reachability the test sets, and an
// analytics receiver that keeps every event.

#include "integrations/analytics/analytic_service.hpp"
#include "services/web/connection_checker.hpp"
#include "services/web/testing/fixed_connection.hpp"

#include <string>
#include <utility>
#include <vector>

namespace core::startup::testing {

using services::web::testing::FixedConnection;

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
