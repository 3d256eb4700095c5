// The question types on views built in code: single choice, the timed questions, the questions
// that leave the flow, and the questions about the child, by taps on the stepped clock.
#include "core/conditions/questions_register.hpp"
#include "screens/questions/leaving_questions.hpp"
#include "screens/questions/profile_questions.hpp"
#include "screens/questions/question_view_modules.hpp"
#include "screens/questions/single_select_question.hpp"
#include "screens/questions/tests/question_view_fixture.hpp"
#include "screens/questions/timed_questions.hpp"

#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_text.hpp"

namespace screens::questions {
namespace {

using Requests = std::vector<std::string>;

// Controllers of many types run on the same fixture: a test makes a view, passes a new controller
// through Keep, initializes it, then taps or waits and reads requests. Links go to opened instead
// of a browser.
class QuestionTypesTest : public testing::QuestionViewTest {
protected:
    void TearDown() override {
        // The kept answers and the review gate's session mark live outside any controller, so they
        // would outlast the test and change the next one.
        core::conditions::QuestionsRegister::Reset();
        ReviewGateQuestionController::ResetSession();
        QuestionViewTest::TearDown();
    }
    // Stores the reference before returning the object, so a controller made inside the call
    // expression stays alive for the test. It also follows the requests, which is why tests call
    // Initialize on the result and not earlier.
    template <class T>
    T& Keep(engine::Ref<T> controller) {
        kept.push_back(controller);
        Follow(*controller);
        return *controller;
    }
    // Grows with each controller of a test, so an earlier one is still alive when a later one uses
    // the same view.
    std::vector<engine::Ref<IQuestionController>> kept;
    std::vector<std::string> opened;
    // Records the link, letting tests count openings; it captures the fixture by pointer.
    UrlOpener open = [this](const std::string& url) { opened.push_back(url); };
};

// True makes a chosen answer ask to go on by itself; false leaves that to the continue button.
std::shared_ptr<SingleSelectQuestionSettings> SingleSelect(bool completeOnAnswer) {
    auto settings = std::make_shared<SingleSelectQuestionSettings>();
    settings->CompleteOnAnswerSelected = completeOnAnswer;
    return settings;
}

TEST_F(QuestionTypesTest, ASingleChoiceCompletesOnItsFirstTapAndKeepsTheAnswerUnderItsKey) {
    auto& view = MakeView<SingleSelectQuestionView>({"5", "10"});
    // The last argument is the key under which the answers are kept in QuestionsRegister; the
    // other single-choice tests pass an empty one.
    auto& question = Keep(engine::New<SingleSelectQuestionController>(&view, format, nullptr, false, "DailyPractice"));
    question.Initialize(SingleSelect(true));
    Tap(*answers[1]);
    Wait(0.2f);
    EXPECT_EQ(requests, Requests{"complete"});
    EXPECT_EQ(question.Answers(), std::vector<std::string>{"10"});
    EXPECT_EQ(core::conditions::QuestionsRegister::GetAnswers("DailyPractice"), std::vector<std::string>{"10"});
    // The question was not completed, just asked to go on, so it still listens, and tapping the
    // chosen answer again clears it.
    Tap(*answers[1]);
    Wait(0.2f);
    EXPECT_TRUE(question.Answers().empty()) << "a second tap clears the choice";
}

TEST_F(QuestionTypesTest, ASingleChoiceConfirmedByContinueUnlocksItOnlyWhileAnAnswerIsChosen) {
    auto& view = MakeView<SingleSelectQuestionView>({"morning", "evening"});
    auto& question = Keep(engine::New<SingleSelectQuestionController>(&view, format, nullptr, false, ""));
    question.Initialize(SingleSelect(false));
    // Locked from the start, as nothing is chosen yet.
    EXPECT_FALSE(view.continueButton->Interactable());
    Tap(*answers[0]);
    Wait(0.2f);
    EXPECT_TRUE(view.continueButton->Interactable());
    // Choosing the other answer drops "morning", so the button stays unlocked throughout; the tap
    // after it clears "evening" and locks the button again.
    Tap(*answers[1]);
    Wait(0.2f);
    EXPECT_EQ(question.Answers(), std::vector<std::string>{"evening"}) << "one answer at a time";
    Tap(*answers[1]);
    Wait(0.2f);
    EXPECT_FALSE(view.continueButton->Interactable());
    // Four changes of choice are not a request; continue was not tapped.
    EXPECT_TRUE(requests.empty());
}

TEST_F(QuestionTypesTest, AnswersOfTheSameTextAreNotUnchosenByEachOther) {
    auto& view = MakeView<SingleSelectQuestionView>({"same", "same"});
    auto& question = Keep(engine::New<SingleSelectQuestionController>(&view, format, nullptr, false, ""));
    question.Initialize(SingleSelect(false));
    Tap(*answers[0]);
    Wait(0.2f);
    Tap(*answers[1]);
    Wait(0.2f);
    // With different texts the second tap would leave one answer; with equal texts both stay
    // chosen, so the list holds the text twice.
    EXPECT_EQ(question.Answers(), (std::vector<std::string>{"same", "same"}));
}

TEST_F(QuestionTypesTest, ATransitionAsksOnceAtThreeSecondsUnlessDisposedFirst) {
    engine::UiImage* cover = nullptr;
    // The callback fills in the view's parts while it is being made, before the controller sees
    // it, and hands the image out through cover.
    auto& view = MakeView<TransitionQuestionView>({}, [&](TransitionQuestionView& made, engine::SceneObject& root) {
        cover = &Child(root, "Fader").AddComponent<engine::UiImage>();
        made._fader = engine::Handle<engine::UiImage>(cover);
    });
    auto& fader = *cover;
    auto& question = Keep(engine::New<TransitionQuestionController>(&view, format));
    question.Initialize(std::make_shared<QuestionSettings>());
    Wait(1);
    EXPECT_LT(fader.color.a, 0.01f) << "uncovered";
    // Brings the clock to 2.9 s, just short of the three seconds; the next wait passes them at 3.1
    // s.
    Wait(1.9f);
    EXPECT_TRUE(requests.empty());
    Wait(0.2f);
    EXPECT_EQ(requests, Requests{"complete"});
    // Another full period, to show that the timer does not repeat.
    Wait(3);
    EXPECT_EQ(requests, Requests{"complete"});

    requests.clear();
    auto& early = Keep(engine::New<TransitionQuestionController>(&view, format));
    early.Initialize(std::make_shared<QuestionSettings>());
    Wait(1);
    // Disposed at 1 s; the wait below runs to 4 s, past the moment when it would have asked.
    early.Dispose();
    Wait(3);
    EXPECT_TRUE(requests.empty());
}

TEST_F(QuestionTypesTest, AFakeLoadingAsksToGoOnAfterTwoSeconds) {
    auto& view = MakeView({});
    auto& question = Keep(engine::New<FakeLoadingQuestionController>(&view, format));
    question.Initialize(std::make_shared<QuestionSettings>());
    // The two waits bracket the two seconds, at 1.9 s and 2.1 s.
    Wait(1.9f);
    EXPECT_TRUE(requests.empty());
    Wait(0.2f);
    EXPECT_EQ(requests, Requests{"complete"});
}

TEST_F(QuestionTypesTest, ACountDownShowsThreeTwoOneThenAsksToGoOn) {
    engine::UiText* number = nullptr;
    auto& view = MakeView<CountDownQuestionView>({}, [&](CountDownQuestionView& made, engine::SceneObject& root) {
        number = &Text(Child(root, "Number"));
        made._countDownText = engine::Handle<engine::UiText>(number);
    });
    auto& question = Keep(engine::New<CountDownController>(&view, format));
    question.Initialize(std::make_shared<QuestionSettings>());
    std::vector<std::string> numbers;
    int frames = 0;
    // Steps frame by frame until the first request, with a cap of 240 frames, or 4 s, so a count
    // that never ends fails the test instead of hanging it.
    for (; frames < 60 * 4 && requests.empty(); ++frames) {
        // Notes the text when it changes, not on each frame. It is read before the first step, so
        // "3" must already be there after Initialize.
        if (numbers.empty() || numbers.back() != number->Text()) numbers.push_back(number->Text());
        runtime->Step(1.0f / 60);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "2", "1"}));
    // Three numbers of 1.05 s make 3.15 s, about 189 frames at 60 a second.
    EXPECT_NEAR(frames / 60.0f, 3.15f, 0.1f) << "1.05 s a number";
    EXPECT_EQ(requests, Requests{"complete"});
}

