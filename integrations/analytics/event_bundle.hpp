#pragma once
// Upload record of buffered events: the device, whether the device's record must be refreshed on
// the receiving side, and the events in order.

#include "integrations/analytics/analytic_event.hpp"

#include <string>
#include <vector>

namespace services::device_data {
class IDeviceData;
}

namespace integrations {

class SessionManager;

struct EventBundle {
    std::string DeviceUniqueIdentifier;                                    // "udid"
    std::string IOSAdvertisingIdentifier;                                  // "idfa"
    bool IsUpdateRequired = false;                                         // "update_required"
    nlohmann::ordered_json DeviceData = nlohmann::ordered_json::object();  // "general"
    std::vector<AnalyticEvent> AnalyticEvents;                             // "events"

    EventBundle() = default;
    // Takes the session's dirty mark: the manager is clean afterwards.
    EventBundle(services::device_data::IDeviceData& deviceData, std::vector<AnalyticEvent> events,
                SessionManager& sessionManager);
};

void to_json(nlohmann::ordered_json& json, const EventBundle& bundle);
void from_json(const nlohmann::ordered_json& json, EventBundle& bundle);

}  // namespace integrations
