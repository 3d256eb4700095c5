/*
 * Runs the parents' survey from proposal to closing note and records its status as it goes.
 * Initialize starts a showing, which passes through the proposal, the parental gate and the turn
 * of the screen as far as the survey's settings ask for them, then opens in-app questions or a web
 * form. Endings meet in CompleteSurvey, which turns the screen back and gives the reward or the
 * thanks, or in LeaveUnanswered, which only returns to game selection. The showing counter lets
 * late callbacks of an earlier start fall away, and Complete closes what is open once per showing.
 */
#include "screens/survey/survey_popup.hpp"

#include "core/conditions/survey_register.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/split_tests/split_tests_analytics.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "screens/survey/in_app_survey.hpp"
#include "ui/information/information_screen_data_factory.hpp"
#include "ui/tools/fader.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace screens::survey {
namespace {

using core::conditions::SurveyRegister;
using core::conditions::SurveyStatus;
using ui::core::ScreenType;

// Length of the fade when a showing starts; HideFader below gives no duration.
constexpr float FaderHideSeconds = 1;

// The fader is made on first use; one that is not up has nothing to hide.
void HideFader() {
    if (ui::tools::Fader::IsShown()) ui::tools::Fader::Hide();
}

// Translates the survey record's orientation into the one ScreenUtils works with, so that
// OpenSurvey can compare it with the current screen.
foundation::ScreenOrientation OrientationOf(core::conditions::ScreenOrientation orientation) {
    switch (orientation) {
        case core::conditions::ScreenOrientation::Portrait:
            return foundation::ScreenOrientation::Portrait;
        case core::conditions::ScreenOrientation::PortraitUpsideDown:
            return foundation::ScreenOrientation::PortraitUpsideDown;
        case core::conditions::ScreenOrientation::LandscapeRight:
            return foundation::ScreenOrientation::LandscapeRight;
        case core::conditions::ScreenOrientation::AutoRotation:
            return foundation::ScreenOrientation::AutoRotation;
        default:
            // A value without a case of its own ends up here, so a survey always gets a definite
            // orientation.
            return foundation::ScreenOrientation::LandscapeLeft;
    }
}

}  // namespace

// ---- The proposal ----

void ProposalScreenView::SetTextLocalizationKeys(const std::map<std::string, std::string>* textKeys,
                                                 const ui::localization::Formatters& formatters) {
    // The setter is called even for a null map, then with an empty key list.
    ui::localization::TextKeys keys;
    if (textKeys) keys.assign(textKeys->begin(), textKeys->end());
    _textsKeysSetter.SetTextLocalizationKeys(keys, formatters);
}

void ProposalScreenView::Show() {
    BaseScreenView::Show();
    // Dropping the old listeners first keeps a second Show without a Hide from wiring a button
    // twice, which would raise one click as two events.
    Unwire();
    for (auto& close : _closeButtons)
        if (auto* button = close.TryGet())
            _listeners.emplace_back(close, button->Clicked.Add(this, [this] { CloseClicked.Raise(); }));
    if (auto* confirm = _confirmButton.TryGet())
        _listeners.emplace_back(_confirmButton, confirm->Clicked.Add(this, [this] { ConfirmClicked.Raise(); }));
}

void ProposalScreenView::Hide() {
    BaseScreenView::Hide();
    Unwire();
}

void ProposalScreenView::Unwire() {
    // Each listener is stored with a handle to its button, because a button can be destroyed
    // before the view lets go; such a button is skipped and its entry just cleared.
    for (auto& [button, listener] : _listeners)
        if (auto* live = button.TryGet()) live->Clicked.Remove(listener);
    _listeners.clear();
}

// The listeners capture this view, so they are also removed when it is destroyed without a Hide.
void ProposalScreenView::OnDestroyed() { Unwire(); }

ProposalScreenController::ProposalScreenController(std::shared_ptr<ui::core::IViewFactory> viewFactory,
                                                   FormatArguments arguments)
    : _viewFactory(std::move(viewFactory)), _arguments(std::move(arguments)) {
    if (!_viewFactory) throw std::invalid_argument("viewFactory");
}

