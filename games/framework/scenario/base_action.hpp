#pragma once
// BaseAction: one step of a game scenario. A derived action does its own work in ExecuteAsync and
// ends by awaiting the base ExecuteAsync, which runs its optional next action, so that a chain of
// next actions always runs last. Each action has a stop signal of its own, made once: an action
// terminated once stays stopped when it is run again. An action's coroutines belong to the task
// scope it was initialised in (its game's, when a scenario of the game runs it), so they end with
// that game wherever they wait. An action reaches its game through the game's parts host, and a
// listening step the game's speech controller, both handed on by the scenario that runs it.

#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/task_scope.hpp"
#include "games/framework/data/game_enums.hpp"

#include <memory>
#include <optional>

namespace games {

class GamePartHost;
class ISpeechRecognitionController;

class BaseAction : public virtual engine::Object {
public:
    BaseAction() = default;
    BaseAction(bool waitForInternalCompletion, bool needNextAction, engine::Ref<BaseAction> nextAction);

    // Whether the action's run waits for its own animations, sounds and tweens before handing over.
    bool WaitForInternalCompletion = false;
    Language CurrentLanguage = Language::English;
    // The game the action's scenario runs in; null for an action run on its own, which sounds nothing.
    engine::Handle<GamePartHost> Host;
    // What listens to the child, where the game has it.
    std::shared_ptr<ISpeechRecognitionController> Speech;
    engine::Ref<BaseAction> NextAction;

    // Authored with the action; the scenario does not read it.
    bool NeedNextAction() const noexcept { return _needNextAction; }

    // Derived actions take what they use of the game here too.
    virtual void SetDependencies(engine::Handle<GamePartHost> host,
                                 std::shared_ptr<ISpeechRecognitionController> speech, Language language);
    virtual void Initialize();
    virtual engine::Task<> ExecuteAsync();
    // Cancels the action's own signal; derived actions also stop their tweens, sounds and animations.
    virtual void TerminateExecution();

    void SetInternalCompletion(bool wait) noexcept { WaitForInternalCompletion = wait; }
    bool IsTerminated() const noexcept { return _cancellation && _cancellation->IsCancelled(); }
    // The action's own token: never cancelled before Initialize.
    engine::CancellationToken Token() const;
    engine::TaskScope* OwnTaskScope() const noexcept override { return _scope.Raw(); }

protected:
    engine::Task<> TryToExecuteNextActionAsync();

private:
    bool _needNextAction = false;
    std::optional<engine::CancellationSource> _cancellation;
    engine::Ref<engine::TaskScope> _scope;
};

}  // namespace games
