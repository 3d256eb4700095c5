/*
 * Builds the request body for each account action, awaits the matching service and reduces its
 * answer to a Result. Sign-in and sign-up succeed when the answer holds a user, the password
 * requests when it has status 200. All sign-in variants meet in SignInWithAsync and differ in the
 * method and body they hand over. The settings record is the only thing kept between calls; the
 * signed-in user is asked of the authentication service each time.
 */
#include "screens/accounts/authentication_screen_model.hpp"

#include <stdexcept>

namespace screens::accounts {

namespace {
// The user alone decides: an answer with a user is a success even if its Error is filled, and
// Error is read only without one.
Result FromAuthentication(const integrations::AuthenticationResponse& response) {
    return response.User ? Result::Success() : Result::Error(response.Error);
}

// The response is tested before its status is read, so a missing one becomes "no response". Other
// 2xx codes are failures here: a 204 ends as an error with the response's own text.
Result FromWeb(const services::web::WebResponse& response) {
    if (response && response->StatusCode() == 200) return Result::Success();
    return Result::Error(response ? response->Error() : std::string("no response"));
}
}  // namespace

AuthenticationScreenModel::AuthenticationScreenModel(
    engine::Ref<integrations::IAuthenticationService> authentication,
    engine::Ref<integrations::IResetPasswordService> resetPassword,
    engine::Ref<integrations::IResetPasswordTokenValidator> tokenValidator, integrations::DeviceDataPtr deviceData,
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs)
    : _authentication(std::move(authentication)),
      _resetPassword(std::move(resetPassword)),
      _tokenValidator(std::move(tokenValidator)),
      _deviceData(std::move(deviceData)),
      _configs(std::move(configs)) {
    // The members are checked, not the parameters, because the initializer list has already moved
    // from those.
    if (!_authentication) throw std::invalid_argument("authentication");
    if (!_resetPassword) throw std::invalid_argument("resetPassword");
    if (!_tokenValidator) throw std::invalid_argument("tokenValidator");
    if (!_configs) throw std::invalid_argument("configs");
}

std::shared_ptr<const AuthenticationFlowSettings> AuthenticationScreenModel::GetAuthenticationFlowSettings() {
    // Once read, the same record is returned for the model's lifetime. If the provider throws,
    // _settings stays empty and the next call asks again.
    if (!_settings)
        _settings = _configs->GetConfig<AuthenticationFlowSettings>(std::string(AuthenticationFlowSettings::Key));
    return _settings;
}

std::string AuthenticationScreenModel::GetUserEmail() const {
    auto user = _authentication->CurrentUser();
    // The order matters: each test guards the dereference in the next one.
    if (!user || !user->Data() || !user->Data()->Email) return {};
    return *user->Data()->Email;
}

// The parameters are taken by value so that the coroutine owns them across the await. The callers
// are plain functions that return this task.
engine::Task<Result> AuthenticationScreenModel::SignInWithAsync(
    integrations::AuthenticationMethod method, std::shared_ptr<const services::web::IRequestData> body) {
    co_return FromAuthentication(co_await _authentication->SignInAsync(method, std::move(body)));
}

// The link of the web onboarding carries the hashed e-mail, which the backend takes on the e-mail path.
engine::Task<Result> AuthenticationScreenModel::SignInWithHashedEmailAsync(std::string hashedEmail) {
    // The method is the same as for e-mail and password; only the type of the body tells the two
    // apart.
    return SignInWithAsync(integrations::AuthenticationMethod::EmailAndPassword,
                           std::make_shared<integrations::RequestWithHashedEmailData>(hashedEmail, _deviceData));
}

engine::Task<Result> AuthenticationScreenModel::SignInAsync(std::string token) {
    return SignInWithAsync(integrations::AuthenticationMethod::Token,
                           std::make_shared<integrations::RequestWithUserTokenData>(token, _deviceData));
}

engine::Task<Result> AuthenticationScreenModel::SignInAsync(std::string email, std::string password) {
    return SignInWithAsync(integrations::AuthenticationMethod::EmailAndPassword,
                           std::make_shared<integrations::RequestWithEmailPasswordData>(email, password, _deviceData));
}

engine::Task<Result> AuthenticationScreenModel::SignUpAsync(std::string email, std::string password,
                                                            nlohmann::json additionalData) {
    // The body takes ordered JSON, but the incoming object has already sorted its keys: members
    // added as "b", "a" are copied as "a", "b". Null, an array or a plain value leaves an empty
    // object.
    nlohmann::ordered_json additional = nlohmann::ordered_json::object();
    if (additionalData.is_object())
        for (const auto& [key, value] : additionalData.items()) additional[key] = nlohmann::ordered_json(value);
    auto body = std::make_shared<integrations::SignUpWithEmailPasswordData>(email, password, additional, _deviceData);
    co_return FromAuthentication(
        co_await _authentication->SignUpAsync(integrations::AuthenticationMethod::EmailAndPassword, body));
}

engine::Task<Result> AuthenticationScreenModel::ResetPasswordAsync(std::string token, std::string password) {
    auto body = std::make_shared<integrations::ResetPasswordRequestData>(token, password, _deviceData);
    co_return FromWeb(co_await _resetPassword->ResetPasswordAsync(body));
}

engine::Task<Result> AuthenticationScreenModel::RestorePasswordAsync(std::string email) {
    auto body = std::make_shared<integrations::RequestWithEmailData>(email, _deviceData);
    co_return FromWeb(co_await _resetPassword->RestorePasswordAsync(integrations::RestorePasswordMethod::Email, body));
}

engine::Task<Result> AuthenticationScreenModel::ValidateResetPasswordTokenAsync(std::string token) {
    // Unlike the other requests, this one passes the bare token, without a body or device data.
    co_return FromWeb(co_await _tokenValidator->ValidateResetPasswordTokenAsync(token));
}

}  // namespace screens::accounts
