#pragma once
// The bodies of account requests: a JSON object whose first member is "device_data", then the
// body's own members in order. A null value for a required member is refused when the body is
// built (std::invalid_argument); empty texts pass and are judged by the executors.
//
// A body exposes what the executors check: an e-mail, a token, a reset token and a password.

#include "integrations/backend/device_data.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace integrations {

class BaseRequestData {
public:
    explicit BaseRequestData(const IDeviceDataSource& deviceData);
    virtual ~BaseRequestData() = default;

    const nlohmann::ordered_json& Body() const noexcept { return _body; }
    std::string ToJson() const { return _body.dump(); }

    virtual const std::string* Email() const { return nullptr; }
    virtual const std::string* Password() const { return nullptr; }
    virtual const std::string* Token() const { return nullptr; }
    virtual const std::string* ResetPasswordToken() const { return nullptr; }

protected:
    // Refuses a null value.
    void Add(const std::string& name, const std::optional<std::string>& value);
    void Put(const std::string& name, nlohmann::ordered_json value) { _body[name] = std::move(value); }

private:
    nlohmann::ordered_json _body = nlohmann::ordered_json::object();
};

class RequestWithEmailData : public BaseRequestData {
public:
    RequestWithEmailData(std::optional<std::string> email, const IDeviceDataSource& deviceData);
    const std::string* Email() const override { return &_email; }

private:
    std::string _email;
};

// "password" is left out when empty or absent.
class RequestWithEmailPasswordData : public BaseRequestData {
public:
    RequestWithEmailPasswordData(std::optional<std::string> email, std::optional<std::string> password,
                                 const IDeviceDataSource& deviceData);
    const std::string* Email() const override { return &_email; }
    const std::string* Password() const override { return &_password; }

protected:
    std::string _email;
    std::string _password;
};

// Each pair of `additional` follows in its order; a key already present keeps its place and takes
// the new value.
class SignUpWithEmailPasswordData final : public RequestWithEmailPasswordData {
public:
    SignUpWithEmailPasswordData(std::optional<std::string> email, std::optional<std::string> password,
                                const nlohmann::ordered_json& additional, const IDeviceDataSource& deviceData);
};

// Its e-mail is the hashed e-mail.
class RequestWithHashedEmailData final : public BaseRequestData {
public:
    RequestWithHashedEmailData(std::optional<std::string> hashedEmail, const IDeviceDataSource& deviceData);
    const std::string* Email() const override { return &_hashedEmail; }

private:
    std::string _hashedEmail;
};

class RequestWithUserTokenData final : public BaseRequestData {
public:
    RequestWithUserTokenData(std::optional<std::string> token, const IDeviceDataSource& deviceData);
    const std::string* Token() const override { return &_token; }

private:
    std::string _token;
};

// "password" is always written, also when empty.
class ResetPasswordRequestData final : public BaseRequestData {
public:
    ResetPasswordRequestData(std::optional<std::string> resetPasswordToken, std::optional<std::string> password,
                             const IDeviceDataSource& deviceData);
    const std::string* ResetPasswordToken() const override { return &_resetToken; }
    const std::string* Password() const override { return &_password; }

private:
    std::string _resetToken;
    std::string _password;
};

class ResetPasswordTokenValidateRequestData final : public BaseRequestData {
public:
    ResetPasswordTokenValidateRequestData(std::optional<std::string> resetPasswordToken,
                                          const IDeviceDataSource& deviceData);
};

}  // namespace integrations
