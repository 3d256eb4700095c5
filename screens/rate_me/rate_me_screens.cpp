/*
 * Carries a rate-me request from the mediator's choice of route to a store prompt or a finished
 * popup. Each route waits out its delay in a `_pending` task, which must be stopped before a new
 * request or a close, or the old call would still fire. In the popup, a click passes from the
 * engine button through the view's event to the controller, whose requests for other screens the
 * mediator raises as its own. The view and its controller are reused between openings, so each
 * opening resets their state, and an opening counter tells late answers from current ones.
 */
#include "screens/rate_me/rate_me_screens.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/profiles/profile.hpp"
#include "core/profiles/profile_data.hpp"
#include "engine/tasks/scheduler.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/outbox/opened_links.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "ui/information/information_screen_data_factory.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::rate_me {
namespace {

using ui::core::ScreenType;
using ui::rate_me::RateMeViewType;

// An absent delay counts as zero and a negative one is raised to zero: -2 gives 0, while 1.5 stays
// 1.5.
float DelayOf(const ui::rate_me::RateMeViewSettings& settings) {
    return std::max(settings.ShowDelaySeconds.value_or(0.0f), 0.0f);
}

// Leaves the handle empty, so stopping again, or before anything was scheduled, is an ordinary
// case: RequestRate does so on its first call.
void Stop(engine::Task<>& pending) {
    foundation::CoroutineRunner::StopInvoke(pending);
    pending = {};
}

// Validity is tested before completion, because a task that was never started has no state to ask
// about.
bool Running(const engine::Task<>& task) { return task.IsValid() && !task.IsDone(); }

// Keeps a handle and looks the group up again after each frame, since the view can be destroyed
// between frames; the fade then just ends. Unscaled time keeps its length independent of the
// game's time scale. `seconds` divides, so it must be above zero. With 0.2, a frame 0.05 s after
// the start sets alpha to 0.25, and one at 0.3 s gives t = 1.5, clamped to 1, and ends the loop.
engine::Task<> FadeIn(engine::Handle<engine::CanvasGroup> group, float seconds) {
    double start = engine::Scheduler::Current().Time().unscaledTime;
    if (auto* canvas = group.TryGet()) canvas->alpha = 0;
    for (;;) {
        co_await engine::NextFrame();
        auto* canvas = group.TryGet();
        if (!canvas) co_return;
        float t = static_cast<float>((engine::Scheduler::Current().Time().unscaledTime - start) / seconds);
        canvas->alpha = std::clamp(t, 0.0f, 1.0f);
        if (t >= 1) co_return;
    }
}

}  // namespace

void CustomReviewScreenView::Show() {
    // Showing twice without a Hide between would otherwise leave two listeners on each button, and
    // one click would raise the event twice.
    Unwire();
    if (auto* leave = _leaveReviewButton.TryGet())
        _leaveListener = leave->Clicked.Add(this, [this] { LeaveReviewClicked.Raise(); });
    if (auto* later = _laterButton.TryGet())
        _laterListener = later->Clicked.Add(this, [this] { LaterClicked.Raise(); });
    BaseScreenView::Show();
}

void CustomReviewScreenView::Hide() {
    // A fade left running would go on writing the group's alpha after the popup is hidden.
    if (Running(_fade)) _fade.Cancel();
    BaseScreenView::Hide();
    Unwire();
}

// An id of 0 means not wired, so Show, Hide and OnDestroyed can all call this in any order. The
// ids are cleared even when a button is already gone.
void CustomReviewScreenView::Unwire() {
    if (auto* leave = _leaveReviewButton.TryGet(); leave && _leaveListener) leave->Clicked.Remove(_leaveListener);
    if (auto* later = _laterButton.TryGet(); later && _laterListener) later->Clicked.Remove(_laterListener);
    _leaveListener = _laterListener = 0;
}

// Without a canvas group nothing fades, and the content simply appears when it is activated.
// `_fade` is still kept after Forget, so that a later call, Hide or OnDestroyed can cancel it.
void CustomReviewScreenView::FadeInScreen() {
    auto* group = CanvasGroup();
    if (!group) return;
    if (Running(_fade)) _fade.Cancel();
    _fade = FadeIn(engine::Handle<engine::CanvasGroup>(group), FadeInSeconds);
    _fade.Forget();
}

void CustomReviewScreenView::SetBlockerActive(bool active) {
    if (auto* blocker = _blocker.TryGet()) blocker->SetActive(active);
}

