// Garbage sorting played through the framework's playthrough, with the game's own entry of the
// game tables: won by touch at each difficulty from the first-launch tutorial on, and left at
// random moments; then the shipped data and the game's own moments.

#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/sort_garbage/module.hpp"
#include "games/sort_garbage/sort_garbage_game.hpp"
#include "games/sort_garbage/sort_garbage_help.hpp"
#include "games/sort_garbage/sort_garbage_player.hpp"
#include "games/sort_garbage/sort_garbage_scene.hpp"

#include <set>

namespace games::sort_garbage::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&fun::RegisterTypes, &effects::RegisterTypes, &RegisterTypes}, &SortGarbageScene::ClipSource,
    {&engine::TableOfEnum<SortGarbageAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest SortGarbage() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::SortGarbage, PELLO_CONTENT_DIR);
    // The pieces sorted right that end a level: five at Easy, seven at Medium, nine at Hard.
    game.TasksGiven = [](Game& game) {
        switch (game.CurrentDifficulty()) {
            case DifficultyType::Easy:
                return 5;
            case DifficultyType::Medium:
                return 7;
            default:
                return 9;
        }
    };
    game.TasksDone = [](Game& game) { return dynamic_cast<SortGarbageGame&>(game).GamePart().CollectedItemsCount(); };
    return game;
}

namespace {
using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(SortGarbage, GamePlaythroughTest, ::testing::Values(SortGarbage()));
INSTANTIATE_TEST_SUITE_P(SortGarbage, GameWrongMovesTest, ::testing::Values(SortGarbage()));
}  // namespace
}  // namespace games::sort_garbage::testing

