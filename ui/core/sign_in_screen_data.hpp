#pragma once
// What the sign-in screen is opened with: where it was opened from, which of its buttons it
// offers, and the deep-link listener whose token or hashed e-mail it signs in with (and resets once
// used; none when the parent signs in by hand).

#include "ui/core/screen_data.hpp"

#include <string>
#include <utility>

namespace integrations {
class IDeeplinkParameterListener;
}

namespace ui::core {

class SignInScreenData final : public ScreenData {
public:
    SignInScreenData(std::string from, bool isBackAvailable, bool isSignUpAvailable, bool isForgotPasswordAvailable,
                     integrations::IDeeplinkParameterListener* listener = nullptr)
        : ScreenData(std::move(from)),
          IsBackAvailable(isBackAvailable),
          IsSignUpAvailable(isSignUpAvailable),
          IsForgotPasswordAvailable(isForgotPasswordAvailable),
          Listener(listener) {}
    bool IsBackAvailable;
    bool IsSignUpAvailable;
    bool IsForgotPasswordAvailable;
    integrations::IDeeplinkParameterListener* Listener;
};

}  // namespace ui::core
