/*
 * Each increase raises a stored lifetime counter and a plain member that begins at zero with the
 * object. The daily count belongs to a stored date, which is compared with the local date before
 * the count is read or raised.
 */
#include "core/play_counters/games_storage.hpp"

#include "core/common/wall_clock.hpp"

namespace core::play_counters {

// The minimum date differs from today, so the first daily check on a new device stores today with
// a count of 0.
GamesStorage::GamesStorage()
    : _completedLevels(std::string(CompletedLevelsKey), 0),
      _playedGames(std::string(PlayedGamesKey), 0),
      _startedLevels(std::string(StartedLevelsKey), 0),
      _dailyCompleted(std::string(DailyCompletedKey), 0),
      _dailyDate(std::string(DailyDateKey), foundation::MinDateTime) {}

int32_t GamesStorage::GetCompletedLevelsCount(bool isHistorically) const {
    return isHistorically ? _completedLevels.Value() : _runCompletedLevels;
}
int32_t GamesStorage::GetPlayedGamesCount(bool isHistorically) const {
    return isHistorically ? _playedGames.Value() : _runPlayedGames;
}
int32_t GamesStorage::GetLevelsStartedCount(bool isHistorically) const {
    return isHistorically ? _startedLevels.Value() : _runStartedLevels;
}

int32_t GamesStorage::GetDailyCompletedLevelsCount() {
    CheckAndResetDailyProgress();
    return _dailyCompleted.Value();
}

void GamesStorage::IncreaseCompletedLevelsCount() {
    _completedLevels.SetValue(_completedLevels.Value() + 1);
    ++_runCompletedLevels;
    // Has to precede the addition: after a day with 2 levels, the count drops to 0 and then
    // becomes 1.
    CheckAndResetDailyProgress();
    _dailyCompleted.SetValue(_dailyCompleted.Value() + 1);
}

void GamesStorage::IncreasePlayedGamesCount() {
    _playedGames.SetValue(_playedGames.Value() + 1);
    ++_runPlayedGames;
}

void GamesStorage::IncreaseLevelsStartedCount() {
    _startedLevels.SetValue(_startedLevels.Value() + 1);
    ++_runStartedLevels;
}

void GamesStorage::CheckAndResetDailyProgress() {
    auto today = LocalToday();
    // A clock set back to an earlier date also starts a new day.
    if (foundation::DateOf(_dailyDate.Value()) == today) return;
    _dailyCompleted.SetValue(0);
    _dailyDate.SetValue(foundation::DateTime(today));
}

}  // namespace core::play_counters
