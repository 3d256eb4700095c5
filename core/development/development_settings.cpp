/*
 * Reads the remote development settings from JSON and derives the plain id list from the device
 * records. Both readers first pass RequireDeclared, which rejects unknown names, and only then
 * take the values, so a missing name is accepted where a misspelt one is not.
 */
#include "core/development/development_settings.hpp"

#include "foundation/json/json_converters.hpp"

#include <algorithm>

namespace core::development {
namespace {

// Null fails the object check as well. The number 302 is the JSON library's own code for a value
// of the wrong type, so callers catch one kind of error.
void RequireDeclared(const nlohmann::ordered_json& json, std::initializer_list<std::string_view> names,
                     const std::string& type) {
    if (!json.is_object()) throw nlohmann::json::type_error::create(302, type + " is not a JSON object", &json);
    for (const auto& [name, value] : json.items())
        if (std::find(names.begin(), names.end(), name) == names.end())
            throw foundation::EnsureValidPropertiesException(name, type);
}

}  // namespace

const std::vector<std::string>& DevelopmentSettings::TestDevices() const {
    if (!_testDevices) {
        std::vector<std::string> ids;
        ids.reserve(TestDeviceDatas.size());
        for (const auto& device : TestDeviceDatas) ids.push_back(device.UID);
        _testDevices = std::move(ids);
    }
    return *_testDevices;
}

void from_json(const nlohmann::ordered_json& json, TestDeviceData& device) {
    RequireDeclared(json, {"UID"}, "TestDeviceData");
    // A missing UID gives an empty id; a UID that is not a string throws.
    device.UID = json.value("UID", std::string());
}

void from_json(const nlohmann::ordered_json& json, DevelopmentSettings& settings) {
    RequireDeclared(json, {"TestDevices", "PasswordValidationEndpoint"}, "DevelopmentSettings");
    settings.TestDeviceDatas.clear();
    // Absent and null both mean no test devices.
    if (auto found = json.find("TestDevices"); found != json.end() && !found->is_null()) {
        if (!found->is_array())
            throw nlohmann::json::type_error::create(302, "TestDevices is not a JSON array", &*found);
        for (const auto& device : *found) settings.TestDeviceDatas.push_back(device.get<TestDeviceData>());
    }
    settings.PasswordValidationEndpoint.reset();
    // Endpoint reads text, so the nested object is turned back into a string first.
    if (auto found = json.find("PasswordValidationEndpoint"); found != json.end() && !found->is_null())
        settings.PasswordValidationEndpoint = services::web::Endpoint::FromJson(found->dump());
}

}  // namespace core::development
