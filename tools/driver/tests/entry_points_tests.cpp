// What reaches the running app from outside, as a parent's phone delivers it: a tapped push opens
// its game, or game selection when it names nothing playable; a quick action brings the menu back
// from a game; a quick action the app never published opens the app at game selection; a tester's
// own quick actions take the place of the shipped ones; the shipped one that asks why the app is
// being deleted opens its question past the gate.
#include "engine/core/log.hpp"
#include "integrations/quick_actions/local_quick_actions.hpp"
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
    app::Application application(options, Offscreen(11));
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
    app::Application application(options, Offscreen(11));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\n", "menu");
    EXPECT_TRUE(Session::InGameSelection());
    EXPECT_FALSE(Session::InGame());
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

// The testers' settings file names its own quick actions: the good ones are published in place of
// the shipped ones, and a later run launched through one opens its screen as a link would: the
// parents' zone only past the gate, and the gate itself, which opens only for a caller, not at all.
// The mistaken ones beside them are left out, each with a line in the log that names it.
TEST_F(EntryPointsTest, ATestersQuickActionIsPublishedAndOpensItsScreenAndAMistakenOneIsLeftOut) {
    auto settings = PromotedApps();
    settings["QuickActionsSettings"] = {
        {"QuickActions",
         {{{"Id", "tester_more"},
           {"Title", "quick_action_games_title"},
           {"IconType", "Favorite"},
           {"UserInfo", R"({"ScreenType": "MoreActivities"})"}},
          {{"Id", "tester_gate"},
           {"Title", "quick_action_games_title"},
           {"UserInfo", R"({"ScreenType": "ParentalGate"})"}},
          {{"Id", "tester_untitled"}, {"UserInfo", R"({"ScreenType": "GameSelection"})"}},
          {{"Id", "tester_unquoted"},
           {"Title", "quick_action_games_title"},
           {"UserInfo", {{"ScreenType", "GameSelection"}}}}}}};
    DevelopmentSettings(settings);
    {
        app::Application application(options, Offscreen(11));
        Session session(application, out);
        Run(session, "until game_selection_screen\nwait 1\n", "menu");
        auto published = nlohmann::json::parse(integrations::LocalQuickActionsPlatform::GetAllQuickActions());
        ASSERT_EQ(published.size(), 2u) << published.dump();
        EXPECT_EQ(published[0]["id"], "tester_more");
        EXPECT_EQ(published[1]["id"], "tester_gate");
        EXPECT_EQ(published[0]["title"], "Play a game");
        EXPECT_EQ(published[0]["iconType"], "Favorite");
        EXPECT_TRUE(Session::InGameSelection()) << "a run not launched through an action starts as usual";
    }
    std::ifstream file(folder / "pello.log");
    std::string log{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(log.find(R"(The quick action 3 ("tester_untitled") of QuickActionsSettings is left out: )"
                       "title can`t be empty"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find(R"(The quick action 4 ("tester_unquoted") of QuickActionsSettings is left out: )"
                       "its UserInfo is not a text"),
              std::string::npos);

    options.quickAction = "tester_more";
    for (bool pass : {false, true}) {
        SCOPED_TRACE(pass ? "passed" : "refused");
        app::Application application(options, Offscreen(11));
        Session session(application, out);
        Run(session, "until game_selection_screen\nwait 1\ntargets\n", "launched");
        EXPECT_NE(out.str().find(R"("type":"tester_more","result":"success")"), std::string::npos) << out.str();
        EXPECT_TRUE(Lists("Digit1")) << "the gate comes first, over game selection";
        EXPECT_FALSE(Lists("pello_stories"));
        if (!pass) {
            Run(session, "tap CloseButton\nwait 0.5\ntargets\n", "refused");
            EXPECT_FALSE(Lists("Digit1"));
            EXPECT_FALSE(Lists("pello_stories")) << "a refused gate opens nothing";
            EXPECT_TRUE(Session::InGameSelection());
        } else {
            // The zone takes its taps once its screen has come in.
            Run(session, YearTaps(30) + "until cross_promo_screen\nwait 2\ntargets\n", "passed");
            EXPECT_TRUE(Lists("pello_stories")) << "the parents' zone opens on the promoted apps";
        }
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }

    options.quickAction = "tester_gate";
    {
        app::Application application(options, Offscreen(11));
        Session session(application, out);
        Run(session, "until game_selection_screen\nwait 1\ntargets\n", "gate");
        EXPECT_FALSE(Lists("Digit1")) << "no gate without a screen behind it";
        EXPECT_TRUE(Session::InGameSelection());
        EXPECT_EQ(engine::Log::ErrorCount(), 0);
    }
    std::ifstream after(folder / "pello.log");
    std::string warned{std::istreambuf_iterator<char>(after), std::istreambuf_iterator<char>()};
    EXPECT_NE(
        warned.find("The quick action names the screen ParentalGate, which opens only with its caller's own data"),
        std::string::npos);
}

// The parent who picks the delete action passes the gate, answers, and is thanked or sent on to
// contact support; the answers go out as events.
TEST_F(EntryPointsTest, TheDeleteQuickActionAsksWhyPastTheGateAndThanksOrOpensContactSupport) {
    app::Application application(options, Offscreen(11));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\n", "menu");
    const std::string open =
        "quick quick_action_delete_feedback\nwait 2\n" + YearTaps(30) + "until delete_feedback_screen\nwait 1\n";
    // The reasons run past the paper's edge: the list is scrolled up to the later ones.
    const std::string scroll = "drag 700 590 700 140 0.5\nwait 1\n";
    Run(session, open + scroll + "tap Technical\nwait 0.5\ntap Continue\nuntil delete_feedback_completed\nwait 0.5\n",
        "thanked");
    EXPECT_NE(out.str().find(R"("event":"delete_feedback_screen","params":{"from":"quick_action"})"), std::string::npos)
        << out.str();
    EXPECT_NE(out.str().find(R"({"from":"delete_feedback_QuickAction","answer":"Technical issues","text":""})"),
              std::string::npos);
    Run(session, "tap Thanks/Games\nuntil game_selection_screen\nwait 1\n", "closed");
    EXPECT_TRUE(Session::InGameSelection());

    Run(session, open + scroll + "tap Support\nwait 0.5\ntap Continue\nuntil feedback_screen\nwait 1\n", "support");
    EXPECT_NE(out.str().find(R"("event":"feedback_screen","params":{"from":"delete_feedback_QuickAction"})"),
              std::string::npos);
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace driver