namespace games::sort_garbage::testing {
namespace {

engine::AssetRef<MaterialsDataStorage> Storage(const char* key) {
    return {key, Content->Asset<MaterialsDataStorage>(key)};
}

LevelData LevelOf(MaterialType own, std::vector<const char*> storages) {
    LevelData level;
    level.LevelId = "made";
    level.CorrectMaterialType = own;
    for (const char* key : storages) level.MaterialsDataStorages.push_back(Storage(key));
    return level;
}

bool Shows(const MaterialsDataStorage& storage, const std::string& picture) {
    return std::ranges::any_of(storage.MaterialsData,
                               [&picture](const MaterialData& m) { return m.Picture() == picture; });
}

// The first box takes the level's own material, the further ones the level's next materials in
// its order; the pieces that match no box never show a box's picture.
TEST(SortGarbageRules, BoxesTakeTheLevelsMaterialThenItsNextOnesAndOthersNeverShowABoxPicture) {
    const auto level = LevelOf(MaterialType::Glass, {"sort_garbage_paper", "sort_garbage_glass", "sort_garbage_metal",
                                                     "sort_garbage_plastic"});
    for (int round = 0; round < 20; ++round) {
        GarbageSelection selection;
        selection.Choose(level, 3);
        selection.SetCorrectItemsCap(3);
        ASSERT_EQ(selection.Boxes().size(), 3u);
        EXPECT_EQ(selection.Boxes()[0].Type, MaterialType::Glass);
        EXPECT_EQ(selection.Boxes()[1].Type, MaterialType::Paper);
        EXPECT_EQ(selection.Boxes()[2].Type, MaterialType::Metal);
        EXPECT_TRUE(
            Shows(*Content->Asset<MaterialsDataStorage>("sort_garbage_glass"), selection.Boxes()[0].Data.Picture()));
        for (int piece = 0; piece < 40; ++piece) {
            auto pick = selection.Next();
            EXPECT_EQ(pick.Correct, selection.IsBoxPicture(pick.Data.Picture()));
            if (pick.Correct) selection.Left(pick.Data.Picture());
        }
    }
}

// A new belt's first piece matches a box and its second does not; with a cap of one, no second
// matching piece comes until the first has left play, and one comes as soon as none is in play.
TEST(SortGarbageRules, TheMixStartsMatchingThenOtherAndKeepsTheCapOfMatchingPieces) {
    GarbageSelection selection;
    selection.Choose(LevelOf(MaterialType::Paper, {"sort_garbage_paper", "sort_garbage_plastic"}), 1);
    selection.SetCorrectItemsCap(1);
    auto first = selection.Next();
    auto second = selection.Next();
    EXPECT_TRUE(first.Correct);
    EXPECT_FALSE(second.Correct);
    for (int i = 0; i < 30; ++i) EXPECT_FALSE(selection.Next().Correct);
    EXPECT_EQ(selection.CorrectInPlay(), 1);
    selection.Left(first.Data.Picture());
    EXPECT_TRUE(selection.Next().Correct);
}

// Data that cannot fill the boxes fails the level with a message naming what is missing.
TEST(SortGarbageRules, LevelsThatCannotFillTheBoxesFailWithAMessage) {
    struct Case {
        LevelData level;
        int boxes;
        std::string message;
    };
    LevelData empty = LevelOf(MaterialType::Paper, {});
    auto emptyPaper = std::make_shared<MaterialsDataStorage>();
    emptyPaper->Type = MaterialType::Paper;
    empty.MaterialsDataStorages.push_back({"empty", emptyPaper});
    const std::vector<Case> cases = {
        {LevelOf(MaterialType::Glass, {"sort_garbage_paper", "sort_garbage_plastic"}), 1,
         "No materials configured for type Glass."},
        {empty, 1, "No materials configured for type Paper."},
        {LevelOf(MaterialType::Paper, {"sort_garbage_paper", "sort_garbage_plastic"}), 3,
         "There is not enough materials for BoxesAmount boxes."},
    };
    for (const auto& c : cases) {
        GarbageSelection selection;
        try {
            selection.Choose(c.level, c.boxes);
            ADD_FAILURE() << "no failure for: " << c.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    GarbageSelection selection;
    EXPECT_THROW(selection.SetCorrectItemsCap(0), std::invalid_argument);
}

// Levels are found by their exact id, the first of an id winning; a difficulty without data gives
// none.
TEST(SortGarbageRules, LevelsAreFoundByExactIdAndAMissingDifficultyGivesNone) {
    LevelsDataStorage levels;
    levels.LevelsData = {LevelOf(MaterialType::Paper, {}), LevelOf(MaterialType::Glass, {})};
    levels.LevelsData[0].LevelId = "paper";
    levels.LevelsData[1].LevelId = "paper";
    ASSERT_NE(levels.GetLevelData("paper"), nullptr);
    EXPECT_EQ(levels.GetLevelData("paper")->CorrectMaterialType, MaterialType::Paper);
    EXPECT_EQ(levels.GetLevelData("Paper"), nullptr);
    DifficultyDataStorage difficulties;
    difficulties.DifficultiesData = {DifficultyData{}};
    EXPECT_NE(difficulties.GetDifficultyData(DifficultyType::Easy), nullptr);
    const int errorsBefore = engine::Log::ErrorCount();
    EXPECT_EQ(difficulties.GetDifficultyData(DifficultyType::VeryHard), nullptr);
    EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore + 1);
}

// Every shipped level fills three boxes, leaves pieces that match none, and has prizes for them.
TEST(SortGarbageContent, EveryLevelFillsTheHardestBoxesWithPrizesAndOtherPieces) {
    auto levels = Content->Asset<LevelsDataStorage>("sort_garbage_levels");
    auto difficulties = Content->Asset<DifficultyDataStorage>("sort_garbage_difficulties");
    ASSERT_EQ(levels->LevelsData.size(), 4u);
    int most = 0;
    for (const auto& difficulty : difficulties->DifficultiesData) {
        most = std::max(most, difficulty.BoxesAmount);
        EXPECT_GE(difficulty.CorrectItemsAmount.Min, 1);
    }
    for (const auto& level : levels->LevelsData) {
        SCOPED_TRACE(level.LevelId);
        GarbageSelection selection;
        ASSERT_NO_THROW(selection.Choose(level, most));
        for (const auto& box : selection.Boxes()) {
            const auto* prizes = level.GiftsOf(box.Type);
            ASSERT_NE(prizes, nullptr);
            EXPECT_FALSE(prizes->MaterialsData.empty());
        }
    }
}

}  // namespace
}  // namespace games::sort_garbage::testing

namespace games::testing {
namespace {

using sort_garbage::SortGarbageGame;
using sort_garbage::SortGarbageHelperController;

// The first launch's tutorial carries one matching piece into its box on a still belt: the count
// and the bar go up, the belt starts only then, and a level faster (from 5 to 6.5 units a second),
// as the carried piece was taken at the centre.
TEST_P(GamePlaythroughTest, SortGarbageTutorialSortsOnePieceBeforeTheBeltStarts) {
    Open(DifficultyType::Easy);
    auto& part = CurrentGameAs<SortGarbageGame>().GamePart();
    EXPECT_FALSE(part.Conveyor().IsMovementEnabled());
    EXPECT_FLOAT_EQ(part.Conveyor().Speed(), 5);
    ASSERT_TRUE(RunUntil([&] { return part.Helper().IsDemonstrating(); }, 10)) << "no tutorial";
    EXPECT_FALSE(part.Conveyor().IsMovementEnabled());
    ASSERT_TRUE(RunUntil([&] { return part.Conveyor().IsMovementEnabled(); }, 15));
    EXPECT_EQ(part.CollectedItemsCount(), 1);
    EXPECT_GT(part.Progress(), 0);
    EXPECT_EQ(part.Conveyor().SpeedLevel(), 3);
    EXPECT_FLOAT_EQ(part.Conveyor().Speed(), 6.5f);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// On a first launch whose settings offer no tutorial, the belt still starts and the level is won.
TEST_P(GamePlaythroughTest, SortGarbageBeltStartsOnAFirstLaunchWithoutATutorial) {
    ASSERT_TRUE(helpers);
    for (auto& game : helpers->GameHelpers)
        std::erase_if(game.Helpers,
                      [](const auto& h) { return h.Id == SortGarbageHelperController::TutorialHint.String(); });
    Open(DifficultyType::Easy);
    auto& part = CurrentGameAs<SortGarbageGame>().GamePart();
    EXPECT_TRUE(RunUntil([&] { return part.Conveyor().IsMovementEnabled(); }, 5)) << "the belt never started";
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A piece dropped away from the boxes bursts and goes back to the pool hidden, and the hints'
// search for a piece to show passes it over.
TEST_P(GamePlaythroughTest, SortGarbageAPieceDroppedWrongGoesBackHiddenAndNoHintPicksIt) {
    Open(DifficultyType::Medium);
    auto& game = CurrentGameAs<SortGarbageGame>();
    auto& part = game.GamePart();
    ASSERT_TRUE(RunUntil([&] { return part.Conveyor().IsMovementEnabled() && !game.Input().IsLock(); }, 20));
    engine::Handle<sort_garbage::GarbageItem> piece;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const auto& point : part.Conveyor().Points()) {
                auto* item =
                    point.AttachedItem ? point.AttachedItem->GetComponent<sort_garbage::GarbageItem>() : nullptr;
                if (!item || !point.IsAttached || !part.Selection().IsBoxPicture(item->Picture())) continue;
                const glm::vec2 at = touches->ToScreen(item->GetTransform().Position());
                if (at.x > ScreenSize.x * 0.15f && at.x < ScreenSize.x * 0.6f) piece = item;
            }
            return piece.IsAlive();
        },
        20));
    const int collected = part.CollectedItemsCount();
    auto drag = touches->DragAsync(piece->GetTransform().Position(), glm::vec3(-3.5f, 2.8f, 0), 0.4f);
    ASSERT_TRUE(RunUntil([&] { return piece->IsFree(); }, 5)) << "the piece never went back";
    EXPECT_FALSE(piece->Owner().ActiveSelf());
    EXPECT_EQ(part.CollectedItemsCount(), collected);
    EXPECT_NE(part.GetCorrectGarbageItem(), piece.TryGet());
    EXPECT_EQ(part.Factory()->GetItemFromPoolWithSameSpriteClosestToCenter(piece->Picture()) == piece.TryGet(), false);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Once sorted, the progress bar and its gift slide out of sight whole, above the top of the view,
// before the gift boxes come in.
TEST_P(GamePlaythroughTest, SortGarbageBarLeavesTheViewWholeOnceSorted) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SortGarbageGame>();
    auto& part = game.GamePart();
    auto presents = part.ActivePresents();
    ASSERT_FALSE(presents.empty());
    auto player = engine::New<sort_garbage::SortGarbagePlayer>();
    auto sorting = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return presents[0]->Owner().ActiveInHierarchy(); })) << "the sorting never ended";
    sorting.Cancel();
    const auto& camera = *game.Parts().Camera;
    const float top = camera.GetTransform().Position().y + camera.OrthographicSize();
    const auto& bar = *part.ProgressFill().Owner().Parent();
    for (const auto* sprite : bar.GetComponentsInChildren<engine::SpriteRenderer>()) {
        ASSERT_TRUE(sprite->style.size);
        const float bottom =
            sprite->GetTransform().Position().y - sprite->style.size->y / 2 * sprite->GetTransform().LossyScale().y;
        EXPECT_GT(bottom, top) << sprite->Owner().Name() << " still shows";
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The level's analytics id is its boxes' materials, the level's own first. Once sorted, the gift
// boxes come in; left alone, the first opens by itself ten seconds after it arrived, each opening
// starts the next one's wait, and the level ends once every prize shows.
TEST_P(GamePlaythroughTest, SortGarbageGiftsLeftAloneOpenOneAfterAnotherAndEndTheLevel) {
    Open(DifficultyType::Hard);
    auto& game = CurrentGameAs<SortGarbageGame>();
    auto& part = game.GamePart();
    const auto materials = part.CorrectMaterials();
    ASSERT_EQ(materials.size(), 3u);
    EXPECT_EQ(game.LevelId(), materials[0] + "_" + materials[1] + "_" + materials[2]);
    EXPECT_EQ(part.PrizeNames().size(), 3u);
    auto presents = part.ActivePresents();
    ASSERT_EQ(presents.size(), 3u);
    auto player = engine::New<sort_garbage::SortGarbagePlayer>();
    auto sorting = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return presents[0]->Owner().ActiveInHierarchy(); })) << "the sorting never ended";
    sorting.Cancel();
    ASSERT_TRUE(RunUntil([&] { return sort_garbage::SortGarbagePlayer::GiftToOpen(game) != nullptr; }, 5));
    RunUntil([] { return false; }, sort_garbage::PresentBoxBehaviour::InactivityTime - 0.5f);
    EXPECT_FALSE(presents[0]->IsOpened());
    EXPECT_TRUE(RunUntil([&] { return presents[0]->IsOpened(); }, 1));
    EXPECT_FALSE(presents[1]->IsOpened());
    const int completed = counters->completedLevels;
    ASSERT_TRUE(RunUntil([&] { return part.GamePartFinished(); }, 40)) << "the prizes never all showed";
    EXPECT_TRUE(presents[1]->IsOpened() && presents[2]->IsOpened());
    EXPECT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }, 10)) << "the level never ended";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A prize's picture is made when its gift box comes in and goes with the box: none is held while
