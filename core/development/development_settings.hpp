#pragma once
// The remote "DevelopmentSettings": the devices on which development mode switches itself on, as
// {"UID": id} records, and the endpoint of the developer panel's password check. A record with a
// name it does not declare is refused, so that a misspelt list never passes as an empty one.

#include "services/web/endpoint.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace core::development {

struct TestDeviceData {
    std::string UID;
};

class DevelopmentSettings final {
public:
    std::vector<TestDeviceData> TestDeviceDatas;                        // "TestDevices"
    std::optional<services::web::Endpoint> PasswordValidationEndpoint;  // "PasswordValidationEndpoint"

    // The ids of the test devices, in list order; built on the first read and kept.
    const std::vector<std::string>& TestDevices() const;

private:
    mutable std::optional<std::vector<std::string>> _testDevices;
};

// Throws foundation::EnsureValidPropertiesException for an undeclared name (in the record or a
// device), the JSON reader's error for a value of the wrong kind, and std::invalid_argument for a
// faulty endpoint.
void from_json(const nlohmann::ordered_json& json, TestDeviceData& device);
void from_json(const nlohmann::ordered_json& json, DevelopmentSettings& settings);

}  // namespace core::development