// The listeners on the view capture this controller and must not outlive it. The view itself is
// left standing here; Dispose is what destroys it.
ProposalScreenController::~ProposalScreenController() { StopFollowing(); }

void ProposalScreenController::Show(const ProposalViewSettings& settings) {
    // A live view is reused only for the same prefab id. Showing "a" and then "b" destroys the
    // first view and makes a new one; "a" twice keeps it and only sets the texts again. A view
    // destroyed from elsewhere fails TryGet and is made anew below.
    if (_view.TryGet() && _currentProposalPrefabId != settings.PrefabId) Dispose();
    if (!_view.TryGet()) {
        auto* view = _viewFactory->Create<ProposalScreenView>(settings.PrefabId);
        if (!view) throw std::runtime_error("No proposal view '" + settings.PrefabId + "'");
        _view = engine::Handle<ProposalScreenView>(view);
    }
    _currentProposalPrefabId = settings.PrefabId;
    auto& view = *_view;
    // With no keys in the settings, the texts already on the view are left as they are. The
    // arguments are asked for at each showing, so the texts follow their present values.
    if (!settings.TextLocalizationKeys.empty())
        view.SetTextLocalizationKeys(&settings.TextLocalizationKeys,
                                     _arguments ? _arguments() : ui::localization::Formatters{});
    // Listening starts before the view appears, so its first click is already heard.
    Follow();
    view.Show();
}

void ProposalScreenController::Follow() {
    // Makes Follow repeatable: showing a reused view again leaves one listener for each event.
    StopFollowing();
    auto* view = _view.TryGet();
    if (!view) return;
    // Closing only reports the cancel and leaves the view up; the popup's Complete hides it.
    // Confirming hides the view first, so it is gone before the gate or the survey opens.
    _closeListener = view->CloseClicked.Add([this] { Canceled.Raise(); });
    _confirmListener = view->ConfirmClicked.Add([this] {
        Hide();
        Confirmed.Raise();
    });
}

void ProposalScreenController::StopFollowing() {
    // With the view gone there is nothing to remove from, but the ids are still zeroed, since zero
    // means not listening.
    if (auto* view = _view.TryGet()) {
        if (_closeListener) view->CloseClicked.Remove(_closeListener);
        if (_confirmListener) view->ConfirmClicked.Remove(_confirmListener);
    }
    _closeListener = _confirmListener = 0;
}

void ProposalScreenController::Hide() {
    auto* view = _view.TryGet();
    if (!view) return;
    // The view is kept after hiding, so ViewType still answers for events sent later in the same
    // showing, such as "survey_start".
    StopFollowing();
    view->Hide();
}

void ProposalScreenController::Dispose() {
    auto* view = _view.TryGet();
    if (!view) return;
    StopFollowing();
    // The view component may sit below its root, so the root's object is destroyed when there is
    // one, otherwise the view's own. An object already queued for destruction is not destroyed
    // again.
    auto* root = view->Root();
    auto& object = root ? root->Owner() : view->Owner();
    if (!object.IsDestroyQueued()) object.Destroy();
    _view = {};
    _currentProposalPrefabId.clear();
}

ProposalViewType ProposalScreenController::ViewType() const {
    auto* view = _view.TryGet();
    return view ? view->ViewType() : ProposalViewType::None;
}

// ---- The web form ----

WebSurveyViewController::WebSurveyViewController(
    std::string defaultFormId, std::string formUrl, engine::Ref<ui::core::IScreenController> fallbackController,
    std::shared_ptr<services::localization::ILocalizationSystem> localization,
    std::shared_ptr<services::device_data::IDeviceData> deviceData, PageMaker makePage)
    : WebViewController(formUrl, std::move(fallbackController)),
      _makePage(std::move(makePage)),
      _defaultFormId(std::move(defaultFormId)),
      _formUrl(std::move(formUrl)),
      _localization(std::move(localization)),
      _deviceData(std::move(deviceData)) {
    if (!_localization) throw std::invalid_argument("localization");
    if (!_deviceData) throw std::invalid_argument("deviceData");
    ShouldCloseManual = false;
    // The device's data is read once, here, and reused for each address this controller builds;
    // only the time stamp and language are read anew. The null check above has to come before this
    // dereference.
    _defaultHiddenFields = nlohmann::ordered_json::parse(services::device_data::DeviceDataJson(*_deviceData));
}

