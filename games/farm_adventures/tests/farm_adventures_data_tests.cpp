// The farm's data rules: settings with which a level could not end are refused naming the
// difficulty, and the draw of a level's colours.

#include "games/farm_adventures/farm_adventures_data.hpp"

#include <gtest/gtest.h>

#include <set>

namespace games::farm_adventures {
namespace {

// Checks the farm's settings and its colour draw on small configurations made in code, without a
// scene. Colors makes as many distinct colours as asked, with enum values counted from 1, and
// Difficulties pairs a fixed Easy entry with the Hard one under test. A FarmColorDraw hands out
// pointers to the holders in its configuration, so each test keeps that configuration alive and
// unchanged beside the draw. The draw also keeps the current level's list, which the later tests
// read and extend.
FarmColorsConfig Colors(int count) {
    FarmColorsConfig config;
    for (int i = 0; i < count; ++i) {
        FarmColorHolder color;
        color.EggsColorLocalizationKey = "color_" + std::to_string(i);
        color.ColorAudioEnum = static_cast<ColorsAudioEnum>(i + 1);
        config.ColorHolders.push_back(color);
    }
    return config;
}

// Easy is valid in itself, so a refusal has to name Hard. Medium is left out, which the test of a
// missing difficulty relies on.
FarmDifficultyConfig Difficulties(FarmDifficultyData hard) {
    FarmDifficultyConfig config;
    config.DifficultyData.push_back({DifficultyType::Easy, FarmDifficultyData{1, 2, 3, 1, 2}});
    config.DifficultyData.push_back({DifficultyType::Hard, hard});
    return config;
}

TEST(FarmData, SettingsALevelCouldNotEndWithAreRefusedNamingTheDifficulty) {
    // Each refused case breaks a single rule: 4 eggs with 6 colours stay within the colours, so
    // only the limit of 3 rabbits can refuse them. The accepted ones sit on the edges, 3 of 3
    // colours and two pauses of 1.5.
    struct Case {
        const char* what;
        FarmDifficultyData hard;
        int colors;
        const char* problem;  // null: accepted
    } cases[] = {
        {"three of three", {3, 2, 3, 1, 2}, 3, nullptr},
        {"equal pauses", {2, 0, 1, 1.5f, 1.5f}, 5, nullptr},
        {"more than the colours", {3, 2, 3, 1, 2}, 2, "above the 2 colours"},
        {"more than the rabbits", {4, 2, 3, 1, 2}, 6, "above the 3 rabbits"},
        {"no colour", {0, 2, 3, 1, 2}, 3, "below one"},
        {"no time to move", {2, 2, 0, 1, 2}, 3, "OverallTimeToMove 0"},
        {"pauses swapped", {2, 2, 3, 2, 1}, 3, "MinimalIntervalBetweenEggs 2 is above"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.problem) {
            EXPECT_NO_THROW(CheckFarmData(Difficulties(c.hard), Colors(c.colors)));
            continue;
        }
        try {
            CheckFarmData(Difficulties(c.hard), Colors(c.colors));
            // Reached only if nothing was thrown; it records the failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find("FarmDifficultyConfig, Hard: "), std::string::npos)
                << error.what();
            EXPECT_NE(std::string(error.what()).find(c.problem), std::string::npos) << error.what();
        }
    }
}

TEST(FarmData, AMissingDifficultyIsNamed) {
    const auto config = Difficulties({2, 2, 3, 1, 2});
    EXPECT_EQ(config.Get(DifficultyType::Hard).EggsAmount, 2);
    try {
        (void)config.Get(DifficultyType::Medium);
        ADD_FAILURE() << "found";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ(error.what(), "There is no difficulty data for difficulty: Medium");
    }
}

TEST(FarmData, ALevelsColoursAreDistinctAndTheBucketsIsAmongThemButNeverTheLast) {
    const auto config = Colors(5);
    FarmColorDraw draw(config);
    std::set<int> rightPlaces;
    for (int level = 0; level < 60; ++level) {
        // Amounts go 1, 2, 3 and round again, so 60 levels give 20 of each.
        const int amount = 1 + level % 3;
        const auto& colors = draw.GetColorHolders(amount);
        ASSERT_EQ(colors.size(), size_t(amount));
        EXPECT_EQ(std::set(colors.begin(), colors.end()).size(), colors.size());
        const auto right = std::ranges::find(colors, draw.CurrentRightColorHolder());
        ASSERT_NE(right, colors.end());
        // A level of one colour is exempt, as its only place is also its last.
        if (amount > 1) EXPECT_NE(right, colors.end() - 1);
        if (amount == 3) rightPlaces.insert(static_cast<int>(right - colors.begin()));
        // Addresses are compared: the returned list is the draw's own current one, not a copy.
        EXPECT_EQ(&colors, &draw.CurrentSessionColorHolders());
    }
    // With three colours the bucket's may be first or second, and the 20 such levels must show
    // both.
    EXPECT_EQ(rightPlaces, (std::set<int>{0, 1}));
}

TEST(FarmData, TheLevelsRotateThroughEveryColour) {
    const auto config = Colors(4);
    FarmColorDraw draw(config);
    std::set<const FarmColorHolder*> seen;
    for (int level = 0; level < 2; ++level)
        for (const auto* color : draw.GetColorHolders(2)) seen.insert(color);
    // Two levels of two colours reach four only if the second level repeats none of the first.
    EXPECT_EQ(seen.size(), 4u);
}

TEST(FarmData, AnAmountTheSetCannotGiveIsRefusedInsteadOfDrawnForEver) {
    const auto config = Colors(2);
    FarmColorDraw draw(config);
    EXPECT_THROW(draw.GetColorHolders(3), std::invalid_argument);
    EXPECT_THROW(draw.GetColorHolders(0), std::invalid_argument);
}

TEST(FarmData, TheRabbitsFillUpWithTheFirstColoursNotUsed) {
    const auto config = Colors(3);
    FarmColorDraw draw(config);
    const auto* used = draw.GetColorHolders(1).front();
    // A reference to the draw's own list, so the push_back below is what marks a colour as used
    // for the next call.
    auto& session = draw.CurrentSessionColorHolders();
    while (session.size() < 3) {
        const auto* added = draw.GetNotUsedColor();
        EXPECT_NE(added, used);
        const auto first = std::ranges::find_if(config.ColorHolders, [&session](const FarmColorHolder& color) {
            return std::ranges::find(session, &color) == session.end();
        });
        // If the level drew the second of the three colours, the first is added and then the
        // third.
        EXPECT_EQ(added, &*first);
        session.push_back(added);
    }
    try {
        (void)draw.GetNotUsedColor();
        ADD_FAILURE() << "a colour was left";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "All colors are already used. Add new colors or check logic");
    }
}

}  // namespace
}  // namespace games::farm_adventures
