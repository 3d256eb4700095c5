#pragma once
// Request bodies of the backend: named parameters written as one compact JSON object whose first
// member is always "device_data", the device description.

#include "services/device_data/device_data.hpp"
#include "services/web/web_response.hpp"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace services::web {

class IRequestData {
public:
    virtual ~IRequestData() = default;
    virtual std::string Serialize() const = 0;
};

// A value already written as JSON text (an object, an array...).
struct JsonText {
    std::string text;
};

// std::monostate stands for an absent value, which AddRequestParameter refuses.
using RequestValue = std::variant<std::monostate, std::string, int64_t, double, bool, JsonText,
                                  std::shared_ptr<device_data::IDeviceData>>;

class BaseRequestData : public IRequestData {
public:
    static constexpr std::string_view DeviceDataKey = "device_data";

    explicit BaseRequestData(std::shared_ptr<device_data::IDeviceData> deviceData);

    std::string Serialize() const override { return _serializedRequestParameters; }
    const std::shared_ptr<device_data::IDeviceData>& DeviceData() const noexcept { return _deviceData; }

protected:
    // Sets one parameter (a new key goes last) and rebuilds the body text. Throws
    // std::invalid_argument for an empty key or an absent value; the body is then unchanged.
    void AddRequestParameter(const std::string& key, RequestValue value);

private:
    std::vector<std::pair<std::string, RequestValue>> _requestParameters;
    std::string _serializedRequestParameters;
    std::shared_ptr<device_data::IDeviceData> _deviceData;
};

}  // namespace services::web