TEST_F(QuestionTypesTest, AnOpenScreenQuestionReopensTheCurrentWindowWithTheFlowsOrigin) {
    testing::RecordingContext context;
    auto& question = Keep(engine::New<OpenScreenQuestionController>(&context, "Survey"));
    // This question has neither a view nor a use for settings, so null is accepted here, and the
    // window is reopened within the call.
    question.Initialize(nullptr);
    EXPECT_EQ(context.shown, (std::vector<std::pair<std::string, std::string>>{{"GameSelection", "Survey"}}));
    EXPECT_TRUE(question.Answers().empty());
    EXPECT_FALSE(question.IsSkipped());
    // An empty origin is reported by the constructor itself; Initialize is not called on this one.
    engine::New<OpenScreenQuestionController>(&context, "");
    EXPECT_TRUE(FeedHas("ReopenQuestionController: 'from' parameter is null or empty"));
}

// Both the redirect question and the review gate take these settings; the delay is in seconds.
std::shared_ptr<RedirectQuestionSettings> Redirect(float delay) {
    auto settings = std::make_shared<RedirectQuestionSettings>();
    settings->RedirectUrl = "https://store.test/pello/review";
    settings->RedirectActionDelayTime = delay;
    return settings;
}

TEST_F(QuestionTypesTest, ARedirectOpensItsLinkAtOnceAndGoesOnOrOpensItLaterAndWaits) {
    auto& view = MakeView({});
    auto& now = Keep(engine::New<RedirectController>(&view, format, open));
    now.Initialize(Redirect(0));
    // With no delay the link is opened inside Initialize, before the clock moves.
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(events->Of("store_redirect").size(), 1u);
    Wait(0.6f);
    // The request to go on follows the opening by no more than 0.6 s.
    EXPECT_EQ(requests, Requests{"complete"});

    requests.clear();
    auto& later = Keep(engine::New<RedirectController>(&view, format, open));
    later.Initialize(Redirect(3));
    Wait(2.9f);
    // Still the one opening of the first controller; the second comes between 2.9 s and 3.1 s.
    EXPECT_EQ(opened.size(), 1u);
    Wait(0.2f);
    EXPECT_EQ(opened.size(), 2u);
    // A delayed redirect opens its link and then stays where it is: two more seconds bring no
    // request.
    Wait(2);
    EXPECT_TRUE(requests.empty());
    auto empty = Redirect(0);
    empty->RedirectUrl.clear();
    // An empty link is refused by Initialize, not by the constructor.
    EXPECT_THROW(Keep(engine::New<RedirectController>(&view, format, open)).Initialize(empty), std::invalid_argument);
}

