/*
 * Stamps new analytics events with the app clock and converts them to and from the JSON object
 * that the buffers store. The two conversions must use the same member names, or a stored event
 * would come back with defaults.
 */
#include "integrations/analytics/analytic_event.hpp"

#include "foundation/app_state/app_info.hpp"

#include <chrono>

namespace integrations {

// The session time, session number and event id stay 0, so a fresh event does not count as
// provisional.
AnalyticEvent::AnalyticEvent(std::string key, EventData data)
    : Key(std::move(key)),
      Data(std::move(data)),
      Type(InAppType),
      Timestamp(std::chrono::duration_cast<std::chrono::milliseconds>(
                    foundation::AppInfo::Clock().UtcNow().time_since_epoch())
                    .count()) {}

void to_json(nlohmann::ordered_json& json, const AnalyticEvent& event) {
    json = nlohmann::ordered_json{{"event", event.Key},
                                  {"parameters", event.Data},
                                  {"type", event.Type},
                                  {"timestamp", event.Timestamp},
                                  {"session_timestamp", event.SessionTimestamp},
                                  {"counter", event.SessionId},
                                  {"event_id", event.EventId}};
}

void from_json(const nlohmann::ordered_json& json, AnalyticEvent& event) {
    // A null member counts as missing, since get<T> throws when asked for text or a number from
    // null.
    auto read = [&json]<class T>(const char* name, T& field) {
        if (auto found = json.find(name); found != json.end() && !found->is_null()) field = found->template get<T>();
    };
    read("event", event.Key);
    // Copied without the null test: null is valid here and stands for an event without a parameter
    // map.
    if (auto found = json.find("parameters"); found != json.end()) event.Data = *found;
    read("type", event.Type);
    read("timestamp", event.Timestamp);
    read("session_timestamp", event.SessionTimestamp);
    read("counter", event.SessionId);
    read("event_id", event.EventId);
}

}  // namespace integrations
