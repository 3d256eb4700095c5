/*
 * Plays a script's steps in order as one coroutine. Each step is prepared, optionally delayed,
 * then either awaited or started and left running. StopScenario reaches the runner through the
 * cancellation token and the current step through _currentAction. ScenarioFinished is raised when
 * the runner gets through the list uncancelled, even if steps that were not awaited are still
 * going.
 */
#include "games/framework/scenario/game_scenario_controller.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"

namespace games {

void GameScenarioController::InitializeScenario(ScenarioData scenario, Language language) {
    _scenarioData = std::move(scenario);
    _language = language;
}

int GameScenarioController::StepsCount() const {
    int steps = 0;
    for (const auto& group : _scenarioData.ActionDatas) steps += static_cast<int>(group.Actions.size());
    return steps;
}

engine::Task<> GameScenarioController::DelayAsync(float seconds) { co_await engine::Delay(seconds); }

engine::Task<> GameScenarioController::StartScenarioAsync() {
    // A new source for each start, since a cancelled one cannot be used again.
    _cancellationTokenSource.emplace();
    _stepsStarted = 0;
    engine::CancellationToken scriptToken = _cancellationTokenSource->Token();
    // The steps are copied, so InitializeScenario can replace the script during a wait without
    // disturbing this loop.
    std::vector<ActionData> steps;
    for (const auto& group : _scenarioData.ActionDatas)
        steps.insert(steps.end(), group.Actions.begin(), group.Actions.end());

    for (const auto& step : steps) {
        if (scriptToken.IsCancelled()) co_return;
        if (!step.Action) throw std::invalid_argument("A scenario step has no action");
        // Set before the delay, so a stop during the delay terminates the step that is about to
        // start.
        _currentAction = step.Action;
        ++_stepsStarted;
        _currentAction->Initialize();
        _currentAction->SetDependencies(_host, _speech, _language);
        // Only ever switches the flag on: a step that is not awaited keeps the value it was
        // authored with.
        if (step.WaitForCompletion) _currentAction->SetInternalCompletion(true);
        if (step.DelayBeforeAction > 0)
            co_await foundation::FrameTaskExtensions::AttachExternalCancellations(DelayAsync(step.DelayBeforeAction),
                                                                                  {scriptToken});
        if (step.WaitForCompletion)
            co_await foundation::FrameTaskExtensions::AttachExternalCancellations(_currentAction->ExecuteAsync(),
                                                                                  {scriptToken});
        else
            foundation::FrameTaskExtensions::Run(_currentAction->ExecuteAsync());
    }
    if (!scriptToken.IsCancelled()) _scenarioFinished.Raise();
}

void GameScenarioController::StopScenario() {
    if (_cancellationTokenSource) _cancellationTokenSource->Cancel();
    if (_currentAction) _currentAction->TerminateExecution();
}

}  // namespace games
