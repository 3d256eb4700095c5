// The colouring game's launch: the game starts without a page, a finished page records itself and
// opens no other, and a launch that fails is logged and still completes.

#include "games/coloring/coloring_game_launcher.hpp"
#include "games/framework/tests/game_fixture.hpp"

#include <gtest/gtest.h>

namespace games::coloring {
namespace {

using namespace games::testing;
using ColoringLauncherTest = GameFixture;

engine::Task<> LaunchAndNote(engine::Ref<ColoringGameLauncher> launcher, std::shared_ptr<const ILauncherModel> model,
                             std::shared_ptr<bool> done) {
    co_await launcher->LaunchGameAsync(std::move(model));
    *done = true;
}

TEST_F(ColoringLauncherTest, TheGameStartsWithoutAPageAndAFinishedPageOpensNoOther) {
    games::testing::TestGame::LevelSeconds = 0.2f;
    auto launcher = engine::New<ColoringGameLauncher>(Services());
    auto game = MakeGame("coloring", GameType::Coloring, Levels({"animals_cat", "animals_dog"}));
    auto done = std::make_shared<bool>(false);
    foundation::FrameTaskExtensions::Run(
        LaunchAndNote(launcher, std::make_shared<LauncherModel>(game, game->LevelsData().front()), done));
    Run(1.0f);
    EXPECT_TRUE(*done);
    EXPECT_TRUE(LevelIds().empty()) << "no page opens by itself";
    ASSERT_TRUE(launcher->CurrentGame().TryGet());
    // The child opens a page; the game completes it.
    foundation::FrameTaskExtensions::Run(CurrentGame().StartLevelAsync(game->LevelsData()[1]));
    Run(1.0f);
    EXPECT_EQ(LevelIds(), std::vector<std::string>{"animals_dog"});
    EXPECT_EQ(CurrentGame().levelsBuilt, 1);
    EXPECT_EQ(counters->completedLevels, 1) << "the page was completed and recorded";
    EXPECT_FALSE(counters->progress.empty());
    EXPECT_EQ(CurrentGame().levelsCleared, 0) << "and the launcher moved to no next page";
    EXPECT_EQ(counters->playedGames, 1);
    EXPECT_EQ(counters->conditions["coloring"], 1);
}

TEST_F(ColoringLauncherTest, ALaunchThatFailsIsLoggedAndStillCompletes) {
    auto launcher = engine::New<ColoringGameLauncher>(Services());
    auto done = std::make_shared<bool>(false);
    // A model without game data fails at the first step.
    foundation::FrameTaskExtensions::Run(
        LaunchAndNote(launcher, std::make_shared<LauncherModel>(nullptr, nullptr), done));
    Run(0.3f);
    EXPECT_TRUE(*done);
    EXPECT_TRUE(LevelIds().empty());
}

}  // namespace
}  // namespace games::coloring
