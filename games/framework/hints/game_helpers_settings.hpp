#pragma once
// The remote hint settings of the games: one entry per game id, its hints in order of precedence.

#include "engine/data/field_table.hpp"
#include "games/framework/hints/game_condition.hpp"

#include <memory>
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

// One copy of the settings, shared by every launcher made from it: each game tile of the menu has
// a launcher, and the settings list every game's hints. Null: no settings.
using SharedHelpersSettings = std::shared_ptr<const GamesHelpersSettings>;

inline SharedHelpersSettings ShareHelpersSettings(std::optional<GamesHelpersSettings> settings) {
    return settings ? std::make_shared<const GamesHelpersSettings>(std::move(*settings)) : nullptr;
}

}  // namespace games
