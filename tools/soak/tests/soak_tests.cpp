// The soak runs, brief: minutes where the long command plays hours.

#include "cmake/build_tree.hpp"
#include "engine/window/window.hpp"
#include "tools/driver/session.hpp"
#include "tools/soak/soak.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace soak {
namespace {

class SoakTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { engine::Window::KeepDriverLoaded(); }
    void SetUp() override {
        settings.dataFolder = std::filesystem::temp_directory_path() /
                              fmt::format("pello-soak-test-{}-{}", ::getpid(),
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    EXPECT_NO_THROW(MonkeyPlay(settings, 0.75, log)) << log.str();
    EXPECT_NE(log.str().find("monkey in the parents' area"), std::string::npos) << log.str();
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
