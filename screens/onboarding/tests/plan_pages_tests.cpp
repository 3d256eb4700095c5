/*
 * Checks the pages that turn stored answers into a learning plan: goals, skill levels, milestones,
 * time and summary. A test writes answers to the store, opens a page on a fake view, raises the
 * view's events and then reads what was shown, stored and reported for analytics. Completing a
 * page and starting it again reuses the same view, so its records grow over both showings and the
 * second one reveals what was reloaded from the store.
 */
#include "screens/onboarding/learning_plan_pages.hpp"
#include "screens/onboarding/tests/page_test_fixture.hpp"

namespace screens::onboarding {
namespace {

using namespace testing;
using LE = choice::LearningExpectation;
using core::milestones::MilestoneType;
using enum PageType;

using PlanPagesTest = PagesTest;

TEST_F(PlanPagesTest, StoredGoalsAreReadInAnyCaseAndOthersDropped) {
    // One name in the wrong case, one unknown and one exact: the first and last survive, in stored
    // order.
    Store().SetParameter("LearningExpectation",
                         std::vector<std::string>{"improvespeech", "Nonsense", "PracticeBasicMath"});
    LearningExpectationGoalsModel goals(services.onBoardingStorage, content);
    EXPECT_EQ(goals.GetLearningExpectations(), (std::vector<LE>{LE::ImproveSpeech, LE::PracticeBasicMath}));
    Store().SetParameter("LearningExpectation", std::vector<std::string>{});
    // With nothing stored the two getters differ: this one fills in the defaults, the other
    // returns an empty list. A caller that must know whether the user chose anything needs the
    // latter.
    EXPECT_EQ(goals.GetLearningExpectations(), LearningExpectationGoalsModel::DefaultLearningExpectations());
    EXPECT_TRUE(goals.GetLearningExpectationsWithoutDefaults().empty());
}

TEST_F(PlanPagesTest, SkillLevelsWalkTheGoalsAndStoreEachSlidersValue) {
    Store().SetParameter("LearningExpectation",
                         std::vector<std::string>{"JustExploring", "PracticeBasicMath", "ImproveSpeech"});
    // A fraction shows that the level is cut and not rounded: 3.7 gives slider level 3, where
    // rounding would give 4.
    milestones->values[MilestoneType::Math] = 3.7f;
    auto& view = Open<SkillLevelView>(MilestonesSkillLevel, "skill/");
    EXPECT_EQ(view.shown, std::vector<LE>{LE::PracticeBasicMath}) << "a goal without a skill area has no slide";
    EXPECT_EQ(view.levels, std::vector<int32_t>{3});
    view.value = 4;
    view.ContinueClicked.Raise();
    // No time passes between the two clicks, so the second falls within the quarter second and
    // must not store a value for the speech slide.
    view.ContinueClicked.Raise();
    EXPECT_EQ(view.shown.size(), 2u) << "a second tap within a quarter second is dropped";
    EXPECT_EQ(milestones->values[MilestoneType::Math], 4);
    EXPECT_EQ(view.levels.back(), -1) << "no level stored for speech yet";
    EXPECT_EQ(view.forced, (std::vector<bool>{true, false})) << "a new cloud kind animates, the first does not";
    // Longer than the quarter second, so the next click counts. It is made on the last goal and
    // therefore completes the page.
    Wait(0.3f);
    view.value = 2;
    view.ContinueClicked.Raise();
    EXPECT_EQ(log, std::vector<std::string>{"completed"});
    EXPECT_EQ(milestones->values[MilestoneType::Speech], 2);
    auto data = Interaction();
    // JustExploring is missing here as it had no slide; the answers below follow the same order, 4
    // for math and 2 for speech.
    EXPECT_EQ(data["topic_list"], "PracticeBasicMath,ImproveSpeech");
    EXPECT_EQ(data["answer_list"], "4,2");
    EXPECT_EQ(data["answer_0"], "none");

    page->Complete();
    Start(MilestonesSkillLevel);
    EXPECT_EQ(view.shown.back(), LE::PracticeBasicMath) << "shown again after completing, the table loaded again";
    Wait(0.3f);
    // Differs from the 4 stored earlier, so the check below can tell a fresh store on Back from
    // the old value.
    view.value = 1;
    view.BackClicked.Raise();
    EXPECT_EQ(log.back(), "revoked");
    EXPECT_EQ(milestones->values[MilestoneType::Math], 1) << "Back on the first goal stores it first";
}

TEST_F(PlanPagesTest, WithoutRatedGoalsTheSkillLevelsUseTheDefaults) {
    Store().SetParameter("LearningExpectation", std::vector<std::string>{"JustExploring"});
    auto& view = Open<SkillLevelView>(MilestonesSkillLevel, "skill/");
    // The first goal is up as soon as the page opens and each click moves on by one, so two clicks
    // show all three defaults. The wait keeps the clicks out of each other's quarter second.
    for (int i = 0; i < 2; ++i) {
        Wait(0.3f);
        view.ContinueClicked.Raise();
    }
    EXPECT_EQ(view.shown, (std::vector<LE>{LE::ImproveAbcAndReading, LE::BoostMemoryAndFocus, LE::ImproveSpeech}));
}

TEST_F(PlanPagesTest, AMilestonePageStoresItsLargestValueAndNotYetAsTheStart) {
    auto& view = Open<ChoicesView>(Milestone, "choices/");
    view.values = {{"A", 2}, {"B", 5}, {"C", 0}};
    view.Tap("A");
    view.Tap("B");
    // The largest of the chosen values, A = 2 and B = 5, not their sum or the last tap.
    EXPECT_EQ(Interaction()["answer_0"], 5);
    page->Complete();
    EXPECT_EQ(milestones->values[MilestoneType::ABC], 5);
    EXPECT_EQ(Stored("MilestoneType_ABC"), (std::vector<std::string>{"A", "B"}));

    Start(Milestone);
    // A and B come back selected from the store, so these taps take them off again and leave C
    // alone, with value 0.
    view.Tap("A");
    view.Tap("B");
    view.Tap("C");
    EXPECT_EQ(Interaction()["answer_0"], 0);
    EXPECT_NO_THROW(page->Complete());
    // The analytics answer stays 0, but the milestone is stored as 1, the lowest level, and
    // completing with 0 must not throw.
    EXPECT_EQ(milestones->values[MilestoneType::ABC], 1);
}

TEST_F(PlanPagesTest, TheTimePageShowsTheStoredMinutesOrNothing) {
    auto& view = Open<PlanView>(ScreenTimeLimitSpecific, "plan/");
    EXPECT_EQ(view.time, "") << "a skipped time question shows no minutes";
    EXPECT_EQ(view.animations, 1);
    // The minutes are the part of the stored choice after "Min_", so the restarted page shows
    // "45".
    Store().SetParameter("LearningTimeChoices", std::vector<std::string>{"Min_45"});
    page->Complete();
    Start(ScreenTimeLimitSpecific);
    EXPECT_EQ(view.time, "45");
}

TEST_F(PlanPagesTest, TheSummaryWithBlocksReportsTheChild) {
    auto& view = Open<PlanView>(LearningPlanSummaryWithBlocks, "plan/");
    // -1 stands for an age that was never stored.
    EXPECT_EQ(view.age, -1);
    // An absent value and not an empty list, which is how the view is told to leave the goal block
    // out.
    EXPECT_FALSE(view.focuses) << "no goals, no goal block";
    auto data = Interaction();
    // The goals are reported as JSON text, so no goals read "[]" and not an empty string.
    EXPECT_EQ(data["answer_list"], "[]");
    EXPECT_EQ(data["answer_3"], false);

    // Yes/no answers are stored as lists like any other choice, hence the one-element vectors.
    Store().SetParameter("onboarding_does_child_have_adhd", std::vector<std::string>{"Yes"});
    Store().SetParameter("AnswerType", std::vector<std::string>{"Yes"});
    Store().SetParameter("LearningExpectation", std::vector<std::string>{"BoostVocabulary"});
    page->Complete();
    Start(LearningPlanSummaryWithBlocks);
    EXPECT_EQ(view.focuses, std::vector<LE>{LE::BoostVocabulary});
    data = Interaction();
    EXPECT_EQ(data["answer_2"], true);
    EXPECT_EQ(data["answer_3"], true) << "a stored list whose first answer is Yes";
    EXPECT_EQ(data["answer_list"], R"(["BoostVocabulary"])");
}

}  // namespace
}  // namespace screens::onboarding
