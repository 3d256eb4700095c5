/*
 * Builds the bodies of account requests from values that may be missing. A constructor passes the
 * device data to the base, refuses null required members in its initialiser list, and then adds
 * the named parameters in the order they are to be written. Classes with a container accessor also
 * keep the value in a field, which the executors check, so field and parameter must agree.
 */
#include "integrations/accounts/request_data.hpp"

#include <stdexcept>

namespace integrations {

namespace {

// Refuses null but lets "" pass. The result refers into the optional, which must outlive its use.
const std::string& Required(const std::optional<std::string>& value, const char* name) {
    if (!value) throw std::invalid_argument(std::string("a request member may not be null: ") + name);
    return *value;
}

// Integers are tested before floats, so 3 stays an int64_t and 3.5 becomes a double. Arrays and
// objects reach the last line and are kept as JSON text.
services::web::RequestValue ToRequestValue(const nlohmann::ordered_json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_integer()) return value.get<int64_t>();
    if (value.is_number_float()) return value.get<double>();
    if (value.is_null()) return std::monostate{};
    return services::web::JsonText{value.dump()};
}

}  // namespace

RequestWithEmailData::RequestWithEmailData(std::optional<std::string> email, DeviceDataPtr deviceData)
    : BaseRequestData(std::move(deviceData)), _email(Required(email, "email")) {
    AddRequestParameter("email", _email);
}

// An absent password is stored as "", so Password() does not tell absent from empty.
RequestWithEmailPasswordData::RequestWithEmailPasswordData(std::optional<std::string> email,
                                                           std::optional<std::string> password,
                                                           DeviceDataPtr deviceData)
    : BaseRequestData(std::move(deviceData)), _email(Required(email, "email")), _password(password.value_or("")) {
    AddRequestParameter("email", _email);
    if (!_password.empty()) AddRequestParameter("password", _password);
}

SignUpWithEmailPasswordData::SignUpWithEmailPasswordData(std::optional<std::string> email,
                                                         std::optional<std::string> password,
                                                         const nlohmann::ordered_json& additional,
                                                         DeviceDataPtr deviceData)
    : RequestWithEmailPasswordData(std::move(email), std::move(password), std::move(deviceData)) {
    // Null, or another value that is no object, adds nothing and leaves the plain e-mail and
    // password body.
    if (!additional.is_object()) return;
    for (const auto& [key, value] : additional.items()) {
        AddRequestParameter(key, ToRequestValue(value));
        // Keeps Email() equal to the parameter just replaced, so that the executor checks the
        // address that is sent.
        if (key == "email" && value.is_string()) _email = value.get<std::string>();
    }
}

RequestWithHashedEmailData::RequestWithHashedEmailData(std::optional<std::string> hashedEmail, DeviceDataPtr deviceData)
    : BaseRequestData(std::move(deviceData)), _hashedEmail(Required(hashedEmail, "hashed_email")) {
    AddRequestParameter("hashed_email", _hashedEmail);
}

RequestWithUserTokenData::RequestWithUserTokenData(std::optional<std::string> token, DeviceDataPtr deviceData)
    : BaseRequestData(std::move(deviceData)), _token(Required(token, "token")) {
    AddRequestParameter("token", _token);
}

// The token is checked before the password: with both null, the exception names
// "reset_password_token".
ResetPasswordRequestData::ResetPasswordRequestData(std::optional<std::string> resetPasswordToken,
                                                   std::optional<std::string> password, DeviceDataPtr deviceData)
    : BaseRequestData(std::move(deviceData)),
      _resetToken(Required(resetPasswordToken, "reset_password_token")),
      _password(Required(password, "password")) {
    AddRequestParameter("reset_password_token", _resetToken);
    AddRequestParameter("password", _password);
}

// The token is kept in no field, as this class offers no accessor for it.
ResetPasswordTokenValidateRequestData::ResetPasswordTokenValidateRequestData(
    std::optional<std::string> resetPasswordToken, DeviceDataPtr deviceData)
    : BaseRequestData(std::move(deviceData)) {
    AddRequestParameter("reset_password_token", Required(resetPasswordToken, "reset_password_token"));
}

}  // namespace integrations
