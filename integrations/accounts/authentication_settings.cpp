/*
 * Builds the account settings from a JSON object that must hold exactly the listed property names.
 * FromJson refuses unknown names first, then missing ones, and reads the values last, so the
 * lookups by name cannot fail for want of a key. The list of names drives both checks, so a new
 * setting needs an entry there as well as a line that reads it.
 */
#include "integrations/accounts/authentication_settings.hpp"

#include "foundation/platform/platform_json.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace integrations {
namespace {

// The size is part of the type, so adding a name means raising the count. Names are compared
// exactly: "enabled" is refused as unknown.
constexpr std::array<std::string_view, 8> Properties{"Enabled",
                                                     "SignUpByEmailPasswordEndpoint",
                                                     "SignInByEmailPasswordEndpoint",
                                                     "SignInByTokenEndpoint",
                                                     "SendResetPasswordEmailEndpoint",
                                                     "ValidateResetPasswordTokenEndpoint",
                                                     "ResetPasswordEndpoint",
                                                     "AccountDeletionEndpoint"};

// The value is turned back into text because the endpoint's own FromJson is given a string to
// parse.
std::shared_ptr<services::web::EnvironmentEndpoint> ReadEndpoint(const nlohmann::ordered_json& json,
                                                                 std::string_view name) {
    return std::make_shared<services::web::EnvironmentEndpoint>(
        services::web::EnvironmentEndpoint::FromJson(json.at(std::string(name)).dump()));
}

}  // namespace

AuthenticationSettings AuthenticationSettings::FromJson(const nlohmann::ordered_json& json) {
    if (!json.is_object()) throw std::invalid_argument("AuthenticationSettings is no JSON object");
    // Unknown names are looked for first, so a misspelt property is reported under the name that
    // was written. With "Enable" in place of "Enabled", the error names "Enable" and the missing
    // property is never reached.
    for (const auto& [name, value] : json.items())
        if (std::find(Properties.begin(), Properties.end(), name) == Properties.end())
            throw std::invalid_argument("Property with name: " + name +
                                        ", does not contain in type: AuthenticationSettings");
    // Only presence is tested here: a property holding null passes and is left to the reads below.
    for (auto name : Properties)
        if (!json.contains(std::string(name)))
            throw std::invalid_argument("AuthenticationSettings requires the property " + std::string(name));
    // Filled as a local and returned whole, so a read that throws leaves the caller's record as it
    // was.
    AuthenticationSettings settings;
    settings.Enabled = json.at("Enabled").get<foundation::PlatformBool>();
    settings.SignUpByEmailPasswordEndpoint = ReadEndpoint(json, "SignUpByEmailPasswordEndpoint");
    settings.SignInByEmailPasswordEndpoint = ReadEndpoint(json, "SignInByEmailPasswordEndpoint");
    settings.SignInByTokenEndpoint = ReadEndpoint(json, "SignInByTokenEndpoint");
    settings.SendResetPasswordEmailEndpoint = ReadEndpoint(json, "SendResetPasswordEmailEndpoint");
    settings.ValidateResetPasswordTokenEndpoint = ReadEndpoint(json, "ValidateResetPasswordTokenEndpoint");
    settings.ResetPasswordEndpoint = ReadEndpoint(json, "ResetPasswordEndpoint");
    settings.AccountDeletionEndpoint = ReadEndpoint(json, "AccountDeletionEndpoint");
    return settings;
}

}  // namespace integrations
