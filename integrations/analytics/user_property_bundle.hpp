#pragma once
// Upload record of user-property changes: one JSON object per action, in order of first appearance,
// a later value for the same key replacing the earlier one.

#include "integrations/analytics/analytic_service.hpp"

#include <string>
#include <vector>

namespace services::device_data {
class IDeviceData;
}

namespace integrations {

struct UserPropertyData {
    std::string Action;
    std::string Key;
    EventData Value;
};

struct UserPropertyBundle {
    std::string BundleId;                                                  // "bundle_id"
    std::string DeviceId;                                                  // "device_id"
    nlohmann::ordered_json Properties = nlohmann::ordered_json::object();  // "properties"
    nlohmann::ordered_json DeviceData = nlohmann::ordered_json::object();  // "additional"

    // `deviceData` holds the "additional" members (model, manufacturer, versions, ids).
    static UserPropertyBundle Make(std::string bundleId, std::string deviceId, nlohmann::ordered_json deviceData,
                                   const std::vector<UserPropertyData>& properties);
    // The bundle of this device: its package and identifier, and as "additional" its model,
    // manufacturer, brand, app version, system version ("os_name"), platform, system language,
    // identifier and user identifier.
    static UserPropertyBundle Make(services::device_data::IDeviceData& deviceData,
                                   const std::vector<UserPropertyData>& properties);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace integrations
