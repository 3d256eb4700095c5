/*
 * Turns taps on the greeting, sign-up and permission pages into screens, system requests and page
 * completion. Each controller adds its listeners in SubscribeEvents and keeps their ids, which
 * serve both to prevent adding twice and to remove them in UnSubscribeEvents. The greeting and
 * sign-up pages also listen for a change of user and complete once somebody is signed in. The
 * permission pages pass a cancellation token with their requests, so that an answer arriving after
 * the page was left or the controller destroyed is dropped.
 */
#include "screens/onboarding/greeting_pages.hpp"

#include "core/onboarding/onboarding_storage.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/handlers/deep_link_handlers.hpp"
#include "screens/onboarding/onboarding_analytics.hpp"
#include "screens/onboarding/page_tasks.hpp"
#include "screens/onboarding/permission_requests.hpp"
#include "ui/core/screen_type.hpp"
#include "ui/core/ui_context.hpp"
#include "ui/policies/policies_screen.hpp"

namespace screens::onboarding {

using ui::core::ScreenType;

namespace {
// A missing service counts as not signed in, which matters to the greeting, where the service may
// be null.
bool SignedIn(const engine::Ref<integrations::IAuthenticationService>& authentication) {
    return authentication && authentication->CurrentUser() != nullptr;
}
}  // namespace

// --- Greeting

GreetingController::GreetingController(IGreetingPageView* view,
                                       engine::Ref<integrations::IAuthenticationService> authentication,
                                       ui::core::IUIContext* authenticationContext)
    : PageController(view), _authentication(std::move(authentication)), _authenticationContext(authenticationContext) {}

// Has to run before InitializeView, which hands the flag computed here to the view.
void GreetingController::SetPageSettings(const GreetingsPageSettings& settings) {
    PageController::SetPageSettings(settings);
    // Sign-in needs the account services; without them the entry stays hidden.
    _authenticationAvailable = settings.IsAuthEnabled && _authentication && _authenticationContext;
}

void GreetingController::InitializeView() {
    PageController::InitializeView();
    View().SetAuthenticationActive(_authenticationAvailable);
}

void GreetingController::SubscribeEvents() {
    PageController::SubscribeEvents();
    if (!_authClicked) _authClicked = View().AuthenticationClicked.Add([this] { AuthenticationClicked(); });
    if (!_policyClicked)
        _policyClicked = View().PolicyClicked.Add([this](integrations::PolicyType type) { ShowPolicies(type); });
    // Depends only on the service, not on _authenticationAvailable, so a user signing in completes
    // the page even when the settings hide the sign-in entry.
    if (_authentication && !_userChanged) _userChanged = _authentication->UserChanged.Add([this] { OnUserChanged(); });
}

// The listeners capture this, so they must be gone before the controller is. Resetting the ids
// allows a later SubscribeEvents to add them again.
void GreetingController::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    if (_authClicked) View().AuthenticationClicked.Remove(*_authClicked);
    if (_policyClicked) View().PolicyClicked.Remove(*_policyClicked);
    if (_authentication && _userChanged) _authentication->UserChanged.Remove(*_userChanged);
    _authClicked.reset();
    _policyClicked.reset();
    _userChanged.reset();
}

void GreetingController::AuthenticationClicked() {
    // Sent before the context is checked, so the tap is counted even if no screen can be opened.
    integrations::Statistic::Send(LoginStartEvent);
    if (!_authenticationContext) return;
    _authenticationContext->ShowScreen(
        engine::EnumKey(ScreenType::SignIn),
        std::make_shared<menu::handlers::SignInScreenData>(From, true, false, true, nullptr));
}

// Goes through the page's own RequestScreen, whereas sign-in is shown in the separate
// authentication context.
void GreetingController::ShowPolicies(integrations::PolicyType type) {
    RequestScreen(engine::EnumKey(ScreenType::Policies),
                  std::make_shared<ui::policies::PoliciesScreenData>(From, type));
}

// A change that leaves nobody signed in is ignored. The context is hidden before the page
// completes, so the sign-in screen does not stay over what follows; it may be null even when the
// service exists.
void GreetingController::OnUserChanged() {
    if (!SignedIn(_authentication)) return;
    if (_authenticationContext) _authenticationContext->HideContext();
    CompletePage();
}

// --- Sign-up

SignUpController::SignUpController(ISignUpPageView* view,
                                   engine::Ref<integrations::IAuthenticationService> authentication,
                                   ui::core::IUIContext* authenticationContext,
                                   std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage)
    : PageController(view),
      _authentication(std::move(authentication)),
      _authenticationContext(authenticationContext),
      _onBoardingStorage(std::move(onBoardingStorage)) {
    // The members are tested because the parameters have been moved from. The other methods use
    // all three without checking them again.
    if (!_authentication) throw std::invalid_argument("authenticationService is required");
    if (!_authenticationContext) throw std::invalid_argument("authenticationUIContext is required");
    if (!_onBoardingStorage) throw std::invalid_argument("onBoardingStorage is required");
}

