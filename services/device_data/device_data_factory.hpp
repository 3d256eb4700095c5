#pragma once
// Picks the device data variant of the running platform, once per process (a new one per call in
// the editor). Resettable for tests that start the app anew.

#include "services/device_data/device_data.hpp"

#include <memory>

namespace services::device_data {

class IAndroidPlatformData;

class DeviceDataFactory final {
public:
    static std::shared_ptr<IDeviceData> GetDeviceData();
    // The Android platform's data object, when the port has one; used by the next GetDeviceData.
    static void SetAndroidPlatformData(std::shared_ptr<IAndroidPlatformData> platform);
    static void Reset();
};

}  // namespace services::device_data
