#pragma once
// The sign-up screen: an account from an e-mail and a password, with a switch for e-mails about
// the child's progress and the fields the caller adds to the request (the questionnaire adds the
// child's name and age). An existing account leads to the sign-in screen.

#include "screens/accounts/authentication_screen.hpp"

namespace engine {
class Toggle;
}

namespace screens::accounts {

class SignUpScreenView final : public AuthenticationScreenView {
public:
    static void Fields(engine::FieldTable<SignUpScreenView>& t);
    engine::Handle<ui::tools::StateButton> _receiveProgressToggle;
    engine::Handle<ui::tools::StateButton> _signInLink;  // may be absent
    engine::Handle<engine::SceneObject> _signInObject;   // may be absent

    engine::Event<bool> ReceiveProgressStatusChanged;
    engine::Event<> SignInClicked;

    void SetSignInViewActive(bool active);
    void SetReceiveProgressToggleState(bool isOn);

protected:
    void Subscribe() override;
    void Unsubscribe() override;

private:
    bool _receiveProgress = true;
};

class SignUpScreenAdapter final : public AuthenticationScreenAdapter<SignUpScreenView> {
public:
    static constexpr std::string_view ReceiveProgressKey = "receive_emails_with_progress";
    // The key ends with one blank, as the analytics have it.
    static constexpr std::string_view CheckboxKey = "email_confirmation_checkbox ";

    explicit SignUpScreenAdapter(AuthenticationScreenServices services);
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::SignUp; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;

protected:
    void SendShowScreenEvent(const ui::core::ScreenDataPtr& screenData) override;
    void UpdateView() override;
    void Authenticate() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void OnAuthenticationCompleted(const std::string& email, const Result& result);
    void OnSignInClicked();
    std::string From() const { return _openingData ? _openingData->From() : std::string(); }

    ui::core::ScreenDataPtr _openingData;
    bool _receiveProgress = true;
    bool _signInAvailable = false;
    nlohmann::json _requestData = nlohmann::json::object();
};

}  // namespace screens::accounts
