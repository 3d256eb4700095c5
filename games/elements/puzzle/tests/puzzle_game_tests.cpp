/*
 * Drives a puzzle game whose help and level hooks only write to a log, and compares that log with
 * the expected calls. One test feeds mis-taps and idle frames to the hints, the other triggers a
 * difficulty change and the next button. Comparing whole logs checks the order of calls and also
 * that nothing extra was called.
 */
#include "engine/tween/testing/tween_scene_test.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "foundation/storage/testing/scratch_preferences.hpp"
#include "games/elements/puzzle/base_puzzle_game.hpp"
#include "games/framework/game/game_model.hpp"
#include "games/framework/testing/game_test_services.hpp"

#include <vector>

namespace games::puzzle::testing {
namespace {

// The overrides record their call and do nothing else, so no help is really shown and no level
// really ends. The forced flag is kept in the text, which lets a test tell the two ways of showing
// help apart.
class LoggingPuzzle final : public BasePuzzleGame {
public:
    void ShowHelp(bool forceCall) override { log.push_back(forceCall ? "show forced" : "show"); }
    void HideHelp() override { log.push_back("hide"); }
    void LockInputAndHelpers() override { log.push_back("lock"); }
    void InterruptLevel(InterruptionReason reason) override { log.push_back("interrupt " + engine::EnumName(reason)); }
    // Made as the launcher makes a game, without services, and taking input as its level plays.
    void Prepare() {
        Construct(GameServices{});
        Initialize(std::make_shared<GameModel>(nullptr, nullptr, Language::English,
                                               games::testing::MakeGame("puzzle", GameType::FunnyPuzzles, {}),
                                               std::nullopt));
        Hints().SetRulesEnabled(true);
    }

    std::vector<std::string> log;
};

// A scene on the stepped clock, with the preferences a game keeps its first launch in.
class PuzzleGameTest : public engine::testing::TweenSceneTest {
protected:
    // As a fixture member it is made before SetUp runs and destroyed after TearDown, so it covers
    // the game's whole life in a test.
    foundation::testing::ScratchPreferences preferences{"puzzle-game"};
};

TEST_F(PuzzleGameTest, HintsFollowIdleTimeAndMisTapsEachReArmingOnlyItself) {
    auto& game = Create("Puzzle").AddComponent<LoggingPuzzle>();
    game.Prepare();
    auto& hints = game.Hints();
    auto frames = [this](int count) {
        for (int i = 0; i < count; ++i) runtime->Step(1.0f / 60);
    };
    EXPECT_TRUE(hints.IsRegistered(BasePuzzleGame::HelpHint));
    EXPECT_TRUE(hints.ConfiguredIds().empty()) << "the help needs no settings";
    // Three mis-taps stay silent and the fourth shows the help. The count then starts over, which
    // is why four more are needed at the end.
    for (int i = 0; i < 3; ++i) hints.MisTapped();
    EXPECT_TRUE(game.log.empty());
    hints.MisTapped();
    EXPECT_EQ(game.log, std::vector<std::string>{"show forced"});

    // The mis-taps re-armed; the idle clock runs on from where it was.
    frames(5 * 60);
    EXPECT_EQ(game.log.size(), 1u);
    // With the 300 frames before, this makes 361, just over six seconds of idling. Had the mis-tap
    // hint restarted the idle clock, the result would be the same here, since no frame ran before
    // it.
    frames(61);
    EXPECT_EQ(game.log.size(), 2u);
    for (int i = 0; i < 4; ++i) hints.MisTapped();
    EXPECT_EQ(game.log.size(), 3u);
    EXPECT_EQ(game.log.back(), "show forced") << "the help is never taken away unasked";
}

TEST_F(PuzzleGameTest, ADifficultyChangeHidesTheHintBeforeTheLevelEnds) {
    auto& game = Create("Puzzle").AddComponent<LoggingPuzzle>();
    // Works without Prepare, as the hooks reached here only write to the log.
    game.DifficultyChanged(DifficultyType::Hard);
    EXPECT_EQ(game.log, (std::vector<std::string>{"lock", "hide", "interrupt DifficultyChange"}));
    // Emptied so that the next comparison sees the button's calls alone: an interruption, with no
    // lock or hide before it.
    game.log.clear();
    game.NextButtonClicked();
    EXPECT_EQ(game.log, std::vector<std::string>{"interrupt NavigationButton"});
}

}  // namespace
}  // namespace games::puzzle::testing