void CustomReviewScreenView::SetPersonalizedDescriptionActive(bool personalized) {
    if (auto* description = _personalizedDescription.TryGet()) description->SetActive(personalized);
    if (auto* description = _nonPersonalizedDescription.TryGet()) description->SetActive(!personalized);
}

void CustomReviewScreenView::SetViewActive(bool active) {
    if (auto* view = _view.TryGet()) view->SetActive(active);
}

void CustomReviewScreenView::SetTextLocalizationKeys(const std::map<std::string, std::string>* textKeys,
                                                     const ui::localization::Formatters& formatters) {
    // Starts from a fresh copy of the defaults, so keys of an earlier opening don't linger.
    // Defaults {title: a, later: b} with settings {title: c} give title c and later b.
    std::map<std::string, std::string> merged = _defaultTextKeys;
    if (textKeys)
        for (const auto& [id, key] : *textKeys) merged[id] = key;
    ui::localization::TextKeys keys(merged.begin(), merged.end());
    _textsKeysSetter.SetTextLocalizationKeys(keys, formatters);
}

void CustomReviewScreenView::OnDestroyed() {
    if (Running(_fade)) _fade.Cancel();
    Unwire();
}

StoreRatingController::StoreRatingController(std::shared_ptr<foundation::IStoreReviewInvoker> storeReviewInvoker)
    : _storeReviewInvoker(std::move(storeReviewInvoker)) {
    if (!_storeReviewInvoker) throw std::invalid_argument("storeReviewInvoker");
}

StoreRatingController::~StoreRatingController() { Dispose(); }

void StoreRatingController::RequestRate(const RateMeScreenData& data) {
    // A new request replaces one still waiting, so two quick requests lead to one prompt.
    Stop(_pending);
    // The delayed call gets copies of the invoker and the origin, so it needs neither this
    // controller nor `data` when it runs.
    auto invoker = _storeReviewInvoker;
    std::string from = data.From();
    _pending = foundation::CoroutineRunner::Invoke(
        DelayOf(*data.ViewSettings()),
        [invoker, from] {
            // Sent only once the delay has passed, so a request cancelled while waiting is not
            // counted.
            integrations::Statistic::Send(std::string(EventName),
                                          {{std::string(FromParameter), from}, {std::string(TypeParameter), "Store"}});
            invoker->RequestStoreReview();
        },
        true);
}

// The invoker is kept, so RequestRate works again afterwards; the mediator relies on this when it
// completes one request and later gets another.
void StoreRatingController::Dispose() { Stop(_pending); }

// The three raw pointers are borrowed and must outlive the controller. An empty `openUrl` falls
// back to OpenedLinks::Open.
CustomReviewController::CustomReviewController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                                               engine::Ref<services::web::IConnectionChecker> connectionChecker,
                                               core::profiles::IProfilesManager* profilesManager,
                                               core::profiles::IChildrenDataProvider* childrenDataProvider,
                                               core::play_counters::GamesStorage* gamesStorage, UrlOpener openUrl)
    : _viewFactory(std::move(viewFactory)),
      _connectionChecker(std::move(connectionChecker)),
      _profilesManager(profilesManager),
      _childrenDataProvider(childrenDataProvider),
      _gamesStorage(gamesStorage),
      _openUrl(openUrl ? std::move(openUrl) : UrlOpener(&integrations::OpenedLinks::Open)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
    if (!_connectionChecker) throw std::invalid_argument("connectionChecker");
    if (!_profilesManager) throw std::invalid_argument("profilesManager");
    if (!_childrenDataProvider) throw std::invalid_argument("childrenDataProvider");
    if (!_gamesStorage) throw std::invalid_argument("gamesStorage");
}

// Reads `_viewSettings`, so Initialize has to store the settings before it asks for the view.
CustomReviewScreenView* CustomReviewController::CreateView() {
    auto* view = _viewFactory->Create<CustomReviewScreenView>(_viewSettings->PrefabId);
    if (!view) throw std::runtime_error("No custom review view '" + _viewSettings->PrefabId + "'");
    return view;
}

// Empty when there is no current profile or it has no user data; Initialize then picks the plain
// description.
std::string CustomReviewController::ChildName() const {
    auto profile = _profilesManager->CurrentProfile();
    engine::Ref<core::profiles::UserData> user;
    if (profile && profile->TryToGetData(user)) return user->Name();
    return {};
}

