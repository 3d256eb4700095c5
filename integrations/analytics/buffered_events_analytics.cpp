/*
 * Appends incoming events to a stored buffer and later replays them through Statistic. Take this
 * service out of the Statistic registry before the replay, or each replayed event is buffered
 * again.
 */
#include "integrations/analytics/buffered_events_analytics.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"

namespace integrations {

BufferedEventsAnalytics::BufferedEventsAnalytics()
    : _sessionManager(std::string(SessionKey)), _eventBuffer(_sessionManager, std::string(BufferKey)) {}

void BufferedEventsAnalytics::SendEvent(const std::string& eventName, const EventData& data) {
    _eventBuffer.Add(std::make_shared<AnalyticEvent>(eventName, data));
}

void BufferedEventsAnalytics::SendAllBufferedEvents() {
    size_t count = _eventBuffer.Count();
    auto events = _eventBuffer.GetRange(count);
    for (const auto& event : events) {
        try {
            Statistic::Send(event->Key, event->Data);
        } catch (...) {
            foundation::DevLog::LogException(foundation::LogTag{foundation::LogTags::Analytics(), "BufferedEvents"},
                                             std::current_exception());
        }
    }
    // GetRange may have raised count, so the same variable is used here; events added during the
    // loop sit behind that range and stay.
    _eventBuffer.ClearRange(count);
}

}  // namespace integrations
