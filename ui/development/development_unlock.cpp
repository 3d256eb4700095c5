/*
 * Turns a quick series of taps into a request to switch development mode on or off. OnStarted
 * builds the password controller and the timer, then SetStateEnabled shows the unlock view and
 * starts the count. A full series asks to switch the mode off at once or, when it is off, opens
 * the password panel. The controller checks the connection, sends the password and raises
 * OnValidate; the configurator then closes the panel and raises UnlockRequested on success. The
 * mode itself is not changed here. A shared attempt counter discards answers that arrive after the
 * panel was closed.
 */
#include "ui/development/development_unlock.hpp"

#include "core/development/development_settings.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace ui::development {

using ::core::development::Development;

TimeOutAction::TimeOutAction(int milliseconds, std::function<void()> onTimeOut)
    : _actionTime(milliseconds), _onTimeOut(std::move(onTimeOut)) {}

// The scheduled call holds this, so it must not outlive the object.
TimeOutAction::~TimeOutAction() { foundation::CoroutineRunner::StopInvoke(_wait); }

void TimeOutAction::Act() {
    // Each call moves the deadline: with a time of 500 ms, calls at 0 and 300 ms let the action
    // run at 800 ms, not at 500.
    if (_inProgress) foundation::CoroutineRunner::StopInvoke(_wait);
    _inProgress = true;
    // Real time, on the frame loop: the action runs on the main thread, and a pause of the game's
    // clock does not stretch the series.
    _wait = foundation::CoroutineRunner::Invoke(
        static_cast<float>(_actionTime) / 1000.0f,
        [this] {
            // Cleared before the callback, so that a callback which calls Act starts a new wait
            // instead of stopping the one that is just running.
            _inProgress = false;
            if (_onTimeOut) _onTimeOut();
        },
        true);
}

void UnlockDevelopmentView::Show() {
    DevelopmentView::Show();
    // A repeated Show adds no second listener, which would count one tap as two.
    if (auto* button = unlockButton.TryGet(); button && !_clickListener)
        _clickListener = button->Clicked.Add([this] { OnClick.Raise(); });
}

void UnlockDevelopmentView::Hide() {
    if (auto* button = unlockButton.TryGet(); button && _clickListener) button->Clicked.Remove(*_clickListener);
    // Dropped even when the button is gone, so that the next Show can listen again.
    _clickListener.reset();
    DevelopmentView::Hide();
}

void PasswordView::Unlisten() {
    // Each entry takes off one listener and finds its widget again through a handle, so a widget
    // that is already destroyed is passed over.
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
}

void PasswordView::Show() {
    // Without this a second Show would double the listeners, and one press would be raised twice.
    Unlisten();
    if (auto* field = input.TryGet()) {
        auto id = field->ValueChanged.Add([this](const std::string& text) { OnInputValueChanged.Raise(text); });
        _unlisten.push_back([handle = input, id] {
            if (auto* held = handle.TryGet()) held->ValueChanged.Remove(id);
        });
    }
    // Passes a button's clicks on as one of this view's events. Several buttons may feed the same
    // event, as the somethingWrongCloseButtons do, and an unset button is skipped.
    auto listen = [this](const engine::Handle<engine::Button>& button, engine::Event<>& raised) {
        auto* held = button.TryGet();
        if (!held) return;
        auto id = held->Clicked.Add([&raised] { raised.Raise(); });
        _unlisten.push_back([button, id] {
            if (auto* still = button.TryGet()) still->Clicked.Remove(id);
        });
    };
    listen(continueButton, OnContinueClick);
    for (const auto& button : somethingWrongCloseButtons) listen(button, OnSomethingWrongClosed);
    // The field, the loading view and the error view are reset before the panel appears, so
    // nothing of an earlier attempt is seen.
    ResetInput();
    EnableLoading(false);
    EnableSomethingWrong(false);
    DevelopmentView::Show();
}

void PasswordView::Hide() {
    Unlisten();
    DevelopmentView::Hide();
}

void PasswordView::ResetInput() {
    if (auto* field = input.TryGet()) field->SetTextWithoutNotify("");
}

void PasswordView::EnableLoading(bool enabled) {
    if (auto* view = loadingView.TryGet()) view->SetActive(enabled);
}

void PasswordView::EnableSomethingWrong(bool enabled) {
    if (auto* view = somethingWrongView.TryGet()) view->SetActive(enabled);
}

