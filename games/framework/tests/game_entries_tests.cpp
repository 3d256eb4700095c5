// A game's own entry of the game tables, as authored in its content folder.

#include "engine/data/data_asset.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"
#include "games/framework/launch/game_entries.hpp"

#include <gtest/gtest.h>

namespace games {
namespace {

// Reads one entry from YAML text. The registry must know the entry types before the read, because
// the top key `GameEntry` names the type to build. The cast is unchecked, so the text must hold a
// GameEntry at its top. The file name is the one that appears in error messages.
GameEntry Read(const std::string& yaml) {
    engine::TypeRegistry registry;
    RegisterGameEntryTypes(registry);
    engine::ReadOptions options;
    options.registry = &registry;
    auto asset = engine::ReadDataAsset(engine::YamlData::Parse(yaml, "entry.asset.yaml"), options);
    return *std::static_pointer_cast<const GameEntry>(asset.value);
}

// An entry that fills each section: game, launcher, difficulty and helpers. Its first level names
// neither languages nor difficulties, to show the defaults, while the second names both.
const char* Cards = R"(GameEntry:
  order: 29
  game:
    id: memory_cards
    type: MemoryCards
    difficulties: [Easy, Medium, Hard]
    levels: [{ id: animals }, { id: fruits, difficulties: [Medium, Hard], languages: [English, German] }]
  launcher: { shuffleLevels: true, languages: [English, German] }
  difficulty:
    controller: Points
    pointsRanges: [{ min: 0, max: 9, difficulty: Easy }, { min: 10, max: 99, difficulty: Hard }]
    pointsRates: [{ type: DoCorrect, points: 2, coefficients: [{ difficulty: Hard, coefficient: 3 }] }]
  helpers: [{ Id: show_pair, Condition: { Id: idle, AvailableDifficulties: [Easy] } }]
)";

TEST(GameEntriesTest, AnAuthoredEntryFillsEveryTableOfTheLaunchPath) {
    // Holds just an order and a game, so its launcher data comes from defaults.
    GameEntry traces = Read(
        "GameEntry: { order: 3, game: { id: trace, type: TraceLetters, difficulties: [Easy], "
        "levels: [{ id: a }] } }");
    // Given as order 29, then 3; the structure below must list them as 3, then 29.
    GameEntries entries({Read(Cards), traces});

    // Ordered by `order`: the structure lists the tracing game first.
    const auto& games = entries.Structure().GamesData();
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0]->GameId(), "trace");
    GameDataRef cards = entries.FindGame(GameType::MemoryCards);
    ASSERT_TRUE(cards);
    EXPECT_EQ(cards->AvailableDifficulties().size(), 3u);
    auto levels = cards->LevelsData();
    ASSERT_EQ(levels.size(), 2u);
    // A level that names nothing is played in each of its game's languages, at Easy: a game that
    // speaks German has its Medium and Hard levels in German too, not only the Easy ones left over.
    EXPECT_EQ(levels[0]->AvailableLanguages(), (std::vector<Language>{Language::English, Language::German}));
    EXPECT_EQ(levels[0]->AvailableDifficulties(), std::vector<DifficultyType>{DifficultyType::Easy});
    EXPECT_EQ(levels[1]->AvailableDifficulties().size(), 2u);

    GameLauncherData launch = entries.LauncherData()->GetGameLauncherData(*cards);
    // The entry names no launcher kind, and Sequenced is what it gets.
    EXPECT_EQ(launch.LauncherType, LauncherKind::Sequenced);
    EXPECT_TRUE(launch.AdditionalGameTypeData.NeedShuffleLevels);
    EXPECT_EQ(launch.AdditionalGameTypeData.SupportedLanguages.size(), 2u);
    // A launcher entry that names no language plays in English.
    auto traceLaunch = entries.LauncherData()->GetGameLauncherData(*entries.FindGame("trace"));
    EXPECT_EQ(traceLaunch.AdditionalGameTypeData.SupportedLanguages, std::vector<Language>{Language::English});
    EXPECT_EQ(entries.FindGame("trace")->LevelsData()[0]->AvailableLanguages(),
              std::vector<Language>{Language::English});

    const GameDifficultyData& difficulty = entries.DifficultiesData()->GetDifficultyData(GameType::MemoryCards);
    EXPECT_EQ(difficulty.Controller, DifficultyControllerKind::Points);
    ASSERT_EQ(difficulty.PointsRates.size(), 1u);
    // The YAML states no kind for the rate; it follows from the `coefficients` list being filled.
    EXPECT_EQ(difficulty.PointsRates[0].RateKind, PointsRateData::Kind::WithCoefficient);
    EXPECT_EQ(difficulty.PointsRanges[1].Difficulty, DifficultyType::Hard);
}

TEST(GameEntriesTest, TheAppsHintSettingsOverrideAGamesOwnGameByGame) {
    GameEntries entries({Read(Cards)});
    auto shipped = entries.HelpersSettings();
    ASSERT_EQ(shipped.GameHelpers.size(), 1u);
    EXPECT_EQ(shipped.GameHelpers[0].Helpers[0].Id, "show_pair");
    ASSERT_TRUE(shipped.GameHelpers[0].Helpers[0].Condition);
    EXPECT_EQ(shipped.GameHelpers[0].Helpers[0].Condition->AvailableDifficulties.size(), 1u);

    // The app's settings for a game replace that game's helpers as a whole: memory_cards still has
    // one record, now holding remote_hint in place of show_pair.
    GamesHelpersSettings remote;
    remote.GameHelpers.push_back({"memory_cards", {HelperSettings{"remote_hint"}}});
    auto merged = entries.HelpersSettings(remote);
    ASSERT_EQ(merged.GameHelpers.size(), 1u);
    EXPECT_EQ(merged.GameHelpers[0].Helpers[0].Id, "remote_hint");
}

TEST(GameEntriesTest, FaultyEntriesAreRefusedWithTheirPlace) {
    // Each entry reads well on its own; the clash of ids shows when GameEntries puts them
    // together.
    EXPECT_THROW(GameEntries({Read(Cards), Read(Cards)}), std::invalid_argument) << "two entries of one id";
    // An unknown enum name fails earlier, during the read, with a DataError that carries the file
    // name and line. It is caught by hand so that the place in its text can be checked.
    try {
        Read("GameEntry: { game: { id: x, type: NoSuchGame, difficulties: [Easy], levels: [] } }");
        FAIL() << "an unknown game type is read";
    } catch (const engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find("entry.asset.yaml:1"), std::string::npos) << error.what();
    }
    // The authored rate already has a coefficient for Hard. Adding a mistakes coefficient after
    // the read gives it both kinds, which GameEntries refuses when it is built.
    GameEntry both = Read(Cards);
    both.difficulty.pointsRates[0].mistakesCoefficients.push_back({});
    EXPECT_THROW(GameEntries({both}), std::invalid_argument) << "a rate with both kinds of coefficient";
}

}  // namespace
}  // namespace games
