// The base pair of every question, and the Default question that uses it as it is: its buttons,
// answers, progress points and texts' set-up, by taps on a view built in code.
#include "screens/questions/tests/question_view_fixture.hpp"

namespace screens::questions {
namespace {

using Controller = QuestionController<QuestionView, QuestionSettings>;

// The tests share one path: a view is built in code, a controller is put on it, and what the
// controller asks for lands in requests as the strings "complete" or "back". Taps and waits on the
// stepped clock are what drive a question once Initialize has run.
class QuestionControllerTest : public testing::QuestionViewTest {
protected:
    // Builds a view just when the test has not set one, so a second Start in the same test puts a
    // new controller on the same view. Follow comes before Initialize, so a request raised during
    // set-up would be recorded too.
    Controller& Start(std::shared_ptr<QuestionSettings> settings = std::make_shared<QuestionSettings>()) {
        if (!view) view = &MakeView({"yes", "no"});
        controller = engine::New<Controller>(view, format);
        Follow(*controller);
        controller->Initialize(settings);
        return *controller;
    }
    QuestionView* view = nullptr;
    engine::Ref<Controller> controller;
};

// The tap is answered after a delay: nothing at 0.1 s, the request by 0.2 s.
TEST_F(QuestionControllerTest, AnAnswerIsRecordedAndAsksToGoOnAfterItsButtonsShortDelay) {
    auto& question = Start();
    Tap(*answers[0]);
    Wait(0.1f);
    EXPECT_TRUE(requests.empty());
    Wait(0.1f);
    EXPECT_EQ(requests, std::vector<std::string>{"complete"});
    EXPECT_EQ(question.Answers(), std::vector<std::string>{"yes"});
    EXPECT_FALSE(question.IsSkipped());
}

// Three taps give three requests: asking to go on does not by itself stop the controller from
// listening. Skipping sets the flag and leaves the answers empty.
TEST_F(QuestionControllerTest, SkipContinueAndBackAskWithoutAnAnswer) {
    auto& question = Start();
    Tap(*view->skipButton);
    EXPECT_TRUE(question.IsSkipped());
    Tap(*view->continueButton);
    Tap(*view->backButton);
    EXPECT_EQ(requests, (std::vector<std::string>{"complete", "complete", "back"}));
    EXPECT_TRUE(question.Answers().empty());
}

TEST_F(QuestionControllerTest, BackShowsOnlyWhenTheSettingsSaySo) {
    // Unset, false and true are tried in turn; unset must behave like false, hence value_or below.
    for (std::optional<bool> available :
         {std::optional<bool>(), std::optional<bool>(false), std::optional<bool>(true)}) {
        Start(std::make_shared<QuestionSettings>(std::map<std::string, std::string>{}, available, std::nullopt, 0, 0));
        EXPECT_EQ(Shown(view->backButton.TryGet()), available.value_or(false));
        // The view is used again in the next round, so this controller has to stop listening to it
        // first.
        controller->Complete();
    }
}

TEST_F(QuestionControllerTest, StartingAgainForgetsTheAnswersAndCompletingStopsListening) {
    auto& question = Start();
    Tap(*answers[1]);
    Wait(0.2f);
    question.Initialize(std::make_shared<QuestionSettings>());
    EXPECT_TRUE(question.Answers().empty());
    question.Complete();
    EXPECT_FALSE(view->Root()->Owner().ActiveSelf());
    // Drops the "complete" of the earlier answer, so the last check sees just what comes after
    // Complete.
    requests.clear();
    Tap(*view->continueButton);
    EXPECT_TRUE(requests.empty());
}

TEST_F(QuestionControllerTest, MissingOrWrongSettingsAndAMissingViewOrProviderAreRefused) {
    view = &MakeView({"yes"});
    EXPECT_THROW(Controller(nullptr, format), std::invalid_argument);
    EXPECT_THROW(Controller(view, nullptr), std::invalid_argument);
    // This controller needs the narrower settings type: null is refused as a missing argument, a
    // plain QuestionSettings as a failed cast.
    auto typed = engine::New<QuestionController<QuestionView, SingleSelectQuestionSettings>>(view, format);
    EXPECT_THROW(typed->Initialize(nullptr), std::invalid_argument);
    EXPECT_THROW(typed->Initialize(std::make_shared<QuestionSettings>()), std::bad_cast);
}

TEST_F(QuestionControllerTest, TheProgressBarMakesThePointsItLacksAndLightsThoseBeforeTheQuestion) {
    // Progress 2 of 5 lights the points at index 0 and 1.
    Start(std::make_shared<QuestionSettings>(std::map<std::string, std::string>{}, std::nullopt, true, 2, 5));
    auto& bar = *view->progress;
    ASSERT_EQ(bar.Points().size(), 5u);
    auto lit = [&] {
        std::vector<bool> states;
        for (auto& point : bar.Points()) states.push_back(point->_image->color == point->_activeColor);
        return states;
    };
    EXPECT_EQ(lit(), (std::vector<bool>{true, true, false, false, false}));
    view->SetProgressActive(false, 1);
    // On a shown bar this would light five points; here none may be lit.
    view->SetProgress(5);
    EXPECT_EQ(lit(), (std::vector<bool>{false, false, false, false, false})) << "a hidden bar is left alone";
    bar.Initialize(0);
    for (auto& point : bar.Points()) EXPECT_FALSE(point->Owner().ActiveSelf());
}

// Ids are compared without regard to case; an unknown id writes to the feed and does not throw.
TEST_F(QuestionControllerTest, AnAnswerIsShownOrHiddenByItsIdInAnyLetterCase) {
    Start();
    view->SetAnswerSelectorActive("BUTTON-ANSWER_NO", false);
    EXPECT_FALSE(answers[1]->Owner().ActiveSelf());
    EXPECT_TRUE(answers[0]->Owner().ActiveSelf());
    view->SetAnswerSelectorActive("button-answer_maybe", false);
    EXPECT_TRUE(FeedHas("Answer selector with id 'button-answer_maybe' not found."));
}

TEST_F(QuestionControllerTest, AButtonAnswerWaitsItsOwnDelayOnlyWhenToldAndReportsEveryTap) {
    Start();
    auto& selector = dynamic_cast<ButtonAnswerSelector&>(*view->answers[0]);
    // Has no effect until the flag below is set, so the first two taps still answer within 0.2 s.
    selector._invokeClickedDelay = 1;
    Tap(*answers[0]);
    Tap(*answers[0]);
    Wait(0.2f);
    EXPECT_EQ(requests.size(), 2u) << "the default delay, twice";
    selector._useManualClickedDelay = true;
    Tap(*answers[0]);
    // With the flag set the delay is 1 s: nothing after 0.5 s, the third request by 1.1 s.
    Wait(0.5f);
    EXPECT_EQ(requests.size(), 2u);
    Wait(0.6f);
    EXPECT_EQ(requests.size(), 3u);
}

}  // namespace
}  // namespace screens::questions