TEST_F(QuestionTypesTest, TheReviewGateOffersItsCompleteAnswerOnlyAfterAReviewThisSession) {
    auto& view = MakeView({"review", "complete"});
    auto& first = Keep(engine::New<ReviewGateQuestionController>(&view, format, open));
    first.Initialize(Redirect(1));
    // No review has been made this session, so "complete" is hidden.
    EXPECT_FALSE(answers[1]->Owner().ActiveSelf());
    Tap(*answers[0]);
    // Covers the button's own delay. The link is already open by then, while the 1 s of the
    // settings holds back the "again" request, which arrives during the next wait.
    Wait(0.2f);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(first.Answers(), std::vector<std::string>{"review"});
    EXPECT_TRUE(requests.empty());
    Wait(1);
    EXPECT_EQ(requests, Requests{"again"});

    // Ends the first controller's listening before the second takes the same view; otherwise one
    // tap could reach both.
    first.Complete();
    auto& second = Keep(engine::New<ReviewGateQuestionController>(&view, format, open));
    second.Initialize(Redirect(1));
    // A new controller offers the answer, so the review is remembered for the session and not in
    // the controller that saw it.
    EXPECT_TRUE(answers[1]->Owner().ActiveSelf());
    Tap(*answers[1]);
    Wait(0.2f);
    EXPECT_EQ(second.Answers(), std::vector<std::string>{"complete"});
    EXPECT_EQ(requests, (Requests{"again", "complete"}));
}

// Adds a child's profile and the age model to the fixture above. The model and the profile checks
// share the same objects, so a test can see an answer arrive in both the saved age and the user
// data.
class ProfileQuestionsTest : public QuestionTypesTest {
protected:
    void SetUp() override {
        QuestionTypesTest::SetUp();
        // The profile gets its child before the age model is made over it.
        profiles->Child("Mia", 3);
        store = std::make_shared<core::onboarding::OnBoardingStorage>();
        ages = std::make_shared<onboarding::AgePageModel>(store, profiles);
    }
    std::shared_ptr<core::onboarding::OnBoardingStorage> store;
    std::shared_ptr<core::profiles::testing::OneProfile> profiles =
        std::make_shared<core::profiles::testing::OneProfile>();
    std::shared_ptr<core::profiles::testing::DefaultNamed> children =
        std::make_shared<core::profiles::testing::DefaultNamed>();
    // Made in SetUp, since it needs the storage created there.
    std::shared_ptr<onboarding::AgePageModel> ages;
};

TEST_F(ProfileQuestionsTest, AnAgeAnswerIsSavedForTheChildAndANonNumberIsRefusedUnrecorded) {
    auto& view = MakeView({"4", "four"});
    auto& question = Keep(engine::New<AgeQuestionController>(&view, format, ages));
    question.Initialize(std::make_shared<QuestionSettings>());
    Tap(*answers[0]);
    Wait(0.2f);
    // One tap reaches three places: the saved age, the child's user data and the question's
    // answers.
    EXPECT_EQ(ages->GetSavedAge(), 4);
    EXPECT_EQ(profiles->profile->GetData<core::profiles::UserData>()->Age(), 4);
    EXPECT_EQ(question.Answers(), std::vector<std::string>{"4"});
    // Initialize clears the "4" recorded before. The event is then raised directly, because a tap
    // is answered later on the clock and its exception would not come out of this statement.
    EXPECT_THROW(question.Initialize(std::make_shared<QuestionSettings>());
                 view.answers[1]->Selected.Raise(*view.answers[1]), std::invalid_argument);
    // The text is checked before it is recorded, so "four" leaves no answer behind.
    EXPECT_TRUE(question.Answers().empty());
}

