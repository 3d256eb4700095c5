/*
 * Counts reported actions and runs the first configured hint that is registered and whose
 * condition fits. A report goes from InvokeAction through TryToInvokeActionAsync and SelectHelper
 * to RunHelper, which hides the other hints, shows the chosen one, waits for it and hides it
 * again. The activated flag of each helper keeps a hint from being started twice. Waits are tied
 * to the game's cancellation token, so a run stops when the game is left. Reports have no effect
 * until SetEnabled(true) is called with settings that hold at least one hint.
 */
#include "games/framework/helpers_manager.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/framework/game_cancellation.hpp"

#include <algorithm>
#include <stdexcept>

namespace games {

namespace {
void Log(const std::string& message) {
    foundation::DevLog::LogMessage(foundation::LogTags::Game(), "[Helpers] " + message);
}
void LogWarning(const std::string& message) {
    foundation::DevLog::LogWarning(foundation::LogTags::Game(), "[Helpers] " + message);
}
void LogError(const std::string& message) {
    foundation::DevLog::LogError(foundation::LogTags::Game(), "[Helpers] " + message);
}
// A second, or less when the token is cancelled first: nothing of the wait outlives the game.
engine::Task<> WaitSecond(engine::CancellationToken token) {
    // The wait is a deadline on the scheduler's clock, polled until reached: started at 12.3, it
    // ends on the first check at or after 13.3.
    double until = engine::Scheduler::Current().Time().time + 1.0;
    co_await engine::Until([&] { return token.IsCancelled() || engine::Scheduler::Current().Time().time >= until; });
}
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}
}  // namespace

HelperAction::HelperAction(std::string id, Activate activate, Deactivate deactivate)
    : IHelperAction(std::move(id)), _activate(std::move(activate)), _deactivate(std::move(deactivate)) {
    if (!_activate) throw std::invalid_argument("activate");
}

engine::Task<> HelperAction::ActivateAsync() {
    if (_isActivated) {
        foundation::DevLog::LogError(foundation::LogTags::Game(), "Helper with id " + Id() + " is already activated");
        co_return;
    }
    // Set before the first await, so a call made while the hint is still showing is refused. It
    // stays set after success, failure or cancellation alike; only DeactivateAsync clears it.
    _isActivated = true;
    std::exception_ptr failure;
    try {
        co_await GameTaskExtensions::AttachGameCancellation(_activate());
    } catch (const engine::TaskCancelledError&) {
        // The game was left while the hint showed: nothing went wrong.
    } catch (...) {
        failure = std::current_exception();
    }
    // A failed activation is logged and not rethrown, so RunHelper still goes on to deactivate the
    // hint.
    if (failure) LogError("Helper: " + Id() + ", error received in activation process: " + Describe(failure));
}

// With a deactivate function, the helper counts as activated until its hiding has ended, so
// RunHelper will not restart it halfway. A forced call made during an animated hide still reaches
// the function.
engine::Task<> HelperAction::DeactivateAsync(bool force) {
    if (!_isActivated) co_return;
    if (!_deactivate) {
        _isActivated = false;
        co_return;
    }
    std::exception_ptr failure;
    try {
        co_await GameTaskExtensions::AttachGameCancellation(_deactivate(force));
    } catch (const engine::TaskCancelledError&) {
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) LogError("Helper: " + Id() + ", error received in deactivation process: " + Describe(failure));
    _isActivated = false;
}

HelpersManager::HelpersManager(std::shared_ptr<IGameActionsRegister> gameActionsRegister,
                               std::shared_ptr<GameConditionChecker> gameConditionChecker,
                               std::optional<GameHelpersSettings> helpersSettings)
    : _register(std::move(gameActionsRegister)),
      _checker(std::move(gameConditionChecker)),
      _settings(std::move(helpersSettings)) {
    if (!_register) throw std::logic_error("gameActionsRegister");
    if (!_checker) throw std::logic_error("gameConditionChecker");
    Log(IsSettingsValid() ? "Are enabled for this game" : "Are disabled for this game");
}

// Switching in either direction hides showing hints and clears the session counts, so no count
// carries over. Without valid settings the call is ignored and the manager stays disabled.
void HelpersManager::SetEnabled(bool enabled) {
    if (!IsSettingsValid() || enabled == _isEnabled) return;
    Log(std::string("Processing state changed to: ") + (enabled ? "Enabled" : "Disabled"));
    DeactivateAll();
    ResetAllActions();
    _isEnabled = enabled;
}

// The duplicate check compares helpers, not ids. If two share an id, Find returns the one
// registered first.
void HelpersManager::RegisterHelper(engine::Ref<IHelperAction> helperAction) {
    if (std::find(_helpers.begin(), _helpers.end(), helperAction) != _helpers.end()) {
        LogError("Helper: " + helperAction->Id() + ", Already registered");
        return;
    }
    Log("Helper: " + helperAction->Id() + ", Registered");
    _helpers.push_back(std::move(helperAction));
}

// Does not hide the helper: one that is still showing is no longer reached by DeactivateAll.
void HelpersManager::UnRegisterHelper(const engine::Ref<IHelperAction>& helperAction) {
    auto found = std::find(_helpers.begin(), _helpers.end(), helperAction);
    if (found == _helpers.end()) {
        LogError("Helper: " + helperAction->Id() + ",Not found");
        return;
    }
    Log("Helper: " + helperAction->Id() + ", Unregistered");
    _helpers.erase(found);
}

void HelpersManager::UnRegisterAllHelpers() {
    while (!_helpers.empty()) UnRegisterHelper(engine::Ref<IHelperAction>(_helpers.front()));
}

