// The progress reports between a game and the menu, played by touch: the testers' settings choose
// one for the way out of games, and when it ends the menu opens game selection.
#include "app/testing/returning_user.hpp"
#include "engine/window/window.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace driver {
namespace {

// Runs the script in the app, whose data folder's development settings show `report` on the way
// out of games.
void RunWithReport(const std::string& report, const std::string& script) {
    engine::Window::KeepDriverLoaded();
    auto folder = std::filesystem::temp_directory_path() / fmt::format("pello-report-{}", ::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A later launch: the questionnaire was finished before, so the menu opens at game selection.
    app::testing::FinishOnboarding(folder);
    nlohmann::json flow = {
        {"Flows", {{{"Id", "reports"}, {"SettingId", "report"}}}}, {"SplitGroup", nullptr}, {"SplitName", nullptr}};
    nlohmann::json settings = nlohmann::json::array();
    for (auto [transition, prefab] : {std::pair<std::string, std::string>{"default", "transitions/fade"},
                                      {"introduction", "transitions/introduction"},
                                      {"games_in", "transitions/game"},
                                      {"games_out", report},
                                      {"cross_level", "transitions/game"}})
        settings.push_back({{"Id", "report"}, {"TransitionId", transition}, {"PrefabId", prefab}});
    std::ofstream(folder / "DevelopmentConfigsSource.json")
        << nlohmann::json{{"TransitionsFlow", flow.dump()}, {"TransitionSettings", settings.dump()}}.dump();
    {
        app::AppOptions options;
        options.dataFolder = folder;
        app::Application application(
            options, {.offscreen = true, .steppedClock = true, .seed = 3, .contentFolder = PELLO_CONTENT_FOLDER});
        std::ostringstream out;
        Session session(application, out);
        session.Run(ParseScript(script, "report"), "report");
        EXPECT_TRUE(Session::InMenu());
    }
    std::filesystem::remove_all(folder);
}

TEST(ReportTest, TheActivityReportIsPagedToItsEndAndLeadsToGameSelection) {
    // The first day: learning days, the timeline, the skills (the green tick) and the outro.
    RunWithReport("transitions/activity_report",
                  "until game_selection_screen\nwait 1\nopen MemoryCards\nwait 2\ntap MenuButton\n"
                  "until short_progress_report\nwait 2.5\ntap Next\nuntil swipe slide=DaysProgressBar\n"
                  "wait 0.5\ntap Next\nuntil swipe slide=SkillBalanceGraph\nwait 0.5\ntap Done\n"
                  "until short_progress_report_completed skipped=false\n"
                  "until game_selection_screen from=short_progress_report\n");
}

TEST(ReportTest, TheShortReportEndsByItsDoneButtonOrItsCloseButton) {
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
