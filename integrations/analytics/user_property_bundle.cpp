#include "integrations/analytics/user_property_bundle.hpp"

namespace integrations {

UserPropertyBundle UserPropertyBundle::Make(std::string bundleId, std::string deviceId,
                                            nlohmann::ordered_json deviceData,
                                            const std::vector<UserPropertyData>& properties) {
    UserPropertyBundle bundle{std::move(bundleId), std::move(deviceId), nlohmann::ordered_json::object(),
                              std::move(deviceData)};
    for (const auto& property : properties) {
        auto& action = bundle.Properties[property.Action];
        if (!action.is_object()) action = nlohmann::ordered_json::object();
        action[property.Key] = property.Value;
    }
    return bundle;
}

nlohmann::ordered_json UserPropertyBundle::ToJson() const {
    return {{"bundle_id", BundleId}, {"device_id", DeviceId}, {"properties", Properties}, {"additional", DeviceData}};
}

}  // namespace integrations
