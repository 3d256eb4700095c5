#pragma once
// The core's analytics events, sent through the app's analytics dispatcher.

#include "core/common/analytics_events.hpp"

namespace core::initialization {

class StatisticAnalyticsEvents final : public IAnalyticsEvents {
public:
    void Send(std::string_view eventName, const AnalyticsParameters& parameters) override;
    void SetUserProperty(std::string_view name, const AnalyticsValue& value) override;
};

}  // namespace core::initialization
