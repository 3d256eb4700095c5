/*
 * Checks what the onboarding store keeps between runs and when it announces completion. A second
 * storage object over the same preferences stands for the next start of the app.
 */
#include "core/common/testing/core_test.hpp"
#include "core/onboarding/onboarding_storage.hpp"

namespace core::onboarding {
namespace {

using OnBoardingStorageTest = testing::CoreTest;

TEST_F(OnBoardingStorageTest, CompletionIsAnnouncedOnlyWhenTheStoredFlagChanges) {
    OnBoardingStorage storage;
    EXPECT_EQ(storage.PlayerAge(), -1);
    EXPECT_EQ(storage.PlayerName(), "");
    EXPECT_FALSE(storage.UsePlayerName());
    EXPECT_FALSE(storage.IsOnBoardingCompleted());
    int changes = 0;
    storage.OnBoardingCompletionChanged.Add([&] { ++changes; });
    // The flag is false by default, so storing false changes nothing and raises no event.
    storage.SetIsOnBoardingCompleted(false);
    EXPECT_EQ(changes, 0);
    storage.SetIsOnBoardingCompleted(true);
    storage.SetIsOnBoardingCompleted(true);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(storage.IsOnBoardingCompletedInSession());

    OnBoardingStorage nextRun;
    EXPECT_TRUE(nextRun.IsOnBoardingCompleted());
    // The session flag is a plain member and starts at false again, although the stored flag is
    // true.
    EXPECT_FALSE(nextRun.IsOnBoardingCompletedInSession());
}

TEST_F(OnBoardingStorageTest, AnswersAreKeptByKeyAndALegacyExpectationMovesInOnce) {
    // Must be set before the storage is built, since the move happens in its constructor.
    foundation::PlayerPrefs::Store().SetString("MainExpectations", "LearnReading");
    {
        OnBoardingStorage storage;
        EXPECT_EQ(storage.GetParameter<std::string>("Expectation"), "LearnReading");
        storage.SetParameter("LearningExpectation", std::vector<std::string>{"PracticeBasicMath"});
        EXPECT_EQ(foundation::PlayerPrefs::Store().GetString("MainExpectations"), "None");
    }
    OnBoardingStorage storage;
    EXPECT_EQ(storage.GetParameter<std::vector<std::string>>("LearningExpectation"),
              std::vector<std::string>{"PracticeBasicMath"});
    EXPECT_TRUE(storage.GetParameter<std::vector<std::string>>("ParentStruggles").empty());
    EXPECT_FALSE(storage.HasParameter("ParentStruggles"));
    // A missing answer gives the default, but a stored list cannot be read as a bool and throws.
    EXPECT_THROW(storage.GetParameter<bool>("LearningExpectation"), std::exception);
}

}  // namespace
}  // namespace core::onboarding
