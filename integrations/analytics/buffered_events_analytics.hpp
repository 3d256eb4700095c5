#pragma once
// The first analytic service of a start: it keeps every event in the "DataBuffer" file until the
// real services are registered, then replays them through Statistic, oldest first. Events of a run
// that ended before the replay are replayed at the next start, ahead of that run's own.

#include "integrations/analytics/event_buffer.hpp"

namespace integrations {

class BufferedEventsAnalytics final : public IAnalyticService {
public:
    static constexpr std::string_view SessionKey = "buffered_events_analytics_session";
    static constexpr std::string_view BufferKey = "buffered_events_analytics";

    BufferedEventsAnalytics();

    void SendEvent(const std::string& eventName, const EventData& data) override;
    std::string TypeName() const override { return "BufferedEventsAnalytics"; }

    // Sends each stored event through Statistic (name and parameters only) and empties the buffer.
    // An event that makes a service throw is logged and skipped, so that one bad event is not
    // replayed at every start and cannot stop the start-up.
    void SendAllBufferedEvents();

    EventBuffer& Events() noexcept { return _eventBuffer; }

private:
    SessionManager _sessionManager;
    EventBuffer _eventBuffer;
};

}  // namespace integrations
