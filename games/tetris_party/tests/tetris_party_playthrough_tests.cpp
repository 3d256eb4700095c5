// The block puzzle party played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch at each difficulty from the first-launch tutorial on, and left at
// random moments; then the behaviours that need its scene.

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tetris_party/module.hpp"
#include "games/tetris_party/tetris_grid.hpp"
#include "games/tetris_party/tetris_party_game.hpp"
#include "games/tetris_party/tetris_party_player.hpp"
#include "games/tetris_party/tetris_party_scene.hpp"

namespace games::tetris_party::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &fun::RegisterTypes, &RegisterTypes}, &TetrisPartyScene::ClipSource,
    {&engine::TableOfEnum<TetrisPartyAudioEnum>()});

games::testing::GameUnderTest TetrisParty() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::TetrisParty, PELLO_CONTENT_DIR);
    // A level is as many tasks as its entry of the level-task file completes it with.
    game.TasksGiven = [](Game& game) {
        auto& party = dynamic_cast<TetrisPartyGame&>(game);
        const auto* level = party.LevelsTasks().Find(party.LevelId());
        if (!level) throw std::logic_error("no tasks for the level " + party.LevelId());
        return level->LevelPerOneComplete;
    };
    game.TasksDone = [](Game& game) { return dynamic_cast<TetrisPartyGame&>(game).CompletedTasks(); };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(TetrisParty, GamePlaythroughTest, ::testing::Values(TetrisParty()));
INSTANTIATE_TEST_SUITE_P(TetrisParty, GameWrongMovesTest, ::testing::Values(TetrisParty()));

}  // namespace
}  // namespace games::tetris_party::testing

namespace games::testing {
namespace {

using tetris_party::AnimalTile;
using tetris_party::GridCells;
using tetris_party::TetrisPartyGame;

glm::vec3 CentreOf(const AnimalTile& tile) {
    return glm::vec3(tile.Object->Position() + tile.Object->Extent() * 0.5f, 0);
}

// A loose tile and a free cell it fits on after which the other loose tiles can no longer fill the
// grid; none on a board without such a move.
std::optional<std::pair<size_t, glm::ivec2>> BlockingMove(TetrisPartyGame& game) {
    auto& controller = game.Stage().Controller();
    const auto* grid = controller.GetGrid();
    const auto& tiles = controller.AnimalTiles();
    for (size_t i = 0; i < tiles.size(); ++i) {
        if (tiles[i].InGrid()) continue;
        std::vector<glm::ivec2> others;
        for (size_t j = 0; j < tiles.size(); ++j)
            if (j != i && !tiles[j].InGrid()) others.push_back(tiles[j].GridSize);
        for (int x = 0; x < grid->Size().x; ++x)
            for (int y = 0; y < grid->Size().y; ++y) {
                if (!grid->CanBePlaced(tiles[i].GridSize, {x, y})) continue;
                auto cells = grid->GetCells();
                GridCells::PlaceFigure(cells, tiles[i].GridSize, {x, y});
                if (!others.empty() && !GridCells::TryFindPositionsForFigures(cells, others))
                    return std::make_pair(i, glm::ivec2(x, y));
            }
    }
    return std::nullopt;
}

// The intro's skip button shows two seconds in and cuts the intro short; the first launch keeps the
// tiles locked until the tutorial has carried one of them into its cells, and no idle hint follows
// it at once. Once a grid is full its
// vanishing tiles take no touch: a finger pressed on one holds nothing.
TEST_P(GamePlaythroughTest, TetrisPartyTheIntroIsSkippedTheTutorialPlacesATileAndAFullGridTakesNoTouch) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<TetrisPartyGame>();
    ASSERT_TRUE(RunUntil([&] { return game.Tibo().IntroIsPlaying(); }, 2));
    EXPECT_FALSE(RunUntil([&] { return game.Skip().IsShown(); }, 1.9f));
    ASSERT_TRUE(RunUntil([&] { return game.Skip().IsShown(); }, 1.5f));
    // Grown in, the button is pressed (its press raises Clicked, as its own tests show).
    Frames(60);
    game.Skip().Clicked();
    ASSERT_TRUE(RunUntil([&] { return !game.Stage().Controller().AnimalTiles().empty(); }, 2))
        << "the skipped intro did not give way to the first grid";
    EXPECT_TRUE(game.Tibo().IntroIsPlaying()) << "the intro was not cut short";

