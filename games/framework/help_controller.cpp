/*
 * Turns missed taps and idle seconds into hint calls. Each invoker walks its keys in ascending
 * order up to the current count or time: a due one-shot fires once and ends the pass, while a due
 * loop fires and lets the pass go on. HelpController hands reports to its invokers only while
 * enabled, but resets reach them even when it is disabled. Showing and hiding use the separate
 * list filled by SetHelpAction.
 */
#include "games/framework/help_controller.hpp"

#include "engine/tasks/scheduler.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>

namespace games {

void MisTapHelpInvoker::Reset() {
    _misTapCount = 0;
    HelpInvoker::Reset();
}

void MisTapHelpInvoker::Clear() {
    HelpInvoker::Clear();
    _misTapCount = 0;
}

// With a loop at 2 and one-shots at 3 and 5, tap 2 fires the loop, tap 3 the first one-shot, tap 4
// the loop again and tap 5 the second one-shot. Without registered keys taps are not counted.
void MisTapHelpInvoker::MisTap() {
    if (!_keys || _keys->empty()) return;
    ++_misTapCount;
    for (int key : *_keys) {
        if (key > _misTapCount) break;
        auto& entry = _updateList.at(key);
        if (entry.IsInvoked) continue;
        if (entry.IsLoop) {
            if (key > 0 && _misTapCount % key == 0) Fire(key, entry);
            continue;
        }
        // Marked before the call, so an action that calls Reset leaves this entry armed; marking
        // it afterwards would undo that reset.
        entry.IsInvoked = true;
        Fire(key, entry);
        break;
    }
}

// Registering and unregistering also end up here: one-shots are armed again and loop cycles
// restart from zero, while _time keeps its value.
void TimeHelpInvoker::ResetUpdateList() {
    HelpInvoker::ResetUpdateList();
    _loopsCycles.clear();
    for (const auto& [key, entry] : _updateList)
        if (entry.IsLoop) _loopsCycles[key] = 0;
}

void TimeHelpInvoker::Reset() {
    _time = 0;
    _lastUpdateTime = -1;
    for (auto& [key, count] : _loopsCycles) count = 0;
    HelpInvoker::Reset();
}

void TimeHelpInvoker::Update() {
    if (!_keys || _keys->empty()) return;
    auto now = static_cast<float>(engine::Scheduler::Exists() ? engine::Scheduler::Current().Time().time : 0.0);
    // The first update after a reset only notes the clock. Updates at 10.0 and 10.5 then add 0.5.
    if (_lastUpdateTime > 0) _time += now - _lastUpdateTime;
    _lastUpdateTime = now;
    for (float key : *_keys) {
        if (key > _time) break;
        auto& entry = _updateList.at(key);
        if (entry.IsInvoked) continue;
        if (entry.IsLoop) {
            auto& cycles = _loopsCycles[key];
            // A loop at 5 is due at 5, 10 and 15 seconds. One update fires at most one cycle, so a
            // jump to 12 is caught up over two updates.
            if (_time >= key * static_cast<float>(cycles + 1)) {
                ++cycles;
                Fire(key, entry);
            }
            continue;
        }
        entry.IsInvoked = true;
        Fire(key, entry);
        break;
    }
}

void HelpController::AddTimeHelperInvoker(std::shared_ptr<TimeHelpInvoker> invoker) {
    if (!invoker) {
        foundation::DevLog::LogError(foundation::LogTags::Game(), "You are trying to add null time help invoker");
        return;
    }
    _timeHelpInvokers.push_back(std::move(invoker));
}

void HelpController::RemoveTimeHelperInvoker(const std::shared_ptr<TimeHelpInvoker>& invoker) {
    std::erase(_timeHelpInvokers, invoker);
}

void HelpController::AddMisTapHelperInvoker(std::shared_ptr<MisTapHelpInvoker> invoker) {
    if (!invoker) {
        foundation::DevLog::LogError(foundation::LogTags::Game(), "You are trying to add null mis tap help invoker");
        return;
    }
    _misTapHelpInvokers.push_back(std::move(invoker));
}

void HelpController::RemoveMisTapHelperInvoker(const std::shared_ptr<MisTapHelpInvoker>& invoker) {
    std::erase(_misTapHelpInvokers, invoker);
}

void HelpController::SetHelpAction(GameHelp helpAction, bool appendToPreviousAction) {
    if (!appendToPreviousAction) _helpActions.clear();
    _helpActions.push_back(std::move(helpAction));
}

void HelpController::ShowHelp() {
    if (!_enabled) return;
    // Iterates over a copy, because an action may call SetHelpAction or Dispose and change the
    // list.
    auto helps = _helpActions;
    for (const auto& help : helps) help.Show();
}

// Ignored while disabled, so hide a showing hint before calling SetEnabled(false).
void HelpController::HideHelp() {
    if (!_enabled) return;
    auto helps = _helpActions;
    for (const auto& help : helps) help.Hide();
}

void HelpController::IncreaseMisTapsCount() {
    if (!_enabled) return;
    auto invokers = _misTapHelpInvokers;
    for (const auto& invoker : invokers) invoker->MisTap();
}

void HelpController::ResetMisTapsCount() {
    auto invokers = _misTapHelpInvokers;
    for (const auto& invoker : invokers) invoker->Reset();
}

void HelpController::UpdateTimeWithoutAction() {
    if (!_enabled) return;
    auto invokers = _timeHelpInvokers;
    for (const auto& invoker : invokers) invoker->Update();
}

void HelpController::ResetTimeWithoutAction() {
    auto invokers = _timeHelpInvokers;
    for (const auto& invoker : invokers) invoker->Reset();
}

void HelpController::ResetAllHelpers() {
    ResetTimeWithoutAction();
    ResetMisTapsCount();
}

void HelpController::Dispose() {
    _enabled = false;
    _helpActions.clear();
    _misTapHelpInvokers.clear();
    _timeHelpInvokers.clear();
}

}  // namespace games
