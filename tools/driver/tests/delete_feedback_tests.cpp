// The question before the app is deleted, answered once with each reason by touch: every reason is
// sent as it is named, technical issues with the words typed, and each leads on as it should, to the
// thanks or, for contact support, to the feedback form.
#include "engine/core/log.hpp"
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

using DeleteFeedbackWalkTest = LaterLaunchTest;

TEST_F(DeleteFeedbackWalkTest, EachReasonIsSentAndLeadsOn) {
    engine::Log::ResetCounts();
    app::Application application(options, Offscreen(13));
    Session session(application, out);
    Run(session, "until game_selection_screen\nwait 1\n", "menu");
    struct Case {
        std::string row, answer;
        bool below = false;  // past the paper's edge: the list is scrolled up first
        std::string typed;
    } cases[] = {{"Outgrown", "My child has outgrown it"},
                 {"Interest", "My child lost interest"},
                 {"Price", "Too expensive"},
                 {"Games", "Not enough games for my child"},
                 {"ScreenTime", "Too much screen time", true},
                 {"Technical", "Technical issues", true, "The sounds stop"},
                 {"Other", "Other", true},
                 {"Support", "Contact support", true}};
    const std::string open =
        "quick quick_action_delete_feedback\nwait 2\n" + YearTaps(30) + "until delete_feedback_screen\nwait 1\n";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        std::string answer =
            open + (c.below ? "drag 700 590 700 140 0.5\nwait 1\n" : "") + "tap " + c.row + "\nwait 0.5\n" +
            (c.typed.empty() ? "" : "tap Input/Field\ntype " + c.typed + "\nwait 0.5\n") + "tap Continue\n";
        bool support = c.row == "Support";
        Run(session,
            answer + (support ? "until feedback_screen\nwait 1\n" : "until delete_feedback_completed\nwait 0.5\n"),
            c.row);
        nlohmann::ordered_json sent{{"from", "delete_feedback_QuickAction"}, {"answer", c.answer}};
        if (c.row == "Technical") sent["text"] = c.typed;
        EXPECT_NE(out.str().find(R"("event":"delete_feedback_submit","params":)" + sent.dump()), std::string::npos)
            << out.str();
        if (!support) Run(session, "tap Thanks/Games\nuntil game_selection_screen\nwait 1\n", c.row + " closed");
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace driver