    auto& controller = game.Stage().Controller();
    EXPECT_TRUE(game.Touches().IsLock());
    ASSERT_TRUE(RunUntil([&] { return game.IsPlaying(); }, 20)) << "the tutorial never gave the tiles back";
    EXPECT_EQ(std::count_if(controller.AnimalTiles().begin(), controller.AnimalTiles().end(),
                            [](const AnimalTile& t) { return t.InGrid(); }),
              1)
        << "the tutorial puts one tile into the grid";
    // The idle seconds count afresh once the tutorial is over.
    auto* hand = game.Help().Hand();
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(RunUntil([&] { return hand->ActiveSelf(); }, 6.5f)) << "an idle hint followed the tutorial at once";

    bool completed = false;
    controller.TaskCompleted.Add([&] { completed = true; });
    while (!completed) {
        auto move = tetris_party::TetrisPartyPlayer::NextMove(game);
        ASSERT_TRUE(move);
        auto drag = touches->DragAsync(move->From, move->To, 0.4f);
        ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 2));
        Frames(2);
    }
    const auto& placed = controller.AnimalTiles().front();
    const glm::vec2 before = placed.Object->Position();
    auto press = touches->PressAsync(CentreOf(placed));
    Frames(3);
    auto move = touches->MoveAsync(CentreOf(placed) + glm::vec3(1.5f, 0, 0));
    Frames(3);
    EXPECT_EQ(game.Touches().CurrentTile(), nullptr) << "a tile of the full grid was picked up";
    EXPECT_EQ(placed.Object->Position(), before);
    auto release = touches->ReleaseAsync(CentreOf(placed) + glm::vec3(1.5f, 0, 0));
    Frames(3);
    ASSERT_TRUE(RunUntil([&] { return game.CompletedTasks() == 1 && game.IsPlaying(); }, 10))
        << "the next grid did not come";
    EXPECT_TRUE(std::none_of(controller.AnimalTiles().begin(), controller.AnimalTiles().end(),
                             [](const AnimalTile& t) { return t.InGrid(); }));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The party house's dancers and lights are out while Tibo opens the first level, and leave the
