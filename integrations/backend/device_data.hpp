#pragma once
// The device's description that every backend body carries first, as "device_data".

#include <nlohmann/json.hpp>

namespace integrations {

class IDeviceDataSource {
public:
    virtual ~IDeviceDataSource() = default;
    virtual nlohmann::ordered_json DeviceDataJson() const = 0;
};

}  // namespace integrations