TEST_F(ProfileQuestionsTest, ABlankNameGivesTheProfileTheDefaultNameAndIsStillRecorded) {
    engine::InputField* field = nullptr;
    ui::buttons::UIButton* button = nullptr;
    auto& view = MakeView<NameQuestionView>({}, [&](NameQuestionView& made, engine::SceneObject& root) {
        field = &Child(root, "Input").AddComponent<engine::InputField>();
        button = &Button(root, "Confirm");
        made._inputField = engine::Handle<engine::InputField>(field);
        made._answerButton = engine::Handle<engine::Button>(button);
        // Ties the field to the button, so that the typed text is what the button gives as its
        // answer.
        auto selector = std::make_shared<InputAnswerSelector>();
        selector->Input = engine::Handle<engine::InputField>(field);
        selector->Button = engine::Handle<ui::buttons::UIButton>(button);
        made.answers.push_back(selector);
    });
    auto& input = *field;
    auto& confirm = *button;
    auto model = std::make_shared<onboarding::NamePageModel>(store, profiles, children);
    auto& question = Keep(engine::New<NameQuestionController>(&view, format, model));
    question.Initialize(std::make_shared<QuestionSettings>());
    // Three spaces are not empty, so the confirm button is shown. The answer keeps the spaces as
    // typed, while the profile gets the default name.
    input.SetText("   ");
    EXPECT_TRUE(confirm.Owner().ActiveSelf());
    Tap(confirm);
    Wait(0.2f);
    EXPECT_EQ(question.Answers(), std::vector<std::string>{"   "});
    EXPECT_EQ(profiles->profile->GetData<core::profiles::UserData>()->Name(), children->GetDefaultName());
    input.SetText("");
    // With no text at all the button is hidden, so an empty name cannot be confirmed by a tap.
    EXPECT_FALSE(confirm.Owner().ActiveSelf());
}

TEST_F(ProfileQuestionsTest, AnAgeSpecificQuestionReportsTheSavedAgeOrMinusOne) {
    auto& view = MakeView<AgeSpecificQuestionView>({});
    auto& question = Keep(engine::New<AgeSpecificQuestionController>(&view, format, ages));
    question.Initialize(std::make_shared<QuestionSettings>());
    // No age was saved in this test, so the analytics carry -1; the view has no data for that age
    // and says so in the feed.
    EXPECT_EQ(question.CompletedAnalytics()["age"], -1);
    EXPECT_TRUE(FeedHas("Age specific data not found for age: -1 in AgeSpecificQuestionView"));
}

TEST_F(ProfileQuestionsTest, ALoadingQuestionPlaysSpinnerAndConfettiThenReopensTheWindow) {
    testing::RecordingContext context;
    engine::SceneObject* spinning = nullptr;
    auto& view = MakeView<LoadingQuestionView>({}, [&](LoadingQuestionView& made, engine::SceneObject& root) {
        auto& module = Child(root, "Loading");
        spinning = &Child(module, "Spinner");
        // Starts switched off, so finding it active later proves that the question turned it on.
        spinning->SetActive(false);
        auto& loading = module.AddComponent<LoadingModuleView>();
        loading._loadingSpinner = engine::Handle<engine::SceneObject>(spinning);
        made._loadingModuleView = engine::Handle<LoadingModuleView>(&loading);
    });
    auto& spinner = *spinning;
    auto& question = Keep(engine::New<LoadingQuestionController>(&view, format, &context, "Survey"));
    question.Initialize(std::make_shared<QuestionSettings>());
    // The spinner is on at 1.9 s and off by 2.1 s.
    Wait(1.9f);
    EXPECT_TRUE(spinner.ActiveSelf());
    Wait(0.2f);
    EXPECT_FALSE(spinner.ActiveSelf());
    // Brings the clock to 6.9 s with no window yet; the window is reopened by 7.1 s, about five
    // seconds after the spinner stops.
    Wait(4.8f);
    EXPECT_TRUE(context.shown.empty());
    Wait(0.2f);
    EXPECT_EQ(context.shown, (std::vector<std::pair<std::string, std::string>>{{"GameSelection", "Survey"}}));
    EXPECT_FALSE(view.Root()->Owner().ActiveSelf());
    // The question leaves by reopening the window and hiding its view, not by asking the flow to
    // go on.
    EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace screens::questions
