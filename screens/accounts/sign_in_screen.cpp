/*
 * Signs a user in with typed credentials or a deep link and routes the result to the next screen.
 * The view raises its button clicks again as events, which the adapter binds in Subscribe and
 * drops in Unsubscribe. Authenticate and ProcessDeeplink start different requests but meet in
 * OnAuthenticationCompleted, which reports the result and asks for the success screen or, through
 * ShowFailScreen, a popup. The opening data kept by Initialize supplies the origin that From()
 * gives to the events and to the success screen.
 */
#include "screens/accounts/sign_in_screen.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "ui/information/information_screen_data_factory.hpp"

#include <stdexcept>

namespace screens::accounts {

using ui::core::ScreenType;
using Factory = ui::information::InformationScreenDataFactory;

void SignInScreenView::Fields(engine::FieldTable<SignInScreenView>& t) {
    t.Inherit<AuthenticationScreenView>();
    t.Add("forgotPasswordButton", &SignInScreenView::_forgotPasswordButton).Required();
    t.Add("signUpLink", &SignInScreenView::_signUpLink).Required();
    t.Add("forgotPasswordObject", &SignInScreenView::_forgotPasswordObject).Required();
    t.Add("signUpObject", &SignInScreenView::_signUpObject).Required();
}

void SignInScreenView::SetSignUpViewActive(bool active) { _signUpObject->SetActive(active); }
void SignInScreenView::ActivateForgotPassword(bool enable) { _forgotPasswordObject->SetActive(enable); }

void SignInScreenView::Subscribe() {
    AuthenticationScreenView::Subscribe();
    _forgotPasswordButton->OnClicked.Add(this, [this] { ForgotPasswordClicked.Raise(); });
    _signUpLink->OnClicked.Add(this, [this] { SignUpClicked.Raise(); });
}

void SignInScreenView::Unsubscribe() {
    AuthenticationScreenView::Unsubscribe();
    // TryGet, because a button may already be destroyed when the view disconnects.
    if (auto* button = _forgotPasswordButton.TryGet()) button->OnClicked.RemoveAll(this);
    if (auto* button = _signUpLink.TryGet()) button->OnClicked.RemoveAll(this);
}

SignInScreenAdapter::SignInScreenAdapter(AuthenticationScreenServices services, std::function<std::string()> userType)
    : AuthenticationScreenAdapter(std::move(services)), _userType(std::move(userType)) {
    // Tested on the member, as the parameter has been moved from. The function is called only when
    // a result is reported, so an empty one is refused here and not in the middle of a sign-in.
    if (!_userType) throw std::invalid_argument("userType");
}

void SignInScreenAdapter::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Stored before the base is initialized, because From() reads it for the events.
    _openingData = screenData;
    AuthenticationScreenAdapter::Initialize(screenData);
    auto* view = View();
    integrations::IDeeplinkParameterListener* listener = nullptr;
    // Only SignInSuccessScreen's counterpart for this screen, SignInScreenData, can hide the
    // forgotten-password entry or bring a listener. Other data, or none, shows that entry and
    // leaves _signUpAvailable as it was, false at first.
    if (auto data = std::dynamic_pointer_cast<const ui::core::SignInScreenData>(screenData)) {
        _signUpAvailable = data->IsSignUpAvailable;
        view->ActivateForgotPassword(data->IsForgotPasswordAvailable);
        listener = data->Listener;
    } else {
        view->ActivateForgotPassword(true);
    }
    view->SetSignUpViewActive(_signUpAvailable);
    // Comes last because it may complete the screen at once.
    ProcessDeeplink(listener);
}

void SignInScreenAdapter::SendShowScreenEvent(const ui::core::ScreenDataPtr& screenData) {
    AuthenticationScreenAdapter::SendShowScreenEvent(screenData);
    // An empty origin is only logged; the event is still sent, with "from" empty.
    if (From().empty()) foundation::DevLog::LogMessage(foundation::LogTags::UI(), "ArgumentException: From");
    integrations::Statistic::Send(
        "sign_in_screen", {{"from", From()}, {"orientation", OrientationName()}, {"view_id", ViewSettings->PrefabId}});
}

void SignInScreenAdapter::UpdateView() { ShowEmailAndPasswordStates(); }

