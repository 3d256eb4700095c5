// Underwater pairs played through the framework's playthrough, with the game's own entry of the
// game tables: won by touch at each difficulty from the first-launch tutorial on, and left at random
// moments; then the tutorial, wrong pairs, the hints and the chest.

#include "cmake/build_tree.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/underwater_treasures/figures_drop_rules.hpp"
#include "games/underwater_treasures/module.hpp"
#include "games/underwater_treasures/underwater_treasures_player.hpp"
#include "games/underwater_treasures/underwater_treasures_scene.hpp"

namespace games::underwater_treasures::testing {
namespace {

// The scene names the shared game elements too, which the app registers beside the game's types.
const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&fun::RegisterTypes, &effects::RegisterTypes, &RegisterTypes},
    &UnderwaterTreasuresScene::ClipSource,
    {&engine::TableOfEnum<UnderwaterTreasuresAudioEnum>(), &engine::TableOfEnum<FiguresAudioEnum>()});

games::testing::GameUnderTest UnderwaterTreasures() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::UnderwaterTreasures, PELLO_CONTENT_DIR);
    // A level clears the pairs its record of the scene gives, the tutorial its own few.
    game.TasksGiven = [](Game& game) {
        auto& underwater = dynamic_cast<UnderwaterTreasuresGame&>(game);
        if (underwater.IsInTutorialMode()) return FiguresDropRules::TutorialPairsAmount;
        for (const auto& level : underwater.LevelPairsAmounts())
            if (level.LevelName == game.CurrentLevel()->Id()) return level.PairsAmount;
        throw std::logic_error("no pairs for the level " + game.CurrentLevel()->Id());
    };
    game.TasksDone = [](Game& game) { return dynamic_cast<UnderwaterTreasuresGame&>(game).PairsCollected(); };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(UnderwaterTreasures, GamePlaythroughTest, ::testing::Values(UnderwaterTreasures()));
INSTANTIATE_TEST_SUITE_P(UnderwaterTreasures, GameWrongMovesTest, ::testing::Values(UnderwaterTreasures()));

}  // namespace
}  // namespace games::underwater_treasures::testing

namespace games::testing {
namespace {

using underwater_treasures::FigureType;
using underwater_treasures::SelectableFigure;
using underwater_treasures::UnderwaterTreasuresGame;
using underwater_treasures::UnderwaterTreasuresPlayer;

class UnderwaterTest : public GamePlaythroughTest {
protected:
    UnderwaterTreasuresGame& Underwater() { return CurrentGameAs<UnderwaterTreasuresGame>(); }
    // Waits until the figures take taps and have come to rest.
    void WaitForPlay() {
        ASSERT_TRUE(RunUntil(
            [&] {
                auto& game = Underwater();
                return game.TakesTaps() && UnderwaterTreasuresPlayer::RestingPair(*game.Figures());
            },
            60))
            << "the figures never took taps";
    }
    void Tap(const SelectableFigure& figure) {
        auto tap = touches->TapAsync(figure.GetTransform().Position());
        ASSERT_TRUE(RunUntil([&] { return tap.IsDone(); }, 2));
    }
    // Two resting figures of different shapes.
    std::pair<engine::Handle<SelectableFigure>, engine::Handle<SelectableFigure>> WrongPair() {
        auto water = Underwater().Figures()->FiguresOnScene();
        for (auto* a : water)
            for (auto* b : water)
                if (a->SelectableType() != b->SelectableType() &&
                    glm::length(a->Body().Velocity()) < UnderwaterTreasuresPlayer::RestingSpeed &&
                    glm::length(b->Body().Velocity()) < UnderwaterTreasuresPlayer::RestingSpeed)
                    return {a, b};
        throw std::logic_error("no two resting figures of different shapes");
    }
    void PlayWrongPair() {
        auto [a, b] = WrongPair();
        Tap(*a);
        Tap(*b);
        ASSERT_TRUE(RunUntil([&] { return Underwater().TakesTaps(); }, 3)) << "the wrong pair was never put back";
    }
    // Passes the tutorial, so that the next level is one of the game's own.
    void PassTutorial() {
        Open(DifficultyType::Easy);
        Play(1);
        ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 20));
    }
};

