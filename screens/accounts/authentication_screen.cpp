#include "screens/accounts/authentication_screen.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "screens/accounts/password_screens.hpp"
#include "screens/accounts/sign_in_screen.hpp"
#include "screens/accounts/sign_up_screen.hpp"
#include "ui/localization/texts_keys_setter.hpp"
#include "ui/tools/localized_text.hpp"

#include <stdexcept>

namespace screens::accounts {

void InfoScreenView::Fields(engine::FieldTable<InfoScreenView>& t) {
    t.Add("header", &InfoScreenView::_header).Required();
    t.Add("message", &InfoScreenView::_message).Required();
    t.Add("buttonText", &InfoScreenView::_buttonText).Required();
    t.Add("timerText", &InfoScreenView::_timerText).Required();
    t.Add("actionButton", &InfoScreenView::_actionButton).Required();
    t.Add("closeButton", &InfoScreenView::_closeButton).Required();
    t.Add("timer", &InfoScreenView::_timer).Required();
}

void InfoScreenView::ClearAction() {
    if (auto* button = _actionButton.TryGet(); button && _action) button->Clicked.Remove(_action);
    _action = 0;
}

void InfoScreenView::StopTimer() {
    if (_countdown) StopRoutine(*_countdown);
    _countdown.reset();
}

void InfoScreenView::SetData(InfoScreenData data) {
    ClearAction();
    _timer->SetActive(false);
    _header->SetText(data.Header);
    _message->SetText(data.Message);
    _buttonText->SetText(data.ButtonText);
    auto action = data.ButtonAction;
    _action = _actionButton->Clicked.Add(this, [this, action] {
        if (action) action();
        StopTimer();
    });
    if (data.TimerData) {
        StopTimer();
        _timer->SetActive(true);
        auto target = foundation::AppInfo::Clock().UtcNow() + std::chrono::seconds(data.TimerData->ActionDelayTime);
        _countdown =
            StartRoutine(CountdownAsync(target, data.TimerData->DelayTimerText, data.TimerData->ActionDelayTime));
    }
}

// Wall-clock seconds to the target, so that the count goes on while the app is in the background.
engine::Task<> InfoScreenView::CountdownAsync(std::chrono::system_clock::time_point target, std::string format,
                                              int seconds) {
    int left = seconds;
    int shown = 0;
    while (true) {
        if (left < 1) {
            _timer->SetActive(false);
            _countdown.reset();
            co_return;
        }
        left = static_cast<int>(
            std::chrono::duration_cast<std::chrono::seconds>(target - foundation::AppInfo::Clock().UtcNow()).count());
        if (left != shown) {
            shown = left;
            _timerText->SetText(
                foundation::StringExtensions::FormatOrOriginal(format, {static_cast<int64_t>(std::max(left, 0))}));
        }
        co_await engine::NextFrame();
    }
}

// The panel lies on the screen's own canvas: it comes and goes with its object.
void InfoScreenView::Show() {
    Owner().SetActive(true);
    BaseScreenView::Show();
    if (_close) _closeButton->Clicked.Remove(_close);
    _close = _closeButton->Clicked.Add(this, [this] { CloseClicked.Raise(); });
}

void InfoScreenView::Hide() {
    BaseScreenView::Hide();
    ClearAction();
    StopTimer();
    if (auto* close = _closeButton.TryGet(); close && _close) close->Clicked.Remove(_close);
    _close = 0;
    Owner().SetActive(false);
}

bool InfoScreenView::IsShown() const { return Owner().ActiveSelf(); }

void InfoScreenView::OnDestroyed() {
    ClearAction();
    BaseScreenView::OnDestroyed();
}

void AuthenticationTextBind::Fields(engine::FieldTable<AuthenticationTextBind>& t) {
    t.Add("id", &AuthenticationTextBind::id);
    t.Add("text", &AuthenticationTextBind::text).Required();
}

void AuthenticationScreenView::Fields(engine::FieldTable<AuthenticationScreenView>& t) {
    t.Add("emailInput", &AuthenticationScreenView::_emailInput);
    t.Add("passwordInput", &AuthenticationScreenView::_passwordInput);
    t.Add("authenticateButton", &AuthenticationScreenView::_authenticateButton).Required();
    t.Add("backButton", &AuthenticationScreenView::_backButton).Required();
    t.Add("loading", &AuthenticationScreenView::_loading).Required();
    t.Add("infoScreenView", &AuthenticationScreenView::_infoScreenView);
    t.Add("textBinds", &AuthenticationScreenView::textBinds);
}

void AuthenticationScreenView::OnCreated() {
    BaseScreenView::OnCreated();
    if (auto* info = _infoScreenView.TryGet()) info->Hide();
}

void AuthenticationScreenView::SetTextLocalizationKeys(
    const std::optional<std::vector<std::pair<std::string, std::string>>>& keys,
    const std::vector<foundation::FormatArgument>& formatters) {
    std::vector<ui::localization::TextBind> binds;
    for (auto& bind : textBinds)
        if (auto* text = bind.text.TryGet(); text && text->IsConstructed())
            binds.emplace_back(bind.id, &text->Setter());
    ui::localization::TextsKeysSetter setter(std::move(binds));
    setter.SetTextLocalizationKeys(keys.value_or(ui::localization::TextKeys{}), formatters);
}

void AuthenticationScreenView::SetBackButtonActive(bool active) { _backButton->Owner().SetActive(active); }

void AuthenticationScreenView::SetEmailValidationState(bool valid) {
    if (auto* input = _emailInput.TryGet()) input->SetValidationState(valid);
}

void AuthenticationScreenView::SetPasswordValidationState(bool valid) {
    if (auto* input = _passwordInput.TryGet()) input->SetValidationState(valid);
}

void AuthenticationScreenView::SetAuthenticateButtonState(bool available) {
    _authenticateButton->SetStateAndInteraction(available, 0, true);
}

void AuthenticationScreenView::SetLoadingViewActive(bool enable) {
    _loading->SetActive(enable);
    SetBackButtonActive(!enable);
}

void AuthenticationScreenView::SetEmail(const std::string& email) {
    if (auto* input = _emailInput.TryGet(); input && input->InputField) input->InputField->SetTextWithoutNotify(email);
}

void AuthenticationScreenView::ResetPassword() {
    if (auto* input = _passwordInput.TryGet()) input->Reset();
}

void AuthenticationScreenView::Show() {
    BaseScreenView::Show();
    if (auto* info = _infoScreenView.TryGet()) info->Hide();
    Unsubscribe();
    Subscribe();
    ResetPassword();
}

void AuthenticationScreenView::Hide() {
    BaseScreenView::Hide();
    Unsubscribe();
    ResetPassword();
}

void AuthenticationScreenView::Subscribe() {
    if (auto* input = _emailInput.TryGet())
        input->InputCompleted.Add(this, [this](const std::string& text) { EmailChanged.Raise(text); });
    if (auto* input = _passwordInput.TryGet())
        input->InputCompleted.Add(this, [this](const std::string& text) { PasswordChanged.Raise(text); });
    _authenticateButton->OnClicked.Add(this, [this] { AuthenticateClicked.Raise(); });
    _authenticateButton->Button().Refused.Add(this, [this] { UnofferedAuthenticateClicked.Raise(); });
    _backButton->OnClicked.Add(this, [this] { BackClicked.Raise(); });
}

void AuthenticationScreenView::Unsubscribe() {
    if (auto* input = _emailInput.TryGet()) input->InputCompleted.RemoveAll(this);
    if (auto* input = _passwordInput.TryGet()) input->InputCompleted.RemoveAll(this);
    if (auto* button = _authenticateButton.TryGet()) {
        button->OnClicked.RemoveAll(this);
        button->Button().Refused.RemoveAll(this);
    }
    if (auto* button = _backButton.TryGet()) button->OnClicked.RemoveAll(this);
}

template <class TView>
AuthenticationScreenAdapter<TView>::AuthenticationScreenAdapter(AuthenticationScreenServices services)
    : _services(std::move(services)) {
    if (!_services.views) throw std::invalid_argument("views");
    if (!_services.model) throw std::invalid_argument("model");
    if (!_services.formatParameters) throw std::invalid_argument("formatParameters");
    if (!_services.text) throw std::invalid_argument("text");
}

template <class TView>
std::string AuthenticationScreenAdapter<TView>::OrientationName() {
    return foundation::ScreenUtils::Orientation() == foundation::ScreenOrientation::Portrait ? "Portrait"
                                                                                             : "LandscapeLeft";
}

template <class TView>
TView* AuthenticationScreenAdapter<TView>::CreateView() {
    return _services.views->template Create<TView>(ViewSettings->PrefabId);
}

template <class TView>
void AuthenticationScreenAdapter<TView>::Initialize(const ui::core::ScreenDataPtr& screenData) {
    auto settings = _services.model->GetAuthenticationFlowSettings();
    auto orientation = foundation::ScreenUtils::Orientation();
    bool portrait = orientation == foundation::ScreenOrientation::Portrait ||
                    orientation == foundation::ScreenOrientation::PortraitUpsideDown;
    const auto& list =
        portrait ? settings->VerticalAuthenticationViewSettings : settings->HorizontalAuthenticationViewSettings;
    auto found = std::find_if(list.begin(), list.end(), [this](const AuthenticationViewSettings& entry) {
        return entry.ScreenType == this->ScreenKey();
    });
    if (found == list.end())
        throw std::out_of_range("View settings for " + ScreenName() + " " + std::string(engine::EnumName(orientation)) +
                                " not found");
    if (ViewSettings && ViewSettings->PrefabId != found->PrefabId) this->DestroyView();
    ViewSettings = *found;
    if (auto data = std::dynamic_pointer_cast<const ui::core::AuthenticationScreenData>(screenData)) {
        _screenData = data;
        _backAvailable = data->IsBackAvailable;
    } else {
        _screenData = nullptr;
    }
    IsEmailValid = true;
    IsPasswordValid = true;
    Password.clear();
    auto* view = this->View();
    std::vector<foundation::FormatArgument> arguments;
    for (auto& slot : _services.formatParameters->GetParameters()) arguments.emplace_back(slot.value_or(""));
    view->SetTextLocalizationKeys(ViewSettings->TextLocalizationKeys, arguments);
    view->SetBackButtonActive(_backAvailable);
    view->SetEmail(Email);
    UpdateView();
    view->SetAuthenticateButtonState(false);
    view->Show();
    Subscribe();
    SendShowScreenEvent(screenData);
    IsEmailValid = foundation::EmailValidator::Validate(Email);
}

template <class TView>
void AuthenticationScreenAdapter<TView>::Complete() {
    if (this->IsNullView()) return;
    this->View()->Hide();
    Unsubscribe();
}

template <class TView>
void AuthenticationScreenAdapter<TView>::Subscribe() {
    Unsubscribe();
    auto* view = this->View();
    view->AuthenticateClicked.Add(this, [this] { Authenticate(); });
    view->UnofferedAuthenticateClicked.Add(this, [this] { MarkFailingFields(); });
    view->EmailChanged.Add(this, [this](std::string text) { OnEmailChanged(text); });
    view->PasswordChanged.Add(this, [this](std::string text) { OnPasswordChanged(text); });
    view->BackClicked.Add(this, [this] { OnBackClicked(); });
}

template <class TView>
void AuthenticationScreenAdapter<TView>::Unsubscribe() {
    if (this->IsNullView()) return;
    auto* view = this->View();
    view->AuthenticateClicked.RemoveAll(this);
    view->UnofferedAuthenticateClicked.RemoveAll(this);
    view->EmailChanged.RemoveAll(this);
    view->PasswordChanged.RemoveAll(this);
    view->BackClicked.RemoveAll(this);
}

template <class TView>
void AuthenticationScreenAdapter<TView>::SendSplitTest() {
    std::vector<std::shared_ptr<const integrations::ISplitTest>> tests{
        _services.model->GetAuthenticationFlowSettings()};
    integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);
}