void SignInScreenAdapter::Authenticate() {
    View()->SetLoadingViewActive(true);
    std::string email = Email;
    Run(_services.model->SignInAsync(Email, Password),
        [this, email](const Result& result) { OnAuthenticationCompleted("email_and_password", email, result); });
}

void SignInScreenAdapter::ProcessDeeplink(integrations::IDeeplinkParameterListener* listener) {
    if (!listener || !listener->IsParameterReceived()) return;
    // An empty parameter cannot be signed in with, so no request is made: the screen closes and
    // the "UNAUTHORIZED" popup is requested.
    if (listener->Parameter().empty()) {
        Complete();
        ShowFailScreen("UNAUTHORIZED");
        return;
    }
    View()->SetLoadingViewActive(true);
    // The parameter's name picks the request: "hashed_email" signs in by hashed e-mail, and a
    // parameter of another name is passed on as a token.
    auto request = listener->ParameterName() == "hashed_email"
                       ? _services.model->SignInWithHashedEmailAsync(listener->Parameter())
                       : _services.model->SignInAsync(listener->Parameter());
    Run(std::move(request), [this, listener](const Result& result) {
        // The link is marked as handled whatever the result. The e-mail is asked of the model only
        // now, since a link, unlike the form, brings no typed address. The screen completes after
        // a failure too, once its popup has been requested.
        listener->ResetReceived();
        OnAuthenticationCompleted("deeplink", _services.model->GetUserEmail(), result);
        Complete();
    });
}

void SignInScreenAdapter::OnAuthenticationCompleted(const std::string& method, const std::string& email,
                                                    const Result& result) {
    // Only the loading mark needs the view; the event and the next screen follow even when the
    // view is gone.
    if (!IsNullView()) View()->SetLoadingViewActive(false);
    integrations::EventData data{
        {"method", method}, {"from", From()}, {"orientation", OrientationName()}, {"user_type", _userType()}};
    if (!result.IsSuccess()) {
        std::string error = result.ErrorMessage().value_or("");
        data["error"] = error;
        data["result"] = "fail";
        integrations::Statistic::Send("sign_in_result", data);
        ShowFailScreen(error);
        return;
    }
    // A success carries the e-mail if one is known and a failure never does; a failure carries the
    // error text instead.
    if (!email.empty()) data["email"] = email;
    data["result"] = "success";
    integrations::Statistic::Send("sign_in_result", data);
    SendSplitTest();
    RequestScreen(ScreenType::SignInSuccess, std::make_shared<ui::core::ScreenData>(From()));
}

// Chooses the popup by exact error text: "USER_NOT_FOUND" gives the unknown-user popup, while an
// empty or unlisted text such as "timeout" falls through to the general one.
void SignInScreenAdapter::ShowFailScreen(const std::string& error) {
    Factory::Data popup;
    if (error == "no_internet_connection")
        popup = Factory::CreateNoInternetScreenData("SignIn", nullptr);
    else if (error == "USER_NOT_FOUND")
        popup = Factory::CreateUserNotFoundScreenData();
    else if (error == "UNAUTHORIZED")
        popup = Factory::CreateWrongPasswordScreenData();
    else
        popup = Factory::CreateSomethingWentWrongAutoData("SignIn");
    RequestScreen(ScreenType::Information, popup);
}

void SignInScreenAdapter::OnForgotPasswordClicked() {
    RequestScreen(ScreenType::RestorePassword, std::make_shared<ui::core::AuthenticationScreenData>("SignIn", true));
}

void SignInScreenAdapter::OnSignUpClicked() {
    RequestScreen(ScreenType::SignUp, std::make_shared<ui::core::SignUpScreenData>("SignIn", true, false));
}

void SignInScreenAdapter::Subscribe() {
    AuthenticationScreenAdapter::Subscribe();
    View()->ForgotPasswordClicked.Add(this, &SignInScreenAdapter::OnForgotPasswordClicked);
    View()->SignUpClicked.Add(this, &SignInScreenAdapter::OnSignUpClicked);
}

void SignInScreenAdapter::Unsubscribe() {
    AuthenticationScreenAdapter::Unsubscribe();
    if (IsNullView()) return;
    View()->ForgotPasswordClicked.RemoveAll(this);
    View()->SignUpClicked.RemoveAll(this);
}

}  // namespace screens::accounts