TEST_P(UnderwaterTest, TheTutorialPairsTheTrianglesItselfAndTheFirstLevelsAskForThreePairs) {
    Open(DifficultyType::Easy);
    auto& game = Underwater();
    EXPECT_TRUE(game.IsInTutorialMode());
    EXPECT_EQ(game.PairsToCollect(), 3);
    ASSERT_TRUE(RunUntil([&] { return game.Figures()->FiguresOnScene().size() == 6u; }, 5));
    EXPECT_EQ(game.Figures()->GetFiguresByType(FigureType::Triangle).size(), 2u);
    // Untouched, the tutorial clears the triangles and then hands over.
    ASSERT_TRUE(RunUntil([&] { return game.PairsCollected() == 1 && game.TakesTaps(); }, 40));
    EXPECT_TRUE(game.Figures()->GetFiguresByType(FigureType::Triangle).empty());
    EXPECT_EQ(game.Figures()->FiguresOnScene().size(), 4u) << "no figure drops in the tutorial";
    EXPECT_FLOAT_EQ(game.Progress(), 1.0f / 3);
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 20));
    auto& next = Underwater();
    EXPECT_FALSE(next.IsInTutorialMode());
    const auto& records = next.LevelPairsAmounts();
    auto record = std::find_if(records.begin(), records.end(),
                               [&](const auto& level) { return level.LevelName == next.CurrentLevel()->Id(); });
    ASSERT_NE(record, records.end());
    EXPECT_EQ(next.PairsToCollect(), record->PairsAmount);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The progress bar is no empty box waiting on the screen: the tutorial brings it in, with the chest
