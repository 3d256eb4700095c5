// The soak runs, brief: minutes where the long command plays hours.

#include "app/application.hpp"
#include "cmake/build_tree.hpp"
#include "core/development/development.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/touch_targets.hpp"
#include "engine/window/window.hpp"
#include "foundation/app_state/app_info.hpp"
#include "tools/driver/script.hpp"
#include "tools/driver/session.hpp"
#include "tools/soak/soak.hpp"
#include "ui/tools/state_button.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace soak {
namespace {

class SoakTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        // A parameterised test's name holds a '/', which would leave the folder's parent behind.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '-');
        settings.dataFolder =
            std::filesystem::temp_directory_path() / fmt::format("pello-soak-test-{}-{}", ::getpid(), name);
        std::filesystem::remove_all(settings.dataFolder);
        settings.contentFolder = PELLO_CONTENT_DIR;
    }
    void TearDown() override {
        std::filesystem::remove_all(settings.dataFolder);
        std::filesystem::remove_all(settings.dataFolder.string() + "-damaged");
    }
    SoakSettings settings;
    std::ostringstream log;
};

// One test for each game the build holds, playing that game alone.
class SoakGameTest : public SoakTest, public ::testing::WithParamInterface<std::string> {
protected:
    void SetUp() override {
        SoakTest::SetUp();
        settings.games = {GetParam()};
        settings.parentsArea = false;
        settings.printables = false;
        settings.developmentMode = false;
    }
};

// Fifteen seconds of app time of random touches in the menu, then as many in the game.
TEST_P(SoakGameTest, MonkeyPlayLogsNoErrorAndLeavesTheGameWinnable) {
    EXPECT_NO_THROW(MonkeyPlay(settings, 0.5, log)) << log.str();
}

TEST_P(SoakGameTest, RoundsOfMenuAndGameLeaveNothingBehind) {
    auto report = MenuRounds(settings, 2, log);
    EXPECT_EQ(report.objectsGained, 0);
    EXPECT_EQ(report.tasksGained, 0);
    EXPECT_LT(report.heapMiBGained, 5);
}

INSTANTIATE_TEST_SUITE_P(Every, SoakGameTest, ::testing::ValuesIn(driver::BuiltGameNames()),
                         [](const auto& info) { return info.param; });

// Fifteen seconds of app time in the menu, in the parents' area past its gate and in one game.
TEST_F(SoakTest, MonkeyPlayInTheParentsAreaLogsNoErrorAndFindsItsWayOut) {
    settings.games = {driver::BuiltGameNames().front()};
    settings.printables = false;
    settings.developmentMode = false;
    EXPECT_NO_THROW(MonkeyPlay(settings, 0.75, log)) << log.str();
    EXPECT_NE(log.str().find("monkey in the parents' area"), std::string::npos) << log.str();
}

// Twenty seconds of app time in the menu, in the printables past the gate, with development mode
// unlocked by its password, and in one game; the mode is off again after.
TEST_F(SoakTest, MonkeyPlayInThePrintablesAndInDevelopmentModeLogsNoErrorAndFindsItsWayOut) {
    settings.games = {driver::BuiltGameNames().front()};
    settings.parentsArea = false;
    EXPECT_NO_THROW(MonkeyPlay(settings, 1.33, log)) << log.str();
    EXPECT_NE(log.str().find("monkey in the printables"), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("monkey with development mode on"), std::string::npos) << log.str();
    EXPECT_FALSE(core::development::Development::Enabled());
}

// The way out of the parents' area from a child's form that holds a change, under the question
// its remove button asked, as random touches may leave it.
class WayOutTest : public SoakTest {
protected:
    void SetUp() override {
        SoakTest::SetUp();
        app::AppOptions options;
        options.dataFolder = settings.dataFolder;
        application.emplace(
            options, app::Environment{
                         .offscreen = true, .steppedClock = true, .seed = 3, .contentFolder = settings.contentFolder});
        session.emplace(*application, events);
        session->Onboard();
        std::chrono::year_month_day today{
            std::chrono::floor<std::chrono::days>(foundation::AppInfo::Clock().LocalNow())};
        std::string script = "tap ParentZone\nwait 1\n";
        for (char digit : std::to_string(static_cast<int>(today.year()) - 30))
            script += fmt::format("tap Digit{}\n", digit);
        session->Run(driver::ParseScript(script + "until profiles_manager_screen\nwait 1\n", "zone"), "zone");
        // The zone opens with the parents' content survey's proposal over the profiles, the first
        // time in a process.
        auto targets = engine::FindTouchTargets(engine::EventSystem::Current());
        if (std::ranges::any_of(targets, [](const auto& target) { return target.path.ends_with("/CloseButton"); }))
            session->TapTarget("CloseButton");
        script =
            "wait 1\ntap Child1/Edit\nuntil edit_child_screen\nwait 1\ntap NameField\ntype o\nwait 0.5\ntap "
            "Remove\nwait 1\n";
        session->Run(driver::ParseScript(script, "form"), "form");
    }
    void TearDown() override {
        session.reset();
        application.reset();
        SoakTest::TearDown();
    }

