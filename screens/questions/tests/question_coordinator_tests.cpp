// The question-flow engine walking a flow: forward past questions whose condition does not fit,
// back, again, the counters of conditioned questions, and the end of a run.
#include "core/common/testing/core_test.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "screens/questions/question_coordinator.hpp"
#include "screens/questions/testing/question_fakes.hpp"

#include <gtest/gtest.h>

namespace screens::questions {
namespace {

using testing::Questions;
using testing::RefusingChecker;
using testing::ScriptedQuestion;

// Logs what the engine asks of a derived coordinator.
class LoggingCoordinator final : public QuestionCoordinator {
public:
    // The checker is shared with the fixture, so a test can change what it refuses in the middle
    // of a run.
    explicit LoggingCoordinator(std::shared_ptr<RefusingChecker> checker)
        : QuestionCoordinator(std::move(checker), ui::core::ScreenType::InAppSurvey) {}

    // Must be filled before Initialize, which hands them to the engine.
    std::vector<std::shared_ptr<Question>> questions;
    std::vector<std::string> log;
    // Gets one entry at the end of a run: true when the questions run out, false when the user
    // backs out of the first one.
    std::vector<bool> results;
    // Holds a reference to each controller shown, so a test can still read one after the engine
    // has let go of it.
    std::vector<engine::Ref<ScriptedQuestion>> made;

    // The questions go in first because the base Initialize already shows the first fitting one.
    void Initialize(const ui::core::ScreenDataPtr& data) override {
        SetQuestionsData(questions);
        QuestionCoordinator::Initialize(data);
    }
    // Needs a question on screen, since it dereferences the current controller. After an answer it
    // returns a different object, so tests that look at the old one keep their own reference.
    ScriptedQuestion& Current() { return dynamic_cast<ScriptedQuestion&>(*CurrentController()); }

protected:
    // Makes a new controller at each call, even for the same question. The question is set before
    // its controller, and the subscription precedes Initialize so that a request made during
    // set-up is heard.
    void Show(const std::shared_ptr<Question>& question) override {
        SetCurrentQuestion(question);
        made.push_back(engine::New<ScriptedQuestion>(question->Id));
        SetCurrentController(made.back());
        SubscribeQuestionController(made.back().Raw());
        made.back()->Initialize(std::make_shared<QuestionSettings>());
    }
    void CompleteCurrentQuestion() override {
        QuestionCoordinator::CompleteCurrentQuestion();
        // Runs after the base's own step and counts in the controller's completed; the test on the
        // pointer covers having no controller.
        if (auto* controller = CurrentController()) controller->Complete();
    }
    void SendQuestionCompleteEvent() override { log.push_back("completed " + CurrentQuestion()->Id); }
    // Logs the page number along with the id, so one string checks both, as in "shown third 2".
    void SendQuestionShownEvent() override {
        log.push_back("shown " + CurrentQuestion()->Id + " " + std::to_string(PageProgress()));
    }
    void OnCompleteAllQuestions(bool success) override {
        QuestionCoordinator::OnCompleteAllQuestions(success);
        results.push_back(success);
    }
};

class QuestionCoordinatorTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        coordinator = engine::New<LoggingCoordinator>(checker);
    }
    void TearDown() override {
        // Let go of the coordinator while the base fixture is still set up, then clear the
        // counters, which are static and would otherwise carry into the next test.
        coordinator = nullptr;
        core::conditions::ConditionsCounterRegister::Reset();
        CoreTest::TearDown();
    }
    // Can be called again for a later run on the same coordinator. It empties the log but not
    // results or made, which go on growing across runs.
    void Start(std::vector<std::shared_ptr<Question>> questions) {
        coordinator->questions = std::move(questions);
        coordinator->log.clear();
        coordinator->Initialize(nullptr);
    }
    using Log = std::vector<std::string>;

    std::shared_ptr<RefusingChecker> checker = std::make_shared<RefusingChecker>();
    engine::Ref<LoggingCoordinator> coordinator;
};