template <class TView>
void AuthenticationScreenAdapter<TView>::SendShowScreenEvent(const ui::core::ScreenDataPtr&) {
    SendSplitTest();
}

template <class TView>
void AuthenticationScreenAdapter<TView>::OnEmailChanged(const std::string& text) {
    Email = text;
    IsEmailValid = foundation::EmailValidator::Validate(Email);
    UpdateView();
}

template <class TView>
void AuthenticationScreenAdapter<TView>::OnPasswordChanged(const std::string& text) {
    Password = text;
    IsPasswordValid = foundation::PasswordValidator::Validate(Password);
    UpdateView();
}

template <class TView>
void AuthenticationScreenAdapter<TView>::MarkFailingFields() {
    IsEmailValid = foundation::EmailValidator::Validate(Email);
    IsPasswordValid = foundation::PasswordValidator::Validate(Password);
    UpdateView();
}

template <class TView>
void AuthenticationScreenAdapter<TView>::ShowEmailAndPasswordStates() {
    auto* view = this->View();
    view->SetEmailValidationState(IsEmailValid);
    view->SetPasswordValidationState(IsPasswordValid);
    view->SetAuthenticateButtonState(foundation::EmailValidator::Validate(Email) &&
                                     foundation::PasswordValidator::Validate(Password));
}