engine::Ref<IHelperAction> HelpersManager::Find(const std::string& id) const {
    for (const auto& helper : _helpers)
        if (helper->Id() == id) return helper;
    return {};
}

// Call only with valid settings, as the IsEnabled check in TryToInvokeActionAsync ensures. If the
// first entry is unregistered, the second does not fit and the third does, the third is returned;
// the first entry's condition is never asked.
const HelperSettings* HelpersManager::SelectHelper() {
    for (const auto& entry : _settings->Helpers) {
        if (!Find(entry.Id)) continue;
        if (_checker->IsFit(entry.Condition ? &*entry.Condition : nullptr)) return &entry;
    }
    return nullptr;
}

// Takes the type by value because the coroutine can outlive the caller's string. The result is
// also true when RunHelper returned early because the hint was already showing.
engine::Task<bool> HelpersManager::TryToInvokeActionAsync(std::string actionType) {
    if (!IsEnabled()) co_return false;
    // Counted before the selection, so a condition that reads the register already sees this
    // action. The count stays even if no hint is selected.
    _register->IncreaseActionAmount(actionType);
    const HelperSettings* selected = SelectHelper();
    if (!selected) co_return false;
    co_await GameTaskExtensions::AttachGameCancellation(RunHelper(*selected));
    co_return true;
}

void HelpersManager::InvokeAction(const std::string& actionType) {
    foundation::FrameTaskExtensions::Run(
        GameTaskExtensions::AttachGameCancellation(TryToInvokeActionAsync(actionType)));
}

// The reset-all flag takes precedence over the list of types.
void HelpersManager::ResetCounters(const HelperSettings& settings) {
    if (settings.ResetAllCountersAfterInvoke)
        _register->ResetForSession();
    else
        for (const auto& type : settings.ResetTypesCounterAfterInvoke) _register->ResetForSession(type);
}

engine::Task<> HelpersManager::RunHelper(HelperSettings settings) {
    if (GameCancellationTokenSource::Token().IsCancelled()) co_return;
    auto action = Find(settings.Id);
    if (!action) {
        foundation::DevLog::LogException(foundation::LogTags::Game(),
                                         std::make_exception_ptr(std::runtime_error(
                                             "Helper: " + settings.Id + ", Unable to activate unregistered helper")));
        co_return;
    }
    // Any action counted while a hint shows (a missed tap, say) can select that hint again. That
    // is ordinary play, not a fault, so it is not started twice and only noted.
    if (action->IsActivated()) {
        LogWarning("Helper: " + settings.Id + ", Already activated");
        co_return;
    }
    // Must come after the activated check, or it would hide the very hint that was selected again.
    // The forced hides are started, not awaited.
    DeactivateAll();
    const std::string conditionId = settings.Condition ? settings.Condition->Id : std::string();
    core::conditions::ConditionsCounterRegister::IncreaseCounter(conditionId);
    core::conditions::ConditionsBuffer::SetCurrentProcessedConditionId(conditionId);
    Log("Helper: " + settings.Id + ", Activating, condition: " + conditionId);
    // Reset here and once more after hiding. If three misses brought the hint up and two more came
    // while it showed, the second reset drops those two, so the next hint starts from zero.
    ResetCounters(settings);
    co_await GameTaskExtensions::AttachGameCancellation(action->ActivateAsync());
    Log("Helper: " + settings.Id + " Completed, condition: " + conditionId);
    // ActivateAsync swallows cancellation and can end normally after the game was left, so the
    // token is checked again before hiding.
    if (GameCancellationTokenSource::Token().IsCancelled()) co_return;
    co_await GameTaskExtensions::AttachGameCancellation(action->DeactivateAsync(false));
    ResetCounters(settings);
}

void HelpersManager::ResetAllActions() {
    _register->ResetForSession();
    DeactivateAll();
}

void HelpersManager::DeactivateAll() {
    for (const auto& helper : _helpers)
        if (helper->IsActivated()) foundation::FrameTaskExtensions::Run(helper->DeactivateAsync(true));
}

void HelpersManager::Dispose() {
    // Cleared first, so new reports are refused while the hints are being hidden. Helpers stay
    // registered.
    _isEnabled = false;
    DeactivateAll();
    Log("Disposed");
}

// Needs a live game scene: elsewhere the game token is already cancelled and the loop ends without
// reporting.
void TimeWithoutAction::Initialize() {
    _disposeSource.emplace();
    _allSource.emplace(
        engine::CancellationSource::Linked({_disposeSource->Token(), GameCancellationTokenSource::Token()}));
    foundation::FrameTaskExtensions::Run(Loop(_allSource->Token()));
}

// The loop does not watch the player: it reports every second while enabled, so five reports make
// a count of five. Idleness is measured only if the count is reset when the player acts, for
// example with ResetAction.
engine::Task<> TimeWithoutAction::Loop(engine::CancellationToken token) {
    while (true) {
        if (!_helpersManager->IsEnabled()) {
            co_await engine::NextFrame();
            if (token.IsCancelled()) co_return;
            continue;
        }
        if (token.IsCancelled()) co_return;
        co_await WaitSecond(token);
        if (token.IsCancelled()) co_return;
        // Checked again because the manager may have been disabled during the second just waited.
        if (_helpersManager->IsEnabled()) _helpersManager->InvokeAction(ActionType);
    }
}

void TimeWithoutAction::Dispose() {
    if (_disposeSource) _disposeSource->Cancel();
    _disposeSource.reset();
    _allSource.reset();
}

}  // namespace games
