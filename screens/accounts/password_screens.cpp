/*
 * Runs the two halves of password recovery, each a controller that sends a request to the model
 * through Run and turns the Result into text on the view's information panel. Typed values set
 * validity flags, UpdateView paints them and decides whether the button works, and Authenticate
 * sends the request. An answer can arrive after the view is gone, so the callbacks test IsNullView
 * before anything else. The reset side also depends on the _listener stored in Initialize, whose
 * parameter is the token for both the first check and the final request.
 */
#include "screens/accounts/password_screens.hpp"

#include "engine/ui/input_field.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <stdexcept>

namespace screens::accounts {

using ui::core::ScreenType;

namespace {
// linkStatus pairs the outcome of the link check with its error text. Left out, the event has no
// link_status key, which tells a plain page view from a checked link. A pair of false and
// "expired" adds link_status "fail" and error "expired"; a pair of true and "" adds only
// "success".
void SendPage(const std::string& page, const std::string& orientation,
              std::optional<std::pair<bool, std::string>> linkStatus = std::nullopt) {
    integrations::EventData data{{"page_name", page}, {"orientation", orientation}};
    if (linkStatus) {
        data["link_status"] = linkStatus->first ? "success" : "fail";
        if (!linkStatus->first) data["error"] = linkStatus->second;
    }
    integrations::Statistic::Send("forgot_password_screen", data);
}

void SendResult(const std::string& event, const Result& result) {
    integrations::EventData data{{"result", result.IsSuccess() ? "success" : "fail"}};
    // A failure without a message still sends the error key, as an empty string; a success has no
    // such key.
    if (!result.IsSuccess()) data["error"] = result.ErrorMessage().value_or("");
    integrations::Statistic::Send(event, data);
}
}  // namespace

void RestorePasswordScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    AuthenticationScreenAdapter::Initialize(screenData);
    if (auto* info = View()->Info()) {
        // The panel starts hidden, so a message from an earlier opening does not cover the form.
        // RemoveAll before Add leaves a single close handler however often the screen is opened.
        info->Hide();
        info->CloseClicked.RemoveAll(this);
        info->CloseClicked.Add(this, &RestorePasswordScreenController::OnCloseInfoScreenClicked);
    }
}

void RestorePasswordScreenController::Complete() {
    AuthenticationScreenAdapter::Complete();
    if (IsNullView()) return;
    if (auto* info = View()->Info()) {
        info->CloseClicked.RemoveAll(this);
        info->Hide();
    }
}

void RestorePasswordScreenController::SendShowScreenEvent(const ui::core::ScreenDataPtr& screenData) {
    AuthenticationScreenAdapter::SendShowScreenEvent(screenData);
    SendPage("enter_email", OrientationName());
}

void RestorePasswordScreenController::UpdateView() {
    View()->SetEmailValidationState(IsEmailValid);
    // The field's mark and the button follow different rules: with Email empty and IsEmailValid
    // true the field shows no error, yet the button stays off.
    View()->SetAuthenticateButtonState(IsEmailValid && !Email.empty());
}

void RestorePasswordScreenController::Authenticate() {
    View()->SetLoadingViewActive(true);
    // Copied for the callback, because Email can change while the request runs and the message
    // must name the address the mail was requested for.
    std::string email = Email;
    Run(_services.model->RestorePasswordAsync(Email),
        [this, email](const Result& result) { OnRestored(email, result); });
}

void RestorePasswordScreenController::OnRestored(const std::string& email, const Result& result) {
    // An answer for a view that is gone is dropped whole, without even the result event.
    if (IsNullView()) return;
    View()->SetLoadingViewActive(false);
    SendResult("send_email_result", result);
    auto* info = View()->Info();
    if (!info) return;
    if (result.IsSuccess()) {
        info->Show();
        engine::Handle<RestorePasswordScreenController> self(this);
        // The panel's button sends the mail again and is given the 120 seconds of ResendDelay as
        // its timer. The action tests its handle first, so a tap after the controller is gone does
        // nothing.
        info->SetData({Text("sign_in_check_email_header"), Text("sign_in_check_email_message", {email}),
                       [self] {
                           if (self) self->RepeatRestore();
                       },
                       Text("sign_in_resend"),
                       InfoScreenData::TextTimerData{ResendDelay, Text("sign_in_resend_timer")}});
        SendPage("check_email", OrientationName());
        return;
    }
    std::string error = result.ErrorMessage().value_or("");
    // The general text stands unless the error is one of those below: "USER_NOT_FOUND" and the 404
    // message both give the unknown-user text, while an empty or unlisted error keeps
    // "something_wrong_header".
    std::string header = "something_wrong_header", message = "information_please_try_again";
    if (error == "no_internet_connection") {
        header = "check_internet_header";
        message = "information_check_internet_message_breakline";
    } else if (error == "USER_NOT_FOUND" || error == "Request failed with status code 404") {
        header = "information_ooops";
        message = "sign_in_user_couldnt_find";
    }
    engine::Handle<RestorePasswordScreenController> self(this);
    info->SetData({Text(header), Text(message),
                   [self] {
                       // The controller can outlive its view, so both are tested before the panel
                       // is reached.
                       if (self && !self->IsNullView())
                           if (auto* shown = self->View()->Info()) shown->Hide();
                   },
                   Text("button_ok"), std::nullopt});
    info->Show();
}

