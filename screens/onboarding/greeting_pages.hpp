#pragma once
// The pages that reach outside the questionnaire: the greeting (sign-in for parents with an
// account, the legal documents), the sign-up page, and the pages that ask the system for
// notification, microphone and speech-recognition access.

#include "engine/tasks/cancellation.hpp"
#include "screens/onboarding/page_controller.hpp"
#include "screens/onboarding/page_view_contracts.hpp"
#include "ui/core/sign_in_screen_data.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace core::onboarding {
class OnBoardingStorage;
}
namespace integrations {
class IAuthenticationService;
}
namespace ui::core {
class IUIContext;
}

namespace screens::onboarding {

// What the sign-up screen is opened with from the onboarding.
using SignUpScreenData = ui::core::SignUpScreenData;

class GreetingController final : public PageController<IGreetingPageView, GreetingsPageSettings> {
public:
    static constexpr const char* LoginStartEvent = "login_start_click";
    static constexpr const char* From = "OnBoarding";

    // The authentication service and context may be null: the sign-in entry is then hidden.
    GreetingController(IGreetingPageView* view, engine::Ref<integrations::IAuthenticationService> authentication,
                       ui::core::IUIContext* authenticationContext);

    bool AuthenticationAvailable() const noexcept { return _authenticationAvailable; }

protected:
    void SetPageSettings(const GreetingsPageSettings& settings) override;
    void InitializeView() override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;

private:
    void AuthenticationClicked();
    void ShowPolicies(integrations::PolicyType type);
    void OnUserChanged();

    engine::Ref<integrations::IAuthenticationService> _authentication;
    ui::core::IUIContext* _authenticationContext;
    bool _authenticationAvailable = false;
    std::optional<engine::ListenerId> _authClicked, _policyClicked, _userChanged;
};

class SignUpController final : public PageController<ISignUpPageView> {
public:
    // Throws std::invalid_argument naming a missing service.
    SignUpController(ISignUpPageView* view, engine::Ref<integrations::IAuthenticationService> authentication,
                     ui::core::IUIContext* authenticationContext,
                     std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage);

    // Opens the sign-up screen; a parent already signed in moves on at once.
    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    void Complete() override;
    AnalyticsMap GetInteractionData() override;

protected:
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;

private:
    void OnMaybeLaterButtonClicked();
    void OnCrossButtonClicked();
    void OnUserChanged();

    engine::Ref<integrations::IAuthenticationService> _authentication;
    ui::core::IUIContext* _authenticationContext;
    std::shared_ptr<core::onboarding::OnBoardingStorage> _onBoardingStorage;
    std::string _answer0;
    std::optional<engine::ListenerId> _maybeLater, _cross, _userChanged;
};

// The base of the two single permission pages: Enable asks; Not now completes when the settings
// allow skipping the permission, else asks as Enable does.
class PermissionPageController : public PageController<IPermissionPageView, PermissionPageSettings> {
public:
    using PageController::PageController;
    ~PermissionPageController() override;

    void Initialize(bool canBeRevoked, const PageArguments& arguments) override;
    void Complete() override;
    AnalyticsMap GetBaseAnalyticsData() override;
    const std::string& Answer() const noexcept { return _answer; }

protected:
    void SetPageSettings(const PermissionPageSettings& settings) override;
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    virtual void RequestPermission() = 0;
    // Cancelled when the page is left or the controller ends.
    engine::CancellationToken Lifetime() const { return _lifetime ? _lifetime->Token() : engine::CancellationToken(); }

private:
    void EnableClicked();
    void NotNowClicked();

    bool _isAllowSkipPermission = false;
    std::string _answer;
    std::optional<engine::CancellationSource> _lifetime;
    std::optional<engine::ListenerId> _enable, _notNow;
};

class PushNotificationPageController final : public PermissionPageController {
public:
    using PermissionPageController::PermissionPageController;

protected:
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void RequestPermission() override;

private:
    void OnPermissionStatusChanged();

    std::optional<engine::ListenerId> _statusChanged;
};

class SpeechRecognitionPageController final : public PermissionPageController {
public:
    using PermissionPageController::PermissionPageController;

protected:
    // Microphone, then speech recognition; the page completes on the second answer, whatever it is.
    void RequestPermission() override;
};

// Four toggles record what the parent would like; continue asks for notifications, then for the
// microphone and speech recognition, and completes after the last answer.
class MultiFeaturesPermissionController final : public PageController<IMultiFeaturesPermissionPageView> {
public:
    using PageController::PageController;
    ~MultiFeaturesPermissionController() override;

    void Complete() override;
    AnalyticsMap GetBaseAnalyticsData() override;

protected:
    void SubscribeEvents() override;
    void UnSubscribeEvents() override;
    void CompletePage() override;

private:
    void RequestNotificationPermission();
    void RequestSpeechPermission();

    bool _answerSpeechPractice = false;
    bool _answerSkillsTests = false;
    bool _answerProgressReminders = false;
    bool _answerAdaptiveLearnings = false;
    std::optional<engine::CancellationSource> _lifetime;
    std::vector<engine::ListenerId> _toggles;
};

}  // namespace screens::onboarding
