#include "screens/onboarding/choice_page_controllers.hpp"
#include "screens/onboarding/tests/page_test_fixture.hpp"

namespace screens::onboarding {
namespace {

using namespace testing;
using enum PageType;

using ChoicePagesTest = PagesTest;

TEST_F(ChoicePagesTest, MultipleChoicesAreStoredAtEveryTapAndShownAgain) {
    auto& view = Open<ChoicesView>(Goals, "choices/", {{"IsAnswerRequired", true}});
    EXPECT_FALSE(Store().HasParameter("Goals")) << "nothing is written before an answer";
    view.Tap("B");
    EXPECT_EQ(Stored("Goals"), std::vector<std::string>{"B"});
    // B was tapped first, yet the stored list reads A, B, so its order is not the order of the
    // taps.
    view.Tap("A");
    EXPECT_EQ(Stored("Goals"), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(view.updates, 2) << "the texts that show answers follow";
    EXPECT_EQ(Interaction()["answer_list"], R"(["A","B"])");
    // Taking back both answers overwrites the stored list with an empty one. The key stays, so an
    // emptied answer can be told from a page that was not answered.
    view.Tap("A");
    view.Tap("B");
    EXPECT_TRUE(Stored("Goals").empty()) << "an empty list, not nothing";
    EXPECT_EQ(Interaction()["answer_list"], "[]");

    view.Tap("C");
    page->Complete();
    // The view's own selection is wiped by hand, so the C found after the restart must have come
    // from the store.
    view.selected.clear();
    Start(Goals);
    EXPECT_EQ(view.selected, std::vector<std::string>{"C"});
}

TEST_F(ChoicePagesTest, ThePinnedAnswerExcludesTheOthers) {
    auto& view = Open<ChoicesView>(ChallengeQuestion, "choices/", {{"PinnedBottomChoice", "Pinned"}});
    EXPECT_EQ(view.pinned, "Pinned");
    view.Tap("A");
    view.Tap("B");
    // A and B are selected at this point and both give way to the pinned answer. Picking C then
    // drops the pinned one again, and the store follows each time.
    view.Tap("Pinned");
    EXPECT_EQ(view.selected, std::vector<std::string>{"Pinned"});
    EXPECT_EQ(Stored("ParentStruggles"), std::vector<std::string>{"Pinned"});
    view.Tap("C");
    EXPECT_EQ(view.selected, std::vector<std::string>{"C"});
    EXPECT_EQ(Stored("ParentStruggles"), std::vector<std::string>{"C"});
    // The first tap replaces C with the pinned answer, and the second takes that answer back,
    // which leaves nothing selected.
    view.Tap("Pinned");
    view.Tap("Pinned");
    EXPECT_TRUE(view.selected.empty()) << "unpicking the lone pinned answer changes nothing else";
}

TEST_F(ChoicePagesTest, ASingleChoiceRestoresItsAnswerAndReportsNoneWhenCleared) {
    // Written before the page opens, since the answer is restored at the start. Of the two stored
    // values the page takes the first, as it can show just one.
    Store().SetParameter("RelationToChild", std::vector<std::string>{"Parent", "Other"});
    auto& view = Open<SingleView>(ParentQuestion, "single/", {{"IsAnswerRequired", true}});
    EXPECT_EQ(view.selected, "Parent");
    EXPECT_EQ(Interaction()["answer_0"], "Parent");
    // Picking the selected answer clears it. The store then holds an empty list, while the
    // analytics say "None" instead of leaving the answer out.
    view.Pick("Parent");
    EXPECT_TRUE(Stored("RelationToChild").empty());
    EXPECT_EQ(Interaction()["answer_0"], "None");
    view.Pick("Grandparent");
    page->Complete();
    EXPECT_EQ(Stored("RelationToChild"), std::vector<std::string>{"Grandparent"});
}

TEST_F(ChoicePagesTest, ASliderStoresItsValueUnderItsPageTypeWhenItsAnswersAreCollected) {
    // A value from another slider page is already there, because all sliders share this one object
    // and a careless write would replace it whole.
    Store().SetParameter("SlidersData", nlohmann::ordered_json{{"ReadingSkills", 2}});
    texts->texts["level_3"] = "Knows a few";
    auto& view = Open<ChoicesView>(LetterRecognition, "choices/");
    // The selection is set without a tap, so no event reaches the controller. The call to
    // Interaction below is what writes the value: "3" is stored as the number 3, and the second
    // entry is looked up as a text key.
    view.selected = {"3", "level_3"};
    auto data = Interaction();
    EXPECT_EQ(data["answer_0"], "3");
    EXPECT_EQ(data["answer_1"], "Knows a few") << "the option's text in English";
    auto sliders = Store().GetParameter<nlohmann::ordered_json>("SlidersData");
    EXPECT_EQ(sliders["LetterRecognition"], 3);
    EXPECT_EQ(sliders["ReadingSkills"], 2) << "the other pages keep theirs";
    // "three" is no number, and the page stores 0 for it, replacing the 3 from before.
    view.selected = {"three", "x"};
    Interaction();
    EXPECT_EQ(Store().GetParameter<nlohmann::ordered_json>("SlidersData")["LetterRecognition"], 0);
}

TEST_F(ChoicePagesTest, ClickCountersCountForTheControllersLifeAndReportOnlyUserSwipes) {
    auto& view = Open<ChoicesView>(ScienceBackedActivitiesAndCountClicksAndScroll, "choices/");
    view.Tap("A");
    view.Tap("A");
    page->Complete();
    // Two taps were counted before the page was completed. This one falls between the two runs and
    // is left out, and the tap on C after the restart makes three.
    view.Tap("B");
    Start(ScienceBackedActivitiesAndCountClicksAndScroll);
    view.Tap("C");
    EXPECT_EQ(Interaction()["answer_0"], 3) << "taps while the page is left do not count";
    EXPECT_FALSE(Store().HasParameter("ScienceBackedActivities"));
    view.Swiped.Raise(1, false);
    EXPECT_TRUE(events->Of("swipe").empty());
    // The flag marks a swipe made by the user; the same move with false was not reported. The
    // event counts slides from one, so index 1 becomes slide 2.
    view.Swiped.Raise(1, true);
    ASSERT_EQ(events->Of("swipe").size(), 1u);
    EXPECT_EQ(events->Of("swipe")[0]["slide"], 2);
    EXPECT_EQ(events->Of("swipe")[0]["flow_id"], "flow");
}

TEST_F(ChoicePagesTest, ADrawingPageReportsWhetherTheParentDrew) {
    Open<PageView>(Drawing, "plain/");
    // With nothing drawn the answer is the text "False" and not a JSON boolean.
    EXPECT_EQ(Interaction()["answer_0"], "False");
}

}  // namespace
}  // namespace screens::onboarding