// the pieces are sorted, each gift box shows the prize it names, and the last level's go before the
// next level's boxes come in, as they go with the game when the child leaves.
TEST_P(GamePlaythroughTest, SortGarbagePrizePicturesAreHeldWhileTheirGiftBoxesShow) {
    std::vector<std::string> prizes;
    for (const char* key : {"sort_garbage_paper_prizes", "sort_garbage_plastic_prizes", "sort_garbage_glass_prizes",
                            "sort_garbage_metal_prizes"})
        for (const auto& prize :
             sort_garbage::testing::Content->Asset<sort_garbage::MaterialsGiftsDataStorage>(key)->MaterialsData)
            prizes.push_back(prize.Sprite.Name());
    const auto& pack = sort_garbage::testing::Content->Pack();
    auto held = [&] {
        std::vector<std::string> names;
        for (const auto& name : prizes)
            if (pack->KeepsPicture(name)) names.push_back(name);
        std::ranges::sort(names);
        return names;
    };
    auto named = [](const sort_garbage::SortGarbageGamePart& part) {
        auto names = part.PrizeNames();
        std::ranges::sort(names);
        return names;
    };
    Open(DifficultyType::Hard);
    auto& game = CurrentGameAs<SortGarbageGame>();
    auto& part = game.GamePart();
    ASSERT_EQ(part.PrizeNames().size(), 3u);
    EXPECT_EQ(held(), std::vector<std::string>{});
    const auto first = named(part);
    auto presents = part.ActivePresents();
    auto player = engine::New<sort_garbage::SortGarbagePlayer>();
    auto sorting = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return presents[2]->Owner().ActiveInHierarchy(); })) << "the sorting never ended";
    EXPECT_EQ(held(), first);
    for (auto* present : presents) EXPECT_NE(present->Prize(), nullptr);
    ASSERT_TRUE(RunUntil([&] { return named(part) != first; }, 60)) << "no next level";
    sorting.Cancel();
    EXPECT_EQ(held(), std::vector<std::string>{});
    Leave();
    EXPECT_EQ(held(), std::vector<std::string>{});
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A garbage picture is held only while a box or a piece in play shows it: each piece in play shows
// its own, the pieces sorted or burst let theirs go as they go back to the pool, and every one goes
// with the level and with the game.
TEST_P(GamePlaythroughTest, SortGarbagePiecePicturesAreHeldOnlyWhileInPlay) {
    std::vector<std::string> pictures;
    for (const char* key : {"sort_garbage_paper", "sort_garbage_plastic", "sort_garbage_glass", "sort_garbage_metal"})
        for (const auto& material :
             sort_garbage::testing::Content->Asset<sort_garbage::MaterialsDataStorage>(key)->MaterialsData)
            pictures.push_back(material.Picture());
    const auto& pack = sort_garbage::testing::Content->Pack();
    auto held = [&] {
        std::set<std::string> names;
        for (const auto& name : pictures)
            if (pack->KeepsPicture(name)) names.insert(name);
        return names;
    };
    EXPECT_EQ(held(), std::set<std::string>{});
    Open(DifficultyType::Hard);
    auto& part = CurrentGameAs<SortGarbageGame>().GamePart();
    auto shown = [&] {
        std::set<std::string> names;
        for (auto* box : part.ActiveBoxes())
            for (const auto* renderer : box->Owner().GetComponentsInChildren<engine::SpriteRenderer>())
                if (renderer->ShownPicture()) names.insert(renderer->ShownPicture().Name());
        for (auto* item : part.Factory()->Items()) {
            if (item->IsFree()) continue;
            EXPECT_TRUE(item->ShowsPicture()) << item->Picture();
            names.insert(item->Picture());
        }
        return names;
    };
    auto player = engine::New<sort_garbage::SortGarbagePlayer>();
    auto sorting = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    std::set<std::string> seen;
    int sorted = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            const auto now = held();
            EXPECT_EQ(now, shown());
            seen.insert(now.begin(), now.end());
            sorted = std::max(sorted, part.CollectedItemsCount());
            return sorted > 0 && part.IsSorting() && part.CollectedItemsCount() == 0;
        },
        90))
        << "no next level";
    sorting.Cancel();
    EXPECT_GT(seen.size(), held().size());
    Leave();
    EXPECT_EQ(held(), std::set<std::string>{});
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