void CustomReviewController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Both checks come before any change, so a request with the wrong data leaves the current
    // opening as it was.
    auto data = std::dynamic_pointer_cast<const RateMeScreenData>(screenData);
    if (!data) throw std::invalid_argument("screenData");
    auto settings = std::dynamic_pointer_cast<const CustomReviewViewSettings>(data->ViewSettings());
    if (!settings) throw std::invalid_argument("viewSettings");
    StopPending();
    _isCompleted = false;
    ++_opening;
    _screenData = std::move(data);
    // A view made for another view key gives way to the one this request names.
    if (_viewSettings && _viewSettings->PrefabId != settings->PrefabId) {
        // The listeners must go while the old view exists. This also zeroes their ids; otherwise
        // Subscribe below would return early and leave the new view unwired.
        Unsubscribe();
        DestroyView();
    }
    _viewSettings = std::move(settings);
    auto* view = View();
    Subscribe();

    // A name the parent gave addresses the child; the default one or none does not.
    std::string name = ChildName();
    bool personalized = !name.empty() && !_childrenDataProvider->IsDefaultName(name);
    // The order matters to the texts: the name comes first, the count of started levels second.
    // The name may be empty.
    std::vector<foundation::FormatArgument> arguments{name,
                                                      static_cast<int64_t>(_gamesStorage->GetLevelsStartedCount(true))};
    view->SetTextLocalizationKeys(&_viewSettings->TextLocalizationKeys, arguments);
    view->SetPersonalizedDescriptionActive(personalized);

    // The screen is shown at once with its content off and the blocker on, so touches are held
    // during the delay. Both are set each time because a reused view keeps the state of its last
    // opening.
    view->Show();
    view->SetViewActive(false);
    view->SetBlockerActive(true);
    // The delayed call may outlast the view, so it holds a handle and does nothing once the view
    // is gone.
    engine::Handle<CustomReviewScreenView> shown(view);
    _pending = foundation::CoroutineRunner::Invoke(
        DelayOf(*_viewSettings),
        [shown] {
            auto* popup = shown.TryGet();
            if (!popup) return;
            popup->SetBlockerActive(false);
            popup->FadeInScreen();
            popup->SetViewActive(true);
        },
        true);
    // Sent at opening without waiting for the delay, unlike the store route's event, so a popup
    // closed during the delay is counted too.
    integrations::Statistic::Send("leave_review_screen");
}

// The two listeners are added and removed together, so `_leaveListener` stands for both, and a
// second call on the same view adds nothing.
void CustomReviewController::Subscribe() {
    auto* view = IsNullView() ? nullptr : View();
    if (!view || _leaveListener) return;
    _leaveListener = view->LeaveReviewClicked.Add(this, [this] { OnLeaveReviewClicked(); });
    _laterListener = view->LaterClicked.Add(this, [this] { OnLaterClicked(); });
}

void CustomReviewController::Unsubscribe() {
    if (!IsNullView() && _leaveListener) {
        auto* view = View();
        view->LeaveReviewClicked.Remove(_leaveListener);
        view->LaterClicked.Remove(_laterListener);
    }
    _leaveListener = _laterListener = 0;
}

void CustomReviewController::OnLeaveReviewClicked() {
    // Without a connection the popup is not completed: it stays subscribed under the information
    // screen, and the parent can press the button again.
    if (!_connectionChecker->IsConnectionReachable()) {
        integrations::Statistic::Send("information_pop_up",
                                      {{"type", "leave_review"}, {"message", "no_internet_connection"}});
        RequestScreen(ScreenType::Information,
                      ui::information::InformationScreenDataFactory::CreateNoInternetScreenData(
                          ui::information::InformationScreenDataFactory::Callback()));
        return;
    }
    // The answer may come after the popup was opened anew. If the gate was asked in opening 1 and
    // the popup is now in opening 2, the numbers differ and the answer is dropped. `self` keeps
    // the controller referenced until then.
    int opening = _opening;
    engine::Ref<CustomReviewController> self(this);
    RequestScreen(ScreenType::ParentalGate,
                  std::make_shared<menu::ParentalScreenData>("RateMe", [self, opening](bool passed) {
                      if (self->_opening == opening) self->OnGateAnswered(passed);
                  }));
}

void CustomReviewController::OnGateAnswered(bool passed) {
    // The gate may have completed the popup meanwhile; the parent's choice still counts.
    if (!passed) return;
    integrations::Statistic::Send("leave_review_submit", {{"choice", "now"}});
    std::string url = _viewSettings->ReviewUrl;
    Complete();
    // The name ends with a space, as the events already collected have it.
    integrations::Statistic::Send("store_redirect ", {{"type", "leave_review"}, {"message", "write_review"}});
    // Recorded before the page opens, so later display conditions have it even if the user doesn't
    // come back to the app.
    core::conditions::ConditionsBuffer::Add(SubmittedRecord);
    _openUrl(url);
}

