/*
 * Plays a user's answers into scripted loading views and checks what the page behind them reports
 * and stores. The tests raise the view's events by hand and then read the interaction data, the
 * parameter store, the view or the fixture's event log. Two of them leave or complete the page and
 * start it again on the same view, so state carried from one visit into the next would show.
 */
#include "screens/onboarding/personal_loading_pages.hpp"
#include "screens/onboarding/tests/page_test_fixture.hpp"

namespace screens::onboarding {
namespace {

using namespace testing;
using enum PageType;

using LoadingPagesTest = PagesTest;

// Only the first loading line asks a question; the second has no QuestionKey, which is why it
// appears as null in answer_list.
const nlohmann::json Lines{
    {"LoadingLineSettings",
     {{{"LineIndex", 0}, {"QuestionKey", "onboarding_does_child_have_adhd"}, {"RequiredToSave", true}},
      {{"LineIndex", 1}}}}};

TEST_F(LoadingPagesTest, AnswersAreReportedInOrderAndMarkedOnesStoredAtOnce) {
    auto& view = Open<LoadingView>(PersonalLoadingWithQuestion, "loading/", Lines);
    EXPECT_EQ(view.starts, 1);
    view.Answer(true, "onboarding_does_child_have_adhd");
    EXPECT_TRUE(Store().GetParameter<bool>("onboarding_does_child_have_adhd"));
    view.Answer(false);
    auto data = Interaction();
    EXPECT_EQ(data["answer_0"], "Yes");
    EXPECT_EQ(data["answer_1"], "No");
    EXPECT_EQ(data["answer_list"], R"(["onboarding_does_child_have_adhd",null])") << "every line, asking or not";
    view.Completed.Raise();
    EXPECT_EQ(log, std::vector<std::string>{"completed"});
}

// Back and Skip both leave the page while its bars still load.
TEST_F(LoadingPagesTest, LeavingWithBackOrSkipStopsTheSequenceSoARevisitCountsEachAnswerOnce) {
    struct Way {
        const char* name;
        engine::Event<> IPageView::* button;
    };
    for (auto [name, button] : {Way{"revoked", &IPageView::BackReceived}, Way{"skipped", &IPageView::SkipReceived}}) {
        SCOPED_TRACE(name);
        // The log lives in the fixture, so without this the second way would still find the first
        // one's entries.
        log.clear();
        auto& view = Open<LoadingView>(PersonalLoadingWithQuestion, "loading/", Lines);
        view.Answer(true);
        (view.*button).Raise();
        page->Complete();
        EXPECT_FALSE(view.running);
        // A late answer to a page already left: had it or the earlier Yes been kept, the next
        // visit would report more than its own single No.
        view.Answer(false);
        Start(PersonalLoadingWithQuestion, Lines);
        EXPECT_EQ(view.starts, 2);
        view.Answer(false);
        auto data = Interaction();
        EXPECT_EQ(data["answer_0"], "No");
        EXPECT_FALSE(data.contains("answer_1")) << "the first visit's answers are gone, none twice";
        view.Completed.Raise();
        EXPECT_EQ(log, (std::vector<std::string>{name, "completed"}));
    }
}

TEST_F(LoadingPagesTest, ChosenAnswersShowTheGoalsAndStopAtAMissingAge) {
    Store().SetParameter("LearningExpectation", std::vector<std::string>{"ImproveSpeech", "PracticeBasicMath"});
    // The page is built by hand instead of through Open, since the view needs its lines before the
    // first Start.
    auto settings = std::make_shared<OnBoardingEngineViewSettings>(
        "v", "loading/", PersonalLoadingWithQuestionsAndChosenAnswers, std::map<std::string, std::string>{}, Lines);
    page = factory->Create(settings, root);
    auto& view = *dynamic_cast<LoadingView*>(views->made.back());
    engine::Ref<engine::Object> bar3 = engine::New<engine::Object>();
    view.lines = {{view.bar1.Raw(), OnBoardingAnswerOption::Goals},
                  {view.bar2.Raw(), OnBoardingAnswerOption::Age},
                  {bar3.Raw(), OnBoardingAnswerOption::Goals}};
    // Lines are handled in order: with no age stored the second comes out empty and the third gets
    // no entry, although its goals are known.
    Start(PersonalLoadingWithQuestionsAndChosenAnswers, Lines);
    EXPECT_EQ(view.chosen[view.bar1.Raw()],
              (std::vector<std::string>{"[goal_ImproveSpeech]", "[goal_PracticeBasicMath]"}));
    EXPECT_TRUE(view.chosen[view.bar2.Raw()].empty());
    EXPECT_FALSE(view.chosen.contains(bar3.Raw()));

    texts->texts["for_years_old"] = "for {1} years old";
    Store().SetPlayerAge(4);
    page->Complete();
    Start(PersonalLoadingWithQuestionsAndChosenAnswers, Lines);
    EXPECT_EQ(view.chosen[view.bar2.Raw()], std::vector<std::string>{"for 4 years old"});
    EXPECT_EQ(view.chosen[bar3.Raw()].size(), 2u);
}

}  // namespace
}  // namespace screens::onboarding
