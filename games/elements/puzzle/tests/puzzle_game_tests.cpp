#include "engine/tween/testing/tween_scene_test.hpp"
#include "games/elements/puzzle/base_puzzle_game.hpp"

#include <vector>

namespace games::puzzle::testing {
namespace {

class LoggingPuzzle final : public BasePuzzleGame {
public:
    void ShowHelp(bool forceCall) override { log.push_back(forceCall ? "show forced" : "show"); }
    void HideHelp() override { log.push_back("hide"); }
    void LockInputAndHelpers() override { log.push_back("lock"); }
    void InterruptLevel(InterruptionReason reason) override { log.push_back("interrupt " + engine::EnumName(reason)); }
    void Prepare() { InitializeHelpController(); }
    IHelpController& Help() { return *HelpController; }

    std::vector<std::string> log;
};

using PuzzleGameTest = engine::testing::TweenSceneTest;

TEST_F(PuzzleGameTest, HintsFollowIdleTimeAndMisTapsEachReArmingOnlyItself) {
    auto& game = Create("Puzzle").AddComponent<LoggingPuzzle>();
    game.Prepare();
    auto& help = game.Help();
    help.SetEnabled(true);  // as the game does once the level plays
    for (int i = 0; i < 3; ++i) help.IncreaseMisTapsCount();
    EXPECT_TRUE(game.log.empty());
    help.IncreaseMisTapsCount();
    EXPECT_EQ(game.log, std::vector<std::string>{"show forced"});

    // The mis-taps re-armed; the idle timer runs on from where it was.
    for (int i = 0; i < 5 * 60; ++i) {
        runtime->Step(1.0f / 60);
        help.UpdateTimeWithoutAction();
    }
    EXPECT_EQ(game.log.size(), 1u);
    for (int i = 0; i < 61; ++i) {
        runtime->Step(1.0f / 60);
        help.UpdateTimeWithoutAction();
    }
    EXPECT_EQ(game.log.size(), 2u);
    for (int i = 0; i < 4; ++i) help.IncreaseMisTapsCount();
    EXPECT_EQ(game.log.size(), 3u);

    help.ShowHelp();
    help.HideHelp();
    EXPECT_EQ(game.log.back(), "hide");
}

TEST_F(PuzzleGameTest, ADifficultyChangeHidesTheHintBeforeTheLevelEnds) {
    auto& game = Create("Puzzle").AddComponent<LoggingPuzzle>();
    game.DifficultyChanged(DifficultyType::Hard);
    EXPECT_EQ(game.log, (std::vector<std::string>{"lock", "hide", "interrupt DifficultyChange"}));
    game.log.clear();
    game.NextButtonClicked();
    EXPECT_EQ(game.log, std::vector<std::string>{"interrupt NavigationButton"});
}

}  // namespace
}  // namespace games::puzzle::testing
