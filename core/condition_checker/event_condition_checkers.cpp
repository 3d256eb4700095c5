/*
 * Decides in two stages whether a condition fits a screen change or a trigger: the general checker
 * runs first, then keys are matched against the condition's lists, with attached counts left to
 * KeyCountStateChecker. Each call clears the failed list and logs a result of its own. A failure
 * in the first stage is named in the general checker's FailedStates and leaves the list here
 * empty.
 */
#include "core/condition_checker/event_condition_checkers.hpp"

#include "core/conditions/conditions_counter_register.hpp"
#include "foundation/common/string_extensions.hpp"

namespace core::condition_checker {

using namespace conditions;

namespace {

// The entries of the key must all pass; one without count values passes by its key alone.
bool MatchesWindow(const std::vector<KeyCountState>& entries, const std::string& key) {
    bool any = false;
    for (auto& entry : entries) {
        if (entry.Key != key) continue;
        any = true;
        // If the count stands at 3, two entries for one key asking for 3 and 4 give false,
        // although the first passes.
        if (entry.IsAnyCountStateValueExist() && !KeyCountStateChecker::IsFit(entry)) return false;
    }
    // An empty list gives false too, so callers test for emptiness first to let a list without
    // entries mean no restriction.
    return any;
}

}  // namespace

WindowConditionChecker::WindowConditionChecker(IConditionChecker& conditionChecker,
                                               std::function<bool()> developmentEnabled)
    : _conditionChecker(conditionChecker), _logger(std::move(developmentEnabled)) {}

bool WindowConditionChecker::IsFit(const WindowCondition& condition,
                                   const std::optional<std::string>& previousScreenKey,
                                   const std::optional<std::string>& nextScreenKey) {
    _failedStates.clear();
    auto check = [&]() -> bool {
        if (!_conditionChecker.IsFit(condition, true)) return false;
        // There is no key filter here: each listed counter must pass, whichever screens take part
        // in the change.
        for (auto& entry : condition.WindowsShowCounters)
            if (!KeyCountStateChecker::IsFit(entry)) {
                _failedStates.push_back("WindowsShowCounters");
                return false;
            }
        bool previousDecided = false;
        // Matters only without a previous screen. True accepts that and skips PreviousWindows;
        // false fails here; unset leaves it to PreviousWindows, which fails it if that list has
        // entries.
        if (condition.AllowEmptyPreviousWindow && !previousScreenKey) {
            if (!*condition.AllowEmptyPreviousWindow) {
                _failedStates.push_back("AllowEmptyPreviousWindow");
                return false;
            }
            previousDecided = true;
        }
        if (!previousDecided && !condition.PreviousWindows.empty() &&
            (!previousScreenKey || !MatchesWindow(condition.PreviousWindows, *previousScreenKey))) {
            _failedStates.push_back("PreviousWindows");
            return false;
        }
        if (!condition.NextWindows.empty() &&
            (!nextScreenKey || !MatchesWindow(condition.NextWindows, *nextScreenKey))) {
            _failedStates.push_back("NextWindows");
            return false;
        }
        return true;
    };
    bool result = check();
    _logger.LogResult(condition, result, _failedStates, "WindowConditionChecker");
    return result;
}

TriggerConditionChecker::TriggerConditionChecker(IConditionChecker& conditionChecker,
                                                 std::function<bool()> developmentEnabled)
    : _conditionChecker(conditionChecker), _logger(std::move(developmentEnabled)) {}

bool TriggerConditionChecker::IsFit(const TriggerCondition& condition, std::string_view triggerKey) {
    _failedStates.clear();
    // Comes before the general checker, so bad arguments throw even for a condition that would not
    // fit, and no result is logged.
    if (foundation::StringExtensions::IsNullOrWhiteSpace(triggerKey) || condition.Triggers.empty())
        throw std::invalid_argument("");
    if (_conditionChecker.IsFit(condition, true)) {
        // Takes the first entry with the key. A second entry for the same key is not looked at,
        // unlike in MatchesWindow.
        auto found = std::find_if(condition.Triggers.begin(), condition.Triggers.end(),
                                  [&](auto& entry) { return entry.Key == triggerKey; });
        if (found != condition.Triggers.end() &&
            (!found->IsAnyCountStateValueExist() || KeyCountStateChecker::IsFit(*found))) {
            _logger.LogResult(condition, true, _failedStates, "TriggerConditionChecker");
            return true;
        }
        // The trigger key itself is recorded, whether it was unlisted or its counts failed.
        _failedStates.emplace_back(triggerKey);
    }
    _logger.LogResult(condition, false, _failedStates, "TriggerConditionChecker");
    return false;
}

}  // namespace core::condition_checker
