#include "integrations/accounts/request_data.hpp"

#include <stdexcept>

namespace integrations {

BaseRequestData::BaseRequestData(const IDeviceDataSource& deviceData) {
    _body["device_data"] = deviceData.DeviceDataJson();
}

void BaseRequestData::Add(const std::string& name, const std::optional<std::string>& value) {
    if (!value) throw std::invalid_argument("a request member may not be null: " + name);
    _body[name] = *value;
}

RequestWithEmailData::RequestWithEmailData(std::optional<std::string> email, const IDeviceDataSource& deviceData)
    : BaseRequestData(deviceData) {
    Add("email", email);
    _email = *email;
}

RequestWithEmailPasswordData::RequestWithEmailPasswordData(std::optional<std::string> email,
                                                           std::optional<std::string> password,
                                                           const IDeviceDataSource& deviceData)
    : BaseRequestData(deviceData) {
    Add("email", email);
    _email = *email;
    _password = password.value_or("");
    if (!_password.empty()) Add("password", _password);
}

SignUpWithEmailPasswordData::SignUpWithEmailPasswordData(std::optional<std::string> email,
                                                         std::optional<std::string> password,
                                                         const nlohmann::ordered_json& additional,
                                                         const IDeviceDataSource& deviceData)
    : RequestWithEmailPasswordData(std::move(email), std::move(password), deviceData) {
    if (!additional.is_object()) return;
    for (const auto& [key, value] : additional.items()) {
        Put(key, value);
        if (key == "email" && value.is_string()) _email = value.get<std::string>();
    }
}

RequestWithHashedEmailData::RequestWithHashedEmailData(std::optional<std::string> hashedEmail,
                                                       const IDeviceDataSource& deviceData)
    : BaseRequestData(deviceData) {
    Add("hashed_email", hashedEmail);
    _hashedEmail = *hashedEmail;
}

RequestWithUserTokenData::RequestWithUserTokenData(std::optional<std::string> token,
                                                   const IDeviceDataSource& deviceData)
    : BaseRequestData(deviceData) {
    Add("token", token);
    _token = *token;
}

ResetPasswordRequestData::ResetPasswordRequestData(std::optional<std::string> resetPasswordToken,
                                                   std::optional<std::string> password,
                                                   const IDeviceDataSource& deviceData)
    : BaseRequestData(deviceData) {
    Add("reset_password_token", resetPasswordToken);
    Add("password", password);
    _resetToken = *resetPasswordToken;
    _password = *password;
}

ResetPasswordTokenValidateRequestData::ResetPasswordTokenValidateRequestData(
    std::optional<std::string> resetPasswordToken, const IDeviceDataSource& deviceData)
    : BaseRequestData(deviceData) {
    Add("reset_password_token", resetPasswordToken);
}

}  // namespace integrations
