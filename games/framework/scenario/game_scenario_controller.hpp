#pragma once
// Runs a game told as a script: an ordered list of actions, each optionally delayed (game time)
// and optionally awaited, that StopScenario stops at once. The script's groups only organise the
// authoring: the runner plays their steps one after the other.

#include "engine/core/event.hpp"
#include "engine/scene/component.hpp"
#include "games/framework/scenario/base_action.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace games {

struct ActionData {
    ActionData() = default;
    ActionData(engine::Ref<BaseAction> action, bool waitForCompletion, float delayBeforeAction)
        : Action(std::move(action)), WaitForCompletion(waitForCompletion), DelayBeforeAction(delayBeforeAction) {}

    engine::Ref<BaseAction> Action;
    // The runner awaits the action before the next step.
    bool WaitForCompletion = false;
    // Seconds of game time before the action starts; 0 or less for none.
    float DelayBeforeAction = 0;
};

struct ActionsData {
    std::vector<ActionData> Actions;
};

struct ScenarioData {
    std::vector<ActionsData> ActionDatas;
};

// Carries a script authored with the scene.
class ScenarioHolder final : public engine::Component {
public:
    ScenarioData Scenario;
};

class GameScenarioController final : public engine::Component {
public:
    // The game whose parts host and speech controller (where it listens) the steps are handed.
    void Construct(engine::Handle<GamePartHost> host, std::shared_ptr<ISpeechRecognitionController> speech = {}) {
        _host = std::move(host);
        _speech = std::move(speech);
    }
    // Stores the script and the language handed to its actions; starts nothing.
    void InitializeScenario(ScenarioData scenario, Language language);
    // Ends cancelled when the game is left or StopScenario cancels a wait; a failure of an awaited
    // action ends it with that failure.
    engine::Task<> StartScenarioAsync();
    // Stops the runner and terminates the action it prepared last.
    void StopScenario();

    engine::Event<>& ScenarioFinished() { return _scenarioFinished; }
    BaseAction* CurrentAction() const noexcept { return _currentAction.Raw(); }
    // The script's steps, and those started since it last started: for players and tests.
    int StepsCount() const;
    int StepsStarted() const noexcept { return _stepsStarted; }

private:
    static engine::Task<> DelayAsync(float seconds);

    ScenarioData _scenarioData;
    std::optional<engine::CancellationSource> _cancellationTokenSource;
    engine::Ref<BaseAction> _currentAction;
    int _stepsStarted = 0;
    engine::Handle<GamePartHost> _host;
    std::shared_ptr<ISpeechRecognitionController> _speech;
    Language _language = Language::English;
    engine::Event<> _scenarioFinished;
};

}  // namespace games
