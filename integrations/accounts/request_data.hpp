#pragma once
// The bodies of account requests: "device_data" first, then the body's own members in order. A
// null value for a required member is refused when the body is built (std::invalid_argument);
// empty texts pass and are judged by the executors, which look for the containers below.

#include "services/web/request_data.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace integrations {

using DeviceDataPtr = std::shared_ptr<services::device_data::IDeviceData>;

class IEmailContainer {
public:
    virtual ~IEmailContainer() = default;
    virtual const std::string& Email() const = 0;
};

class IPasswordContainer {
public:
    virtual ~IPasswordContainer() = default;
    virtual const std::string& Password() const = 0;
};

class IUserTokenContainer {
public:
    virtual ~IUserTokenContainer() = default;
    virtual const std::string& Token() const = 0;
};

class IResetPasswordRequestData {
public:
    virtual ~IResetPasswordRequestData() = default;
    virtual const std::string& ResetPasswordToken() const = 0;
    virtual const std::string& Password() const = 0;
};

class RequestWithEmailData : public services::web::BaseRequestData, public IEmailContainer {
public:
    RequestWithEmailData(std::optional<std::string> email, DeviceDataPtr deviceData);
    const std::string& Email() const override { return _email; }

private:
    std::string _email;
};

// "password" is left out when empty or absent.
class RequestWithEmailPasswordData : public services::web::BaseRequestData,
                                     public IEmailContainer,
                                     public IPasswordContainer {
public:
    RequestWithEmailPasswordData(std::optional<std::string> email, std::optional<std::string> password,
                                 DeviceDataPtr deviceData);
    const std::string& Email() const override { return _email; }
    const std::string& Password() const override { return _password; }

protected:
    std::string _email;
    std::string _password;
};

// Each pair of `additional` (a JSON object) follows in its order; a key already present keeps its
// place and takes the new value.
class SignUpWithEmailPasswordData final : public RequestWithEmailPasswordData {
public:
    SignUpWithEmailPasswordData(std::optional<std::string> email, std::optional<std::string> password,
                                const nlohmann::ordered_json& additional, DeviceDataPtr deviceData);
};

// Its e-mail is the hashed e-mail.
class RequestWithHashedEmailData final : public services::web::BaseRequestData, public IEmailContainer {
public:
    RequestWithHashedEmailData(std::optional<std::string> hashedEmail, DeviceDataPtr deviceData);
    const std::string& Email() const override { return _hashedEmail; }

private:
    std::string _hashedEmail;
};

class RequestWithUserTokenData final : public services::web::BaseRequestData, public IUserTokenContainer {
public:
    RequestWithUserTokenData(std::optional<std::string> token, DeviceDataPtr deviceData);
    const std::string& Token() const override { return _token; }

private:
    std::string _token;
};

// "password" is always written, also when empty.
class ResetPasswordRequestData final : public services::web::BaseRequestData, public IResetPasswordRequestData {
public:
    ResetPasswordRequestData(std::optional<std::string> resetPasswordToken, std::optional<std::string> password,
                             DeviceDataPtr deviceData);
    const std::string& ResetPasswordToken() const override { return _resetToken; }
    const std::string& Password() const override { return _password; }

private:
    std::string _resetToken;
    std::string _password;
};

class ResetPasswordTokenValidateRequestData final : public services::web::BaseRequestData {
public:
    ResetPasswordTokenValidateRequestData(std::optional<std::string> resetPasswordToken, DeviceDataPtr deviceData);
};

}  // namespace integrations
