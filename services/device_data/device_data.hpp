#pragma once
// Who and what the app runs on. Every request body of the backend carries this object under
// "device_data", written by DeviceDataJson with the short field names below.

#include <cstdint>
#include <functional>
#include <string>

namespace services::device_data {

enum class TrackingStatus : int32_t {
    FuncNotSupport = -3,
    BundleNotInclude = -2,
    PlatformNotSupport = -1,
    ATTrackingManagerAuthorizationStatusNotDetermined = 0,
    ATTrackingManagerAuthorizationStatusRestricted = 1,
    ATTrackingManagerAuthorizationStatusDenied = 2,
    ATTrackingManagerAuthorizationStatusAuthorized = 3,
};
std::string_view EnumName(TrackingStatus status);

enum class UpdateConversionStatus : int32_t {
    FuncNotSupport = -3,
    PartialFuncSupport = -2,
    PlatformNotSupport = -1,
    Ok = 0
};
std::string_view EnumName(UpdateConversionStatus status);

using TrackingStatusCallback = std::function<void(TrackingStatus)>;

class IDeviceData {
public:
    virtual ~IDeviceData() = default;
    virtual std::string UserIdentifier() = 0;       // "uid"
    virtual std::string DeviceIdentifier() = 0;     // "udid"
    virtual bool AdvertisingTrackingEnabled() = 0;  // "aie"
    virtual std::string SystemLanguage() = 0;       // "lang"
    virtual std::string PackageName() = 0;          // "bundle_id"
    virtual std::string ApplicationVersion() = 0;   // "app_version"
    virtual std::string BuildVersion() = 0;         // "build_version"
    virtual std::string InstallDate() = 0;          // "inst_date"
    virtual int64_t TimeStamp() = 0;                // "time_stamp", Unix milliseconds
    virtual std::string DevicePlatform() = 0;       // "device_platform"
    virtual std::string DeviceOSVersion() = 0;      // "device_os_version"
    virtual std::string DeviceModel() = 0;          // "device_model"
    virtual std::string DeviceManufacturer() = 0;   // "device_manufacturer"
    virtual std::string DeviceBrand() = 0;          // "device_brand"
};

class IAndroidDeviceData : public IDeviceData {
public:
    virtual std::string InstallSource() = 0;           // "app_store"
    virtual std::string DeviceProduct() = 0;           // "device_product"
    virtual std::string DeviceHardware() = 0;          // "device_hardware"
    virtual std::string DeviceIndustrialDesign() = 0;  // "device_industrial_design"
    virtual std::string DeviceChangelistId() = 0;      // "device_changelist_id"
};

class IIOSDeviceData : public IDeviceData {
public:
    virtual std::string AttributionData() = 0;      // "apple_search_ads"
    virtual TrackingStatus AdTrackingStatus() = 0;  // "att"
    virtual std::string VendorIdentifier() = 0;     // "idfv"
    virtual bool IsIPad() = 0;                      // "isIPad"
    virtual TrackingStatus RequestTracking(TrackingStatusCallback callback) = 0;
    virtual UpdateConversionStatus UpdateConversionValue(int conversionValue) = 0;
};

// The JSON object of the running variant, fields in declaration order, as compact text.
std::string DeviceDataJson(IDeviceData& deviceData);

// True, with the object, when the device data is of the wanted variant.
template <class T>
bool TryToGetDeviceData(IDeviceData* deviceData, T*& value) {
    value = dynamic_cast<T*>(deviceData);
    return value != nullptr;
}

}  // namespace services::device_data
