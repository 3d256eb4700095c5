/*
 * Builds the upload record for user-property changes and turns it into JSON. The overload that
 * takes a device only gathers the device's values and passes them to the other, where the changes
 * are grouped, so both give records of the same shape.
 */
#include "integrations/analytics/user_property_bundle.hpp"

#include "services/device_data/device_data.hpp"

namespace integrations {

UserPropertyBundle UserPropertyBundle::Make(std::string bundleId, std::string deviceId,
                                            nlohmann::ordered_json deviceData,
                                            const std::vector<UserPropertyData>& properties) {
    UserPropertyBundle bundle{std::move(bundleId), std::move(deviceId), nlohmann::ordered_json::object(),
                              std::move(deviceData)};
    for (const auto& property : properties) {
        // Adds a null for an action not seen before, which the next line turns into an object. The
        // reference is good for this turn of the loop only: ordered_json keeps members in a
        // vector, so adding an action can move the others.
        auto& action = bundle.Properties[property.Action];
        if (!action.is_object()) action = nlohmann::ordered_json::object();
        action[property.Key] = property.Value;
    }
    return bundle;
}

UserPropertyBundle UserPropertyBundle::Make(services::device_data::IDeviceData& deviceData,
                                            const std::vector<UserPropertyData>& properties) {
    // A list of pairs that each start with a string becomes a JSON object, not an array.
    nlohmann::ordered_json additional{
        {"device_model", deviceData.DeviceModel()}, {"device_manufacturer", deviceData.DeviceManufacturer()},
        {"device_brand", deviceData.DeviceBrand()}, {"app_version", deviceData.ApplicationVersion()},
        {"os_name", deviceData.DeviceOSVersion()},  {"platform", deviceData.DevicePlatform()},
        {"language", deviceData.SystemLanguage()},  {"device_id", deviceData.DeviceIdentifier()},
        {"uid", deviceData.UserIdentifier()}};
    return Make(deviceData.PackageName(), deviceData.DeviceIdentifier(), std::move(additional), properties);
}

nlohmann::ordered_json UserPropertyBundle::ToJson() const {
    return {{"bundle_id", BundleId}, {"device_id", DeviceId}, {"properties", Properties}, {"additional", DeviceData}};
}

}  // namespace integrations
