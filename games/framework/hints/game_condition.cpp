/*
 * Decides whether a hint's condition holds by running up to three tests in turn: the app's
 * checker, the counted actions, then the difficulty. The first failure ends the testing, so
 * FailedTests and the log line give at most one name.
 */
#include "games/framework/hints/game_condition.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <algorithm>
#include <stdexcept>

namespace games {

GameConditionChecker::GameConditionChecker(std::shared_ptr<IConditionChecker> conditionChecker,
                                           std::shared_ptr<IGameActionsRegister> gameActionsRegister,
                                           std::shared_ptr<IDifficultyProvider> difficultyProvider)
    : _conditionChecker(std::move(conditionChecker)),
      _register(std::move(gameActionsRegister)),
      _difficulty(std::move(difficultyProvider)) {}

// One switch shared by every checker in the process; callers set it through the returned
// reference.
bool& GameConditionChecker::TurnOnLogging() {
    static bool on = false;
    return on;
}

bool GameConditionChecker::IsFit(const GameCondition* condition) {
    _failed.clear();
    if (!condition) throw std::logic_error("condition");
    // Without an app checker this test passes. When that checker refuses, no name is added to the
    // failed set.
    bool fit = !_conditionChecker || _conditionChecker->IsFit(*condition, TurnOnLogging());
    if (fit) {
        // The register is used only when the condition lists action states, and must then be
        // present.
        for (const auto& state : condition->ActionStates)
            if (!state.IsCountStateFit(_register->GetActionAmount(state.Key, state.Historically))) {
                _failed.insert("ActionStates");
                fit = false;
                break;
            }
    }
    if (fit && !condition->AvailableDifficulties.empty()) {
        // With no provider the current difficulty is None, so a condition that lists difficulties
        // fits only if None is among them.
        auto current = _difficulty ? _difficulty->CurrentDifficulty() : DifficultyType::None;
        const auto& allowed = condition->AvailableDifficulties;
        if (std::find(allowed.begin(), allowed.end(), current) == allowed.end()) {
            _failed.insert("AvailableDifficulties");
            fit = false;
        }
    }
    if (TurnOnLogging()) {
        std::string failed;
        for (const auto& name : _failed) failed += (failed.empty() ? "" : ", ") + name;
        foundation::DevLog::LogMessage(foundation::LogTags::Game(), "GameConditionChecker: condition " + condition->Id +
                                                                        (fit ? " fits" : " does not fit: " + failed));
    }
    return fit;
}

}  // namespace games
