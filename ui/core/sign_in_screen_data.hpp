#pragma once
// What the account screens are opened with: where they were opened from and whether they offer
// their back button, and per screen which of their links they offer, the fields a sign-up adds to
// its request, and the deep-link listener whose token or hashed e-mail they use (and reset once
// used; none when the parent types the account by hand).

#include "ui/core/screen_data.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <utility>

namespace integrations {
class IDeeplinkParameterListener;
}

namespace ui::core {

class AuthenticationScreenData : public ScreenData {
public:
    AuthenticationScreenData(std::string from, bool isBackAvailable)
        : ScreenData(std::move(from)), IsBackAvailable(isBackAvailable) {}
    bool IsBackAvailable;
};

class SignInScreenData final : public AuthenticationScreenData {
public:
    SignInScreenData(std::string from, bool isBackAvailable, bool isSignUpAvailable, bool isForgotPasswordAvailable,
                     integrations::IDeeplinkParameterListener* listener = nullptr)
        : AuthenticationScreenData(std::move(from), isBackAvailable),
          IsSignUpAvailable(isSignUpAvailable),
          IsForgotPasswordAvailable(isForgotPasswordAvailable),
          Listener(listener) {}
    bool IsSignUpAvailable;
    bool IsForgotPasswordAvailable;
    integrations::IDeeplinkParameterListener* Listener;
};

class SignUpScreenData final : public AuthenticationScreenData {
public:
    SignUpScreenData(std::string from, bool isBackAvailable, bool isSignInAvailable,
                     nlohmann::json additionalRequestData = nlohmann::json::object())
        : AuthenticationScreenData(std::move(from), isBackAvailable),
          IsSignInAvailable(isSignInAvailable),
          AdditionalRequestData(std::move(additionalRequestData)) {}
    bool IsSignInAvailable;
    // Sent with the account sign-up request as they are.
    nlohmann::json AdditionalRequestData;
};

class ResetPasswordScreenData final : public AuthenticationScreenData {
public:
    // Throws std::invalid_argument without a listener: the screen has no token to reset with.
    ResetPasswordScreenData(std::string from, bool isBackAvailable, integrations::IDeeplinkParameterListener* listener)
        : AuthenticationScreenData(std::move(from), isBackAvailable), Listener(listener) {
        if (!listener) throw std::invalid_argument("deeplinkParameterListener");
    }
    integrations::IDeeplinkParameterListener* Listener;
};

}  // namespace ui::core
