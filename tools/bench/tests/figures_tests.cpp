// The report's verdict: a run that failed or measured nothing is never reported as every target met.

#include "tools/bench/figures.hpp"

#include <gtest/gtest.h>

namespace bench {
namespace {

// Builds sample figures by hand and checks two things: the closing verdict of the report, and the
// text form in which a run's figures are printed and read back. Three samples serve both tests:
// 0.3 under a ceiling of 0.35, 0.6 over a ceiling of 0.5, and 120 above a floor of 100, where
// atLeast turns the comparison round.
Figure Met() { return {.name = "first frame", .value = 0.3, .unit = "s", .limit = 0.35}; }
Figure Missed() { return {.name = "menu ready", .value = 0.6, .unit = "s", .limit = 0.5}; }
Figure Faster() { return {.name = "driver speed", .value = 120, .unit = "x", .limit = 100, .atLeast = true}; }

TEST(FiguresTest, TheVerdictTellsFailedRunsAndMissedTargets) {
    struct Case {
        const char* what;
        std::vector<Figure> figures;
        std::vector<std::string> failed;
        std::string verdict;
    };
    const std::vector<Case> cases{
        {"all met", {Met(), Faster()}, {}, "every target met\n"},
        {"one missed", {Met(), Missed()}, {}, "1 target(s) missed\n"},
        {"every run failed",
         {},
         {"startup", "memory_cards"},
         "2 run(s) failed, so their figures are missing: startup, memory_cards\nno figure was measured\n"},
        {"one failed, the rest met",
         {Met()},
         {"memory_cards"},
         "1 run(s) failed, so their figures are missing: memory_cards\nevery target measured was met\n"},
        {"one failed, one missed",
         {Missed()},
         {"startup"},
         "1 run(s) failed, so their figures are missing: startup\n1 target(s) missed\n"},
        {"nothing ran", {}, {}, "no figure was measured\n"},
    };
    for (const auto& c : cases) {
        std::string report = FormatReport(c.figures, c.failed);
        // Only the tail is compared, so the report's layout above the verdict can change without
        // touching these cases.
        EXPECT_TRUE(report.ends_with(c.verdict)) << c.what << ":\n" << report;
        // The tail alone would miss an all-clear printed higher up, so the whole report is
        // searched when a run failed or no figure exists.
        if (!c.failed.empty() || c.figures.empty())
            EXPECT_EQ(report.find("every target met"), std::string::npos) << c.what;
    }
}

TEST(FiguresTest, FiguresComeBackFromARunsOutputAmongOtherLines) {
    Figure info{.name = "menu ready, processor time", .value = 0.48, .unit = "s"};
    // The first, third and last lines must be dropped: two are not figures, and the last has a
    // value that does not parse.
    std::string output = "game\tmemory_cards\n" + ToLine(Met()) + "\nnoise\tline\n" + ToLine(Faster()) + "\n" +
                         ToLine(info) + "\nfigure\tbroken\tnot-a-number\ts\t-\tat-most\n";
    auto figures = ParseFigures(output);
    // Stops the test here on a wrong count, since the lines below index up to figures[2].
    ASSERT_EQ(figures.size(), 3u);
    EXPECT_EQ(figures[0].name, "first frame");
    EXPECT_DOUBLE_EQ(figures[0].value, 0.3);
    // Compared exactly, so the limit must survive the trip through text without rounding.
    EXPECT_EQ(figures[0].limit, 0.35);
    EXPECT_TRUE(figures[1].atLeast);
    EXPECT_TRUE(figures[1].Met());
    EXPECT_FALSE(figures[2].limit.has_value());
    // A figure without a limit counts as met.
    EXPECT_TRUE(figures[2].Met());
    EXPECT_FALSE(Missed().Met());
}

}  // namespace
}  // namespace bench
