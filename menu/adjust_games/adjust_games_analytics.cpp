/*
 * Reports the adjust-games screens to analytics. Each installer binds one handler with its texts;
 * the handler subscribes to its screen's events in Initialize, sends an event when the screen is
 * shown and when it is answered or completed, and unsubscribes in Dispose. The base handler builds
 * the shared fields, and the selection, yes/no and difficulty handlers add their own on top.
 * Answers are stored in a member before the completed event is sent, because the payload is built
 * from that member at sending time. The popup handler keeps its own fields and sends two events of
 * its own.
 */
#include "menu/adjust_games/adjust_games_analytics.hpp"

#include "integrations/analytics/statistic.hpp"

namespace menu::adjust_games {

using flows::screens::ScreenEvent;
using integrations::EventData;

void AdjustGamesAnalyticsHandler::Construct(engine::Ref<flows::screens::IScreenController> screen,
                                            std::string pageTopic, std::string viewId, std::string from) {
    // Rejecting null here lets Initialize and Dispose use the controller without checking.
    if (!screen) throw std::invalid_argument("screenController");
    _screenController = std::move(screen);
    PageTopic = std::move(pageTopic);
    ViewId = std::move(viewId);
    From = std::move(from);
}

namespace {
// A screen's container starts after the flow's, so the first screen may be up already.
bool AlreadyShown(flows::screens::IScreenController& screen) {
    // A controller of another class cannot be asked and counts as not shown; its view is then
    // reported when Shown fires.
    auto* controller = dynamic_cast<flows::screens::ScreenController*>(&screen);
    return controller && controller->IsShown();
}
}  // namespace

void AdjustGamesAnalyticsHandler::Initialize() {
    _screenController->Shown.Add(this, [this] { OnShown(); });
    _screenController->Completed.Add(this, [this] { OnCompleted(); });
    // Shown has fired before the subscription in this case, so the view would otherwise go
    // unreported.
    if (AlreadyShown(*_screenController)) OnShown();
}

void AdjustGamesAnalyticsHandler::Dispose() {
    // The listeners capture this, so they must be gone before the handler is.
    _screenController->Shown.RemoveAll(this);
    _screenController->Completed.RemoveAll(this);
}

void AdjustGamesAnalyticsHandler::OnShown() { integrations::Statistic::Send(std::string(ViewEvent), BuildViewData()); }
void AdjustGamesAnalyticsHandler::OnCompleted() { SendCompleted(); }
void AdjustGamesAnalyticsHandler::SendCompleted() {
    integrations::Statistic::Send(std::string(CompletedEvent), BuildCompletedData());
}

EventData AdjustGamesAnalyticsHandler::BuildViewData() {
    EventData data = EventData::object();
    data["page_topic"] = PageTopic;
    data["view_id"] = ViewId;
    // An empty From is left out rather than sent as an empty string; the base completed event does
    // not carry it at all.
    if (!From.empty()) data["from"] = From;
    return data;
}

EventData AdjustGamesAnalyticsHandler::BuildCompletedData() {
    EventData data = EventData::object();
    data["page_topic"] = PageTopic;
    data["view_id"] = ViewId;
    return data;
}

void AdjustGamesSelectionAnalyticsHandler::Construct(engine::Ref<flows::screens::IScreenController> screen,
                                                     engine::Ref<PlayedGamesSelectionPresenter> presenter,
                                                     std::string pageTopic, std::string viewId, std::string from) {
    // Checked before anything is stored, so a null presenter leaves the handler untouched.
    if (!presenter) throw std::invalid_argument("presenter");
    AdjustGamesAnalyticsHandler::Construct(std::move(screen), std::move(pageTopic), std::move(viewId), std::move(from));
    _presenter = std::move(presenter);
}

void AdjustGamesSelectionAnalyticsHandler::Initialize() {
    // The base may report the view right away, and that payload reads the presenter's game ids, so
    // Construct must have set the presenter by now.
    AdjustGamesAnalyticsHandler::Initialize();
    // Each change replaces the kept list instead of adding to it, so the completed event reports
    // the latest selection.
    _presenter->SelectionChanged.Add(this, [this](const std::vector<std::string>& ids) { _selectedGameIds = ids; });
}

void AdjustGamesSelectionAnalyticsHandler::Dispose() {
    _presenter->SelectionChanged.RemoveAll(this);
    AdjustGamesAnalyticsHandler::Dispose();
}

EventData AdjustGamesSelectionAnalyticsHandler::BuildViewData() {
    auto data = AdjustGamesAnalyticsHandler::BuildViewData();
    data["games_list"] = _presenter->GameIds();
    return data;
}

EventData AdjustGamesSelectionAnalyticsHandler::BuildCompletedData() {
    auto data = AdjustGamesAnalyticsHandler::BuildCompletedData();
    data["answer_list"] = _selectedGameIds;
    return data;
}

void AdjustGamesYesNoAnalyticsHandler::Construct(engine::Ref<flows::screens::IScreenController> screen,
                                                 std::string pageTopic, std::string viewId, ButtonAnswers buttonAnswers,
                                                 std::string from) {
    AdjustGamesAnalyticsHandler::Construct(std::move(screen), std::move(pageTopic), std::move(viewId), std::move(from));
    _buttonAnswers = std::move(buttonAnswers);
}

void AdjustGamesYesNoAnalyticsHandler::Initialize() {
    AdjustGamesAnalyticsHandler::Initialize();
    for (auto& [view, answer] : _buttonAnswers) {
        // A button without a view is skipped, and its answer is then not reported.
        if (!view) continue;
        std::string given = answer;
        auto id = view->Clicked.Add(this, [this, given](flows::screens::IClickableView&) {
            _pendingAnswer = given;
            SendCompleted();
        });
        // The id is kept with its view because Dispose removes these listeners one by one, by id.
        _subscriptions.emplace_back(view, id);
    }
}

void AdjustGamesYesNoAnalyticsHandler::Dispose() {
    for (auto& [view, id] : _subscriptions) view->Clicked.Remove(id);
    // Cleared so that a repeated Dispose does not remove the same ids again.
    _subscriptions.clear();
    AdjustGamesAnalyticsHandler::Dispose();
}

EventData AdjustGamesYesNoAnalyticsHandler::BuildCompletedData() {
    auto data = AdjustGamesAnalyticsHandler::BuildCompletedData();
    data["answer_0"] = _pendingAnswer;
    return data;
}

void AdjustGamesDifficultyRatingAnalyticsHandler::Construct(
    engine::Ref<flows::screens::IScreenController> screen,
    engine::Ref<flows::graph::IBranchingScreenController> branchingController, std::string pageTopic,
    std::string viewId, std::map<std::string, std::string> branchKeyToAnswer, std::string from) {
    if (!branchingController) throw std::invalid_argument("branchingController");
    AdjustGamesAnalyticsHandler::Construct(std::move(screen), std::move(pageTopic), std::move(viewId), std::move(from));
    _branchingController = std::move(branchingController);
    _branchKeyToAnswer = std::move(branchKeyToAnswer);
}

void AdjustGamesDifficultyRatingAnalyticsHandler::Initialize() {
    // Only the screen's showing and its answered branches are reported.
    Screen().Shown.Add(this, [this] { OnShown(); });
    _branchingController->BranchCompleted.Add(this, &AdjustGamesDifficultyRatingAnalyticsHandler::OnBranchCompleted);
    if (AlreadyShown(Screen())) OnShown();
}

void AdjustGamesDifficultyRatingAnalyticsHandler::Dispose() {
    // Mirrors Initialize, which does not go through the base either, so there is no Completed
    // listener to remove.
    Screen().Shown.RemoveAll(this);
    _branchingController->BranchCompleted.RemoveAll(this);
}

void AdjustGamesDifficultyRatingAnalyticsHandler::OnBranchCompleted(const std::string& key) {
    auto found = _branchKeyToAnswer.find(key);
    // A branch without an answer sends nothing. With only "hard" mapped to "too hard", completing
    // "easy" ends here.
    if (found == _branchKeyToAnswer.end()) return;
    _pendingAnswer = found->second;
    OnCompleted();
}

EventData AdjustGamesDifficultyRatingAnalyticsHandler::BuildCompletedData() {
    auto data = AdjustGamesAnalyticsHandler::BuildCompletedData();
    data["answer_0"] = _pendingAnswer;
    return data;
}

void AdjustGamesPopupAnalyticsHandler::Construct(
    engine::Ref<flows::screens::IScreenController> screen,
    std::optional<engine::Ref<flows::graph::IBranchingScreenController>> branching, std::string from, std::string type,
    std::string message, std::map<ScreenEvent, std::string> eventToAnswer,
    std::map<std::string, std::string> branchKeyToAnswer) {
    if (!screen) throw std::invalid_argument("screenController");
    _screenController = std::move(screen);
    // Having no branching controller is a valid case; the member then stays empty, and Initialize
    // and Dispose check for it.
    if (branching) _branchingScreenController = std::move(*branching);
    _from = std::move(from);
    _type = std::move(type);
    _message = std::move(message);
    _eventToAnswer = std::move(eventToAnswer);
    _branchKeyToAnswer = std::move(branchKeyToAnswer);
}

void AdjustGamesPopupAnalyticsHandler::Initialize() {
    _screenController->Shown.Add(this, [this] { OnEvent(ScreenEvent::Shown); });
    _screenController->Closed.Add(this, [this] { OnEvent(ScreenEvent::Closed); });
    _screenController->Revoked.Add(this, [this] { OnEvent(ScreenEvent::Revoked); });
    _screenController->Completed.Add(this, [this] { OnEvent(ScreenEvent::Completed); });
    if (_branchingScreenController)
        _branchingScreenController->BranchCompleted.Add(this, [this](const std::string& key) {
            if (auto found = _branchKeyToAnswer.find(key); found != _branchKeyToAnswer.end()) Click(found->second);
        });
    if (AlreadyShown(*_screenController)) OnEvent(ScreenEvent::Shown);
}

void AdjustGamesPopupAnalyticsHandler::Dispose() {
    // Covers the four events subscribed in Initialize; one added there has to be added here, or
    // its listener outlives the handler.
    for (auto* event : {&_screenController->Shown, &_screenController->Closed, &_screenController->Revoked,
                        &_screenController->Completed})
        event->RemoveAll(this);
    if (_branchingScreenController) _branchingScreenController->BranchCompleted.RemoveAll(this);
}

void AdjustGamesPopupAnalyticsHandler::OnEvent(ScreenEvent screenEvent) {
    // Showing is reported as the pop-up itself and returns, so an answer mapped to Shown is not
    // looked up.
    if (screenEvent == ScreenEvent::Shown) {
        integrations::Statistic::Send("information_pop_up", {{"from", _from}, {"type", _type}, {"message", _message}});
        return;
    }
    // Events without an answer are silent: if just Closed is mapped, Completed and Revoked send
    // nothing.
    if (auto found = _eventToAnswer.find(screenEvent); found != _eventToAnswer.end()) Click(found->second);
}

void AdjustGamesPopupAnalyticsHandler::Click(const std::string& answer) {
    integrations::Statistic::Send("pop_up_click", {{"type", _type}, {"answer_0", answer}});
}

// Entries with an empty key are dropped and a repeated key keeps its last answer: a=1, an empty
// key with 2, then a=3 gives a=3 alone.
std::map<std::string, std::string> BranchAnswers(const std::vector<BranchAnswerEntry>& entries) {
    std::map<std::string, std::string> map;
    for (const auto& entry : entries)
        if (!entry._branchKey.empty()) map[entry._branchKey] = entry._answer;
    return map;
}

void AdjustGamesAnalyticsInstaller::InstallBindings() {
    // The arguments supply the three texts; the screen controller that Construct also takes is
    // left to the container. NonLazy has the handler made although nothing here asks for it, and
    // without a handler no listener would be added.
    RootContainer().BindInterfacesTo<AdjustGamesAnalyticsHandler>().AsCached().NonLazy().WithArguments(_pageTopic,
                                                                                                       _viewId, _from);
}

void AdjustGamesSelectionAnalyticsInstaller::InstallBindings() {
    RootContainer().BindInterfacesTo<AdjustGamesSelectionAnalyticsHandler>().AsCached().NonLazy().WithArguments(
        _pageTopic, _viewId, _from);
}

void AdjustGamesYesNoAnalyticsInstaller::InstallBindings() {
    // Order and repeats are kept; a view that is null here is passed on and skipped by the
    // handler's Initialize.
    AdjustGamesYesNoAnalyticsHandler::ButtonAnswers pairs;
    for (const auto& entry : _buttons)
        pairs.emplace_back(engine::Ref<flows::screens::IClickableView>(entry._view.Value()), entry._answer);
    RootContainer().BindInterfacesTo<AdjustGamesYesNoAnalyticsHandler>().AsCached().NonLazy().WithArguments(
        _pageTopic, _viewId, std::move(pairs), _from);
}

void AdjustGamesDifficultyRatingAnalyticsInstaller::InstallBindings() {
    // The branching controller is required for this handler: Construct throws without one.
    RootContainer().BindInterfacesTo<AdjustGamesDifficultyRatingAnalyticsHandler>().AsCached().NonLazy().WithArguments(
        _pageTopic, _viewId, BranchAnswers(_answers), _from);
}

void AdjustGamesPopupAnalyticsInstaller::InstallBindings() {
    std::map<ScreenEvent, std::string> events;
    // One answer per screen event; a later entry for the same event replaces the earlier.
    for (const auto& entry : _answers) events[entry._event] = entry._answer;
    RootContainer().BindInterfacesTo<AdjustGamesPopupAnalyticsHandler>().AsCached().NonLazy().WithArguments(
        _from, _type, _message, std::move(events), BranchAnswers(_branchAnswers));
}

}  // namespace menu::adjust_games