TEST_F(QuestionCoordinatorTest, AFlowShowsEachFittingQuestionInTurnAndEndsWithSuccessAfterTheLast) {
    // The refused question is passed over without any event and without a page number: "third" is
    // shown as page 2, not 3.
    checker->refused = {"second"};
    Start(Questions({"first", "second", "third"}, {"second"}));
    coordinator->Current().Answer("a");
    EXPECT_EQ(coordinator->PageProgress(), 2);
    // Taken before the last answer, because afterwards there is no current controller to ask.
    auto& last = coordinator->Current();
    last.Answer("b");
    EXPECT_EQ(coordinator->log, (Log{"shown first 1", "completed first", "shown third 2", "completed third"}));
    EXPECT_EQ(coordinator->results, std::vector<bool>{true});
    EXPECT_EQ(last.completed, 1);
    EXPECT_FALSE(coordinator->CurrentController());
    // A late request of a question left is not heard.
    last.GoOn();
    EXPECT_EQ(coordinator->results.size(), 1u);
}

// Going back completes the question being left and lowers the progress from 2 to 1, but adds no
// second "shown first" to the log.
TEST_F(QuestionCoordinatorTest, BackShowsTheEarlierQuestionWithoutAShownEvent) {
    Start(Questions({"first", "second"}));
    coordinator->Current().GoOn();
    coordinator->Current().Back();
    EXPECT_EQ(coordinator->log, (Log{"shown first 1", "completed first", "shown second 2", "completed second"}));
    EXPECT_EQ(coordinator->CurrentQuestion()->Id, "first");
    EXPECT_EQ(coordinator->PageProgress(), 1);
    EXPECT_TRUE(coordinator->results.empty());
}

// Backing out used to complete the first question a second time at the end of the run.
TEST_F(QuestionCoordinatorTest, BackingOutOfTheFirstQuestionEndsTheRunUnsuccessfullyCompletingItOnce) {
    Start(Questions({"first", "second"}));
    // Stays valid after the run has ended because made still holds the controller.
    auto& first = coordinator->Current();
    first.Back();
    EXPECT_EQ(coordinator->log, (Log{"shown first 1", "completed first"}));
    EXPECT_EQ(first.completed, 1);
    EXPECT_EQ(coordinator->results, std::vector<bool>{false});
    EXPECT_TRUE(coordinator->IsCompleted());
}

TEST_F(QuestionCoordinatorTest, AgainShowsTheSameQuestionAfreshOrTheNextOneThatStillFits) {
    Start(Questions({"first", "second", "third"}, {"first", "second", "third"}));
    auto& shownFirst = coordinator->Current();
    shownFirst.Again();
    EXPECT_NE(&coordinator->Current(), &shownFirst) << "a new controller";
    EXPECT_EQ(coordinator->CurrentQuestion()->Id, "first");
    EXPECT_EQ(coordinator->PageProgress(), 1);
    // Counted once for the first showing and once for the repeat.
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("first"), 2);

    coordinator->Current().GoOn();
    // Refused after it was shown, so Again has to check the condition anew; it then moves on to
    // "third" instead of repeating "second".
    checker->refused = {"second"};
    coordinator->Current().Again();
    EXPECT_EQ(coordinator->CurrentQuestion()->Id, "third");
    // No later question is left to try, so Again ends the run, and does so as a success.
    checker->refused = {"third"};
    coordinator->Current().Again();
    EXPECT_EQ(coordinator->results, std::vector<bool>{true}) << "nothing fits from the last question on";
    EXPECT_EQ(std::count(coordinator->log.begin(), coordinator->log.end(), "completed third"), 1);
}

TEST_F(QuestionCoordinatorTest, ARunWithNothingToShowEndsAtOnceAndALaterRunStartsFromTheFirstQuestion) {
    // An empty flow reports success inside Initialize, with no shown or completed event.
    Start({});
    EXPECT_EQ(coordinator->results, std::vector<bool>{true});
    EXPECT_TRUE(coordinator->log.empty());

    Start(Questions({"first", "second"}));
    coordinator->Current().GoOn();
    coordinator->Complete();
    // Completing a second time must be harmless to the run that follows.
    coordinator->Complete();
    Start(Questions({"first", "second"}));
    // The stopped run was at its second question; the new one begins at the first, with page 1.
    EXPECT_EQ(coordinator->log, Log{"shown first 1"});
}

}  // namespace
}  // namespace screens::questions
