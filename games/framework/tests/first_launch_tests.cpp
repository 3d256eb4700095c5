#include "game_fixture.hpp"

namespace games::testing {
namespace {

using FirstLaunchTest = GameFixture;

// A game knows its first launch in one way. By default it ends as the first level starts, left or
// won; a game that keeps it until its first win plays its tutorial again after a first level left
// unfinished, and the win ends it before the next level starts.
TEST_F(FirstLaunchTest, TheFirstLaunchEndsAtTheFirstLevelsStartOrWhereAGameKeepsItAtItsFirstWin) {
    for (bool untilWon : {false, true}) {
        SCOPED_TRACE(untilWon);
        foundation::PlayerPrefsBool("TestGameFirstLaunch", true).SetValue(true);
        TestGame::FirstLaunchUntilWon = untilWon;
        TestGame::LevelSeconds = 100;
        auto launcher = engine::New<BaseGameLauncher>(Services());
        Launch(*launcher, MakeGame("harvest", GameType::Harvest, Levels({"a", "b"})));
        Frames(2);
        EXPECT_TRUE(CurrentGame().sawFirstLaunch);
        EXPECT_EQ(CurrentGame().IsFirstLaunch(), untilWon) << "within the first level";
        sceneSystem->button->clicked.Raise();  // left unfinished
        Frames(3);

        TestGame::LevelSeconds = 1;
        Launch(*launcher, MakeGame("harvest", GameType::Harvest, Levels({"a", "b"})));
        Frames(2);
        EXPECT_EQ(CurrentGame().sawFirstLaunch, untilWon) << "the next launch";
        Run(1.2f);
        EXPECT_EQ(CurrentGame().levelsBuilt, 2) << "the next level started";
        EXPECT_FALSE(CurrentGame().IsFirstLaunch());
        sceneSystem->button->clicked.Raise();
        Frames(3);
    }
}

}  // namespace
}  // namespace games::testing