// Repeats the whole request with the Email held now. A success comes back through OnRestored,
// which sets the panel up again with a new timer.
void RestorePasswordScreenController::RepeatRestore() {
    Authenticate();
    integrations::Statistic::Send("resend_email_button_tap");
}

void RestorePasswordScreenController::OnCloseInfoScreenClicked() {
    if (auto* info = View()->Info()) info->Hide();
}

void ResetPasswordScreenView::Fields(engine::FieldTable<ResetPasswordScreenView>& t) {
    t.Inherit<AuthenticationScreenView>();
    t.Add("confirmationPasswordInput", &ResetPasswordScreenView::_confirmationPasswordInput).Required();
}

void ResetPasswordScreenView::SetConfirmationPasswordValid(bool state) {
    _confirmationPasswordInput->SetValidationState(state);
}

void ResetPasswordScreenView::Show() {
    AuthenticationScreenView::Show();
    _confirmationPasswordInput->Reset();
}

void ResetPasswordScreenView::Subscribe() {
    AuthenticationScreenView::Subscribe();
    _confirmationPasswordInput->InputCompleted.Add(
        this, [this](const std::string& text) { ConformationPasswordChanged.Raise(text); });
}

// Subscribe needs the input to exist, whereas this goes through TryGet because the input may
// already have been destroyed.
void ResetPasswordScreenView::Unsubscribe() {
    AuthenticationScreenView::Unsubscribe();
    if (auto* input = _confirmationPasswordInput.TryGet()) input->InputCompleted.RemoveAll(this);
}

void ResetPasswordScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // The data is checked before the base is initialized, so a wrong type throws with nothing set
    // up. Its Listener is kept as a raw pointer, not owned: it must not be null and must stay
    // alive as long as the screen uses it.
    auto data = std::dynamic_pointer_cast<const ui::core::ResetPasswordScreenData>(screenData);
    if (!data) throw std::invalid_argument("The reset-password screen needs a ResetPasswordScreenData");
    AuthenticationScreenAdapter::Initialize(screenData);
    _listener = data->Listener;
    // An untouched confirmation counts as valid so that it is not marked wrong; ComparePasswords
    // still keeps the button off while it is empty.
    _isConfirmationValid = true;
    _confirmationPassword.clear();
    if (auto* info = View()->Info()) info->Hide();
    // With no parameter received there is no token to check, so the failure appears without a
    // request. "invalid_token" has no text of its own and gets the general one.
    if (_listener->IsParameterReceived())
        ValidateResetToken();
    else
        ShowTokenFailure("invalid_token");
}

void ResetPasswordScreenController::SendShowScreenEvent(const ui::core::ScreenDataPtr& screenData) {
    AuthenticationScreenAdapter::SendShowScreenEvent(screenData);
    SendPage("create_password_screen", OrientationName());
}

void ResetPasswordScreenController::ValidateResetToken() {
    if (auto* info = View()->Info()) info->Hide();
    View()->SetLoadingViewActive(true);
    Run(_services.model->ValidateResetPasswordTokenAsync(_listener->Parameter()), [this](const Result& result) {
        if (IsNullView()) return;
        View()->SetLoadingViewActive(false);
        // The page event from SendShowScreenEvent carries no link status; this one, sent once the
        // answer is in, adds it.
        SendPage("create_password_screen", OrientationName(),
                 std::pair{result.IsSuccess(), result.ErrorMessage().value_or("")});
        if (!result.IsSuccess()) ShowTokenFailure(result.ErrorMessage().value_or(""));
    });
}

