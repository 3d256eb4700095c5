/*
 * Answers the Android facts from the platform object when there is one, and otherwise from the
 * default variant or a fixed text. The choice is made anew in each call by testing the pointer, so
 * no answer is stored here. The iOS part only fixes the iPad flag at construction and refuses the
 * tracking request.
 */
#include "services/device_data/platform_device_data.hpp"

#include "services/device_data/system_info.hpp"

namespace services::device_data {

// The default variant is needed even with a platform object, because the device identifier,
// package name and application version are read from it in both cases.
AndroidDeviceData::AndroidDeviceData(std::shared_ptr<IDeviceData> defaultDeviceData,
                                     std::shared_ptr<IAndroidPlatformData> platform)
    : _default(std::move(defaultDeviceData)), _platform(std::move(platform)) {}

// For facts the default variant is not asked for: without a platform object the caller's fixed
// text is the answer.
std::string AndroidDeviceData::StringOr(std::string_view method, std::string fallback) {
    return _platform ? _platform->CallString(method) : std::move(fallback);
}

std::string AndroidDeviceData::UserIdentifier() {
    return _platform ? _platform->CallString("Uid") : _default->UserIdentifier();
}
// False also when there is no platform object, since then nothing is cleared.
bool AndroidDeviceData::ClearUserIdentifier() { return _platform ? _platform->CallBool("ClearUid") : false; }
std::string AndroidDeviceData::SystemLanguage() {
    return _platform ? _platform->CallString("Locale") : _default->SystemLanguage();
}
std::string AndroidDeviceData::BuildVersion() {
    // The platform gives the build version as a number, so 42 becomes "42".
    return _platform ? std::to_string(_platform->CallInt("BuildVersion")) : _default->BuildVersion();
}
std::string AndroidDeviceData::InstallDate() {
    return _platform ? _platform->CallString("InstallDate") : _default->InstallDate();
}
int64_t AndroidDeviceData::TimeStamp() { return _platform ? _platform->CallLong("TimeStamp") : _default->TimeStamp(); }
std::string AndroidDeviceData::DeviceOSVersion() {
    return _platform ? _platform->CallString("OsVersion") : _default->DeviceOSVersion();
}
std::string AndroidDeviceData::DeviceModel() {
    return _platform ? _platform->CallString("ModelType") : _default->DeviceModel();
}
std::string AndroidDeviceData::DeviceManufacturer() {
    return _platform ? _platform->CallString("Manufacturer") : _default->DeviceManufacturer();
}
std::string AndroidDeviceData::DeviceBrand() {
    return _platform ? _platform->CallString("Brand") : _default->DeviceBrand();
}
std::string AndroidDeviceData::InstallSource() { return StringOr("AppStore", std::string(EditorInstallSource)); }
std::string AndroidDeviceData::DeviceProduct() { return StringOr("Product", std::string(NotDefinedKey)); }
std::string AndroidDeviceData::DeviceHardware() { return StringOr("Hardware", std::string(NotDefinedKey)); }
std::string AndroidDeviceData::DeviceIndustrialDesign() { return StringOr("Device", std::string(NotDefinedKey)); }
std::string AndroidDeviceData::DeviceChangelistId() { return StringOr("Id", std::string(NotDefinedKey)); }

// The flag comes from the facts of this moment: "iPad7,5" sets it, "iPhone12,1" does not, and
// replacing the facts later leaves this object unchanged.
IOSDeviceData::IOSDeviceData(std::shared_ptr<IDeviceData> defaultDeviceData)
    : _default(std::move(defaultDeviceData)), _isIPad(SystemInfo::Facts().deviceModel.starts_with("iPad")) {}

TrackingStatus IOSDeviceData::RequestTracking(TrackingStatusCallback callback) {
    // The callback runs before this call returns, so a caller must not hold a state the callback
    // cannot enter.
    if (callback) callback(TrackingStatus::PlatformNotSupport);
    return TrackingStatus::PlatformNotSupport;
}

}  // namespace services::device_data