// it leads to, as its first pair fills it, and every level after it, in this visit or a later one,
// shows it with its chest from the start.
TEST_P(UnderwaterTest, TheProgressBarShowsWithItsChestOnceTheTutorialsFirstPairFillsIt) {
    auto bar = [&] { return Underwater().Owner().GetScene().Find("ProgressBar"); };
    auto shown = [&] {
        auto* goal = bar()->Find("Goal");
        return bar()->GetTransform().LocalScale().x > 0.99f && goal && goal->GetTransform().LocalScale().x > 0.99f;
    };
    Open(DifficultyType::Easy);
    auto& game = Underwater();
    ASSERT_TRUE(game.IsInTutorialMode());
    EXPECT_EQ(bar()->GetTransform().LocalScale().x, 0) << "the bar showed before the tutorial's pair";
    ASSERT_TRUE(RunUntil([&] { return game.PairsCollected() == 1 && game.TakesTaps(); }, 40));
    EXPECT_TRUE(shown());
    Play(1);
    Leave();
    Open(DifficultyType::Easy);
    ASSERT_FALSE(Underwater().IsInTutorialMode());
    EXPECT_TRUE(shown()) << "a level after the tutorial opened without its bar";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The "not quite right" line comes from the second wrong pair in a row on; the count starts anew
// with a right pair. (The test world has no voice group, so the line itself is not heard here.)
TEST_P(UnderwaterTest, WrongPairsInARowAreCountedUntilARightPair) {
    PassTutorial();
    WaitForPlay();
    auto& game = Underwater();
    for (int wrong = 1; wrong <= 3; ++wrong) {
        PlayWrongPair();
        EXPECT_EQ(game.ErrorsInRow(), wrong);
    }
    EXPECT_EQ(game.PairsCollected(), 0);
    auto figures = game.Figures()->FiguresOnScene().size();
    EXPECT_EQ(figures, 10u) << "a wrong pair stays in the water";
    for (auto* figure : game.Figures()->FiguresOnScene())
        EXPECT_EQ(figure->OutsideSprite().style.tint, figure->StartColor()) << "the wrong tint lasts a second";

    auto pair = UnderwaterTreasuresPlayer::RestingPair(*game.Figures());
    ASSERT_TRUE(pair);
    Tap(*pair->first);
    Tap(*pair->second);
    EXPECT_EQ(game.ErrorsInRow(), 0);
    WaitForPlay();
    PlayWrongPair();
    EXPECT_EQ(game.ErrorsInRow(), 1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A second tap that misses (its figure set rocking) leaves the first figure selected; the player
// finishes that pair instead of waiting for the selection to clear, which it never does by itself.
TEST_P(UnderwaterTest, ThePlayerWinsFromAFigureLeftSelected) {
    PassTutorial();
    WaitForPlay();
    auto& game = Underwater();
    auto pair = UnderwaterTreasuresPlayer::RestingPair(*game.Figures());
    ASSERT_TRUE(pair);
    Tap(*pair->first);
    ASSERT_TRUE(game.Figures()->SelectedItem());
    Frames(60);
    ASSERT_TRUE(game.Figures()->SelectedItem()) << "the selection clears by itself";
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(UnderwaterTest, AnIdleHintShowsAWholePairOrThePartnerOfTheSelectedFigure) {
    PassTutorial();
    WaitForPlay();
    auto& game = Underwater();
    // The first launch's hints come after 5 s without action.
    ASSERT_TRUE(RunUntil([&] { return game.IsHelpShown(); }, 7));
    auto pair = game.Figures()->GetFirstPair();
    ASSERT_GE(pair.size(), 2u);
    EXPECT_NEAR(
        glm::distance(glm::vec2(game.Hand().GetTransform().Position()), glm::vec2(pair[0]->GetTransform().Position())),
        0, 0.3f);
    ASSERT_TRUE(RunUntil([&] { return !game.IsHelpShown(); }, 5)) << "the hint never ended";

    auto* first = pair[0];
    Tap(*first);
    ASSERT_EQ(game.Figures()->SelectedItem(), first);
    auto* partner = game.Figures()->GetPairForSelectedFigure();
    ASSERT_TRUE(RunUntil([&] { return game.IsHelpShown(); }, 7));
    EXPECT_NEAR(
        glm::distance(glm::vec2(game.Hand().GetTransform().Position()), glm::vec2(partner->GetTransform().Position())),
        0, 0.3f);
    // A right pair puts the hint away.
    Tap(*partner);
    EXPECT_FALSE(game.IsHelpShown());
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(UnderwaterTest, TheChestOpensOnATapOfItOrByItselfSevenSecondsAfterTheRide) {
    Open(DifficultyType::Easy);
    auto& game = Underwater();
    const glm::vec3 chestScale = game.Chest().GetTransform().LocalScale();
    const glm::vec3 chestPosition = game.Chest().GetTransform().Position();
    auto player = GetParam().MakePlayer();
    auto playing = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    // The player taps the chest as soon as it may open: stop it just before.
    ASSERT_TRUE(RunUntil([&] { return game.PairsCollected() == game.PairsToCollect(); }, 120));
    playing.Cancel();
    ASSERT_TRUE(RunUntil([&] { return game.IsChestReadyToOpen(); }, 15));
    auto& chest = *game.Chest().GetComponent<engine::SkeletonAnimation>();
    // A tap on the water opens nothing; the chest waits 2 s, rattles, and opens 5 s later.
    auto water = touches->TapAsync(game.Chest().GetTransform().Position() + glm::vec3(0, 3.2f, 0));
    Frames(30);
    EXPECT_TRUE(game.IsChestReadyToOpen());
    Frames(static_cast<int>(2.1f / FrameSeconds) - 30);
    EXPECT_EQ(chest.State().Current(0)->AnimationName(), UnderwaterTreasuresGame::ChestIdle);
    Frames(static_cast<int>(4.8f / FrameSeconds));
    EXPECT_TRUE(game.IsChestReadyToOpen());
    ASSERT_TRUE(RunUntil([&] { return !game.IsChestReadyToOpen(); }, 0.4f));
    EXPECT_EQ(chest.State().Current(0)->AnimationName(), UnderwaterTreasuresGame::ChestOpen);
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels == 1; }, 30));

    // The next level's chest is opened by a tap on it.
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 20));
    auto& next = Underwater();
    EXPECT_EQ(next.Chest().GetTransform().LocalScale(), chestScale) << "the chest is back as it was";
    EXPECT_EQ(next.Chest().GetTransform().Position(), chestPosition);
    playing = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return next.IsChestReadyToOpen(); }, 200));
    ASSERT_TRUE(RunUntil([&] { return !next.IsChestReadyToOpen(); }, 1)) << "the tap did not open the chest";
    EXPECT_EQ(next.Chest().GetComponent<engine::SkeletonAnimation>()->State().Current(0)->AnimationName(),
              UnderwaterTreasuresGame::ChestOpen);
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels == 2; }, 30));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(UnderwaterTest, ALevelWithoutARecordFailsAtItsStartWithAMessage) {
    Open(DifficultyType::Easy);
    auto task = Underwater().StartLevelAsync(std::make_shared<LevelData>("atlantis"));
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 1));
    ASSERT_EQ(task.Status(), engine::TaskStatus::Failed);
    try {
        task.Result();
        FAIL() << "no failure";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "There is no such level in storage as atlantis");
    }
}

INSTANTIATE_TEST_SUITE_P(UnderwaterTreasures, UnderwaterTest,
                         ::testing::Values(underwater_treasures::testing::UnderwaterTreasures()));

}  // namespace
}  // namespace games::testing
