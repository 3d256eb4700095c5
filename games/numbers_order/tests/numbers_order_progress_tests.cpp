// The numbers order rules that need no scene: the sequence asset, which numbers a level shows for
// each difficulty, and how a completed level moves the progress kept on the device.

#include "foundation/storage/player_prefs.hpp"
#include "foundation/storage/testing/scratch_preferences.hpp"
#include "games/numbers_order/numbers_order_progress.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

namespace games::numbers_order {
namespace {

using Numbers = std::vector<int>;
using P = NumbersOrderProgress;

Numbers OneToTwenty() {
    Numbers numbers;
    for (int i = 1; i <= 20; ++i) numbers.push_back(i);
    return numbers;
}

Numbers Sorted(Numbers numbers) {
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

class NumbersOrderProgressTest : public ::testing::Test {
protected:
    // One level as the game plays it: the progress is read afresh at the level's start.
    Numbers Level(DifficultyType difficulty, bool complete = true) {
        P progress(OneToTwenty());
        Numbers numbers = progress.GenerateNumbers(difficulty);
        if (complete) progress.SaveResults();
        return numbers;
    }
    static int Stored() { return P(OneToTwenty()).StoredNumber(); }
    static bool Flag(const char* key, bool fallback) {
        return foundation::PlayerPrefs::Store().GetInt(key, fallback) == 1;
    }
    static void Store(const char* key, int value) { foundation::PlayerPrefs::Store().SetInt(key, value); }

    foundation::testing::ScratchPreferences preferences{"numbers_order_progress_tests"};
};

TEST(NumbersOrderSequence, ReadsEveryPieceAndRefusesOneThatIsNoInteger) {
    EXPECT_EQ((NumbersSequenceStorage{" 1, +2 ,-3,4"}).GetNumbersSequence(), (Numbers{1, 2, -3, 4}));
    for (const char* broken : {"1,2,", "1,,2", "1,two", "", "1.5"})
        EXPECT_THROW((NumbersSequenceStorage{broken}).GetNumbersSequence(), std::invalid_argument) << broken;
}

// The walk through the numbers on a fresh device, each difficulty played alone, every level
// completed.
TEST_F(NumbersOrderProgressTest, EasyWalksRunsOfFiveFromTheStartAndPassesAboveNine) {
    EXPECT_EQ(Level(DifficultyType::Easy), (Numbers{1, 2, 3, 4, 5}));
    EXPECT_EQ(Stored(), 6);
    EXPECT_FALSE(Flag(P::EasyLevelPassedKey, false));
    EXPECT_EQ(Level(DifficultyType::Easy), (Numbers{6, 7, 8, 9, 10}));
    EXPECT_EQ(Stored(), 11);
    EXPECT_TRUE(Flag(P::EasyLevelPassedKey, false));
    EXPECT_EQ(Level(DifficultyType::Easy), (Numbers{1, 2, 3, 4, 5}));
    EXPECT_EQ(Stored(), 6);
    EXPECT_TRUE(Flag(P::EasyLevelPassedKey, false));
}

TEST_F(NumbersOrderProgressTest, MediumShowsSixToTenFirstThenFiveOfTheFirstTen) {
    EXPECT_EQ(Level(DifficultyType::Medium), (Numbers{6, 7, 8, 9, 10}));
    EXPECT_EQ(Stored(), 10);
    EXPECT_TRUE(Flag(P::EasyLevelPassedKey, false));
    for (int level = 0; level < 20; ++level) {
        P progress(OneToTwenty());
        Numbers numbers = progress.GenerateNumbers(DifficultyType::Medium);
        ASSERT_EQ(numbers.size(), 5u);
        EXPECT_EQ(progress.StoredNumber(), 0) << "until completion the stored number is the pick's start";
        for (int number : numbers) EXPECT_TRUE(number >= 1 && number <= 10) << number;
        EXPECT_EQ(std::set<int>(numbers.begin(), numbers.end()).size(), 5u);
        progress.SaveResults();
        EXPECT_EQ(Stored(), *std::max_element(numbers.begin(), numbers.end()));
    }
}

TEST_F(NumbersOrderProgressTest, HardWalksUpFromElevenThenPicksFromTheFirstTwenty) {
    EXPECT_EQ(Level(DifficultyType::Hard), (Numbers{11, 12, 13, 14, 15}));
    EXPECT_FALSE(Flag(P::FirstHardLevelKey, true));
    EXPECT_EQ(Level(DifficultyType::Hard), (Numbers{16, 17, 18, 19, 20}));
    EXPECT_EQ(Stored(), 21);
    EXPECT_TRUE(Flag(P::AllNumbersArePassedKey, false));
    Numbers picked = Level(DifficultyType::Hard);
    ASSERT_EQ(picked.size(), 5u);
    for (int number : picked) EXPECT_TRUE(number >= 1 && number <= 20) << number;
}

TEST_F(NumbersOrderProgressTest, VeryHardWalksTheEvenThenTheOddNumbersThenRandomRunsOfOneParity) {
    EXPECT_EQ(Sorted(Level(DifficultyType::VeryHard)), (Numbers{2, 4, 6, 8, 10}));
    EXPECT_FALSE(Flag(P::VeryHardEvenStartKey, true));
    EXPECT_EQ(Sorted(Level(DifficultyType::VeryHard)), (Numbers{12, 14, 16, 18, 20}));
    EXPECT_TRUE(Flag(P::VeryHardEvenPassedKey, false));
    EXPECT_EQ(Sorted(Level(DifficultyType::VeryHard)), (Numbers{1, 3, 5, 7, 9}));
    EXPECT_EQ(Sorted(Level(DifficultyType::VeryHard)), (Numbers{11, 13, 15, 17, 19}));
    EXPECT_TRUE(Flag(P::VeryHardOddPassedKey, false));
    for (int level = 0; level < 30; ++level) {
        int before = Stored();
        bool continuing = Flag(P::RandomVeryHardLevelChosenKey, false);
        Numbers numbers = Sorted(Level(DifficultyType::VeryHard));
        ASSERT_EQ(numbers.size(), 5u);
        for (size_t i = 1; i < numbers.size(); ++i) EXPECT_EQ(numbers[i] - numbers[i - 1], 2);
        // A continuing run starts where the last one ended, that number included, while five
        // numbers of its parity are left from there.
        if (continuing && before + 8 <= 20) EXPECT_EQ(numbers.front(), before);
        EXPECT_EQ(Stored(), numbers.back());
    }
}

TEST_F(NumbersOrderProgressTest, StartsOutsideTheirRangesBeginAgain) {
    struct Case {
        DifficultyType difficulty;
        int stored;
        Numbers shown;
        int storedAfter;
    };
    Store(P::FirstHardLevelKey, 0);
    for (const auto& [difficulty, stored, shown, storedAfter] : std::vector<Case>{
             {DifficultyType::Easy, 0, {1, 2, 3, 4, 5}, 5},
             {DifficultyType::Easy, 6, {6, 7, 8, 9, 10}, 11},
             {DifficultyType::Easy, 7, {1, 2, 3, 4, 5}, 6},
             {DifficultyType::Hard, 17, {11, 12, 13, 14, 15}, 16},
             {DifficultyType::Hard, 16, {16, 17, 18, 19, 20}, 21},
         }) {
        Store(P::LastNumberKey, stored);
        Store(P::AllNumbersArePassedKey, 0);
        EXPECT_EQ(Level(difficulty), shown) << engine::EnumName(difficulty) << " from " << stored;
        EXPECT_EQ(Stored(), storedAfter) << engine::EnumName(difficulty) << " from " << stored;
    }
}

// A run passes its difficulty on the bound of its rule and not a step before: easy once the
// stored number is above nine, hard once the run reaches twenty.
TEST_F(NumbersOrderProgressTest, ARunPassesItsDifficultyOnTheBoundAndNotAStepBefore) {
    struct Case {
        DifficultyType difficulty;
        int stored;
        int storedAfter;
        const char* flag;
        bool passed;
    };
    Store(P::FirstHardLevelKey, 0);
    for (const auto& [difficulty, stored, storedAfter, flag, passed] : std::vector<Case>{
             {DifficultyType::Easy, 4, 9, P::EasyLevelPassedKey, false},
             {DifficultyType::Easy, 5, 10, P::EasyLevelPassedKey, true},
             {DifficultyType::Hard, 14, 19, P::AllNumbersArePassedKey, false},
             {DifficultyType::Hard, 15, 20, P::AllNumbersArePassedKey, true},
         }) {
        SCOPED_TRACE(engine::EnumName(difficulty) + " from " + std::to_string(stored));
        Store(P::LastNumberKey, stored);
        Store(P::EasyLevelPassedKey, 0);
        Store(P::AllNumbersArePassedKey, 0);
        Level(difficulty);
        EXPECT_EQ(Stored(), storedAfter);
        EXPECT_EQ(Flag(flag, false), passed);
    }
}

// An interrupted level leaves what generation wrote: the first hard level, left, shows 11 to 15
// again by the second rule.
TEST_F(NumbersOrderProgressTest, ALeftLevelKeepsWhatGenerationWrote) {
    EXPECT_EQ(Level(DifficultyType::Hard, false), (Numbers{11, 12, 13, 14, 15}));
    EXPECT_EQ(Stored(), 11);
    EXPECT_FALSE(Flag(P::FirstHardLevelKey, true));
    EXPECT_EQ(Level(DifficultyType::Hard), (Numbers{11, 12, 13, 14, 15}));
    EXPECT_EQ(Stored(), 16);
}

// The stored number is shared: another difficulty moves where the next very hard level starts.
TEST_F(NumbersOrderProgressTest, AnotherDifficultyMovesTheVeryHardStart) {
    Level(DifficultyType::VeryHard);
    Store(P::LastNumberKey, 16);
    EXPECT_EQ(Sorted(Level(DifficultyType::VeryHard)), (Numbers{18, 20}));
    EXPECT_TRUE(Flag(P::VeryHardEvenPassedKey, false));
    EXPECT_EQ(Sorted(Level(DifficultyType::VeryHard)), (Numbers{1, 3, 5, 7, 9}));
    Store(P::LastNumberKey, 13);
    EXPECT_EQ(Sorted(Level(DifficultyType::VeryHard)), (Numbers{15, 17, 19}));
    EXPECT_TRUE(Flag(P::VeryHardOddPassedKey, false));
}

// A hard level that reached 20 stores 21; a very hard level in the middle of a phase would find no
// number above it and wait for ever. The phase starts over instead.
TEST_F(NumbersOrderProgressTest, AVeryHardPhaseWithNothingLeftAboveTheStoredNumberStartsOver) {
    Level(DifficultyType::VeryHard);
    Level(DifficultyType::Hard);
    Level(DifficultyType::Hard);
    ASSERT_EQ(Stored(), 21);
    EXPECT_EQ(Sorted(Level(DifficultyType::VeryHard)), (Numbers{2, 4, 6, 8, 10}));
    Store(P::VeryHardEvenPassedKey, 1);
    Store(P::VeryHardOddStartKey, 0);
    Store(P::LastNumberKey, 21);
    EXPECT_EQ(Sorted(Level(DifficultyType::VeryHard)), (Numbers{1, 3, 5, 7, 9}));
}

TEST_F(NumbersOrderProgressTest, AnEasyLevelAfterPassingChangesOnlyTheStoredNumber) {
    Level(DifficultyType::Medium);
    Store(P::LastNumberKey, 3);
    EXPECT_EQ(Level(DifficultyType::Easy), (Numbers{3, 4, 5, 6, 7}));
    EXPECT_EQ(Stored(), 8);
    EXPECT_TRUE(Flag(P::EasyLevelPassedKey, false));
    EXPECT_TRUE(Flag(P::FirstHardLevelKey, true));
    EXPECT_TRUE(Flag(P::VeryHardEvenStartKey, true));
}

TEST_F(NumbersOrderProgressTest, ADifficultyWithoutNumbersIsRefused) {
    P progress(OneToTwenty());
    try {
        progress.GenerateNumbers(DifficultyType::None);
        FAIL() << "None was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Not supported difficulty level: None");
    }
}

}  // namespace
}  // namespace games::numbers_order
