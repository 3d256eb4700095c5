// Sorting bins played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments; then the shipped tables and the game's own moments.

#include "core/audio/audio_enums.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/elements/fun/scene_props.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/sorting_bin/module.hpp"
#include "games/sorting_bin/sorting_bin_game.hpp"
#include "games/sorting_bin/sorting_bin_player.hpp"
#include "games/sorting_bin/sorting_bin_scene.hpp"

#include <algorithm>

namespace games::sorting_bin::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&fun::RegisterTypes, &effects::RegisterTypes, &RegisterTypes}, &SortingBinScene::ClipSource,
    {&engine::TableOfEnum<SortingBinAudioEnum>(), &engine::TableOfEnum<core::audio::CommonTiboAudioEnum>(),
     &engine::TableOfEnum<fun::FunPropsAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest SortingBin() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::SortingBin, PELLO_CONTENT_DIR);
    // A level sorts as many pieces as its row gives.
    game.TasksGiven = [](Game& game) {
        auto& sorting = dynamic_cast<SortingBinGame&>(game);
        const auto id = engine::TryParseEnum<LevelId>(sorting.LevelId());
        const auto* level = id ? sorting.Levels().GetLevelById(*id) : nullptr;
        if (!level) throw std::logic_error("no row for the level " + sorting.LevelId());
        return level->ItemsNumberToSort;
    };
    game.TasksDone = [](Game& game) {
        auto* sorting = dynamic_cast<SortingBinGame&>(game).Sorting();
        return sorting ? sorting->Field().ItemsShown() : 0;
    };
    return game;
}

namespace {
using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(SortingBin, GamePlaythroughTest, ::testing::Values(SortingBin()));
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(SortingBin, GameWrongMovesTest, ::testing::Values(SortingBin()));
}  // namespace
}  // namespace games::sorting_bin::testing
namespace games::sorting_bin::testing {
namespace {

// Each category in turn gives (2 x per zone) / categories pieces allowed in the location, none
// again before all of its kind were dealt.
TEST(SortingBinRules, ALevelDrawsItsCategoriesInBlocksOfPiecesAllowedInTheLocation) {
    auto items = Content->Asset<ItemsConfig>("sorting_bin_items");
    LevelConfig level;
    level.Categories = {GarbageCategory::Paper, GarbageCategory::Glass, GarbageCategory::Metal};
    level.ItemsNumberToCollectOnZone = 4;
    const auto drawn = DrawLevelItems(level, *items, LocationId::Beach);
    ASSERT_EQ(drawn.size(), 6u);
    for (size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].Category, level.Categories[i / 2]);
        EXPECT_NE(std::ranges::find(drawn[i].AllowedLocations, LocationId::Beach), drawn[i].AllowedLocations.end());
    }
    EXPECT_NE(drawn[0].Type, drawn[1].Type);
    ItemsConfig none;
    EXPECT_THROW(DrawLevelItems(level, none, LocationId::Town), std::invalid_argument);
    ItemConfig plain;
    EXPECT_EQ(plain.GetItemColor(), glm::vec4(1, 0, 0, 1));
}

// The locations turn Beach, Gardens, Town and back; an index the turn does not hold is the Beach.
TEST(SortingBinRules, TheLocationsTurnAndAStoredIndexOutOfRangeIsTheFirst) {
    const std::vector<std::pair<int, LocationId>> at = {{0, LocationId::Beach},  {1, LocationId::Gardens},
                                                        {2, LocationId::Town},   {3, LocationId::Beach},
                                                        {-1, LocationId::Beach}, {77, LocationId::Beach}};
    for (const auto& [index, location] : at) EXPECT_EQ(LocationAt(index), location) << index;
    EXPECT_EQ(NextLocationIndex(0), 1);
    EXPECT_EQ(NextLocationIndex(2), 0);
    EXPECT_EQ(NextLocationIndex(9), 1);
}

