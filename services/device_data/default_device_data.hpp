/*
 * Declares the variant that serves as the fallback on its own and as the base data handed to the
 * iOS and Android variants. Simple answers are given inline, the rest in the source file.
 */
#pragma once
// The device data of any platform, built on the host's facts and the preference store.

#include "services/device_data/device_data.hpp"

#include <optional>

namespace services::device_data {

class DefaultDeviceData : public IDeviceData {
public:
    // Both keys name values already saved on devices; changing one makes the app create a new id
    // or date.
    static constexpr std::string_view UserIdKey = "customUidKey_nugvIO*(&^&fg8h";
    static constexpr std::string_view InstallDateKey = "instDateKey_ty9va9858d6f97vgh";
    static constexpr std::string_view NotSet = "Not set";

    DefaultDeviceData();

    std::string UserIdentifier() override;
    std::string DeviceIdentifier() override;
    // Not part of IDeviceData, so callers need the concrete type to reach it.
    std::string AdvertisingIdentifier() { return std::string(NotSet); }
    bool AdvertisingTrackingEnabled() override { return false; }
    std::string SystemLanguage() override;
    std::string ApplicationVersion() override;
    std::string BuildVersion() override { return "not_support"; }
    std::string PackageName() override;
    std::string InstallDate() override;
    int64_t TimeStamp() override;
    std::string DevicePlatform() override;
    std::string DeviceOSVersion() override;
    std::string DeviceModel() override;
    std::string DeviceManufacturer() override { return _deviceManufacturer; }
    std::string DeviceBrand() override { return _deviceBrand; }

private:
    // Empty until DeviceOSVersion is first called, then reused.
    std::optional<std::string> _deviceOSVersion;
    std::string _deviceManufacturer;
    std::string _deviceBrand;
};

}  // namespace services::device_data
