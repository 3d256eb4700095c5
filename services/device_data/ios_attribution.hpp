#pragma once
// Tracking consent and conversion values on iOS; elsewhere the calls are logged and ignored.

#include "services/device_data/device_data.hpp"

#include <memory>

namespace services::device_data {

class IOSAttribution final {
public:
    explicit IOSAttribution(std::shared_ptr<IIOSDeviceData> deviceData) : _deviceData(std::move(deviceData)) {}
    bool HasTrackingAccess();
    // Asks only while consent is not determined; returns whether it asked.
    bool RequestTrackingIfNeed(TrackingStatusCallback callback);
    void UpdateConversionValue(int value);

private:
    std::shared_ptr<IIOSDeviceData> _deviceData;
};

}  // namespace services::device_data
