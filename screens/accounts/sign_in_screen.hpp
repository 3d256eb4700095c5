#pragma once
// The sign-in screen: an e-mail and a password, or a deep link's account token or hashed e-mail
// signed in with at once; a success moves on to the sign-in success screen, a failure shows the
// popup for its error over the screen.

#include "integrations/deep_links/deep_link_receiver.hpp"
#include "screens/accounts/authentication_screen.hpp"

namespace screens::accounts {

class SignInScreenView final : public AuthenticationScreenView {
public:
    static void Fields(engine::FieldTable<SignInScreenView>& t);
    engine::Handle<ui::tools::StateButton> _forgotPasswordButton, _signUpLink;
    engine::Handle<engine::SceneObject> _forgotPasswordObject, _signUpObject;

    engine::Event<> ForgotPasswordClicked, SignUpClicked;

    void SetSignUpViewActive(bool active);
    void ActivateForgotPassword(bool enable);

protected:
    void Subscribe() override;
    void Unsubscribe() override;
};

class SignInScreenAdapter final : public AuthenticationScreenAdapter<SignInScreenView> {
public:
    // `userType`: the signed-in user's type text, "App" for none.
    SignInScreenAdapter(AuthenticationScreenServices services, std::function<std::string()> userType);
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::SignIn; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;

protected:
    void SendShowScreenEvent(const ui::core::ScreenDataPtr& screenData) override;
    void UpdateView() override;
    void Authenticate() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void ProcessDeeplink(integrations::IDeeplinkParameterListener* listener);
    void OnAuthenticationCompleted(const std::string& method, const std::string& email, const Result& result);
    void ShowFailScreen(const std::string& error);
    void OnForgotPasswordClicked();
    void OnSignUpClicked();
    std::string From() const { return _openingData ? _openingData->From() : std::string(); }

    std::function<std::string()> _userType;
    ui::core::ScreenDataPtr _openingData;
    bool _signUpAvailable = false;
};

}  // namespace screens::accounts
