#pragma once
// Name filters put around an analytic service when it is registered: the reserved filter forwards
// only the listed events, the ignored filter all but the listed ones. Names compare exactly.

#include "foundation/log/log_tag.hpp"
#include "integrations/analytics/analytic_service.hpp"

#include <memory>
#include <vector>

namespace integrations {

class ReservedEventsAnalytic : public IAnalyticService {
public:
    // Throws std::invalid_argument for a null service.
    ReservedEventsAnalytic(std::shared_ptr<IAnalyticService> analyticService, std::vector<std::string> reservedEvents,
                           foundation::LogTag logTag);

    // Forwards a reserved event unchanged, then logs it with its parameters.
    void SendEvent(const std::string& eventName, const EventData& data) override;
    virtual bool IsReservedEvent(const std::string& eventName) const;
    std::string TypeName() const override { return "ReservedEventsAnalytic"; }

    // "Sent reserved event: NAME\n" then "\tKEY : VALUE\n" per parameter, in map order.
    static std::string FormatSentEvent(const std::string& eventName, const EventData& data);

private:
    std::shared_ptr<IAnalyticService> _analyticService;
    std::vector<std::string> _reservedEvents;
    foundation::LogTag _logTag;
};

class IgnoredEventsAnalytics final : public ReservedEventsAnalytic {
public:
    IgnoredEventsAnalytics(std::shared_ptr<IAnalyticService> analyticService, std::vector<std::string> ignoredEvents,
                           foundation::LogTag logTag)
        : ReservedEventsAnalytic(std::move(analyticService), std::move(ignoredEvents), std::move(logTag)) {}

    bool IsReservedEvent(const std::string& eventName) const override {
        return !ReservedEventsAnalytic::IsReservedEvent(eventName);
    }
    std::string TypeName() const override { return "IgnoredEventsAnalytics"; }
};

}  // namespace integrations
