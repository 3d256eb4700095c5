#pragma once
// Display conditions of hints: the app's condition tests, plus tests on the game's action counts
// and on its current difficulty.

#include "core/conditions/condition.hpp"
#include "core/conditions/count_state.hpp"
#include "games/framework/difficulty/difficulty_provider.hpp"
#include "games/framework/hints/game_actions_register.hpp"

#include <set>

namespace games {

class GameCondition : public core::conditions::Condition {
public:
    // Empty: any difficulty.
    std::vector<DifficultyType> AvailableDifficulties;
    // Each tests the count of the action named by its key; empty: passes.
    std::vector<core::conditions::KeyCountState> ActionStates;
    static void Fields(engine::FieldTable<GameCondition>& t);
};

// The app's checker of display conditions.
class IConditionChecker {
public:
    virtual ~IConditionChecker() = default;
    virtual bool IsFit(const core::conditions::Condition& condition, bool log) = 0;
};

class GameConditionChecker final {
public:
    GameConditionChecker(std::shared_ptr<IConditionChecker> conditionChecker,
                         std::shared_ptr<IGameActionsRegister> gameActionsRegister,
                         std::shared_ptr<IDifficultyProvider> difficultyProvider);

    // Throws "condition" for a missing condition.
    bool IsFit(const GameCondition* condition);
    // The names of the tests that failed in the last check.
    const std::set<std::string>& FailedTests() const noexcept { return _failed; }

    // Off by default; logs every check when on.
    static bool& TurnOnLogging();

private:
    std::shared_ptr<IConditionChecker> _conditionChecker;
    std::shared_ptr<IGameActionsRegister> _register;
    std::shared_ptr<IDifficultyProvider> _difficulty;
    std::set<std::string> _failed;
};

}  // namespace games