void SignUpController::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    PageController::Initialize(canBeRevoked, arguments);
    // Each inner pair starts with a string, so the JSON library builds an object with the keys
    // kid_age and kid_name, not an array.
    nlohmann::json additional{{"kid_age", _onBoardingStorage->PlayerAge()},
                              {"kid_name", _onBoardingStorage->PlayerName()}};
    _authenticationContext->ShowScreen(
        engine::EnumKey(ScreenType::SignUp),
        std::make_shared<SignUpScreenData>(std::string(engine::EnumName(ScreenType::OnBoarding)), false, true,
                                           std::move(additional)));
    // Comes after ShowScreen because no change of user will be reported for somebody who is
    // already signed in; without this check the page would keep waiting.
    if (SignedIn(_authentication)) CompletePage();
}

void SignUpController::SubscribeEvents() {
    PageController::SubscribeEvents();
    if (!_maybeLater) _maybeLater = View().MaybeLaterButtonClicked.Add([this] { OnMaybeLaterButtonClicked(); });
    if (!_cross) _cross = View().CrossButtonClicked.Add([this] { OnCrossButtonClicked(); });
    if (!_userChanged) _userChanged = _authentication->UserChanged.Add([this] { OnUserChanged(); });
}

void SignUpController::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    if (_maybeLater) View().MaybeLaterButtonClicked.Remove(*_maybeLater);
    if (_cross) View().CrossButtonClicked.Remove(*_cross);
    if (_userChanged) _authentication->UserChanged.Remove(*_userChanged);
    _maybeLater.reset();
    _cross.reset();
    _userChanged.reset();
}

// The answer is stored before SkipPage, so it is already there when GetInteractionData is asked
// for it.
void SignUpController::OnMaybeLaterButtonClicked() {
    _answer0 = "maybe_later";
    SkipPage();
}

void SignUpController::OnCrossButtonClicked() {
    _answer0 = "cross";
    SkipPage();
}

// The context is not hidden here as it is in the greeting, because Complete does that for this
// page.
void SignUpController::OnUserChanged() {
    if (SignedIn(_authentication)) CompletePage();
}

// The sign-up screen was opened by Initialize, so it is closed here, before the base finishes the
// page.
void SignUpController::Complete() {
    _authenticationContext->HideContext();
    PageController::Complete();
}

// If the page ends without a tap on either button, for example after a successful sign-up,
// "(none)" is reported; after the cross it is "cross".
AnalyticsMap SignUpController::GetInteractionData() {
    return OnboardingPageAnalyticsData().AddParameter(_answer0.empty() ? std::string("(none)") : _answer0).ToMap();
}

// --- Single permission pages

PermissionPageController::~PermissionPageController() {
    // The callbacks of pending requests capture this, so they must be cancelled before the
    // controller goes.
    if (_lifetime) _lifetime->Cancel();
}

// The old answer and lifetime are dropped and a new lifetime is made before the base runs, so a
// request started from then on gets a token that is not cancelled.
void PermissionPageController::Initialize(bool canBeRevoked, const PageArguments& arguments) {
    _answer.clear();
    if (_lifetime) _lifetime->Cancel();
    _lifetime.emplace();
    PageController::Initialize(canBeRevoked, arguments);
}

void PermissionPageController::Complete() {
    // An answer that arrives after the page was left moves nothing on.
    if (_lifetime) _lifetime->Cancel();
    PageController::Complete();
}

void PermissionPageController::SetPageSettings(const PermissionPageSettings& settings) {
    PageController::SetPageSettings(settings);
    _isAllowSkipPermission = settings.IsAllowSkipPermission;
}

void PermissionPageController::SubscribeEvents() {
    PageController::SubscribeEvents();
    if (!_enable) _enable = View().EnableClicked.Add([this] { EnableClicked(); });
    if (!_notNow) _notNow = View().NotNowClicked.Add([this] { NotNowClicked(); });
}

void PermissionPageController::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    if (_enable) View().EnableClicked.Remove(*_enable);
    if (_notNow) View().NotNowClicked.Remove(*_notNow);
    _enable.reset();
    _notNow.reset();
}

// Each tap overwrites the answer, so the last one is reported: Not now followed by Enable gives
// "Enable".
void PermissionPageController::EnableClicked() {
    _answer = "Enable";
    RequestPermission();
}

// When skipping is not allowed the system is asked all the same, but the recorded answer remains
// "Not_Now".
void PermissionPageController::NotNowClicked() {
    _answer = "Not_Now";
    if (_isAllowSkipPermission)
        CompletePage();
    else
        RequestPermission();
}

AnalyticsMap PermissionPageController::GetBaseAnalyticsData() {
    return OnboardingPageAnalyticsData().AddParameter(_answer).ToMap();
}

// --- Push notifications

void PushNotificationPageController::SubscribeEvents() {
    PermissionPageController::SubscribeEvents();
    // Needed for the Denied case of RequestPermission: the permission is then granted in the
    // settings, and only this listener tells the page.
    if (!_statusChanged) _statusChanged = AddNotificationPermissionListener([this] { OnPermissionStatusChanged(); });
}