PasswordValidationRequestData::PasswordValidationRequestData(
    std::shared_ptr<services::device_data::IDeviceData> deviceData, const std::optional<std::string>& password)
    : BaseRequestData(std::move(deviceData)) {
    // A missing password still sends the parameter, with a default RequestValue, so the key is in
    // the request either way.
    AddRequestParameter(std::string(PasswordKey),
                        password ? services::web::RequestValue(*password) : services::web::RequestValue());
}

PasswordController::PasswordController(PasswordView& view, engine::Ref<services::web::IRequestExecutor> requestExecutor,
                                       std::shared_ptr<services::device_data::IDeviceData> deviceData,
                                       engine::Ref<services::web::IConnectionChecker> connectionChecker)
    : _view(&view),
      _requestExecutor(std::move(requestExecutor)),
      _deviceData(std::move(deviceData)),
      _connectionChecker(std::move(connectionChecker)) {}

PasswordController::~PasswordController() {
    for (auto& unlisten : _unlisten) unlisten();
}

void PasswordController::Initialize() {
    auto* view = _view.TryGet();
    if (!view) return;
    // Opening the panel again without Complete replaces the listeners, so one press of the
    // continue button cannot start two requests.
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
    // The events live inside the view, so the captured reference is good only as long as the view
    // is; the remover checks the handle before using it.
    auto keep = [this](auto& event, auto listener) {
        auto id = event.Add(std::move(listener));
        _unlisten.push_back([handle = _view, &event, id] {
            if (handle.TryGet()) event.Remove(id);
        });
    };
    keep(view->OnInputValueChanged, [this](const std::string& text) { InputChanged(text); });
    keep(view->CloseClicked, [this] { Close(); });
    keep(view->OnSomethingWrongClosed, [this] { CloseAfterFailedValidation(); });
    keep(view->OnContinueClick, [this] { ValidatePassword(); });
    view->Show();
}

void PasswordController::Complete() {
    // Tells a validation that is still waiting that its answer is no longer wanted: one begun at
    // attempt 4 finds 5 when it resumes and stops.
    ++*_attempt;
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
    if (auto* view = _view.TryGet()) view->Hide();
}

void PasswordController::InputChanged(const std::string& input) { _input = input; }

void PasswordController::ValidatePassword() { foundation::FrameTaskExtensions::Run(ValidatePasswordAsync(_input)); }

engine::Task<> PasswordController::ValidatePasswordAsync(std::optional<std::string> password) {
    // Complete may run, and the controller may be destroyed, while this coroutine waits. The local
    // copies stay valid through that, so after each wait the attempt is compared through them
    // before any member is used again.
    auto view = _view;
    auto attempt = _attempt;
    auto executor = _requestExecutor;
    auto deviceData = _deviceData;
    uint64_t mine = *attempt;
    if (auto* shown = view.TryGet()) shown->EnableLoading(true);
    bool reachable = co_await _connectionChecker->CheckConnectionAsync();
    if (*attempt != mine) co_return;
    if (!reachable) {
        // Nothing is sent; the tester sees why instead of a wait that never ends.
        if (auto* shown = view.TryGet()) {
            shown->EnableLoading(false);
            shown->EnableSomethingWrong(true);
        }
        co_return;
    }
    auto body = std::make_shared<PasswordValidationRequestData>(deviceData, password);
    auto response = co_await executor->RequestAsync(body);
    if (*attempt != mine) co_return;
    // No response and any status other than 200 are treated alike. OnValidate is not raised for
    // them here but when the tester closes the message or the panel.
    if (response && response->StatusCode() == 200) {
        // The configurator's listener calls Complete from inside this call, so nothing may follow
        // that counts on the attempt still being open.
        OnValidate.Raise(true);
        co_return;
    }
    if (auto* shown = view.TryGet()) shown->EnableSomethingWrong(true);
}

void PasswordController::Close() { OnValidate.Raise(false); }

// Closing the error message gives up the whole attempt: the configurator answers false by hiding
// the panel, and another try takes a new series of taps.
void PasswordController::CloseAfterFailedValidation() {
    if (auto* view = _view.TryGet()) view->EnableSomethingWrong(false);
    OnValidate.Raise(false);
}