// stage half a second after the first grid's tiles are shown, before the first launch's tutorial
// has carried its tile in.
TEST_P(GamePlaythroughTest, TetrisPartyTheDancersShowDuringTheIntroAndLeaveAsTheFirstGridComes) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<TetrisPartyGame>();
    const auto dancing = [&] {
        const auto& dancers = game.House().Characters();
        return !dancers.empty() && std::all_of(dancers.begin(), dancers.end(),
                                               [](const auto* dancer) { return dancer->Owner().ActiveInHierarchy(); });
    };
    ASSERT_TRUE(RunUntil([&] { return game.Tibo().IntroIsPlaying(); }, 2));
    EXPECT_TRUE(dancing()) << "the stage is empty while Tibo talks";
    ASSERT_TRUE(RunUntil([&] { return !game.Stage().Controller().AnimalTiles().empty(); }, 15));
    ASSERT_TRUE(RunUntil([&] { return !dancing(); }, 4)) << "the dancers stayed on the board";
    EXPECT_TRUE(game.Touches().IsLock()) << "the dancers left only after the tutorial";
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The level's last grid filled, the win is celebrated at once: Tibo cheers from its last tile on,
// while the tiles vanish and the house readies the party, until he dances there.
TEST_P(GamePlaythroughTest, TetrisPartyTiboCheersFromTheLastTileOnUntilHeDances) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<TetrisPartyGame>();
    ASSERT_TRUE(RunUntil([&] { return game.IsPlaying(); }, 40));
    const auto* level = game.LevelsTasks().Find(game.LevelId());
    ASSERT_NE(level, nullptr);
    auto& controller = game.Stage().Controller();
    int completed = 0;
    controller.TaskCompleted.Add([&] { ++completed; });
    for (int moves = 0; completed < level->LevelPerOneComplete; ++moves) {
        ASSERT_LT(moves, 80) << "the level's grids were never filled";
        ASSERT_TRUE(RunUntil([&] { return game.IsPlaying() || completed == level->LevelPerOneComplete; }, 20));
        if (completed == level->LevelPerOneComplete) break;
        auto move = tetris_party::TetrisPartyPlayer::NextMove(game);
        ASSERT_TRUE(move);
        auto drag = touches->DragAsync(move->From, move->To, 0.4f);
        ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 2));
    }
    auto& tibo = *game.Tibo().Owner().GetComponent<engine::SkeletonAnimation>();
    const auto playing = [&] {
        const engine::TrackEntry* entry = tibo.State().Current(0);
        return entry ? entry->AnimationName() : std::string();
    };
    std::vector<std::string> between;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (playing() != "Win" && playing() != "Dance") between.push_back(playing());
            return playing() == "Dance";
        },
        5))
        << "the party did not come";
    EXPECT_EQ(between, std::vector<std::string>{}) << "Tibo stood idle between the last tile and the party";
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A task holds the pictures of the tiles it shows and no others: the next task's grid lets go of
// those it does not show again.
TEST_P(GamePlaythroughTest, TetrisPartyHoldsThePicturesOfTheTilesShownAlone) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<TetrisPartyGame>();
    ASSERT_TRUE(RunUntil([&] { return game.IsPlaying(); }, 40));
    auto& stage = game.Stage();
    auto& controller = stage.Controller();
    ASSERT_FALSE(controller.AnimalTiles().empty());
    EXPECT_EQ(stage.Art().HeldPictures(), int(controller.AnimalTiles().size()));
    bool completed = false;
    controller.TaskCompleted.Add([&] { completed = true; });
    for (int moves = 0; !completed; ++moves) {
        ASSERT_LT(moves, 40) << "the grid was never filled";
        auto move = tetris_party::TetrisPartyPlayer::NextMove(game);
        ASSERT_TRUE(move);
        auto drag = touches->DragAsync(move->From, move->To, 0.4f);
        ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 2));
        Frames(2);
    }
    ASSERT_TRUE(RunUntil([&] { return game.CompletedTasks() == 1 && game.IsPlaying(); }, 10))
        << "the next grid did not come";
    EXPECT_EQ(stage.Art().HeldPictures(), int(controller.AnimalTiles().size()));
    // The pack keeps no picture of the tiles but those held: the last task's tiles went with theirs.
    auto& pack = core::scene_tools::SceneContent::Pack();
    for (const auto& animal : stage.Art().AnimalSprites)
        for (const auto& sprite : animal.SizableSprites)
            EXPECT_EQ(pack.KeepsPicture(sprite.Sprite.Name()), sprite.Sprite.IsLoaded()) << sprite.Sprite.Name();
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A tile put where the others no longer fit sounds a mistake; left idle, the hint points from it
// back to where it came from, and a touch takes the hand away at once.
TEST_P(GamePlaythroughTest, TetrisPartyATileInTheWayIsAMistakeAndTheIdleHintPointsItBack) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<TetrisPartyGame>();
    ASSERT_TRUE(RunUntil([&] { return game.IsPlaying(); }, 40));
    std::vector<RateType> points;
    game.RatePointReached().Add([&](RateType type) { points.push_back(type); });
    auto& controller = game.Stage().Controller();
    std::optional<std::pair<size_t, glm::ivec2>> blocking;
    // Right moves, grid after grid, until a board offers a move in the way.
    for (int moves = 0; !(blocking = BlockingMove(game)); ++moves) {
        ASSERT_LT(moves, 40) << "no board offered a move in the way";
        ASSERT_TRUE(RunUntil([&] { return game.IsPlaying(); }, 20));
        auto move = tetris_party::TetrisPartyPlayer::NextMove(game);
        ASSERT_TRUE(move);
        auto drag = touches->DragAsync(move->From, move->To, 0.4f);
        ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 2));
        Frames(2);
    }
    points.clear();
    const auto& tile = controller.AnimalTiles()[blocking->first];
    const glm::vec3 to = glm::vec3(controller.GetGrid()->GetCellPosition(blocking->second), 0) +
                         glm::vec3(tile.Object->Extent() * 0.5f, 0);
    auto drag = touches->DragAsync(CentreOf(tile), to, 0.4f);
    ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 2));
    Frames(2);
    ASSERT_TRUE(tile.InGrid());
    EXPECT_FALSE(controller.IsTaskCanBeFinished());
    EXPECT_EQ(points, std::vector<RateType>{RateType::DoMistake});

    auto* hand = game.Help().Hand();
    ASSERT_NE(hand, nullptr);
    // The idle seconds are counted once a second: the eighth comes between 7 and 8 s after the touch.
    EXPECT_FALSE(RunUntil([&] { return hand->ActiveSelf(); }, 6.5f)) << "the hint came before 7 s of idling";
    ASSERT_TRUE(RunUntil([&] { return hand->ActiveSelf(); }, 2.5f));
    const glm::vec2 home = tile.WorldPositionForHelper;
    EXPECT_LT(glm::distance(glm::vec2(hand->GetTransform().Position()), glm::vec2(CentreOf(tile))), 0.3f);
    ASSERT_TRUE(RunUntil([&] { return glm::distance(glm::vec2(hand->GetTransform().Position()), home) < 0.05f; }, 4))
        << "the hand did not fly back to where the tile came from";

    auto tap = touches->TapAsync(glm::vec3(home, 0) + glm::vec3(0, 5, 0));
    RunUntil([&] { return tap.IsDone(); }, 1);
    Frames(2);
    EXPECT_FALSE(hand->ActiveSelf());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

}  // namespace
}  // namespace games::testing
