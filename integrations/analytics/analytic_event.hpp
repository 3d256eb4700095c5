#pragma once
// One buffered analytics event, as kept in the "DataBuffer" store.

#include "integrations/analytics/analytic_service.hpp"

#include <cstdint>
#include <string>

namespace integrations {

struct AnalyticEvent {
    static constexpr std::string_view InAppType = "in_app";

    AnalyticEvent() = default;
    // Type "in_app", time stamp now (Unix milliseconds).
    AnalyticEvent(std::string key, EventData data);

    std::string Key;               // "event"
    EventData Data;                // "parameters", may be null
    std::string Type;              // "type"
    int64_t Timestamp = 0;         // "timestamp"
    int64_t SessionTimestamp = 0;  // "session_timestamp"
    int32_t SessionId = 0;         // "counter"; negative: a provisional session number
    int32_t EventId = 0;           // "event_id"
};

void to_json(nlohmann::ordered_json& json, const AnalyticEvent& event);
// Members missing from the object keep their defaults.
void from_json(const nlohmann::ordered_json& json, AnalyticEvent& event);

}  // namespace integrations
