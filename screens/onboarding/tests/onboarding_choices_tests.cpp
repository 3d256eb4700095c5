/*
 * Pins the lookups from names and learning goals to their data: which inputs are found, which are
 * refused, and the exact words of two of the errors. Choice enumerations are found by their full
 * type name, goal data by its LearningExpectation value, and a miss throws invalid_argument rather
 * than returning a blank result. Some stored names and numbers are fixed here too, so that
 * renaming or renumbering them fails a test.
 */
#include "screens/onboarding/learning_expectations_data.hpp"
#include "screens/onboarding/onboarding_choices.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace screens::onboarding {
namespace {

using choice::OnboardingChoicesUtils;

TEST(OnboardingChoices, ChoiceEnumerationsAreFoundByTheirFullName) {
    const auto& goals = OnboardingChoicesUtils::GetChoiceTypeByTypeName("UI.Screens.OnBoarding.Choice.Type.Goals");
    // Addresses are compared, so the lookup must return the one shared table and not a copy.
    EXPECT_EQ(&goals, &engine::TableOfEnum<choice::Goals>());
    // A short name, an empty one, and one with the right prefix whose last part is not a choice
    // enumeration.
    for (const char* wrong : {"Goals", "", "UI.Screens.OnBoarding.Choice.Type.PageType"}) {
        try {
            OnboardingChoicesUtils::GetChoiceTypeByTypeName(wrong);
            ADD_FAILURE() << wrong;
        } catch (const std::invalid_argument& error) {
            // The std::string makes this compare the text; two char pointers would be compared by
            // address.
            EXPECT_EQ(error.what(), std::string("Cannot parse OnboardingChoiceAttribute type from value: ") + wrong);
        }
    }
    auto choices = OnboardingChoicesUtils::GetOnboardingChoiceEnums();
    // Adding or removing a choice enumeration means changing this number.
    EXPECT_EQ(choices.size(), 37u);
    EXPECT_NE(std::ranges::find(
                  choices, std::pair<std::string, std::string>{"ScreenTimeChoices",
                                                               "UI.Screens.OnBoarding.Choice.Type.ScreenTimeChoices"}),
              choices.end());
    // Stored names are kept as they were first stored.
    EXPECT_EQ(engine::EnumName(choice::ScreenTimeChoices::LessThat1Hour), "LessThat1Hour");
    EXPECT_EQ(engine::EnumName(choice::Improvement::FineMotorsSkills), "FineMotorsSkills");
    EXPECT_EQ(static_cast<int>(choice::GoalImportance::Critical), 1);
    EXPECT_EQ(static_cast<int>(choice::LearningAdventures::Literacy), 0);
}

TEST(OnboardingChoices, ExpectationLookupsTakeTheFirstEntryAndNameWhatIsMissing) {
    MilestoneLearningExpectationData milestones;
    // Two entries for one goal are allowed, and the earlier one wins.
    milestones.LearningExpectationsData = {{LearningExpectation::PracticeBasicMath, "first"},
                                           {LearningExpectation::PracticeBasicMath, "second"}};
    EXPECT_EQ(milestones.GetLearningExpectationData(LearningExpectation::PracticeBasicMath).IconKey, "first");
    try {
        milestones.GetLearningExpectationData(LearningExpectation::None);
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Learning expectation data for None not found");
    }
    OnBoardingLearningExpectationsLocalizationStorage texts({{LearningExpectation::ImproveSpeech, "goal.speech"}});
    EXPECT_EQ(texts.GetLocalizationKey(LearningExpectation::ImproveSpeech), "goal.speech");
    EXPECT_THROW(texts.GetLocalizationKey(LearningExpectation::JustExploring), std::invalid_argument);
    OnBoardingPersonalizeGamesDataStorage games({{LearningExpectation::BoostVocabulary, "games.words"}});
    EXPECT_EQ(games.GetPersonalizeGameData(LearningExpectation::BoostVocabulary).TitleLocalizationKey, "games.words");
    EXPECT_THROW(games.GetPersonalizeGameData(LearningExpectation::None), std::invalid_argument);
}

}  // namespace
}  // namespace screens::onboarding
