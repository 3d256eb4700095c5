/*
 * Wraps one analytic service and passes on the events that IsReservedEvent accepts, logging each
 * one after delivery. Because SendEvent asks that virtual method, a subclass that inverts the
 * answer reuses the rest unchanged.
 */
#include "integrations/analytics/reserved_events_analytic.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"

#include <algorithm>
#include <stdexcept>

namespace integrations {

ReservedEventsAnalytic::ReservedEventsAnalytic(std::shared_ptr<IAnalyticService> analyticService,
                                               std::vector<std::string> reservedEvents, foundation::LogTag logTag)
    : _analyticService(std::move(analyticService)),
      _reservedEvents(std::move(reservedEvents)),
      _logTag(std::move(logTag)) {
    // SendEvent uses the pointer unchecked, so null has to be refused here.
    if (!_analyticService) throw std::invalid_argument("analyticService is null");
}

bool ReservedEventsAnalytic::IsReservedEvent(const std::string& eventName) const {
    return std::find(_reservedEvents.begin(), _reservedEvents.end(), eventName) != _reservedEvents.end();
}

void ReservedEventsAnalytic::SendEvent(const std::string& eventName, const EventData& data) {
    if (!IsReservedEvent(eventName)) return;
    _analyticService->SendEvent(eventName, data);
    // Logged after the wrapped service returns; if it throws, no line claims that the event was
    // sent.
    foundation::DevLog::LogMessage(_logTag, FormatSentEvent(eventName, data));
}

std::string ReservedEventsAnalytic::FormatSentEvent(const std::string& eventName, const EventData& data) {
    std::string name = eventName;
    foundation::ColorTextFormatter::TryGetColorful(name, foundation::LogColor::Yellow);
    std::string text = "Sent reserved event: " + name + "\n";
    // Null data leaves only the header line. Text values are printed without quotes and others as
    // JSON, such as [1,2] for a list.
    if (data.is_object())
        for (const auto& [key, value] : data.items())
            text += fmt::format("\t{} : {}\n", key, value.is_string() ? value.get<std::string>() : value.dump());
    return text;
}

}  // namespace integrations