// Must run before OnStarted, which sets up no tap counting if one of the three is null.
void UnlockDevelopmentConfigurator::Construct(
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
    std::shared_ptr<services::device_data::IDeviceData> deviceData,
    engine::Ref<services::web::IConnectionChecker> connectionChecker) {
    _configsProvider = std::move(configsProvider);
    _deviceData = std::move(deviceData);
    _connectionChecker = std::move(connectionChecker);
}

void UnlockDevelopmentConfigurator::OnStarted() {
    if (dontDestroyable) engine::SceneManager::Current().DontDestroyOnLoad(Owner());
    Development::AddDevelopmentModeUnLocker(*this);
    // Set before the setup that may fail, so that OnDestroyed also unregisters an unlocker whose
    // setup did not succeed.
    _registered = true;
    try {
        if (!_configsProvider || !_deviceData || !_connectionChecker)
            throw std::logic_error("the unlock was given no configs provider, device data or connection checker");
        if (!passwordView.TryGet() || !unlockView.TryGet())
            throw std::logic_error("the unlock has no unlock button or password panel");
        auto settings =
            _configsProvider->GetConfig<::core::development::DevelopmentSettings>(std::string(DevelopmentSettingsKey));
        if (!settings->PasswordValidationEndpoint)
            throw std::runtime_error("DevelopmentSettings give no PasswordValidationEndpoint");
        auto executor = engine::New<services::web::BaseRequestExecutor>(
            std::make_shared<const services::web::Endpoint>(*settings->PasswordValidationEndpoint));
        _passwordController =
            engine::New<PasswordController>(passwordView.Get(), executor, _deviceData, _connectionChecker);
        // A pause of MinTimeForClick milliseconds after a tap starts the series again from zero.
        _timeOutAction = std::make_unique<TimeOutAction>(MinTimeForClick, [this] { _clicks = 0; });
    } catch (const std::exception& error) {
        // Registered, but the taps are not counted.
        foundation::DevLog::LogError(LogTag, error.what());
        return;
    }
    SetStateEnabled();
}

void UnlockDevelopmentConfigurator::OnDestroyed() {
    // Comes first because it still needs the controller, to remove the listener and to complete
    // it; only then may the controller be released.
    SetStateDisabled();
    if (_registered) Development::RemoveDevelopmentModeUnLocker(*this);
    _registered = false;
    _passwordController.Reset();
    _timeOutAction.reset();
}

void UnlockDevelopmentConfigurator::SetStateEnabled() {
    // The controller is empty when the setup in OnStarted failed, and then the unlock stays off.
    if (_enabled || !_passwordController) return;
    _clicks = 0;
    auto& view = unlockView.Get();
    view.Show();
    _clickListener = view.OnClick.Add([this] { OnClickUnlock(); });
    _validateListener = _passwordController->OnValidate.Add([this](bool success) { OnValidatePassword(success); });
    // Hides the password panel in case it is visible at the start.
    _passwordController->Complete();
    _enabled = true;
}

void UnlockDevelopmentConfigurator::SetStateDisabled() {
    // _enabled is set only once a controller exists, so the code below uses it without a null
    // check.
    if (!_enabled) return;
    _clicks = 0;
    if (auto* view = unlockView.TryGet()) {
        view->Hide();
        if (_clickListener) view->OnClick.Remove(*_clickListener);
    }
    if (_validateListener) _passwordController->OnValidate.Remove(*_validateListener);
    _clickListener.reset();
    _validateListener.reset();
    _passwordController->Complete();
    _enabled = false;
}

void UnlockDevelopmentConfigurator::OnClickUnlock() {
    _timeOutAction->Act();
    // If UnHideClicks were 5, four taps would return here and the fifth would go on.
    if (++_clicks < UnHideClicks) return;
    // The wait begun by this last tap keeps running, but it can only zero a count that is zero
    // already, and a further tap restarts it.
    _clicks = 0;
    // Switching off needs no password; switching on goes through the panel.
    if (Development::Enabled())
        UnlockRequested.Raise(false);
    else
        _passwordController->Initialize();
}

void UnlockDevelopmentConfigurator::OnValidatePassword(bool success) {
    // The panel closes on either result; after a failure or a cancel nothing more happens and the
    // mode stays as it was.
    _passwordController->Complete();
    if (success) UnlockRequested.Raise(true);
}

}  // namespace ui::development