    std::ostringstream events;
    std::optional<app::Application> application;
    std::optional<driver::Session> session;
};

// The remove question, asked by no way out, is cancelled and the child kept; the close's question
// whether to discard the change is confirmed, as a parent leaving does, and nothing is saved.
TEST_F(WayOutTest, ConfirmsTheDiscardItsCloseAsksAndCancelsAQuestionFoundShown) {
    EXPECT_NO_THROW(BackToGameSelection(*session)) << events.str();
    EXPECT_TRUE(driver::Session::InGameSelection());
    EXPECT_EQ(events.str().find("child_removing_completed"), std::string::npos);
    EXPECT_EQ(events.str().find("child_editing_completed"), std::string::npos);
}

// A form whose close does nothing has no way out: the check still fails there.
TEST_F(WayOutTest, AFormWhoseCloseDoesNothingIsReported) {
    auto* close = engine::SceneManager::Current().ActiveScene().Find("Screens/ChildForm/Close");
    ASSERT_NE(close, nullptr);
    close->GetComponent<ui::tools::StateButton>()->OnClicked.Clear();
    try {
        BackToGameSelection(*session);
        ADD_FAILURE() << "a way out was found";
    } catch (const SoakFailure& failure) {
        // The failure says where the way out went round.
        EXPECT_THAT(failure.what(), ::testing::EndsWith("the last taps: Screens/ChildForm/Close, "
                                                        "Screens/ChildForm/Close, Screens/ChildForm/Close, "
                                                        "Screens/ChildForm/Close"));
    }
}

// The kills land in play after levels are won however slow the machine is (under the sanitizers,
// or loaded), as well as during the start-up.
TEST_F(SoakTest, EveryStartAfterAKillKeepsTheLevelsReportedWon) {
    KillsReport report;
    EXPECT_NO_THROW(report = KilledRuns(pello::build_tree::Root() / PELLO_SOAK_PROGRAM, settings, 6, log)) << log.str();
    EXPECT_EQ(report.kills, 6);
    // Five starts are killed in play, after none, one, two, one and two levels won.
    EXPECT_GE(report.inPlay, 5) << log.str();
    EXPECT_GE(report.levelsWon, 6) << log.str();
    // Every other game opened leaves a creation behind.
    EXPECT_GE(report.creationsSaved, 2) << log.str();
}

// A data folder that loses the ghost house's characters each time the app starts again: the start
// after the kill is caught, naming the game and the place.
TEST_F(SoakTest, AStartThatLosesTheCreationsSavedIsCaught) {
    settings.games = {"HalloweenCreativity"};
    const auto program = settings.dataFolder.string() + "-losing";
    std::ofstream(program) << fmt::format(
        "#!/bin/sh\n"
        "data=; previous=\n"
        "for argument in \"$@\"; do [ \"$previous\" = --data ] && data=$argument; previous=$argument; done\n"
        "rm -f \"$data\"/HalloweenCreativityPlace*\n"
        "exec '{}' \"$@\"\n",
        (pello::build_tree::Root() / PELLO_SOAK_PROGRAM).string());
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    try {
        KilledRuns(program, settings, 2, log);
        ADD_FAILURE() << "the lost creations went unseen\n" << log.str();
    } catch (const SoakFailure& failure) {
        EXPECT_THAT(failure.what(), ::testing::MatchesRegex(".*HalloweenCreativity lost its place-[0-9]+ .*"))
            << log.str();
    }
    std::filesystem::remove(program);
}

// One test for each way a file is damaged, each over every file.
class SoakDamageTest : public SoakTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(SoakDamageTest, ADamagedFileLosesOnlyWhatItHeld) {
    EXPECT_NO_THROW(DamagedFiles(settings, log, GetParam())) << log.str();
}

INSTANTIATE_TEST_SUITE_P(Every, SoakDamageTest, ::testing::ValuesIn(DamageNames()),
                         [](const auto& info) { return info.param; });

TEST_F(SoakTest, ARunPastItsMemoryCeilingStopsWithAnError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    settings.residentCeilingMiB = 1;
    EXPECT_EXIT(MonkeyPlay(settings, 60, log), ::testing::ExitedWithCode(1), "past its ceiling of 1 MiB");
}

}  // namespace
}  // namespace soak
