/*
 * Checks the plain data of games and levels: defaults, the mapping from game type to scene,
 * reading from JSON and the choice of launcher. The JSON cases go from text to a GameData or a
 * class derived from it, which the tests tell apart by dynamic_cast. The launcher case builds its
 * table by hand and looks games up in it.
 */
#include "games/framework/data/game_data_json_converter.hpp"
#include "games/framework/launch/games_launcher_data.hpp"

#include <gtest/gtest.h>

namespace games {
namespace {

TEST(GameDataTest, LevelDefaultsAndFreshLevelLists) {
    LevelData level("a");
    EXPECT_EQ(level.AvailableLanguages(), std::vector<Language>{Language::English});
    EXPECT_EQ(level.AvailableDifficulties(), std::vector<DifficultyType>{DifficultyType::Easy});
    GameData game("g", GameType::Cooking, DifficultyType::Easy, {}, {std::make_shared<LevelData>("a")});
    // Clearing the caller's list leaves the game's own single level in place.
    auto first = game.LevelsData();
    first.clear();
    EXPECT_EQ(game.LevelsData().size(), 1u);
    // Both ends of a range belong to it: 3 and 5 are inside 3 to 5, 6 is not.
    DifficultyPointsRangeData range{3, 5, DifficultyType::Hard};
    EXPECT_TRUE(range.IsPointsBelongRange(3));
    EXPECT_TRUE(range.IsPointsBelongRange(5));
    EXPECT_FALSE(range.IsPointsBelongRange(6));
}

TEST(GameDataTest, EveryGameTypeButNoneHasASceneOfItsName) {
    EXPECT_EQ(ToSceneKey(GameType::TraceLetters), SceneKey::TraceLetters);
    EXPECT_EQ(ToSceneKey(GameType::ChristmasStickerPack), SceneKey::ChristmasStickerPack);
    // Pins the number behind the name, so inserting a key before this one without an explicit
    // value fails here.
    EXPECT_EQ(static_cast<int>(SceneKey::ChristmasStickerPack), 48);
    // Walks the enum's own table, so a game type added there for which ToSceneKey throws fails
    // here without a new test line. None is the one member that must throw.
    for (const auto& member : engine::TableOfEnum<GameType>().Members()) {
        auto type = static_cast<GameType>(member.value);
        if (type == GameType::None)
            EXPECT_THROW(ToSceneKey(type), std::invalid_argument);
        else
            EXPECT_NO_THROW(ToSceneKey(type)) << member.name;
    }
}

TEST(GameDataTest, JsonPicksTheClassByItsSerializationName) {
    // Enums are accepted as numbers or names, even within one array: [0, "Hard"] gives Easy and
    // Hard, and the default difficulty 1 gives Medium.
    auto points = GameDataJsonConverter::ReadJson(R"({"SerializationTypeName": "DifficultyPointsGameData",
        "GameId": "candy", "GameType": "CandyCounting", "DefaultDifficultyType": 1,
        "AvailableDifficultyTypes": [0, "Hard"],
        "Levels": [{"Id": "l1", "AvailableLanguages": [2], "AvailableDifficulties": []}],
        "PointsRanges": [{"Min": 0, "Max": 9, "DifficultyType": 0}]})");
    auto* rich = dynamic_cast<const DifficultyPointsGameData*>(points.get());
    ASSERT_NE(rich, nullptr);
    EXPECT_EQ(rich->Type(), GameType::CandyCounting);
    EXPECT_EQ(rich->DefaultDifficulty(), DifficultyType::Medium);
    EXPECT_EQ(rich->AvailableDifficulties(), (std::vector<DifficultyType>{DifficultyType::Easy, DifficultyType::Hard}));
    ASSERT_EQ(rich->PointsRanges().size(), 1u);
    EXPECT_EQ(rich->PointsRanges()[0].Max, 9);
    EXPECT_EQ(rich->LevelsData()[0]->AvailableLanguages(), std::vector<Language>{Language::Russian});

    // The serialization name alone decides the class: PointsRanges is present here, yet the result
    // is a plain GameData and the extra field causes no error.
    auto plain = GameDataJsonConverter::ReadJson(
        R"({"SerializationTypeName": "GameData", "GameId": "g", "GameType": 14, "PointsRanges": [{"Min": 1}]})");
    EXPECT_EQ(dynamic_cast<const DifficultyPointsGameData*>(plain.get()), nullptr);
    EXPECT_EQ(plain->Type(), GameType::TraceLetters);

    EXPECT_EQ(GameDataJsonConverter::ReadJson("null"), nullptr);
    // Caught by hand because the message is compared in full, with the unknown name at its end.
    try {
        GameDataJsonConverter::ReadJson(R"({"SerializationTypeName": "Other"})");
        FAIL();
    } catch (const GameDataSerializationError& e) {
        EXPECT_STREQ(e.what(), "Cannon convert object with serialization type id: Other");
    }
    EXPECT_THROW(GameDataJsonConverter::Write(*plain), std::logic_error);
}

TEST(GameDataTest, LauncherLookupTakesTheFirstLauncherListingTheIdOrTheType) {
    AdditionalGameTypeData byType{true, GameType::TraceLetters, "", true};
    AdditionalGameTypeData byId{false, GameType::None, "trace_special"};
    // The game "trace_special" matches both entries, by id under Coloring and by type under
    // Sequenced. Coloring wins because it is listed first; "trace_other" matches by type alone and
    // gets Sequenced.
    GamesLauncherData table({{LauncherKind::Coloring, {byId}}, {LauncherKind::Sequenced, {byType}}});
    GameData special("trace_special", GameType::TraceLetters, DifficultyType::Easy, {}, {});
    GameData other("trace_other", GameType::TraceLetters, DifficultyType::Easy, {}, {});
    GameData unknown("cook", GameType::Cooking, DifficultyType::Easy, {}, {});
    EXPECT_EQ(table.GetGameLauncherData(special).LauncherType, LauncherKind::Coloring);
    auto found = table.GetGameLauncherData(other);
    EXPECT_EQ(found.LauncherType, LauncherKind::Sequenced);
    EXPECT_TRUE(found.AdditionalGameTypeData.NeedShuffleLevels);
    // Neither the id "cook" nor the type Cooking is listed, and the lookup throws instead of
    // falling back to a default launcher.
    EXPECT_THROW(table.GetGameLauncherData(unknown), std::logic_error);
}

}  // namespace
}  // namespace games
