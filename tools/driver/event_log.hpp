#pragma once
// The analytics events the app sends while the driver runs: each is printed as one line,
// {"t":12.5,"event":"level_started","params":{...}}, and kept for `until`.

#include "integrations/analytics/analytic_service.hpp"

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace driver {

class EventLog final : public integrations::IAnalyticService {
public:
    // `now` gives the app's time in seconds for each line.
    EventLog(std::ostream& out, std::function<double()> now);

    void SendEvent(const std::string& eventName, const integrations::EventData& data) override;
    std::string TypeName() const override { return "DriverEventLog"; }

    // How many events named `event` whose parameters hold each of `params` (compared as text)
    // arrived since the last call that found one; a call that finds some starts the count afresh.
    int TakeMatches(const std::string& event, const std::map<std::string, std::string>& params);
    // Forgets the events kept for TakeMatches: the next call counts only those sent from now on.
    void Forget() { _sinceLastMatch.clear(); }

private:
    struct Received {
        std::string name;
        integrations::EventData data;
    };
    std::ostream& _out;
    std::function<double()> _now;
    std::vector<Received> _sinceLastMatch;
};

}  // namespace driver