template <class TView>
void AuthenticationScreenAdapter<TView>::OnBackClicked() {
    this->RequestPreviousWindow(std::make_shared<ui::core::ScreenData>(ScreenName()));
}

template <class TView>
void AuthenticationScreenAdapter<TView>::Run(engine::Task<Result> request,
                                             std::function<void(const Result&)> continuation) {
    RunAsync(std::move(request), std::move(continuation)).Forget();
}

template <class TView>
engine::Task<> AuthenticationScreenAdapter<TView>::RunAsync(engine::Task<Result> request,
                                                            std::function<void(const Result&)> continuation) {
    std::optional<Result> result;
    try {
        result = co_await std::move(request);
    } catch (const engine::TaskCancelledError&) {
        throw;
    } catch (const std::exception&) {
        foundation::DevLog::LogException(foundation::LogTags::UI(), std::current_exception());
        result = Result::Error(std::string(RequestFailedError));
    }
    if (!this->IsDisposed()) continuation(*result);
}

template class AuthenticationScreenAdapter<AuthenticationScreenView>;
template class AuthenticationScreenAdapter<SignInScreenView>;
template class AuthenticationScreenAdapter<SignUpScreenView>;
template class AuthenticationScreenAdapter<ResetPasswordScreenView>;

}  // namespace screens::accounts
