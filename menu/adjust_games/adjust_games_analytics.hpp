#pragma once
// What the screens of the adjust-games flow report: each screen's installer binds one handler into
// the screen's container with the template's values (page topic, view id, origin, the answers its
// buttons, branches or screen events stand for). These events are the flow's only output.

#include "flows/bridge/bridge_installer.hpp"
#include "flows/bridge/component_interface_reference.hpp"
#include "flows/screens/screen_controller.hpp"
#include "flows/screens/screen_event.hpp"
#include "flows/screens_graph/branching_screen_controller.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "menu/adjust_games/played_games_selection.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace menu::adjust_games {

// "difficulty_settings_view" when the screen shows, "difficulty_settings_completed" when it completes.
class AdjustGamesAnalyticsHandler : public engine::Object, public engine::IInitializable, public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    static constexpr std::string_view ViewEvent = "difficulty_settings_view";
    static constexpr std::string_view CompletedEvent = "difficulty_settings_completed";

    void Construct(engine::Ref<flows::screens::IScreenController> screen, std::string pageTopic, std::string viewId,
                   std::string from);
    void Initialize() override;
    void Dispose() override;

    std::string PageTopic, ViewId, From;

protected:
    virtual void OnShown();
    virtual void OnCompleted();
    virtual integrations::EventData BuildViewData();
    virtual integrations::EventData BuildCompletedData();
    void SendCompleted();
    flows::screens::IScreenController& Screen() const { return *_screenController; }

private:
    engine::Ref<flows::screens::IScreenController> _screenController;
};

// Adds the listed games to the view event and the last chosen ones to the completion.
class AdjustGamesSelectionAnalyticsHandler final : public AdjustGamesAnalyticsHandler {
public:
    void Construct(engine::Ref<flows::screens::IScreenController> screen,
                   engine::Ref<PlayedGamesSelectionPresenter> presenter, std::string pageTopic, std::string viewId,
                   std::string from);
    void Initialize() override;
    void Dispose() override;

protected:
    integrations::EventData BuildViewData() override;
    integrations::EventData BuildCompletedData() override;

private:
    engine::Ref<PlayedGamesSelectionPresenter> _presenter;
    std::vector<std::string> _selectedGameIds;
};

// Every click of a listed view reports its answer as the screen's completion.
class AdjustGamesYesNoAnalyticsHandler final : public AdjustGamesAnalyticsHandler {
public:
    using ButtonAnswers = std::vector<std::pair<engine::Ref<flows::screens::IClickableView>, std::string>>;
    void Construct(engine::Ref<flows::screens::IScreenController> screen, std::string pageTopic, std::string viewId,
                   ButtonAnswers buttonAnswers, std::string from);
    void Initialize() override;
    void Dispose() override;

protected:
    void OnCompleted() override {}
    integrations::EventData BuildCompletedData() override;

private:
    ButtonAnswers _buttonAnswers;
    std::vector<std::pair<engine::Ref<flows::screens::IClickableView>, engine::ListenerId>> _subscriptions;
    std::string _pendingAnswer;
};

// A branch with an answer reports it as the screen's completion; the screen's own completion does not.
class AdjustGamesDifficultyRatingAnalyticsHandler final : public AdjustGamesAnalyticsHandler {
public:
    void Construct(engine::Ref<flows::screens::IScreenController> screen,
                   engine::Ref<flows::graph::IBranchingScreenController> branchingController, std::string pageTopic,
                   std::string viewId, std::map<std::string, std::string> branchKeyToAnswer, std::string from);
    void Initialize() override;
    void Dispose() override;

protected:
    integrations::EventData BuildCompletedData() override;

private:
    void OnBranchCompleted(const std::string& key);

    engine::Ref<flows::graph::IBranchingScreenController> _branchingController;
    std::map<std::string, std::string> _branchKeyToAnswer;
    std::string _pendingAnswer;
};

// An information popup of the flow: "information_pop_up" when shown, "pop_up_click" for a screen
// event or a branch that has an answer.
class AdjustGamesPopupAnalyticsHandler final : public engine::Object,
                                               public engine::IInitializable,
                                               public engine::IDisposable {
public:
    using Contracts = engine::ContractList<engine::IInitializable, engine::IDisposable>;
    void Construct(engine::Ref<flows::screens::IScreenController> screen,
                   std::optional<engine::Ref<flows::graph::IBranchingScreenController>> branching, std::string from,
                   std::string type, std::string message,
                   std::map<flows::screens::ScreenEvent, std::string> eventToAnswer,
                   std::map<std::string, std::string> branchKeyToAnswer);
    void Initialize() override;
    void Dispose() override;

private:
    void OnEvent(flows::screens::ScreenEvent screenEvent);
    void Click(const std::string& answer);

    engine::Ref<flows::screens::IScreenController> _screenController;
    engine::Ref<flows::graph::IBranchingScreenController> _branchingScreenController;
    std::string _from, _type, _message;
    std::map<flows::screens::ScreenEvent, std::string> _eventToAnswer;
    std::map<std::string, std::string> _branchKeyToAnswer;
};

struct ButtonAnswerEntry {
    flows::ComponentInterfaceReference<flows::screens::IClickableView> _view;
    std::string _answer;
};
struct BranchAnswerEntry {
    std::string _branchKey;
    std::string _answer;
};
struct ScreenEventAnswerEntry {
    flows::screens::ScreenEvent _event = flows::screens::ScreenEvent::None;
    std::string _answer;
};

// The branch answers as a map: entries without a key are skipped, a later key replaces an earlier.
std::map<std::string, std::string> BranchAnswers(const std::vector<BranchAnswerEntry>& entries);

class AdjustGamesAnalyticsInstaller : public flows::BridgeInstaller {
public:
    std::string _pageTopic, _viewId, _from;

protected:
    void InstallBindings() override;
};

class AdjustGamesSelectionAnalyticsInstaller final : public AdjustGamesAnalyticsInstaller {
protected:
    void InstallBindings() override;
};

class AdjustGamesYesNoAnalyticsInstaller final : public AdjustGamesAnalyticsInstaller {
public:
    std::vector<ButtonAnswerEntry> _buttons;

protected:
    void InstallBindings() override;
};

class AdjustGamesDifficultyRatingAnalyticsInstaller final : public AdjustGamesAnalyticsInstaller {
public:
    std::vector<BranchAnswerEntry> _answers;

protected:
    void InstallBindings() override;
};

class AdjustGamesPopupAnalyticsInstaller final : public flows::BridgeInstaller {
public:
    std::string _type, _message, _from;
    std::vector<ScreenEventAnswerEntry> _answers;
    std::vector<BranchAnswerEntry> _branchAnswers;

protected:
    void InstallBindings() override;
};

}  // namespace menu::adjust_games
