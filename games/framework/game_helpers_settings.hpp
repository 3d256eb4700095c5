#pragma once
// The remote hint settings of the games: one entry per game id, its hints in order of precedence.

#include <string>
#include <vector>

namespace games {

struct HelperSettings {
    std::string Id;
    bool ResetAllCountersAfterInvoke = false;
    std::vector<std::string> ResetTypesCounterAfterInvoke;
};

struct GameHelpersSettings {
    std::string GameId;
    std::vector<HelperSettings> Helpers;
};

struct GamesHelpersSettings {
    std::vector<GameHelpersSettings> GameHelpers;
    std::string SplitGroup;
    std::string SplitName;
};

}  // namespace games
