// What reaches the running app from outside, as a parent's phone delivers it: a tapped push opens
// its game, or game selection when it names nothing playable; a quick action brings the menu back
// from a game; a quick action the app never published opens the app at game selection.
#include "app/testing/returning_user.hpp"
#include "engine/core/log.hpp"
#include "engine/window/window.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace driver {
namespace {

class EntryPointsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / fmt::format("pello-entry-{}", ::getpid());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        options.dataFolder = folder;
        // A later launch: the menu opens at game selection.
        app::testing::FinishOnboarding(folder);
        engine::Log::ResetCounts();
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    static app::Environment Environment() {
        return {.offscreen = true, .steppedClock = true, .seed = 11, .contentFolder = PELLO_CONTENT_FOLDER};
    }

    std::filesystem::path folder;
    app::AppOptions options;
};

TEST_F(EntryPointsTest, APushOpensItsGameOrGameSelectionAndAQuickActionBringsTheMenuBack) {
    app::Application application(options, Environment());
    std::ostringstream out;
    Session session(application, out);
    session.Run(ParseScript("until game_selection_screen\nwait 1\n", "menu"), "menu");

    // A game the app lacks, or levels the game lacks, open game selection.
    for (const char* data : {R"({"game_id": "no_such_game", "level_ids": "shapes"})",
                             R"({"game_id": "memory_cards", "level_ids": "nope,"})"}) {
        SCOPED_TRACE(data);
        session.Run(ParseScript(fmt::format(R"(push {{"id": "p1", "opened": true, "data": {}}})", data) + "\nwait 4\n",
                                "unknown"),
                    "unknown");
        EXPECT_FALSE(Session::InGame());
        EXPECT_TRUE(Session::InGameSelection());
    }

    session.Run(ParseScript(R"(push {"id": "p2", "opened": true, "data": {"game_id": "memory_cards", )"
                            R"("level_ids": "shapes"}})"
                            "\nuntil level_started\n",
                            "game"),
                "game");
    EXPECT_TRUE(Session::InGame()) << out.str();

    // From inside the game the quick action leaves it for game selection.
    session.Run(ParseScript("quick quick_action_games\nwait 4\n", "quick"), "quick");
    EXPECT_FALSE(Session::InGame());
    EXPECT_TRUE(session.WaitForMenu(10));
    EXPECT_TRUE(Session::InGameSelection());
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

TEST_F(EntryPointsTest, AQuickActionTheAppNeverPublishedOpensItAtGameSelection) {
    options.quickAction = "no_such_action";
    app::Application application(options, Environment());
    std::ostringstream out;
    Session session(application, out);
    session.Run(ParseScript("until game_selection_screen\nwait 1\n", "menu"), "menu");
    EXPECT_TRUE(Session::InGameSelection());
    EXPECT_FALSE(Session::InGame());
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace driver
