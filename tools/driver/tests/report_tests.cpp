// The progress reports between a game and the menu, played by touch: the testers' settings choose
// one for the way out of games, and when it ends the menu opens game selection.
#include "tools/driver/tests/later_launch.hpp"

namespace driver {
namespace {

class ReportTest : public LaterLaunchTest {
protected:
    // Runs the script in the app, whose data folder's development settings show `report` on the way
    // out of games.
    void RunWithReport(const std::string& report, const std::string& script) {
        nlohmann::json flow = {
            {"Flows", {{{"Id", "reports"}, {"SettingId", "report"}}}}, {"SplitGroup", nullptr}, {"SplitName", nullptr}};
        nlohmann::json settings = nlohmann::json::array();
        for (auto [transition, prefab] : {std::pair<std::string, std::string>{"default", "transitions/fade"},
                                          {"introduction", "transitions/introduction"},
                                          {"games_in", "transitions/game"},
                                          {"games_out", report},
                                          {"cross_level", "transitions/game"}})
            settings.push_back({{"Id", "report"}, {"TransitionId", transition}, {"PrefabId", prefab}});
        DevelopmentSettings({{"TransitionsFlow", flow}, {"TransitionSettings", settings}});
        app::Application application(options, Offscreen(3));
        Session session(application, out);
        session.Run(ParseScript(script, "report"), "report");
        EXPECT_TRUE(Session::InMenu());
    }
};

TEST_F(ReportTest, TheActivityReportIsPagedToItsEndAndLeadsToGameSelection) {
    // The first day: learning days, the timeline, the skills (the green tick) and the outro.
    RunWithReport("transitions/activity_report",
                  "until game_selection_screen\nwait 1\nopen MemoryCards\nwait 2\ntap MenuButton\n"
                  "until short_progress_report\nwait 2.5\ntap Next\nuntil swipe slide=DaysProgressBar\n"
                  "wait 0.5\ntap Next\nuntil swipe slide=SkillBalanceGraph\nwait 0.5\ntap Done\n"
                  "until short_progress_report_completed skipped=false\n"
                  "until game_selection_screen from=short_progress_report\n");
}

TEST_F(ReportTest, TheShortReportEndsByItsDoneButtonOrItsCloseButton) {
    // Closed the first time, it reports no completion; done the second time, it does.
    RunWithReport("transitions/short_progress",
                  "until game_selection_screen\nwait 1\nopen MemoryCards\nwait 2\ntap MenuButton\n"
                  "until short_progress_report page_topic=ProgressBlocks day_number=1\nwait 2\ntap Close\n"
                  "until game_selection_screen\nwait 1\nopen MemoryCards\nwait 2\ntap MenuButton\n"
                  "until short_progress_report\nwait 2\ntap Done\n"
                  "until short_progress_report_completed from=memory_cards\nuntil game_selection_screen\n");
}

}  // namespace
}  // namespace driver