// Without a valid token the form is of no use, so both the panel's button and its close event lead
// to Complete. Only "no_internet_connection" changes the text.
void ResetPasswordScreenController::ShowTokenFailure(const std::string& error) {
    auto* info = View()->Info();
    if (!info) return;
    info->CloseClicked.RemoveAll(this);
    info->CloseClicked.Add(this, &ResetPasswordScreenController::Complete);
    bool offline = error == "no_internet_connection";
    engine::Handle<ResetPasswordScreenController> self(this);
    _listener->ResetReceived();
    info->SetData({Text(offline ? "check_internet_header" : "something_wrong_header"),
                   Text(offline ? "information_check_internet_message_breakline" : "information_please_try_again"),
                   [self] {
                       if (self) self->Complete();
                   },
                   Text("button_ok"), std::nullopt});
    info->Show();
}

bool ResetPasswordScreenController::ComparePasswords() const {
    // An empty confirmation needs no test of its own, since it cannot equal a non-empty Password.
    // With both texts empty the flags may be true, but the result is still false.
    return IsPasswordValid && _isConfirmationValid && !Password.empty() && Password == _confirmationPassword;
}

void ResetPasswordScreenController::UpdateView() {
    View()->SetPasswordValidationState(IsPasswordValid);
    View()->SetConfirmationPasswordValid(_isConfirmationValid);
    View()->SetAuthenticateButtonState(ComparePasswords());
}

void ResetPasswordScreenController::MarkFailingFields() {
    // Set before the base version runs, so that the flag is current if the base repaints the
    // fields.
    _isConfirmationValid = foundation::PasswordValidator::Validate(_confirmationPassword);
    AuthenticationScreenAdapter::MarkFailingFields();
}

// The flag judges the confirmation's own format, not its likeness to Password: a well-formed but
// different text is shown as valid and only keeps the button off.
void ResetPasswordScreenController::OnConfirmationPasswordChanged(const std::string& text) {
    _confirmationPassword = text;
    _isConfirmationValid = foundation::PasswordValidator::Validate(text);
    UpdateView();
}

void ResetPasswordScreenController::Authenticate() {
    View()->SetLoadingViewActive(true);
    // The token is read from the listener again here, so ResetReceived must not be called between
    // a passed token check and this request.
    Run(_services.model->ResetPasswordAsync(_listener->Parameter(), Password), [this](const Result& result) {
        if (IsNullView()) return;
        View()->SetLoadingViewActive(false);
        SendResult("reset_password_result", result);
        if (result.IsSuccess()) {
            RequestScreen(ScreenType::SignIn,
                          std::make_shared<ui::core::SignInScreenData>("forgot_password", true, true, true));
            _listener->ResetReceived();
            return;
        }
        ShowResetFailure(result.ErrorMessage().value_or(""));
    });
}

// Tells the user why the new password was refused; an expired token has its own text. The link is
// given up here, so the button and the close event both leave the screen instead of returning to
// the form.
void ResetPasswordScreenController::ShowResetFailure(const std::string& error) {
    auto* info = View()->Info();
    if (!info) return;
    std::string header = "something_wrong_header", message = "information_please_try_again";
    if (error == "no_internet_connection") {
        header = "check_internet_header";
        message = "information_check_internet_message_breakline";
    } else if (error == "RESET_PASSWORD_TOKEN_EXPIRED") {
        header = "sign_in_link_expired_header";
        message = "sign_in_link_expired_message";
    }
    engine::Handle<ResetPasswordScreenController> self(this);
    info->CloseClicked.RemoveAll(this);
    info->CloseClicked.Add(this, &ResetPasswordScreenController::OnCloseInfoScreenClicked);
    info->SetData({Text(header), Text(message),
                   [self] {
                       if (self) self->OnCloseInfoScreenClicked();
                   },
                   Text("button_ok"), std::nullopt});
    info->Show();
    _listener->ResetReceived();
}

void ResetPasswordScreenController::OnCloseInfoScreenClicked() {
    // The test guards only the panel; Complete runs whether or not the view is still there.
    if (!IsNullView())
        if (auto* info = View()->Info()) info->Hide();
    Complete();
}

void ResetPasswordScreenController::Subscribe() {
    AuthenticationScreenAdapter::Subscribe();
    View()->ConformationPasswordChanged.Add(this, [this](std::string text) { OnConfirmationPasswordChanged(text); });
}

void ResetPasswordScreenController::Unsubscribe() {
    AuthenticationScreenAdapter::Unsubscribe();
    if (IsNullView()) return;
    View()->ConformationPasswordChanged.RemoveAll(this);
    // Also drops the close handler that ShowTokenFailure or ShowResetFailure may have put on the
    // panel.
    if (auto* info = View()->Info()) info->CloseClicked.RemoveAll(this);
}

}  // namespace screens::accounts