void PushNotificationPageController::UnSubscribeEvents() {
    PermissionPageController::UnSubscribeEvents();
    if (_statusChanged) RemoveNotificationPermissionListener(*_statusChanged);
    _statusChanged.reset();
}

// Changes to anything but Granted are ignored. The listener is removed before completing, so a
// further change cannot complete the page a second time.
void PushNotificationPageController::OnPermissionStatusChanged() {
    if (CurrentNotificationPermission() != NotificationPermission::Granted) return;
    if (_statusChanged) RemoveNotificationPermissionListener(*_statusChanged);
    _statusChanged.reset();
    CompletePage();
}

// An open permission is requested, and the page completes when the request finishes, whichever way
// it was answered. After a denial only the settings are opened, and the page stays until the
// listener reports Granted or it is left another way.
void PushNotificationPageController::RequestPermission() {
    switch (CurrentNotificationPermission()) {
        case NotificationPermission::NotDetermined:
            RunOnSuccess(RequestNotificationPermissionAsync(), Lifetime(), [this] { CompletePage(); });
            break;
        case NotificationPermission::Denied:
            OpenNotificationSettings();
            break;
        case NotificationPermission::Granted:
            CompletePage();
            break;
    }
}

// --- Speech recognition

void SpeechRecognitionPageController::RequestPermission() {
    // The token drops the answers if the page is left while the system is still asking.
    RequestSpeechPermissions(Lifetime(), [this] { CompletePage(); });
}

// --- Several features

MultiFeaturesPermissionController::~MultiFeaturesPermissionController() {
    if (_lifetime) _lifetime->Cancel();
}

void MultiFeaturesPermissionController::SubscribeEvents() {
    PageController::SubscribeEvents();
    // Filled toggles mean the page is already subscribed. The lifetime is renewed below this
    // check, so a repeated call does not cancel a running request.
    if (!_toggles.empty()) return;
    if (_lifetime) _lifetime->Cancel();
    _lifetime.emplace();
    auto& view = View();
    // The position in this list is the index UnSubscribeEvents uses, so both orders must match: 0
    // is speech practice, 1 skills tests, 2 progress reminders and 3 adaptive learnings.
    _toggles = {view.SpeechPracticeToggled.Add([this](bool on) { _answerSpeechPractice = on; }),
                view.SkillsTestsToggled.Add([this](bool on) { _answerSkillsTests = on; }),
                view.ProgressRemindersToggled.Add([this](bool on) { _answerProgressReminders = on; }),
                view.AdaptiveLearningsToggled.Add([this](bool on) { _answerAdaptiveLearnings = on; })};
}

void MultiFeaturesPermissionController::UnSubscribeEvents() {
    PageController::UnSubscribeEvents();
    // Protects the fixed indexes below when nothing is subscribed. The 4 must follow the length of
    // the list in SubscribeEvents, otherwise nothing would be removed.
    if (_toggles.size() != 4) return;
    auto& view = View();
    view.SpeechPracticeToggled.Remove(_toggles[0]);
    view.SkillsTestsToggled.Remove(_toggles[1]);
    view.ProgressRemindersToggled.Remove(_toggles[2]);
    view.AdaptiveLearningsToggled.Remove(_toggles[3]);
    _toggles.clear();
}

void MultiFeaturesPermissionController::Complete() {
    if (_lifetime) _lifetime->Cancel();
    PageController::Complete();
}

// Replaces the base's completion with the chain of requests: notifications, then speech, then the
// base's CompletePage. The toggles do not affect which permissions are asked for.
void MultiFeaturesPermissionController::CompletePage() { RequestNotificationPermission(); }

void MultiFeaturesPermissionController::RequestNotificationPermission() {
    auto token = _lifetime ? _lifetime->Token() : engine::CancellationToken();
    // A permission already granted or denied is not requested again; the chain goes straight on to
    // speech.
    if (CurrentNotificationPermission() != NotificationPermission::NotDetermined) {
        RequestSpeechPermission();
        return;
    }
    RunOnSuccess(RequestNotificationPermissionAsync(), token, [this] { RequestSpeechPermission(); });
}

void MultiFeaturesPermissionController::RequestSpeechPermission() {
    auto token = _lifetime ? _lifetime->Token() : engine::CancellationToken();
    // The base must be named here. The override would start the chain again, and the page would
    // never complete.
    RequestSpeechPermissions(token, [this] { PageController::CompletePage(); });
}

// The values are told apart by their order, so it must stay fixed. A toggle that was never touched
// is reported as false.
AnalyticsMap MultiFeaturesPermissionController::GetBaseAnalyticsData() {
    return OnboardingPageAnalyticsData()
        .AddParameter(_answerSpeechPractice)
        .AddParameter(_answerSkillsTests)
        .AddParameter(_answerProgressReminders)
        .AddParameter(_answerAdaptiveLearnings)
        .ToMap();
}

}  // namespace screens::onboarding
