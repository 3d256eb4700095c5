/*
 * Builds the upload record from the device data, a list of events and the session manager, and
 * converts it to and from JSON. Construction changes the session manager, so a bundle should be
 * built only when it is meant to be used.
 */
#include "integrations/analytics/event_bundle.hpp"

#include "integrations/analytics/session_manager.hpp"
#include "services/device_data/device_data.hpp"

namespace integrations {

namespace {

// The install date as the text inside its JSON string form: escapes stay, the quotes go.
std::string BareJsonText(const std::string& text) {
    // dump() adds the quotes and escapes, so the result has at least two characters and empty text
    // gives empty text. For example a"b is returned as a\"b. Text that is not valid UTF-8 makes
    // dump() throw.
    auto quoted = nlohmann::ordered_json(text).dump();
    return quoted.substr(1, quoted.size() - 2);
}

}  // namespace

EventBundle::EventBundle(services::device_data::IDeviceData& deviceData, std::vector<AnalyticEvent> events,
                         SessionManager& sessionManager)
    : DeviceUniqueIdentifier(deviceData.DeviceIdentifier()),
      IsUpdateRequired(sessionManager.IsDirty()),
      AnalyticEvents(std::move(events)) {
    // The initializer list has already copied the mark into IsUpdateRequired; clearing it sooner
    // would lose the request. Of two bundles built in a row, the second carries false unless the
    // manager was marked dirty in between.
    sessionManager.SetDirty(false);
    // The object is ordered, so the order of these assignments is the order of the keys in the
    // output.
    auto& general = DeviceData;
    general["lang"] = deviceData.SystemLanguage();
    general["os"] = deviceData.DeviceOSVersion();
    general["type"] = deviceData.DeviceModel();
    general["platform"] = deviceData.DevicePlatform();
    // Negative while the session number is still provisional.
    general["counter"] = sessionManager.Session();
    general["inst_date"] = BareJsonText(deviceData.InstallDate());
    general["aie"] = deviceData.AdvertisingTrackingEnabled();
    general["udid"] = deviceData.DeviceIdentifier();
    general["package"] = deviceData.PackageName();
    general["version"] = deviceData.ApplicationVersion();
    general["uid"] = deviceData.UserIdentifier();
    services::device_data::IIOSDeviceData* ios = nullptr;
    services::device_data::IAndroidDeviceData* android = nullptr;
    // At most one branch runs, so a bundle has the three iOS members, or app_store, or neither.
    if (services::device_data::TryToGetDeviceData(&deviceData, ios)) {
        general["apple_search_ads"] = ios->AttributionData();
        general["att"] = static_cast<int32_t>(ios->AdTrackingStatus());
        general["idfv"] = ios->VendorIdentifier();
    } else if (services::device_data::TryToGetDeviceData(&deviceData, android)) {
        general["app_store"] = android->InstallSource();
    }
}

void to_json(nlohmann::ordered_json& json, const EventBundle& bundle) {
    json = nlohmann::ordered_json{{"udid", bundle.DeviceUniqueIdentifier},
                                  {"idfa", bundle.IOSAdvertisingIdentifier},
                                  {"update_required", bundle.IsUpdateRequired},
                                  {"general", bundle.DeviceData},
                                  {"events", bundle.AnalyticEvents}};
}

void from_json(const nlohmann::ordered_json& json, EventBundle& bundle) {
    // Starting from defaults keeps old values out of a reused target; members that are missing or
    // of the wrong kind then stay at their defaults.
    bundle = EventBundle();
    if (auto found = json.find("udid"); found != json.end() && found->is_string())
        bundle.DeviceUniqueIdentifier = *found;
    if (auto found = json.find("idfa"); found != json.end() && found->is_string())
        bundle.IOSAdvertisingIdentifier = *found;
    if (auto found = json.find("update_required"); found != json.end() && found->is_boolean())
        bundle.IsUpdateRequired = *found;
    if (auto found = json.find("general"); found != json.end() && found->is_object()) bundle.DeviceData = *found;
    // Only the array itself is checked. An entry whose "event" is a number, for instance, makes
    // get throw, and the exception leaves with the members above already filled.
    if (auto found = json.find("events"); found != json.end() && found->is_array())
        bundle.AnalyticEvents = found->get<std::vector<AnalyticEvent>>();
}

}  // namespace integrations
