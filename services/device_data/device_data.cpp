/*
 * Names the status enums and writes the device data as one JSON object. DeviceDataJson asks the
 * object at run time which variant it is, through dynamic casts, and adds the fields of that
 * variant around the shared ones. The field order is part of the result, so the order of the
 * assignments matters.
 */
#include "services/device_data/device_data.hpp"

#include "services/device_data/default_device_data.hpp"

#include <nlohmann/json.hpp>

namespace services::device_data {

std::string_view EnumName(TrackingStatus status) {
    // There is no default case, so a compiler with switch warnings on can point out a new
    // enumerator that has no name yet.
    switch (status) {
        case TrackingStatus::FuncNotSupport:
            return "FuncNotSupport";
        case TrackingStatus::BundleNotInclude:
            return "BundleNotInclude";
        case TrackingStatus::PlatformNotSupport:
            return "PlatformNotSupport";
        case TrackingStatus::ATTrackingManagerAuthorizationStatusNotDetermined:
            return "ATTrackingManagerAuthorizationStatusNotDetermined";
        case TrackingStatus::ATTrackingManagerAuthorizationStatusRestricted:
            return "ATTrackingManagerAuthorizationStatusRestricted";
        case TrackingStatus::ATTrackingManagerAuthorizationStatusDenied:
            return "ATTrackingManagerAuthorizationStatusDenied";
        case TrackingStatus::ATTrackingManagerAuthorizationStatusAuthorized:
            return "ATTrackingManagerAuthorizationStatusAuthorized";
    }
    // Reached by a number cast to the enum that matches no enumerator, such as 7.
    return "Unknown";
}

std::string_view EnumName(UpdateConversionStatus status) {
    switch (status) {
        case UpdateConversionStatus::FuncNotSupport:
            return "FuncNotSupport";
        case UpdateConversionStatus::PartialFuncSupport:
            return "PartialFuncSupport";
        case UpdateConversionStatus::PlatformNotSupport:
            return "PlatformNotSupport";
        case UpdateConversionStatus::Ok:
            return "Ok";
    }
    return "Unknown";
}

std::string DeviceDataJson(IDeviceData& data) {
    // The ordered type keeps fields as inserted; the plain json type would sort them by key.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    // Null for other variants. The result is used twice, as the iOS fields stand partly at the
    // start and partly at the end.
    auto* ios = dynamic_cast<IIOSDeviceData*>(&data);
    if (ios) json["isIPad"] = ios->IsIPad();
    // The first request for an id or install date may write to the preference store, so building
    // this text can have a side effect.
    json["uid"] = data.UserIdentifier();
    json["udid"] = data.DeviceIdentifier();
    // The advertising identifier is written for the default variant alone, since the interface
    // doesn't offer it.
    if (auto* fallback = dynamic_cast<DefaultDeviceData*>(&data))
        json["AdvertisingIdentifier"] = fallback->AdvertisingIdentifier();
    json["aie"] = data.AdvertisingTrackingEnabled();
    json["lang"] = data.SystemLanguage();
    // The default variant declares the versions before the package name; the others follow the interface.
    bool isDefault = dynamic_cast<DefaultDeviceData*>(&data) != nullptr;
    if (isDefault) {
        json["app_version"] = data.ApplicationVersion();
        json["build_version"] = data.BuildVersion();
        json["bundle_id"] = data.PackageName();
    } else {
        json["bundle_id"] = data.PackageName();
        json["app_version"] = data.ApplicationVersion();
        json["build_version"] = data.BuildVersion();
    }
    json["inst_date"] = data.InstallDate();
    json["time_stamp"] = data.TimeStamp();
    json["device_platform"] = data.DevicePlatform();
    json["device_os_version"] = data.DeviceOSVersion();
    json["device_model"] = data.DeviceModel();
    json["device_manufacturer"] = data.DeviceManufacturer();
    json["device_brand"] = data.DeviceBrand();
    if (auto* android = dynamic_cast<IAndroidDeviceData*>(&data)) {
        json["app_store"] = android->InstallSource();
        json["device_product"] = android->DeviceProduct();
        json["device_hardware"] = android->DeviceHardware();
        json["device_industrial_design"] = android->DeviceIndustrialDesign();
        json["device_changelist_id"] = android->DeviceChangelistId();
    }
    if (ios) {
        json["apple_search_ads"] = ios->AttributionData();
        // Written as the number, not the name: a denied status becomes 2.
        json["att"] = static_cast<int32_t>(ios->AdTrackingStatus());
        json["idfv"] = ios->VendorIdentifier();
    }
    // Without arguments dump gives compact text, and it throws if a string is not valid UTF-8.
    return json.dump();
}

}  // namespace services::device_data
