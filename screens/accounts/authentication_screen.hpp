#pragma once
// The base of the account screens (sign-in, sign-up, password restore and reset): their view, with
// an e-mail and a password field, an authenticate and a back button, a loading veil and an
// embedded information panel; and their controller, which picks the view and its texts from
// "AuthenticationFlowSettings" by screen and orientation, remembers the e-mail between openings,
// validates what is typed and turns the screen's request into a call of the shared model.

#include "core/formatting/format_parameters_provider.hpp"
#include "foundation/app_state/validators.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "screens/accounts/authentication_screen_model.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/screen_controller.hpp"
#include "ui/core/sign_in_screen_data.hpp"
#include "ui/core/view_factory.hpp"
#include "ui/inputs/text_input_views.hpp"
#include "ui/tools/state_button.hpp"

#include <functional>
#include <optional>

namespace engine {
class Button;
class UiText;
}  // namespace engine
namespace ui::tools {
class LocalizedText;
}

namespace screens::accounts {

// The content of the panel embedded in the account screens: texts already localized, the action
// of its button and an optional countdown shown on it.
struct InfoScreenData {
    struct TextTimerData {
        int ActionDelayTime = 0;     // seconds
        std::string DelayTimerText;  // "{0}" takes the seconds left
    };
    std::string Header;
    std::string Message;
    std::function<void()> ButtonAction;  // may be empty
    std::string ButtonText;
    std::optional<TextTimerData> TimerData;
};

class InfoScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<InfoScreenView>& t);
    engine::Handle<engine::UiText> _header, _message, _buttonText, _timerText;
    engine::Handle<engine::Button> _actionButton, _closeButton;
    engine::Handle<engine::SceneObject> _timer;

    engine::Event<> CloseClicked;

    void SetData(InfoScreenData data);
    void Show() override;
    void Hide() override;
    bool IsShown() const;

protected:
    void OnDestroyed() override;

private:
    void StopTimer();
    void ClearAction();
    engine::Task<> CountdownAsync(std::chrono::system_clock::time_point target, std::string format, int seconds);
    std::optional<engine::RoutineId> _countdown;
    engine::ListenerId _action = 0, _close = 0;
};

// A view text the settings name by its id.
struct AuthenticationTextBind {
    static void Fields(engine::FieldTable<AuthenticationTextBind>& t);
    std::string id;
    engine::Handle<ui::tools::LocalizedText> text;
};

class AuthenticationScreenView : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<AuthenticationScreenView>& t);
    engine::Handle<ui::inputs::ValidationTextInputView> _emailInput, _passwordInput;  // either may be absent
    engine::Handle<ui::tools::StateButton> _authenticateButton, _backButton;
    engine::Handle<engine::SceneObject> _loading;
    engine::Handle<InfoScreenView> _infoScreenView;
    std::vector<AuthenticationTextBind> textBinds;

    engine::Event<> BackClicked, AuthenticateClicked;
    // A press on the authenticate button while it is not offered.
    engine::Event<> UnofferedAuthenticateClicked;
    engine::Event<std::string> EmailChanged, PasswordChanged;

    InfoScreenView* Info() const { return _infoScreenView.TryGet(); }
    // Texts of the settings' ids, formatted with the app's text parameters.
    void SetTextLocalizationKeys(const std::optional<std::vector<std::pair<std::string, std::string>>>& keys,
                                 const std::vector<foundation::FormatArgument>& formatters);
    void SetBackButtonActive(bool active);
    void SetEmailValidationState(bool valid);
    void SetPasswordValidationState(bool valid);
    void SetAuthenticateButtonState(bool available);
    // The veil on hides the back button, off shows it, whatever the screen's back availability.
    void SetLoadingViewActive(bool enable);
    void SetEmail(const std::string& email);
    void Show() override;
    void Hide() override;

protected:
    // The information panel starts hidden; the screens that report on it show it.
    void OnCreated() override;
    virtual void Subscribe();
    virtual void Unsubscribe();

private:
    void ResetPassword();
};

// The text of a key in the current language, formatted with the values as "{0}", "{1}", ...
using TextOf = std::function<std::string(const std::string& key, std::vector<foundation::FormatArgument> values)>;

struct AuthenticationScreenServices {
    std::shared_ptr<ui::core::IViewFactory> views;
    engine::Ref<IAuthenticationScreenModel> model;
    std::shared_ptr<core::formatting::IFormatParametersProvider> formatParameters;
    TextOf text;
};

template <class TView>
class AuthenticationScreenAdapter : public ui::core::ScreenController<TView> {
public:
    explicit AuthenticationScreenAdapter(AuthenticationScreenServices services);

    // Throws std::out_of_range "View settings for <screen> <orientation> not found" when the
    // settings have no entry for this screen in the orientation.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

    std::string Email;
    std::string Password;
    bool IsEmailValid = true;
    bool IsPasswordValid = true;
    std::optional<AuthenticationViewSettings> ViewSettings;

protected:
    TView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;
    virtual void SendShowScreenEvent(const ui::core::ScreenDataPtr& screenData);
    virtual void UpdateView() = 0;
    virtual void Authenticate() = 0;
    virtual void OnEmailChanged(const std::string& text);
    virtual void OnPasswordChanged(const std::string& text);
    void OnBackClicked();
    // Every field that keeps the button from being offered is marked, also one the parent has not
    // left yet or not touched: a press on the grey button says what is wrong.
    virtual void MarkFailingFields();
    // The e-mail and password fields' validation marks, and the button offered once both are valid:
    // the view of a screen that asks for both.
    void ShowEmailAndPasswordStates();

    // Runs a request of the screen: the continuation hears its result, or, when the request fails
    // instead of answering, the generic failure, so that the veil never stays on.
    void Run(engine::Task<Result> request, std::function<void(const Result&)> continuation);
    void SendSplitTest();
    std::string ScreenName() const { return std::string(engine::EnumName(this->ScreenKey())); }
    static std::string OrientationName();
    std::string Text(const std::string& key, std::vector<foundation::FormatArgument> values = {}) const {
        return _services.text(key, std::move(values));
    }

    AuthenticationScreenServices _services;
    std::shared_ptr<const ui::core::AuthenticationScreenData> _screenData;
    bool _backAvailable = true;

private:
    engine::Task<> RunAsync(engine::Task<Result> request, std::function<void(const Result&)> continuation);
};

// The error text of a request that failed instead of answering.
inline constexpr std::string_view RequestFailedError = "request_failed";

}  // namespace screens::accounts
