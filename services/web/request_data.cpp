/*
 * Keeps request parameters in insertion order together with their JSON text. The constructor adds
 * the device description first, which is what puts it at the head of the body. Each later change
 * goes through AddRequestParameter, which rewrites the whole text, and Serialize returns the text
 * of the last rewrite.
 */
#include "services/web/request_data.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace services::web {

BaseRequestData::BaseRequestData(std::shared_ptr<device_data::IDeviceData> deviceData)
    : _deviceData(std::move(deviceData)) {
    // A null device pointer is refused here, so construction throws std::invalid_argument.
    AddRequestParameter(std::string(DeviceDataKey), _deviceData);
}

void BaseRequestData::AddRequestParameter(const std::string& key, RequestValue value) {
    if (key.empty()) throw std::invalid_argument("Request parameter key can not be null");
    bool absent = std::holds_alternative<std::monostate>(value);
    if (auto* device = std::get_if<std::shared_ptr<device_data::IDeviceData>>(&value)) absent = *device == nullptr;
    if (absent) throw std::invalid_argument("Request parameter '" + key + "' value can not be null");
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    // Work is done on a copy: malformed JsonText makes parse throw below, and the members then
    // still hold the previous list and text.
    auto parameters = _requestParameters;
    auto found =
        std::find_if(parameters.begin(), parameters.end(), [&](const auto& entry) { return entry.first == key; });
    if (found != parameters.end())
        found->second = std::move(value);
    else
        parameters.emplace_back(key, std::move(value));
    for (const auto& [name, entry] : parameters) {
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, std::monostate>)
                    body[name] = nullptr;
                else if constexpr (std::is_same_v<V, JsonText>)
                    body[name] = nlohmann::ordered_json::parse(v.text);
                else if constexpr (std::is_same_v<V, std::shared_ptr<device_data::IDeviceData>>)
                    body[name] = nlohmann::ordered_json::parse(device_data::DeviceDataJson(*v));
                else
                    body[name] = v;
            },
            entry);
    }
    // Both members are replaced last, once nothing is left to parse.
    _serializedRequestParameters = body.dump();
    _requestParameters = std::move(parameters);
}

}  // namespace services::web
