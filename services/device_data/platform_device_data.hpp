/*
 * Gives two device data classes that wrap a shared default variant and override the facts their
 * platform answers differently. The Android class reaches its platform object by method name,
 * through four calls that differ in their result type, and works without one. The iOS class
 * forwards the general facts and gives constants for tracking, vendor and conversion questions.
 * Neither class caches a forwarded answer, so a change in the default variant shows in the next
 * call.
 */
#pragma once
// The Android and iOS variants of the device data. The Android one asks the platform's data
// object (a bridge the phone port installs) and falls back on the default variant elsewhere; the
// iOS one answers every native feature as not supported.

#include "services/device_data/default_device_data.hpp"

#include <memory>

namespace services::device_data {

// The Android platform plugin's data object: each method takes no argument.
class IAndroidPlatformData {
public:
    // Virtual so that an implementation can be destroyed through this interface.
    virtual ~IAndroidPlatformData() = default;
    // The name selects the fact, as "Uid" or "OsVersion". These strings are the contract with the
    // implementation, so a renamed one must change on both sides.
    virtual std::string CallString(std::string_view method) = 0;
    // AndroidDeviceData uses this for "BuildVersion" and turns the number into text.
    virtual int32_t CallInt(std::string_view method) = 0;
    virtual int64_t CallLong(std::string_view method) = 0;
    // Used for "ClearUid", where the result is handed to the caller as it comes.
    virtual bool CallBool(std::string_view method) = 0;
};

class AndroidDeviceData final : public IAndroidDeviceData {
public:
    // Stands for the product, hardware, industrial design and changelist id when there is no
    // platform object.
    static constexpr std::string_view NotDefinedKey = "not_defined";
    // The install source when there is no platform object, so it also fills placeholder 12 of a
    // template.
    static constexpr std::string_view EditorInstallSource = "desktop_build";

    // Without platform data (any host but an Android device) every value comes from the fallbacks.
    AndroidDeviceData(std::shared_ptr<IDeviceData> defaultDeviceData,
                      std::shared_ptr<IAndroidPlatformData> platform = {});

    // Tells whether a platform object was given at construction; the platform set in SystemInfo
    // plays no part.
    bool IsAndroidRuntime() const noexcept { return _platform != nullptr; }

    std::string UserIdentifier() override;
    std::string DeviceIdentifier() override { return _default->DeviceIdentifier(); }
    // Constant, with or without a platform object: the default variant's flag is not asked.
    bool AdvertisingTrackingEnabled() override { return false; }
    std::string SystemLanguage() override;
    std::string PackageName() override { return _default->PackageName(); }
    std::string ApplicationVersion() override { return _default->ApplicationVersion(); }
    std::string BuildVersion() override;
    std::string InstallDate() override;
    int64_t TimeStamp() override;
    std::string DevicePlatform() override { return "Android"; }
    std::string DeviceOSVersion() override;
    std::string DeviceModel() override;
    std::string DeviceManufacturer() override;
    std::string DeviceBrand() override;
    std::string InstallSource() override;
    std::string DeviceProduct() override;
    std::string DeviceHardware() override;
    std::string DeviceIndustrialDesign() override;
    std::string DeviceChangelistId() override;
    // Not an override, so callers need this class itself and not the interface.
    bool ClearUserIdentifier();

private:
    // Takes the fallback by value so it can be moved out when it becomes the answer.
    std::string StringOr(std::string_view method, std::string fallback);
    std::shared_ptr<IDeviceData> _default;
    // Null means the fallbacks apply; it is set once in the constructor and not changed later.
    std::shared_ptr<IAndroidPlatformData> _platform;
};

class IOSDeviceData final : public IIOSDeviceData {
public:
    // The advertising id in its usual all-zero form, which Idfa returns whatever HasIdfa says.
    static constexpr std::string_view ZeroIdfa = "00000000-0000-0000-0000-000000000000";
    static constexpr std::string_view NoVendorIdentifier = "Platform not support vendor identifier";

    // The default variant must not be null, since the forwarding methods use it without a check.
    explicit IOSDeviceData(std::shared_ptr<IDeviceData> defaultDeviceData);

    bool IsIPad() override { return _isIPad; }
    std::string UserIdentifier() override { return _default->UserIdentifier(); }
    std::string DeviceIdentifier() override { return _default->DeviceIdentifier(); }
    bool AdvertisingTrackingEnabled() override { return _default->AdvertisingTrackingEnabled(); }
    std::string SystemLanguage() override { return _default->SystemLanguage(); }
    std::string PackageName() override { return _default->PackageName(); }
    std::string ApplicationVersion() override { return _default->ApplicationVersion(); }
    std::string BuildVersion() override { return _default->BuildVersion(); }
    std::string InstallDate() override { return _default->InstallDate(); }
    int64_t TimeStamp() override { return _default->TimeStamp(); }
    std::string DevicePlatform() override { return "iOS"; }
    std::string DeviceOSVersion() override { return _default->DeviceOSVersion(); }
    std::string DeviceModel() override { return _default->DeviceModel(); }
    std::string DeviceManufacturer() override { return "Apple"; }
    std::string DeviceBrand() override { return "Apple"; }
    std::string AttributionData() override { return {}; }
    // With this status IOSAttribution::RequestTrackingIfNeed returns false and does not call the
    // callback, because it asks only when consent is not determined.
    TrackingStatus AdTrackingStatus() override { return TrackingStatus::PlatformNotSupport; }
    std::string VendorIdentifier() override { return std::string(NoVendorIdentifier); }
    TrackingStatus RequestTracking(TrackingStatusCallback callback) override;
    // The value is dropped; IOSAttribution logs this status as an error when the platform is
    // IPhonePlayer.
    UpdateConversionStatus UpdateConversionValue(int) override { return UpdateConversionStatus::PlatformNotSupport; }

    TrackingStatus TrackingAuthorizationStatus() { return TrackingStatus::PlatformNotSupport; }
    std::string Idfv() { return std::string(NoVendorIdentifier); }
    std::string Idfa() { return std::string(ZeroIdfa); }
    // Follows the advertising flag of the default variant, not the tracking status above.
    bool HasIdfa() { return _default->AdvertisingTrackingEnabled(); }
    bool ClearUserIdentifier() { return false; }

private:
    std::shared_ptr<IDeviceData> _default;
    bool _isIPad;
};

}  // namespace services::device_data