// Asks for neither a connection nor the parental gate, as nothing outside the popup is opened.
void CustomReviewController::OnLaterClicked() {
    Complete();
    core::conditions::ConditionsBuffer::Add(SkippedRecord);
    integrations::Statistic::Send("leave_review_submit", {{"choice", "later"}});
}

void CustomReviewController::StopPending() { Stop(_pending); }

// The mediator also calls this after store requests, when there may be no view; nothing is pending
// then, because Initialize schedules only after making the view. Otherwise the delayed call is
// stopped before hiding, or it would bring the content back in on a closed popup.
void CustomReviewController::Complete() {
    if (_isCompleted) return;
    _isCompleted = true;
    if (IsNullView()) return;
    StopPending();
    Unsubscribe();
    View()->Hide();
}

void CustomReviewController::Dispose() {
    StopPending();
    ScreenController::Dispose();
}

RateMeScreensMediator::RateMeScreensMediator(std::shared_ptr<StoreRatingController> storeRatingController,
                                             engine::Ref<CustomReviewController> customReviewController,
                                             services::remote_configs::IConfigsProvider& configsProvider)
    : _storeRatingController(std::move(storeRatingController)),
      _customReviewController(std::move(customReviewController)) {
    if (!_storeRatingController) throw std::invalid_argument("storeRatingController");
    if (!_customReviewController) throw std::invalid_argument("customReviewController");
    // The static cast relies on the provider returning a value of the type it was asked for. A
    // missing config leaves the pointer null, and Initialize then skips the split test event.
    _rateMeSettings = std::static_pointer_cast<const ui::rate_me::RateMeSettings>(configsProvider.TryGetConfigValue(
        std::string(ui::rate_me::RateMeSettings::Key), ui::rate_me::RateMeSettings::Type()));
}

void RateMeScreensMediator::Initialize(const ui::core::ScreenDataPtr& screenData) {
    auto data = std::dynamic_pointer_cast<const RateMeScreenData>(screenData);
    if (!data || !data->ViewSettings()) throw std::invalid_argument("screenData");
    _isCompleted = false;
    // Goes out before routing, for store and custom requests alike; an absent group or name is
    // sent as an empty string.
    if (_rateMeSettings) {
        std::vector<std::shared_ptr<const integrations::ISplitTest>> tests{
            std::make_shared<integrations::SplitTestRecord>(_rateMeSettings->SplitGroup.value_or(""),
                                                            _rateMeSettings->SplitName.value_or(""))};
        integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);
    }
    // Must precede the routing, so that the custom popup's requests for the gate or the
    // information screen already have a listener.
    Subscribe();
    switch (data->ViewSettings()->ViewType) {
        case RateMeViewType::CustomReview:
            // The view type alone is not enough: the controller also checks the class of the
            // settings and throws std::invalid_argument if it is not the custom review one.
            _customReviewController->Initialize(data);
            break;
        case RateMeViewType::Store:
            _storeRatingController->RequestRate(*data);
            break;
        default:
            throw std::logic_error("RateMeViewType " + std::string(engine::EnumName(data->ViewSettings()->ViewType)) +
                                   " is not implemented");
    }
}

// The flag keeps repeated openings from adding a second listener, which would request each further
// screen twice.
void RateMeScreensMediator::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    _requestListener = _customReviewController->ScreenRequested().Add(
        this, [this](engine::EnumKey key, ui::core::ScreenDataPtr data) { RequestScreen(key, data); });
}

void RateMeScreensMediator::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    _customReviewController->ScreenRequested().Remove(_requestListener);
}

// Closes both routes without asking which one ran: a waiting store prompt is cancelled, and the
// custom controller ignores the call if a button has already completed it.
void RateMeScreensMediator::Complete() {
    if (_isCompleted) return;
    _isCompleted = true;
    Unsubscribe();
    _storeRatingController->Dispose();
    _customReviewController->Complete();
}

// The two controllers go first, so neither has a delayed call waiting when the base is disposed.
void RateMeScreensMediator::Dispose() {
    _storeRatingController->Dispose();
    _customReviewController->Dispose();
    ScreenController::Dispose();
}

}  // namespace screens::rate_me
