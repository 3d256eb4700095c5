// The candy counting rules that need no scene: the draw of a level's task, the record keys, the
// analytics level id and the deal of the holders' counts.

#include "games/candy_counting/candy_counting_data.hpp"
#include "games/candy_counting/candy_counting_generator.hpp"
#include "games/candy_counting/candy_items.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace games::candy_counting {
namespace {

using Range = LevelData::ValueData;

int SumOf(const std::vector<int>& values) { return std::accumulate(values.begin(), values.end(), 0); }

TEST(CandyCountingRules, ARangeDrawsBelowItsBoundUnlessFixedAndAMinusRangeSubtracts) {
    struct Case {
        Range range;
        std::set<int> drawn;
    };
    for (const auto& [range, expected] : std::vector<Case>{
             {{2, 2, false}, {2}}, {{2, 3, false}, {2}}, {{1, 5, false}, {1, 2, 3, 4}}, {{1, 3, true}, {-1, -2}}}) {
        std::set<int> drawn;
        for (int i = 0; i < 200; ++i) drawn.insert(range.GetValue());
        EXPECT_EQ(drawn, expected) << range.MinimalRange << " to " << range.MaximumRange;
    }
    EXPECT_THROW((Range{5, 2, false}).GetValue(), std::out_of_range);
}

TEST(CandyCountingRules, ATaskStaysUntilResetAndNeverRepeatsTheLastSumWithoutAFixedRange) {
    LevelData level({{1, 4, false}, {1, 4, false}});
    int previous = SumOf(level.GetAllVariables());
    EXPECT_EQ(level.GetAllVariables().size(), 2u);
    EXPECT_EQ(SumOf(level.GetAllVariables()), previous);
    int repeats = 0;
    for (int i = 0; i < 300; ++i) {
        level.ResetVariables();
        int sum = SumOf(level.GetAllVariables());
        EXPECT_GT(sum, 0);
        repeats += sum == previous;
        previous = sum;
    }
    // Seven draws of the same sum in a row from five sums: about once in ten thousand levels.
    EXPECT_LE(repeats, 2);

    LevelData fixed({{3, 3, false}});
    EXPECT_EQ(fixed.GetAllVariables(), std::vector<int>{3});
    fixed.ResetVariables();
    EXPECT_EQ(fixed.GetAllVariables(), std::vector<int>{3});
}

// A sum of 0 or below would ask for no candies, or a negative number of them: when every draw
// gives one, the level's smallest positive task is asked.
TEST(CandyCountingRules, ASubtractionThatKeepsFallingToZeroOrBelowAsksTheSmallestPositiveTask) {
    LevelData mostlyNegative({{1, 3, false}, {1, 9, true}});
    for (int i = 0; i < 200; ++i) {
        mostlyNegative.ResetVariables();
        const auto& task = mostlyNegative.GetAllVariables();
        ASSERT_GT(SumOf(task), 0);
        ASSERT_EQ(task.size(), 2u);
        EXPECT_LT(task[1], 0);
    }
    LevelData onlyZero({{2, 2, false}, {2, 2, true}});
    EXPECT_THROW(onlyZero.GetAllVariables(), std::invalid_argument);
    LevelData empty;
    EXPECT_THROW(empty.GetAllVariables(), std::invalid_argument);
}

TEST(CandyCountingRules, RecordsAreFoundByKeyAndAnAbsentKeyIsNamed) {
    LevelsStorage storage;
    storage.LevelsData["1_4"] = LevelData({{1, 5, false}});
    EXPECT_EQ(&storage.GetLevelData(RecordKey("1", 4, true)), storage.LevelsData.Find("1_4"));
    try {
        storage.GetLevelData(RecordKey("1", 4, false));
        FAIL() << "an absent key was found";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "there are no data under 1 level id");
    }
}

TEST(CandyCountingRules, TheLevelIdSpellsTheTask) {
    struct Case {
        std::vector<int> values;
        std::string id;
    };
    for (const auto& [values, id] : std::vector<Case>{{{4}, "4"},
                                                      {{-3}, "-3"},
                                                      {{3, 2}, "3-plus-2"},
                                                      {{5, -2, 1}, "5-minus-2-plus-1"},
                                                      {{5, 0}, "5-minus-0"},
                                                      {{}, ""}})
        EXPECT_EQ(TaskLevelId(values), id);
}

TEST(CandyCountingRules, ThreeHoldersGetTheTargetAndTwoDifferentDistractors) {
    std::vector<int> scope{1, 2, 3, 4, 5, 6, 7, 8, 9};
    for (int target : {1, 5, 9, 12}) {
        for (int i = 0; i < 50; ++i) {
            auto counts = CandyCountingGameGenerator::DealCounts(target, scope, 3);
            std::set<int> distinct(counts.begin(), counts.end());
            ASSERT_EQ(distinct.size(), 3u) << target;
            EXPECT_TRUE(distinct.contains(target));
            for (int count : counts)
                if (count != target) EXPECT_TRUE(count >= 1 && count <= 9);
        }
    }
}

// A tray of three by three: as few rows as hold the candies, spread evenly, so four stand two by
// two rather than three over one; more than nine keep the largest shape.
TEST(CandyCountingRules, ATrayShapesItsGridForTheCount) {
    const std::vector<std::pair<int, glm::ivec2>> cases{{0, {0, 0}}, {1, {1, 1}}, {2, {2, 1}}, {3, {3, 1}},
                                                        {4, {2, 2}}, {5, {3, 2}}, {6, {3, 2}}, {7, {3, 3}},
                                                        {8, {3, 3}}, {9, {3, 3}}, {12, {3, 3}}};
    for (const auto& [count, shape] : cases) EXPECT_EQ(CandyGridShape(count, {3, 3}), shape) << count;
}

}  // namespace
}  // namespace games::candy_counting