void WebSurveyViewController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Null data fails the cast too. Checking before the base call means a refused record never
    // reaches the base controller.
    if (!std::dynamic_pointer_cast<const WebSurveyScreenData>(screenData)) throw std::invalid_argument("screenData");
    WebViewController::Initialize(screenData);
}

std::unique_ptr<ui::web_view::IWebViewPage> WebSurveyViewController::CreatePage() {
    return _makePage ? _makePage() : WebViewController::CreatePage();
}

std::string WebSurveyViewController::EscapeForAddress(const std::string& text) {
    static constexpr std::string_view Allowed =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-._~:/?#[]@!$&'()*+,;=";
    std::string escaped;
    // Bytes are taken as unsigned so that those above 0x7F format as two hex digits: 0xC3 gives
    // "%C3", where a signed char would give a negative number. A space becomes "%20". The percent
    // sign is not in the allowed list, so text that is already escaped is escaped again: "%20"
    // becomes "%2520".
    for (unsigned char c : text) {
        if (Allowed.find(static_cast<char>(c)) != std::string_view::npos)
            escaped += static_cast<char>(c);
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

void WebSurveyViewController::ConfigureUrl() {
    auto data = std::dynamic_pointer_cast<const WebSurveyScreenData>(CurrentScreenData());
    // A list that is present but empty is sent as it is; the default form stands in only when
    // there is no list at all.
    std::vector<std::string> formIds =
        data && data->FromIds ? *data->FromIds : std::vector<std::string>{_defaultFormId};
    // The ordered JSON keeps "form_ids" ahead of "hidden". For the single id "a1" the escaped text
    // begins %7B%22form_ids%22:[%22a1%22],%22hidden%22: because colons, brackets and commas are
    // allowed characters.
    nlohmann::ordered_json initialization{{"form_ids", formIds}, {"hidden", _defaultHiddenFields}};
    // The JSON is joined straight onto the form address with no separator, so the configured
    // address has to end exactly where that value begins.
    SetUrl(fmt::format("{}{}&timestamp={}&locale={}", _formUrl, EscapeForAddress(initialization.dump()),
                       _deviceData->TimeStamp(), engine::EnumName(_localization->GetLanguage())));
}

// ---- The popup ----

SurveyScreenController::SurveyScreenController(SurveyPopupServices services)
    : _services(std::move(services)), _proposal(_services.viewFactory, _services.proposalArguments) {
    // The view factory is not checked here because the proposal's constructor, run in the
    // initializer list, has already thrown for a missing one.
    if (!_services.configs) throw std::invalid_argument("configs");
    if (!_services.localization) throw std::invalid_argument("localization");
    if (!_services.deviceData) throw std::invalid_argument("deviceData");
    if (!_services.connection) throw std::invalid_argument("connection");
    if (!_services.reward) throw std::invalid_argument("reward");
    if (!_services.makeWebSurvey) {
        // The default maker captures copies of the two pointers instead of this controller, so the
        // function stored in the services does not refer back to its owner.
        auto localization = _services.localization;
        auto deviceData = _services.deviceData;
        _services.makeWebSurvey = [localization, deviceData](const std::string& url) {
            return engine::New<WebSurveyViewController>("", url, nullptr, localization, deviceData);
        };
    }
    // Both records may be absent. Without this one no split test event is sent; without the
    // question settings below, web surveys still work and an in-app survey fails when its flow is
    // looked up. The static casts rely on the type passed beside each key.
    _settings = std::static_pointer_cast<const ui::survey::SurveySettings>(_services.configs->TryGetConfigValue(
        std::string(ui::survey::SurveySettings::Key), ui::survey::SurveySettingsReader::SettingsType()));
    _questionSurveySettings = std::static_pointer_cast<const questions::QuestionSurveySettings>(
        _services.configs->TryGetConfigValue(std::string(questions::QuestionSurveySettings::Key),
                                             questions::QuestionSettingsReader::SurveySettingsType()));
}

std::vector<std::pair<std::string, std::string>> SurveyScreenController::Parameters() const {
    // Needs the screen data, so no event can be sent before the first Initialize. The type is None
    // when no proposal view exists.
    const auto& survey = *_screenData->Survey();
    return {{"flow_id", survey.Id},
            {"type", engine::EnumName(_proposal.ViewType())},
            {"launch_section", engine::EnumName(survey.LaunchSection)}};
}

void SurveyScreenController::Send(const std::string& event,
                                  std::vector<std::pair<std::string, std::string>> extra) const {
    integrations::EventData data = integrations::EventData::object();
    for (auto& [key, value] : Parameters()) data[key] = value;
    // Extras are written after the common parameters, so an extra with the same key would replace
    // the common one.
    for (auto& [key, value] : extra) data[key] = std::move(value);
    integrations::Statistic::Send(event, data);
}

void SurveyScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    auto data = std::dynamic_pointer_cast<const SurveyScreenData>(screenData);
    if (!data) throw std::invalid_argument("screenData");
    if (ui::tools::Fader::IsShown()) ui::tools::Fader::HideAsync(FaderHideSeconds).Forget();
    // Clearing the flag lets Complete work again for this showing. Raising the counter cuts off
    // callbacks of the one before: a gate opened in showing 1 and answered in showing 2 finds 1 !=
    // 2 and does nothing.
    _isCompleted = false;
    ++_showing;
    _screenData = std::move(data);
    if (_settings) {
        std::vector<std::shared_ptr<const integrations::ISplitTest>> tests{
            std::make_shared<integrations::SplitTestRecord>(_settings->SplitGroup.value_or(""),
                                                            _settings->SplitName.value_or(""))};
        integrations::SplitTestsAnalytics::SendSplitTestEvent(&tests);
    }
    Subscribe();
    if (_screenData->Survey()->ProposalSettings) {
        ShowProposal();
    } else {
        // A view left by an earlier survey would otherwise lend its type to this survey's events.
        _proposal.Dispose();
        RequestSurvey();
    }
}

void SurveyScreenController::Subscribe() {
    // Both listeners are added and removed together, so one id tells for the pair.
    if (_confirmedListener) return;
    _confirmedListener = _proposal.Confirmed.Add([this] { OnConfirmed(); });
    _canceledListener = _proposal.Canceled.Add([this] { OnCanceled(); });
}

void SurveyScreenController::Unsubscribe() {
    if (_confirmedListener) _proposal.Confirmed.Remove(_confirmedListener);
    if (_canceledListener) _proposal.Canceled.Remove(_canceledListener);
    _confirmedListener = _canceledListener = 0;
    // The web controller outlives a showing and may be reused. Zeroing its ids makes OpenWebForm
    // listen again the next time.
    if (_webView && _webCloseListener) _webView->CloseClicked.Remove(_webCloseListener);
    if (_webView && _webEndListener) _webView->PreviousWindowRequested().Remove(_webEndListener);
    _webCloseListener = _webEndListener = 0;
}

void SurveyScreenController::ShowProposal() {
    const auto& settings = *_screenData->Survey()->ProposalSettings;
    // The view must exist before the event is sent, since the event's type is read from it.
    _proposal.Show(settings);
    Send("proposal_screen", {{"view_id", settings.PrefabId}});
}

void SurveyScreenController::OnConfirmed() {
    Send("take_survey_button_tap");
    RequestSurvey();
}

void SurveyScreenController::OnCanceled() {
    SurveyRegister::SetSurveyStatus(_screenData->Survey()->Id, SurveyStatus::Closed);
    GoBack();
}

void SurveyScreenController::GoBack() {
    RequestScreen(engine::EnumKey(ScreenType::GameSelection), std::make_shared<ui::core::ScreenData>(""));
}

void SurveyScreenController::RequestSurvey() {
    if (!_screenData->Survey()->UseParentalGate) {
        OpenSurvey();
        return;
    }
    int showing = _showing;
    // The reference keeps this controller alive until the gate lets go of its callback.
    engine::Ref<SurveyScreenController> self(this);
    RequestScreen(engine::EnumKey(ScreenType::ParentalGate), std::make_shared<menu::ParentalScreenData>(
                                                                 "Survey",
                                                                 [self, showing](bool passed) {
                                                                     if (self->_showing == showing)
                                                                         self->OnGateAnswered(passed);
                                                                 },
                                                                 ParentalGateMaxWrongAnswersCount));
}

void SurveyScreenController::OnGateAnswered(bool passed) {
    if (!passed) {
        GoBack();
        // Starting over shows the proposal again; without one it would only ask the gate again.
        if (_screenData->Survey()->ProposalSettings)
            Restart();
        else
            Complete();
        return;
    }
    // Reached only after a passed gate. When offline, the information screen's callback starts the
    // showing over instead of opening the survey.
    if (_services.connection->IsConnectionReachable()) {
        OpenSurvey();
        return;
    }
    engine::Ref<SurveyScreenController> self(this);
    int showing = _showing;
    RequestScreen(engine::EnumKey(ScreenType::Information),
                  ui::information::InformationScreenDataFactory::CreateNoInternetScreenData("Survey", [self, showing] {
                      if (self->_showing == showing) self->Restart();
                  }));
}

void SurveyScreenController::Restart() {
    auto data = _screenData;
    // Complete has to come first: it drops the listeners and closes what is open, and Initialize
    // then clears the completed flag. In the other order the new showing would be closed at once.
    Complete();
    Initialize(data);
}

void SurveyScreenController::OpenSurvey() {
    _currentSurveyOrientation = OrientationOf(_screenData->Survey()->ScreenOrientation);
    // Noted before any turn, as the endings use it to turn back. For a Portrait survey opened from
    // LandscapeLeft, this holds LandscapeLeft, the screen turns to Portrait, and CompleteSurvey or
    // LeaveUnanswered later restores LandscapeLeft.
    _previousOrientation = foundation::ScreenUtils::Orientation();
    // Captures a bare this, which is enough for the direct call; the delayed call below is wrapped
    // in a callback that also holds a reference.
    auto open = [this] {
        Send("survey_start");
        const auto& survey = _screenData->Survey();
        SurveyRegister::SetSurveyStatus(survey->Id, SurveyStatus::Started);
        if (const auto* inApp = dynamic_cast<const ui::survey::InAppSurvey*>(survey.get()))
            OpenInApp(*inApp);
        else if (const auto* web = dynamic_cast<const ui::survey::WebSurvey*>(survey.get()))
            OpenWebForm(*web);
        else {
            // Through the reference, typeid names the survey's actual class and not the base.
            const ui::survey::Survey& kind = *survey;
            throw std::logic_error(fmt::format("Survey flow type '{}' is not supported.", typeid(kind).name()));
        }
    };
    if (_currentSurveyOrientation == _previousOrientation) {
        open();
        return;
    }
    // The white cover goes up before the turn begins. In-app questions take it down as they open;
    // on the web path it comes down when the survey finishes or its page ends.
    ui::tools::Fader::ShowWhite();
    engine::Ref<SurveyScreenController> self(this);
    int showing = _showing;
    foundation::ScreenUtils::SetOrientation(_currentSurveyOrientation, [self, showing, open] {
        if (self->_showing == showing) open();
    });
}

void SurveyScreenController::OpenInApp(const ui::survey::InAppSurvey& survey) {
    // Comes before the flow lookup, so the throw for an unknown flow does not leave the screen
    // covered.
    HideFader();
    auto flow = _questionSurveySettings ? _questionSurveySettings->FindFlow(survey.QuestionsFlowId) : nullptr;
    if (!flow)
        throw std::runtime_error("QuestionsFlow with Id '" + survey.QuestionsFlowId +
                                 "' not found in QuestionSurveySettings.");
    // Held by the questions' screen, so it keeps no hold on this popup.
    engine::Handle<SurveyScreenController> self(this);
    int showing = _showing;
    auto completed = [self, showing](bool success) {
        // The questions can outlast this popup or report after a new showing began; either way
        // their result is dropped.
        if (!self || self->_showing != showing) return;
        // Cleared before the endings below, so that Complete does not turn the screen on its own.
        // CompleteSurvey and LeaveUnanswered do the turn themselves, because their next step has
        // to wait for it.
        self->_inAppShowing = false;
        if (success) {
            self->CompleteSurvey();
            return;
        }
        self->Complete();
        self->LeaveUnanswered();
    };
    // The questions come from this popup: a page that closes the flow reopens the window under it
    // with that origin.
    _inAppShowing = true;
    // The flag is raised before the request, so a Complete that runs while the new screen opens
    // already sees it and turns the screen back.
    RequestScreen(engine::EnumKey(ScreenType::InAppSurvey),
                  std::make_shared<InAppSurveyScreenData>(std::string(engine::EnumName(ScreenType::Survey)), survey.Id,
                                                          flow, completed));
}

// The parent backed out of the first question: the screen turns back and game selection opens;
// the survey stays started.
void SurveyScreenController::LeaveUnanswered() {
    // Writes no status. Game selection is requested only once the screen has turned, or at once if
    // it already stands the right way.
    engine::Ref<SurveyScreenController> self(this);
    auto back = [self] { self->GoBack(); };
    if (foundation::ScreenUtils::Orientation() == _previousOrientation) {
        back();
        return;
    }
    foundation::ScreenUtils::SetOrientation(_previousOrientation, back);
}

void SurveyScreenController::OpenWebForm(const ui::survey::WebSurvey& survey) {
    std::string url = survey.FormUrl.value_or("");
    // One web controller is kept for each run of equal addresses. For another address the old one
    // loses its listeners before it is disposed, so its closing cannot end the new survey.
    if (!_webView || _webView->FormUrl() != url) {
        if (_webView) {
            if (_webCloseListener) _webView->CloseClicked.Remove(_webCloseListener);
            if (_webEndListener) _webView->PreviousWindowRequested().Remove(_webEndListener);
            _webView->Dispose();
        }
        _webView = _services.makeWebSurvey(url);
        _webCloseListener = _webEndListener = 0;
    }
    if (!_webCloseListener)
        _webCloseListener = _webView->CloseClicked.Add([this] {
            Complete();
            CompleteSurvey();
        });
    // The form's page ended, or its host could not start: the survey stays started, the screen
    // turns back and game selection opens, as when the parent backs out.
    if (!_webEndListener)
        _webEndListener = _webView->PreviousWindowRequested().Add([this](ui::core::ScreenDataPtr) {
            Complete();
            HideFader();
            LeaveUnanswered();
        });
    // Comes last, so that a failure raised while the form starts already finds its listener.
    _webView->Initialize(std::make_shared<WebSurveyScreenData>("", survey.FormIds));
}

void SurveyScreenController::CompleteSurvey() {
    engine::Ref<SurveyScreenController> self(this);
    // The survey is held by the closure, so the status and reward still belong to the one just
    // answered if the screen data changes during the turn.
    auto survey = _screenData->Survey();
    auto finish = [self, survey] {
        // Runs after the turn, so the reward or the note appears in the orientation the popup was
        // opened from. The status is written before either is shown.
        SurveyRegister::SetSurveyStatus(survey->Id, SurveyStatus::Completed);
        HideFader();
        self->Send("survey_completed");
        if (survey->RewardSetting)
            self->ShowReward(*survey->RewardSetting);
        else
            self->ShowThankYou();
    };
    if (foundation::ScreenUtils::Orientation() == _previousOrientation) {
        finish();
        return;
    }
    foundation::ScreenUtils::SetOrientation(_previousOrientation, finish);
}

void ShowThankYouNote(ui::core::IViewFactory& factory,
                      engine::Handle<ui::information::AutoInformationScreenView>& view) {
    using Controller = SurveyScreenController;
    // The handle goes empty when the view is destroyed, and a new one is then made; otherwise the
    // same note is shown again.
    if (!view.TryGet()) {
        auto* made = factory.Create<ui::information::AutoInformationScreenView>(Controller::ThankYouViewKey);
        if (!made) throw std::runtime_error(std::string("No view '") + Controller::ThankYouViewKey + "'");
        view = engine::Handle<ui::information::AutoInformationScreenView>(made);
    }
    view->SetTextKey(Controller::ThankYouTextKey, {});
    view->SetMassageType(ui::information::MessageType::Success);  // with its tick, not a blank icon
    view->Show();
}

void SurveyScreenController::ShowThankYou() { ShowThankYouNote(*_services.viewFactory, _thankYouView); }

void SurveyScreenController::ShowReward(const ui::survey::RewardSetting& reward) {
    auto& popup = *_services.reward;
    // The three listeners come and go as a set, so one id stands for all. They are added before
    // Show, so nothing the popup raises while opening is missed.
    if (!_rewardScreenListener) {
        _rewardScreenListener = popup.ScreenRequested.Add(
            [this](engine::EnumKey key, ui::core::ScreenDataPtr data) { RequestScreen(key, data); });
        _rewardDownloadedListener = popup.Downloaded.Add([this] { EndReward(); });
        // An aborted reward also leads back to game selection; a finished download only closes the
        // reward popup.
        _rewardAbortedListener = popup.Aborted.Add([this] {
            EndReward();
            GoBack();
        });
    }
    popup.Show(reward);
}

void SurveyScreenController::EndReward() {
    auto& popup = *_services.reward;
    // Also runs from Dispose when no reward was shown; the ids are then zero and only Hide is
    // called.
    if (_rewardScreenListener) popup.ScreenRequested.Remove(_rewardScreenListener);
    if (_rewardDownloadedListener) popup.Downloaded.Remove(_rewardDownloadedListener);
    if (_rewardAbortedListener) popup.Aborted.Remove(_rewardAbortedListener);
    _rewardScreenListener = _rewardDownloadedListener = _rewardAbortedListener = 0;
    popup.Hide();
}

void SurveyScreenController::Complete() {
    // Several paths can end the same showing, so only the first does the work; Initialize opens
    // the way again.
    if (_isCompleted) return;
    _isCompleted = true;
    // Letting go of the events first keeps the hiding and closing below from coming back as a
    // cancel or an ended page. The reward popup is not touched here, because it appears after the
    // survey itself is over.
    Unsubscribe();
    _proposal.Hide();
    if (_webView) _webView->Complete();
    // Closed under the questions (a speech page that cannot hear the child reopens the games): the
    // survey stays started and the screen turns back to the games' orientation.
    if (_inAppShowing) {
        _inAppShowing = false;
        // No callback is given, since nothing has to follow this turn.
        if (foundation::ScreenUtils::Orientation() != _previousOrientation)
            foundation::ScreenUtils::SetOrientation(_previousOrientation);
    }
}

void SurveyScreenController::Dispose() {
    ScreenController::Dispose();
    // Does nothing if the showing was already completed, so the views are disposed separately
    // below.
    Complete();
    _proposal.Dispose();
    // The reward popup is a service handed in from outside, so this controller's listeners, which
    // capture it, are taken off before that popup is disposed.
    EndReward();
    _services.reward->Dispose();
    if (_webView) _webView->Dispose();
}

}  // namespace screens::survey
