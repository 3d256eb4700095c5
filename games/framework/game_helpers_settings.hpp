#pragma once
// The remote hint settings of the games: one entry per game id, its hints in order of precedence.

#include "engine/data/field_table.hpp"
#include "games/framework/game_condition.hpp"

#include <optional>
#include <string>
#include <vector>

namespace games {

struct HelperSettings {
    std::string Id;
    bool ResetAllCountersAfterInvoke = false;
    std::vector<std::string> ResetTypesCounterAfterInvoke;
    // Absent: the hint's condition check fails.
    std::optional<GameCondition> Condition;
    static void Fields(engine::FieldTable<HelperSettings>& t);
};

struct GameHelpersSettings {
    std::string GameId;
    std::vector<HelperSettings> Helpers;
    static void Fields(engine::FieldTable<GameHelpersSettings>& t);
};

struct GamesHelpersSettings {
    std::vector<GameHelpersSettings> GameHelpers;
    std::string SplitGroup;
    std::string SplitName;
    static void Fields(engine::FieldTable<GamesHelpersSettings>& t);
};

}  // namespace games
