#pragma once
// Switching development mode from inside the app: a long series of quick taps on the unlock
// button opens the password panel when the mode is off (and switches it off at once when it is
// on); the typed password goes to the backend's password check, whose acceptance alone switches
// the mode on. The app keeps no password and compares nothing.

#include "core/development/development.hpp"
#include "engine/scene/component.hpp"
#include "engine/tasks/task.hpp"
#include "services/device_data/device_data.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/web/connection_checker.hpp"
#include "services/web/request_data.hpp"
#include "services/web/request_executor.hpp"
#include "ui/development/development_view.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class InputField;
template <class T>
class FieldTable;
}  // namespace engine

namespace ui::development {

// Runs an action once a time passes with no new Act; each Act starts the wait again.
class TimeOutAction final {
public:
    TimeOutAction(int milliseconds, std::function<void()> onTimeOut);
    ~TimeOutAction();
    TimeOutAction(const TimeOutAction&) = delete;
    TimeOutAction& operator=(const TimeOutAction&) = delete;

    void Act();
    bool InProgress() const noexcept { return _inProgress; }

private:
    int _actionTime;
    std::function<void()> _onTimeOut;
    bool _inProgress = false;
    engine::Task<> _wait;
};

class UnlockDevelopmentView : public DevelopmentView {
public:
    engine::Handle<engine::Button> unlockButton;
    static void Fields(engine::FieldTable<UnlockDevelopmentView>& t);
    engine::Event<> OnClick;

    void Show() override;
    void Hide() override;

private:
    std::optional<engine::ListenerId> _clickListener;
};

class PasswordView : public DevelopmentView {
public:
    engine::Handle<engine::InputField> input;
    engine::Handle<engine::Button> continueButton;
    engine::Handle<engine::SceneObject> loadingView;
    engine::Handle<engine::SceneObject> somethingWrongView;
    std::vector<engine::Handle<engine::Button>> somethingWrongCloseButtons;
    static void Fields(engine::FieldTable<PasswordView>& t);

    engine::Event<const std::string&> OnInputValueChanged;
    engine::Event<> OnContinueClick;
    engine::Event<> OnSomethingWrongClosed;

    void Show() override;
    void Hide() override;
    void ResetInput();
    void EnableLoading(bool enabled);
    void EnableSomethingWrong(bool enabled);

private:
    void Unlisten();
    std::vector<std::function<void()>> _unlisten;
};

class PasswordValidationRequestData final : public services::web::BaseRequestData {
public:
    static constexpr std::string_view PasswordKey = "secretString";
    // Throws std::invalid_argument when no password is given.
    PasswordValidationRequestData(std::shared_ptr<services::device_data::IDeviceData> deviceData,
                                  const std::optional<std::string>& password);
};

class PasswordController final : public engine::Object {
public:
    PasswordController(PasswordView& view, engine::Ref<services::web::IRequestExecutor> requestExecutor,
                       std::shared_ptr<services::device_data::IDeviceData> deviceData,
                       engine::Ref<services::web::IConnectionChecker> connectionChecker);
    ~PasswordController() override;
    PasswordController(const PasswordController&) = delete;
    PasswordController& operator=(const PasswordController&) = delete;

    // Opens the panel and listens to it.
    void Initialize();
    // Stops listening and hides the panel.
    void Complete();
    void InputChanged(const std::string& input);
    void ValidatePassword();
    engine::Task<> ValidatePasswordAsync(std::optional<std::string> password);
    void Close();
    void CloseAfterFailedValidation();

    // True when the server accepted the password.
    engine::Event<bool> OnValidate;

private:
    engine::Handle<PasswordView> _view;
    engine::Ref<services::web::IRequestExecutor> _requestExecutor;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    std::optional<std::string> _input;
    std::vector<std::function<void()>> _unlisten;
    // Bumped whenever the panel closes: an answer that comes later reaches nothing.
    std::shared_ptr<uint64_t> _attempt = std::make_shared<uint64_t>(0);
};

class UnlockDevelopmentConfigurator : public engine::Component, public ::core::development::IDevelopmentUnLocker {
public:
    static constexpr std::string_view DevelopmentSettingsKey = "DevelopmentSettings";
    static constexpr std::string_view LogTag = "UnlockDevelopment";
    static constexpr int UnHideClicks = 10;
    static constexpr int MinTimeForClick = 500;  // milliseconds between two taps of the series

    bool dontDestroyable = false;
    static void Fields(engine::FieldTable<UnlockDevelopmentConfigurator>& t);
    engine::Handle<PasswordView> passwordView;
    engine::Handle<UnlockDevelopmentView> unlockView;

    void Construct(std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                   std::shared_ptr<services::device_data::IDeviceData> deviceData,
                   engine::Ref<services::web::IConnectionChecker> connectionChecker);

    void SetStateEnabled();
    void SetStateDisabled();
    void OnClickUnlock();
    void OnValidatePassword(bool success);
    int Clicks() const noexcept { return _clicks; }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<services::remote_configs::IConfigsProvider> _configsProvider;
    std::shared_ptr<services::device_data::IDeviceData> _deviceData;
    engine::Ref<services::web::IConnectionChecker> _connectionChecker;
    engine::Ref<PasswordController> _passwordController;
    std::unique_ptr<TimeOutAction> _timeOutAction;
    std::optional<engine::ListenerId> _clickListener, _validateListener;
    int _clicks = 0;
    bool _enabled = false;
    bool _registered = false;
};

}  // namespace ui::development
