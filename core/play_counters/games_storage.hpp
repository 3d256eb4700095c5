#pragma once
// Device-wide play counters: completed levels, launched games and started levels, for the app's
// lifetime and for this run, plus the levels completed on the current local day.

#include "foundation/storage/player_prefs_property.hpp"

#include <cstdint>

namespace core::play_counters {

class GamesStorage final {
public:
    // The first key counts completed levels, not games; stored data relies on these names.
    static constexpr std::string_view CompletedLevelsKey = "historically_played_games_count";
    static constexpr std::string_view PlayedGamesKey = "historically_played_games_count_new";
    static constexpr std::string_view StartedLevelsKey = "historically_levels_started_count";
    static constexpr std::string_view DailyCompletedKey = "daily_completed_levels_count";
    static constexpr std::string_view DailyDateKey = "daily_levels_last_date";

    GamesStorage();

    int32_t GetCompletedLevelsCount(bool isHistorically) const;
    int32_t GetPlayedGamesCount(bool isHistorically) const;
    int32_t GetLevelsStartedCount(bool isHistorically) const;
    // Starts a new day first when the local date moved.
    int32_t GetDailyCompletedLevelsCount();

    void IncreaseCompletedLevelsCount();
    void IncreasePlayedGamesCount();
    void IncreaseLevelsStartedCount();

private:
    void CheckAndResetDailyProgress();

    foundation::PlayerPrefsInt _completedLevels;
    foundation::PlayerPrefsInt _playedGames;
    foundation::PlayerPrefsInt _startedLevels;
    foundation::PlayerPrefsInt _dailyCompleted;
    foundation::PlayerPrefsDateTime _dailyDate;
    int32_t _runCompletedLevels = 0;
    int32_t _runPlayedGames = 0;
    int32_t _runStartedLevels = 0;
};

}  // namespace core::play_counters