// The tests find the pack's records by type and name: a name the pack lacks, or one of a record of
// another type, is an error that names it rather than an empty record.
TEST(SortingBinContent, ARecordIsFoundByTypeAndNameAndAnyOtherIsAnErrorNamingIt) {
    EXPECT_EQ(Content->Asset<ItemsConfig>("sorting_bin_items")->Data.size(), 50u);
    for (const char* name : {"sorting_bin_no_items", "sorting_bin_levels"}) {
        try {
            (void)Content->Asset<ItemsConfig>(name);
            ADD_FAILURE() << name << " was found as the pieces";
        } catch (const std::logic_error& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

// Every shipped level finds pieces of each of its categories in every location, and the zones
// hold their pieces.
TEST(SortingBinContent, EveryLevelHasPiecesOfItsCategoriesInEveryLocation) {
    auto items = Content->Asset<ItemsConfig>("sorting_bin_items");
    auto levels = Content->Asset<LevelsConfig>("sorting_bin_levels");
    ASSERT_EQ(items->Data.size(), 50u);
    ASSERT_EQ(levels->Levels.size(), 9u);
    for (const auto& level : levels->Levels)
        for (LocationId location : LocationsSequence) {
            SCOPED_TRACE(engine::EnumName(level.Id) + " " + engine::EnumName(location));
            EXPECT_LE(level.ItemsNumberToCollectOnZone, 6);
            EXPECT_NO_THROW(DrawLevelItems(level, *items, location));
        }
}

}  // namespace
}  // namespace games::sorting_bin::testing

namespace games::testing {
namespace {

using sorting_bin::SortingBinGame;

// The fields are built inactive; their props are found all the same, each with the audio
// controller it plays through.
TEST_P(GamePlaythroughTest, SortingBinPropsOfTheInactiveFieldsPlayThroughTheGamesAudio) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SortingBinGame>();
    ASSERT_NE(game.Collecting(), nullptr);
    const auto& props = game.Collecting()->Field().FunItems();
    ASSERT_EQ(props.size(), 2u);
    for (const auto& prop : props) EXPECT_NE(prop->AudioController, nullptr);
    EXPECT_EQ(game.Sorting()->Field().FunItems().size(), 0u);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A stored location the turn does not hold starts the level on the Beach instead of failing.
TEST_P(GamePlaythroughTest, SortingBinAStoredLocationOutOfRangeFallsBackToTheBeach) {
    foundation::PlayerPrefsInt(SortingBinGame::LastLocationKey, 0).SetValue(5);
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SortingBinGame>();
    EXPECT_EQ(game.CurrentLocation(), sorting_bin::LocationId::Beach);
    Play(1);
    EXPECT_EQ(foundation::PlayerPrefsInt(SortingBinGame::LastLocationKey, 0).Value(), 1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A zone with exactly as many spots as pieces is laid out with the tutorial's piece on its spot;
// one with too few fails with a message instead of looking for a free spot for ever.
TEST_P(GamePlaythroughTest, SortingBinTheTutorialZoneTakesAsManyPiecesAsSpotsAndNoMore) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SortingBinGame>();
    auto& field = game.Collecting()->Field();
    ASSERT_TRUE(RunUntil([&] { return field.RemainingItemsOnFieldAmount() == 0 || game.Touch()->Enabled(); }, 10));
    const auto items = sorting_bin::testing::Content->Asset<sorting_bin::ItemsConfig>("sorting_bin_items");
    std::vector<sorting_bin::ItemConfig> twelve(items->Data.begin(), items->Data.begin() + 12);
    for (auto* item : field.ItemsOnField()) item->Owner().SetActive(false);
    field.SetItems(twelve);
    field.StartFirstZone(true);
    EXPECT_EQ(field.RemainingItemsOnFieldAmount(), 6);
    EXPECT_EQ(field.PlaceOf(*field.GetTutorialItem()), &field.TutorialPlaceholder());
    std::vector<sorting_bin::ItemConfig> fourteen(items->Data.begin(), items->Data.begin() + 14);
    field.SetItems(fourteen);
    EXPECT_THROW(field.StartFirstZone(true), std::invalid_argument);
    Leave();
}

// The pulsation hint swells the piece to show by a quarter and back, twice, at its field's pace,
// and leaves it at its size.
TEST_P(GamePlaythroughTest, SortingBinThePulsationHintSwellsThePieceToShowAndLeavesItAtItsSize) {
    foundation::PlayerPrefsBool("SortingBinGameFirstLaunch", true).SetValue(false);
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SortingBinGame>();
    auto& field = game.Collecting()->Field();
    ASSERT_TRUE(RunUntil([&] { return game.Touch()->Enabled() && field.GetTutorialItem() != nullptr; }, 20));
    game.Hints().SetEnabled(false);
    RunUntil([] { return false; }, 1);
    auto& piece = field.GetTutorialItem()->GetTransform();
    const glm::vec3 size = piece.LocalScale();
    auto pulse = game.Collecting()->ShowItemPulsationHelpAsync();
    float largest = 0;
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            largest = std::max(largest, piece.LocalScale().x);
            ++frames;
            return pulse.IsDone();
        },
        10));
    EXPECT_NEAR(largest, size.x * sorting_bin::BaseGameFieldController::PulseScale, 0.02f * size.x);
    EXPECT_NEAR(static_cast<float>(frames) * FrameSeconds,
                4 * sorting_bin::CollectingGameFieldController::PulseSeconds / 2, 0.1f);
    EXPECT_NEAR(piece.LocalScale().x, size.x, 1e-3f);
    EXPECT_NEAR(piece.LocalScale().y, size.y, 1e-3f);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A first launch's collecting field once its tutorial carried a piece, with a piece to let go away
// from the bag and the mistakes counted.
class SortingBinPieceGoingBackTest : public GamePlaythroughTest {
protected:
    // Opens the game at its first launch, at the moment two pieces lie in the zone.
    sorting_bin::CollectingGameField& OpenWithTwoPiecesInTheZone() {
        Open(DifficultyType::Easy);
        auto& game = CurrentGameAs<SortingBinGame>();
        game.RatePointReached().Add([this](RateType rate) { mistakes += rate == RateType::DoMistake; });
        auto& field = game.Collecting()->Field();
        // After the first launch's tutorial has carried one piece, two lie in the zone.
        EXPECT_TRUE(RunUntil([&] { return game.Touch()->Enabled() && field.RemainingItemsOnFieldAmount() == 2; }, 20));
        RunUntil([] { return false; }, 1);
        return field;
    }
    // Carries `piece` up, away from the bag, lets it go and waits until it sets off back, which
    // counts its mistake.
    void LetGoAwayFromTheBag(engine::Handle<sorting_bin::BaseGarbageItem> piece) {
        auto away = piece->GetTransform().Position() + glm::vec3(0, 1.5f, 0);
        auto carry = sorting_bin::SortingBinPlayer::CarryAsync(touches, piece, away);
        ASSERT_TRUE(RunUntil([&] { return carry.IsDone(); }, 5));
        ASSERT_TRUE(RunUntil([&] { return mistakes == 1; }, 3)) << "the piece never went back";
    }

    // Counted for as long as the game lives, which is less than the test.
    int mistakes = 0;
};

INSTANTIATE_TEST_SUITE_P(SortingBin, SortingBinPieceGoingBackTest,
                         ::testing::Values(sorting_bin::testing::SortingBin()));

// A piece let go away from the bag goes back after a second, one mistake; taking up another
// piece then is no second mistake.
TEST_P(SortingBinPieceGoingBackTest, OneMistakeOnlyIsCounted) {
    auto& field = OpenWithTwoPiecesInTheZone();
    ASSERT_FALSE(HasFatalFailure());
    LetGoAwayFromTheBag(field.ItemsOnField()[0]);
    ASSERT_FALSE(HasFatalFailure());
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(field.PreviousItem(), nullptr);
    engine::Handle<sorting_bin::BaseGarbageItem> second = field.ItemsOnField()[1];
    auto take = sorting_bin::SortingBinPlayer::CarryAsync(touches, second, field.CollectItemTargetPosition());
    ASSERT_TRUE(RunUntil([&] { return take.IsDone(); }, 5));
    RunUntil([] { return false; }, 2);
    EXPECT_EQ(mistakes, 1);
    // Counted by the game too, for a difficulty that weighs a level by its mistakes.
    EXPECT_EQ(CurrentGameAs<SortingBinGame>().MistakesCount(), 1);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The child may leave while the piece is still on its way back to its spot: the move ends with
// the game, and that is no error.
TEST_P(SortingBinPieceGoingBackTest, LeavingWhileItIsOnItsWayLogsNoError) {
    auto& field = OpenWithTwoPiecesInTheZone();
    ASSERT_FALSE(HasFatalFailure());
    engine::Handle<sorting_bin::BaseGarbageItem> piece = field.ItemsOnField()[0];
    LetGoAwayFromTheBag(piece);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(piece->Mover().Moving());
    ASSERT_TRUE(sceneSystem->Parts().MenuButton.IsAlive() && sceneSystem->Parts().MenuButton->IsOn());
    foundation::FrameTaskExtensions::Run(touches->TapScreenAsync(MenuButtonPoint(), GameTouches::MenuFinger));
    bool movingAsTheGameWent = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (piece.IsAlive()) movingAsTheGameWent = piece->Mover().Moving();
            return sceneSystem->InMenu();
        },
        10))
        << "the menu button did not leave";
    EXPECT_TRUE(movingAsTheGameWent) << "the piece was back on its spot before the game was left";
    Frames(2);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
