#pragma once
// The two screens of a forgotten password. Restore asks for the account's e-mail and has the
// backend mail a reset link, with a resend offered after a countdown; reset, opened by that link's
// token, checks the token with the backend, then takes a new password typed twice. Both report on
// the information panel of their view, and every way out of the reset marks the link as used.

#include "integrations/deep_links/deep_link_receiver.hpp"
#include "screens/accounts/authentication_screen.hpp"

namespace screens::accounts {

class RestorePasswordScreenController final : public AuthenticationScreenAdapter<AuthenticationScreenView> {
public:
    static constexpr int ResendDelay = 120;  // seconds

    using AuthenticationScreenAdapter::AuthenticationScreenAdapter;
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::RestorePassword; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    void SendShowScreenEvent(const ui::core::ScreenDataPtr& screenData) override;
    void UpdateView() override;
    void Authenticate() override;

private:
    void OnRestored(const std::string& email, const Result& result);
    void RepeatRestore();
    void OnCloseInfoScreenClicked();
};

class ResetPasswordScreenView final : public AuthenticationScreenView {
public:
    static void Fields(engine::FieldTable<ResetPasswordScreenView>& t);
    engine::Handle<ui::inputs::ValidationTextInputView> _confirmationPasswordInput;
    engine::Event<std::string> ConformationPasswordChanged;

    void SetConfirmationPasswordValid(bool state);
    void Show() override;

protected:
    void Subscribe() override;
    void Unsubscribe() override;
};

class ResetPasswordScreenController final : public AuthenticationScreenAdapter<ResetPasswordScreenView> {
public:
    static constexpr std::string_view SuccessKey = "success";
    static constexpr std::string_view FailKey = "fail";
    static constexpr std::string_view ErrorKey = "error";

    using AuthenticationScreenAdapter::AuthenticationScreenAdapter;
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::ResetPassword; }
    // Throws std::invalid_argument without a ResetPasswordScreenData.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    // Both passwords valid and the same.
    bool ComparePasswords() const;

protected:
    void SendShowScreenEvent(const ui::core::ScreenDataPtr& screenData) override;
    void UpdateView() override;
    void MarkFailingFields() override;
    void Authenticate() override;
    void Subscribe() override;
    void Unsubscribe() override;

private:
    void ValidateResetToken();
    void OnConfirmationPasswordChanged(const std::string& text);
    void OnCloseInfoScreenClicked();
    void ShowTokenFailure(const std::string& error);
    void ShowResetFailure(const std::string& error);

    integrations::IDeeplinkParameterListener* _listener = nullptr;
    std::string _confirmationPassword;
    bool _isConfirmationValid = true;
};

}  // namespace screens::accounts
