// What reaches the running app from outside, as a parent's phone delivers it: a tapped push opens
// its game, or game selection when it names nothing playable; a quick action brings the menu back
// from a game; a quick action the app never published opens the app at game selection.
#include "engine/core/log.hpp"
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

class EntryPointsTest : public LaterLaunchTest {
protected:
    void SetUp() override {
        LaterLaunchTest::SetUp();
        engine::Log::ResetCounts();
    }
};

TEST_F(EntryPointsTest, APushOpensItsGameOrGameSelectionAndAQuickActionBringsTheMenuBack) {
    app::Application application(options, Environment(11));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\n", "menu");

    // A game the app lacks, or levels the game lacks, open game selection.
    for (const char* data : {R"({"game_id": "no_such_game", "level_ids": "shapes"})",
                             R"({"game_id": "memory_cards", "level_ids": "nope,"})"}) {
        SCOPED_TRACE(data);
        Run(session, fmt::format(R"(push {{"id": "p1", "opened": true, "data": {}}})", data) + "\nwait 4\n", "unknown");
        EXPECT_FALSE(Session::InGame());
        EXPECT_TRUE(Session::InGameSelection());
    }

    Run(session,
        R"(push {"id": "p2", "opened": true, "data": {"game_id": "memory_cards", "level_ids": "shapes"}})"
        "\nuntil level_started\n",
        "game");
    EXPECT_TRUE(Session::InGame()) << out.str();

    // From inside the game the quick action leaves it for game selection.
    Run(session, "quick quick_action_games\nwait 4\n", "quick");
    EXPECT_FALSE(Session::InGame());
    EXPECT_TRUE(session.WaitForMenu(10));
    EXPECT_TRUE(Session::InGameSelection());
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(EntryPointsTest, AQuickActionTheAppNeverPublishedOpensItAtGameSelection) {
    options.quickAction = "no_such_action";
    app::Application application(options, Environment(11));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\n", "menu");
    EXPECT_TRUE(Session::InGameSelection());
    EXPECT_FALSE(Session::InGame());
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace driver
