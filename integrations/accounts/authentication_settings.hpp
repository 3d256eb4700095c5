#pragma once
// The settings record of the account services: whether accounts are on for the running platform,
// and the endpoint of each account call. Every property is required and no other is accepted.

#include "foundation/platform/platform_values.hpp"
#include "services/web/endpoint.hpp"

#include <nlohmann/json.hpp>

#include <memory>

namespace integrations {

struct AuthenticationSettings {
    static constexpr std::string_view Key = "AuthenticationSettings";

    foundation::PlatformBool Enabled;
    std::shared_ptr<services::web::EnvironmentEndpoint> SignUpByEmailPasswordEndpoint;
    std::shared_ptr<services::web::EnvironmentEndpoint> SignInByEmailPasswordEndpoint;
    std::shared_ptr<services::web::EnvironmentEndpoint> SignInByTokenEndpoint;
    std::shared_ptr<services::web::EnvironmentEndpoint> SendResetPasswordEmailEndpoint;
    std::shared_ptr<services::web::EnvironmentEndpoint> ValidateResetPasswordTokenEndpoint;
    std::shared_ptr<services::web::EnvironmentEndpoint> ResetPasswordEndpoint;
    std::shared_ptr<services::web::EnvironmentEndpoint> AccountDeletionEndpoint;

    // Throws std::invalid_argument naming a missing or unknown property.
    static AuthenticationSettings FromJson(const nlohmann::ordered_json& json);
};

inline void from_json(const nlohmann::ordered_json& json, AuthenticationSettings& settings) {
    settings = AuthenticationSettings::FromJson(json);
}

}  // namespace integrations
