/*
 * Adds to the shared authentication screen what signing up needs: a toggle for receiving progress
 * and an optional way over to sign-in. The view raises an event for a click on either, and the
 * adapter keeps its own copy of the toggle's state, which goes into the sign-up request and the
 * result event. Authenticate starts the request, and OnAuthenticationCompleted reports its outcome
 * and chooses the information screen that follows.
 */
#include "screens/accounts/sign_up_screen.hpp"

#include "ui/information/information_screen_data_factory.hpp"

namespace screens::accounts {

using ui::core::ScreenType;
using Factory = ui::information::InformationScreenDataFactory;

// Only the toggle is required; a prefab may leave out the link and its object, which is why both
// are reached through TryGet.
void SignUpScreenView::Fields(engine::FieldTable<SignUpScreenView>& t) {
    t.Inherit<AuthenticationScreenView>();
    t.Add("receiveProgressToggle", &SignUpScreenView::_receiveProgressToggle).Required();
    t.Add("signInLink", &SignUpScreenView::_signInLink);
    t.Add("signInObject", &SignUpScreenView::_signInObject);
}

void SignUpScreenView::SetSignInViewActive(bool active) {
    if (auto* object = _signInObject.TryGet()) object->SetActive(active);
}

// Raises no event, so a caller that keeps its own copy of the state must set that as well, as the
// adapter's Initialize does.
void SignUpScreenView::SetReceiveProgressToggleState(bool isOn) {
    _receiveProgress = isOn;
    _receiveProgressToggle->SetState(isOn, 0, true);
    _receiveProgressToggle->SetInteractable(true);
}

void SignUpScreenView::Subscribe() {
    AuthenticationScreenView::Subscribe();
    // The state is flipped before the event, so listeners get the new value: with the toggle on, a
    // click sets it off and raises false.
    _receiveProgressToggle->OnClicked.Add(this, [this] {
        SetReceiveProgressToggleState(!_receiveProgress);
        ReceiveProgressStatusChanged.Raise(_receiveProgress);
    });
    if (auto* link = _signInLink.TryGet()) link->OnClicked.Add(this, [this] { SignInClicked.Raise(); });
}

void SignUpScreenView::Unsubscribe() {
    AuthenticationScreenView::Unsubscribe();
    // Unlike in Subscribe, the toggle is looked up with TryGet, so a handle that no longer
    // resolves is skipped during teardown.
    if (auto* toggle = _receiveProgressToggle.TryGet()) toggle->OnClicked.RemoveAll(this);
    if (auto* link = _signInLink.TryGet()) link->OnClicked.RemoveAll(this);
}

SignUpScreenAdapter::SignUpScreenAdapter(AuthenticationScreenServices services)
    : AuthenticationScreenAdapter(std::move(services)) {}

void SignUpScreenAdapter::Initialize(const ui::core::ScreenDataPtr& screenData) {
    _openingData = screenData;
    AuthenticationScreenAdapter::Initialize(screenData);
    // Reset for each opening, so request data from an earlier one is not sent again when this one
    // brings none.
    _requestData = nlohmann::json::object();
    if (auto data = std::dynamic_pointer_cast<const ui::core::SignUpScreenData>(screenData)) {
        _signInAvailable = data->IsSignInAvailable;
        _requestData = data->AdditionalRequestData;
    }
    // The adapter's copy and the toggle start on together; setting the toggle alone would not
    // reach this field.
    _receiveProgress = true;
    View()->SetSignInViewActive(_signInAvailable);
    View()->SetReceiveProgressToggleState(true);
}

void SignUpScreenAdapter::SendShowScreenEvent(const ui::core::ScreenDataPtr& screenData) {
    AuthenticationScreenAdapter::SendShowScreenEvent(screenData);
    integrations::Statistic::Send(
        "sign_up_screen", {{"from", From()}, {"orientation", OrientationName()}, {"view_id", ViewSettings->PrefabId}});
}

void SignUpScreenAdapter::UpdateView() { ShowEmailAndPasswordStates(); }

void SignUpScreenAdapter::Authenticate() {
    View()->SetLoadingViewActive(true);
    // Anything but an object, such as an array, would throw when indexed by a key below. Data from
    // the opening stays in the request, with the toggle's state added to it.
    if (!_requestData.is_object() || _requestData.empty()) _requestData = nlohmann::json::object();
    _requestData[std::string(ReceiveProgressKey)] = _receiveProgress;
    // A copy, so the completion reports the address that was submitted even if the field changes
    // while the request runs.
    std::string email = Email;
    Run(_services.model->SignUpAsync(Email, Password, _requestData),
        [this, email](const Result& result) { OnAuthenticationCompleted(email, result); });
}

void SignUpScreenAdapter::OnAuthenticationCompleted(const std::string& email, const Result& result) {
    // The view may be gone by the time the result arrives; the event is sent either way.
    if (!IsNullView()) View()->SetLoadingViewActive(false);
    integrations::EventData data{{"method", "email_and_password"},
                                 {std::string(CheckboxKey), _receiveProgress},
                                 {"from", From()},
                                 {"orientation", OrientationName()}};
    if (result.IsSuccess()) {
        data["email"] = email;
        data["result"] = "success";
        integrations::Statistic::Send("sign_up_result", data);
        // In portrait the questionnaire moves on by itself.
        if (foundation::ScreenUtils::Orientation() != foundation::ScreenOrientation::Portrait)
            RequestScreen(ScreenType::Information, Factory::CreateProfileCreatedAutoData());
        return;
    }
    // A failure without a message becomes an empty string, matches neither code below and ends in
    // the general popup.
    std::string error = result.ErrorMessage().value_or("");
    data["error"] = error;
    data["result"] = "fail";
    integrations::Statistic::Send("sign_up_result", data);
    Factory::Data popup;
    if (error == "no_internet_connection") {
        popup = Factory::CreateNoInternetScreenData("SignUp", nullptr);
    } else if (error == "USER_EXISTS") {
        // The popup's callback can outlive this adapter, so it holds a handle and checks it
        // instead of capturing the bare pointer.
        engine::Handle<SignUpScreenAdapter> self(this);
        popup = Factory::CreateUserExistScreenData(
            [self] {
                if (self) self->OnSignInClicked();
            },
            nullptr);
    } else {
        popup = Factory::CreateSomethingWrongAutoData();
    }
    RequestScreen(ScreenType::Information, popup);
}

// Reached both from the view's link and from the popup for an existing user.
void SignUpScreenAdapter::OnSignInClicked() {
    RequestScreen(ScreenType::SignIn, std::make_shared<ui::core::SignInScreenData>("SignUp", true, false, true));
}

void SignUpScreenAdapter::Subscribe() {
    AuthenticationScreenAdapter::Subscribe();
    // Keeps the adapter's copy in step with the toggle, so Authenticate sends the latest choice.
    View()->ReceiveProgressStatusChanged.Add(this, [this](bool status) { _receiveProgress = status; });
    View()->SignInClicked.Add(this, &SignUpScreenAdapter::OnSignInClicked);
}

void SignUpScreenAdapter::Unsubscribe() {
    AuthenticationScreenAdapter::Unsubscribe();
    // Without a view there is nothing left to detach from, and the calls below would have no
    // object to work on.
    if (IsNullView()) return;
    View()->ReceiveProgressStatusChanged.RemoveAll(this);
    View()->SignInClicked.RemoveAll(this);
}

}  // namespace screens::accounts
