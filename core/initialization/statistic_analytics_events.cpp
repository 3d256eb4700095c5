/*
 * Converts the core's typed analytics values to the dispatcher's event data and passes them to the
 * static Statistic, so the class holds no state.
 */
#include "core/initialization/statistic_analytics_events.hpp"

#include "integrations/analytics/statistic.hpp"

namespace core::initialization {
namespace {

integrations::EventData ToJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return integrations::EventData(v); }, value);
}

}  // namespace

void StatisticAnalyticsEvents::Send(std::string_view eventName, const AnalyticsParameters& parameters) {
    // Starts as an object, so an event without parameters still carries an empty object and not
    // null.
    integrations::EventData data = integrations::EventData::object();
    for (const auto& [name, value] : parameters) data[name] = ToJson(value);
    integrations::Statistic::Send(std::string(eventName), data);
}

void StatisticAnalyticsEvents::SetUserProperty(std::string_view name, const AnalyticsValue& value) {
    integrations::Statistic::SetUserProperty(std::string(name), ToJson(value));
}

}  // namespace core::initialization
