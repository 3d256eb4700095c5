/*
 * Links scenario actions into a chain, each preparing its successor and passing on its host,
 * speech controller and language. Initialize has to come before a run: it makes the stop signal,
 * without which TerminateExecution has no effect, and records the current task scope.
 */
#include "games/framework/scenario/base_action.hpp"

#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game/game_part_host.hpp"
#include "games/framework/speech/speech_recognition.hpp"

namespace games {

BaseAction::BaseAction(bool waitForInternalCompletion, bool needNextAction, engine::Ref<BaseAction> nextAction)
    : WaitForInternalCompletion(waitForInternalCompletion),
      NextAction(std::move(nextAction)),
      _needNextAction(needNextAction) {}

void BaseAction::SetDependencies(engine::Handle<GamePartHost> host,
                                 std::shared_ptr<ISpeechRecognitionController> speech, Language language) {
    Host = std::move(host);
    Speech = std::move(speech);
    CurrentLanguage = language;
}

void BaseAction::Initialize() {
    if (!_cancellation) _cancellation.emplace();
    _scope = engine::Ref<engine::TaskScope>(engine::TaskScope::Current());
}

engine::Task<> BaseAction::ExecuteAsync() { co_await TryToExecuteNextActionAsync(); }

void BaseAction::TerminateExecution() {
    if (_cancellation) _cancellation->Cancel();
}

engine::CancellationToken BaseAction::Token() const {
    return _cancellation ? _cancellation->Token() : engine::CancellationToken::None();
}

engine::Task<> BaseAction::TryToExecuteNextActionAsync() {
    if (IsTerminated() || !NextAction) co_return;
    // A reference of its own keeps the next action alive through the await, even if NextAction is
    // replaced meanwhile.
    engine::Ref<BaseAction> next = NextAction;
    next->Initialize();
    next->SetDependencies(Host, Speech, CurrentLanguage);
    // The next action's own flag decides: when false it is started and left running, so this
    // action can finish before it.
    if (next->WaitForInternalCompletion)
        co_await next->ExecuteAsync();
    else
        foundation::FrameTaskExtensions::Run(next->ExecuteAsync());
}

}  // namespace games
