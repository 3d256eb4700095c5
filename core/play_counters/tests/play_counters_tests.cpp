/*
 * Covers the play counters over restarts and date changes, and the letter lookup over two
 * alphabets. The counter tests use the stored preferences, and the daily one moves a stepped clock
 * by hand. The letter test needs neither.
 */
#include "core/common/testing/core_test.hpp"
#include "core/play_counters/games_storage.hpp"
#include "core/play_counters/letters_storage.hpp"

namespace core::play_counters {
namespace {

using PlayCountersTest = testing::CoreTest;

TEST_F(PlayCountersTest, LifetimeCountersSurviveARestartAndRunCountersDoNot) {
    {
        GamesStorage games;
        games.IncreasePlayedGamesCount();
        games.IncreaseLevelsStartedCount();
        games.IncreaseLevelsStartedCount();
        games.IncreaseCompletedLevelsCount();
        EXPECT_EQ(games.GetPlayedGamesCount(false), 1);
        EXPECT_EQ(games.GetLevelsStartedCount(false), 2);
        EXPECT_EQ(games.GetCompletedLevelsCount(false), 1);
    }
    // A new object over the same preferences plays the part of a restart.
    GamesStorage games;
    EXPECT_EQ(games.GetPlayedGamesCount(true), 1);
    EXPECT_EQ(games.GetLevelsStartedCount(true), 2);
    EXPECT_EQ(games.GetCompletedLevelsCount(true), 1);
    EXPECT_EQ(games.GetCompletedLevelsCount(false), 0);
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetInt("historically_played_games_count"), 1);
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetInt("historically_played_games_count_new"), 1);
}

TEST_F(PlayCountersTest, TheDailyCountStartsAgainAtLocalMidnight) {
    // 23:30 local time, two hours east of universal time.
    clock = engine::New<engine::SteppedClock>(StartUtc() + std::chrono::minutes{570}, std::chrono::minutes{120});
    foundation::AppInfo::SetClock(clock);
    GamesStorage games;
    games.IncreaseCompletedLevelsCount();
    games.IncreaseCompletedLevelsCount();
    EXPECT_EQ(games.GetDailyCompletedLevelsCount(), 2);

    // Forty minutes lead from 23:30 to 00:10 local time, while universal time goes from 21:30 to
    // 22:10 on the same date. The reset therefore has to follow the local date.
    clock->Advance(40 * 60);
    games.IncreaseCompletedLevelsCount();
    // The 2 levels of the day before are dropped, and just the new one counts.
    EXPECT_EQ(games.GetDailyCompletedLevelsCount(), 1);

    clock->Advance(24 * 3600);
    // No level was completed on this day, so the reading itself does the reset and stores the new
    // date.
    EXPECT_EQ(games.GetDailyCompletedLevelsCount(), 0);
    EXPECT_EQ(foundation::PlayerPrefs::Store().GetString("daily_levels_last_date"), "03/12/2026 00:00:00");
    // Daily resets leave the lifetime count alone: 2 + 1 = 3.
    EXPECT_EQ(games.GetCompletedLevelsCount(true), 3);
}

TEST(LettersStorageTest, LettersAreFoundByTheirUpperCaseInTheLanguagesAlphabet) {
    LettersStorage letters("LetterPiece", {{Language::English, "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
                                           {Language::Russian, "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"}});
    EXPECT_EQ(letters.GetLetterIndex(Language::English, "c"), 3);
    EXPECT_EQ(letters.GetLetterIndex(Language::Russian, "ё"), 7);
    // This is the Latin C, a different code point from the Cyrillic letter that looks the same.
    EXPECT_EQ(letters.GetLetterIndex(Language::Russian, "C"), 0);
    EXPECT_EQ(letters.GetLetterIndex(Language::German, "z"), 26);  // falls back to English
    EXPECT_EQ(letters.GetAvailableLanguages(), (std::vector<Language>{Language::English, Language::Russian}));
    EXPECT_THROW(LettersStorage("LetterPiece", {{Language::Russian, "АБВ"}}), std::invalid_argument);
}

}  // namespace
}  // namespace core::play_counters
