// The in-app survey's questions on the question-flow engine: their events, the answers kept for
// the display conditions, the counts of conditioned questions and how the run reports its end.
#include "core/common/testing/core_test.hpp"
#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/conditions_counter_register.hpp"
#include "core/conditions/questions_register.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/questions/testing/question_fakes.hpp"
#include "screens/survey/in_app_survey.hpp"

#include <gtest/gtest.h>

namespace screens::survey {
namespace {

using core::conditions::QuestionsRegister;
using questions::testing::Questions;

class InAppSurveyTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        integrations::Statistic::AddAnalyticService(events);
        coordinator = engine::New<InAppSurveyCoordinator>(factory, checker);
    }
    // The coordinator is disposed and released while the analytics service is still registered and
    // before the registers are emptied, so nothing it does on its way out reaches the next test. A
    // test may have disposed it already, so Dispose has to bear repeated calls.
    void TearDown() override {
        coordinator->Dispose();
        coordinator = nullptr;
        integrations::Statistic::RemoveAnalyticService(events);
        QuestionsRegister::Reset();
        core::conditions::ConditionsCounterRegister::Reset();
        core::conditions::ConditionsBuffer::Reset();
        CoreTest::TearDown();
    }
    void Run(std::vector<std::shared_ptr<questions::Question>> list) {
        auto flow = std::make_shared<questions::QuestionsFlow>();
        flow->Id = "checkin";
        // The size is read before the list is moved into the flow; after the move it could no
        // longer be relied on.
        flow->ProgressCount = static_cast<int>(list.size());
        flow->Questions = std::move(list);
        // The screen data carries its own id, "parents_checkin", apart from the flow's "checkin";
        // the events are expected to report the former. Each finish callback appends to results,
        // so a second report would show as a second element.
        coordinator->Initialize(std::make_shared<InAppSurveyScreenData>(
            "", "parents_checkin", flow, [this](bool success) { results.push_back(success); }));
    }
    // Looks up the newest question on each call, so after a step forward it gives the next one. It
    // needs a Run first, as back() on an empty list is undefined.
    questions::testing::ScriptedQuestion& Current() {
        return dynamic_cast<questions::testing::ScriptedQuestion&>(*factory->made.back());
    }

    std::shared_ptr<questions::testing::ScriptedFactory> factory =
        std::make_shared<questions::testing::ScriptedFactory>();
    std::shared_ptr<questions::testing::RefusingChecker> checker =
        std::make_shared<questions::testing::RefusingChecker>();
    std::shared_ptr<questions::testing::SentEvents> events = std::make_shared<questions::testing::SentEvents>();
    engine::Ref<InAppSurveyCoordinator> coordinator;
    std::vector<bool> results;
};

TEST_F(InAppSurveyTest, EachQuestionIsShownAnsweredAndKeptAndTheEndIsReportedOnce) {
    auto list = Questions({"time", "favourite", "moment"});
    for (auto& question : list) question->ViewSettings.Settings = std::make_shared<questions::QuestionSettings>();
    Run(list);
    Current().answers = {"games", "tracing"};
    Current().GoOn();
    Current().Answer("x");
    Current().Answer("evening");
    EXPECT_EQ(events->Of("in_app_survey_question_screen").size(), 3u);
    for (const auto& shown : events->Of("in_app_survey_question_screen"))
        EXPECT_EQ(shown["flow_id"], "parents_checkin");
    auto first = events->Of("in_app_survey_question_completed").at(0);
    // Comparing the dumped text also pins the order of the keys and the numbering of several
    // answers from 0.
    EXPECT_EQ(first.dump(),
              R"({"question_id":"time","answer_0":"games","answer_1":"tracing","flow_id":"parents_checkin"})");
    EXPECT_EQ(QuestionsRegister::GetAnswers("favourite"), std::vector<std::string>{"x"});
    EXPECT_EQ(QuestionsRegister::GetAnswers("moment"), std::vector<std::string>{"evening"});
    // Equality with a one-element vector checks both the success and that it was reported just
    // once.
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(events->Of("in_app_survey_question_completed").size(), 3u);
    // Each question is told its place in the flow and the flow's length.
    EXPECT_EQ(factory->made[2]->settings->Progress, 3);
    EXPECT_EQ(factory->made[2]->settings->ProgressCount, 3);
    EXPECT_EQ(factory->flowsAndOrigins[0].first, "parents_checkin");
}

TEST_F(InAppSurveyTest, BackingOutOfTheFirstQuestionReportsNoSuccessKeepsNothingAndCompletesItOnce) {
    Run(Questions({"time", "favourite"}));
    // The reference is kept so that the same question can still be examined after the flow has
    // ended.
    auto& first = Current();
    first.answers = {"5"};
    first.Back();
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(QuestionsRegister::GetAnswers("time").empty());
    EXPECT_EQ(first.completed, 1);
    EXPECT_EQ(events->Of("in_app_survey_question_completed").size(), 1u);
}

TEST_F(InAppSurveyTest, AConditionedQuestionShownForwardCountsTwiceAndBecomesTheConditionActedOn) {
    Run(Questions({"time", "favourite"}, {"favourite"}));
    Current().GoOn();
    // One forward showing raises the count from 0 to 2, and stepping back below leaves it at 2.
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("favourite"), 2);
    EXPECT_EQ(core::conditions::ConditionsBuffer::CurrentProcessedConditionId(), "favourite");
    Current().Back();
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("favourite"), 2);
}

TEST_F(InAppSurveyTest, AskingAgainKeepsTheAnswersBeforeTheQuestionShowsAfresh) {
    Run(Questions({"review", "end"}));
    Current().answers = {"review"};
    Current().Again();
    EXPECT_EQ(QuestionsRegister::GetAnswers("review"), std::vector<std::string>{"review"});
    // Two made questions, though the flow never moved on: the first "review" and the one made to
    // ask it again, itself initialized once.
    EXPECT_EQ(factory->made.size(), 2u);
    EXPECT_EQ(Current().initialized, 1);
}

TEST_F(InAppSurveyTest, AQuestionWithoutSettingsStartsOnAnEmptyRecordAndDisposingDisposesTheFactoryOnce) {
    Run(Questions({"time"}));
    ASSERT_TRUE(Current().settings);
    coordinator->Dispose();
    coordinator->Dispose();
    EXPECT_EQ(factory->disposed, 1);
    // The plain base ScreenData carries neither flow nor callback, and is refused with an
    // exception.
    EXPECT_THROW(coordinator->Initialize(std::make_shared<ui::core::ScreenData>("")), std::invalid_argument);
}

}  // namespace
}  // namespace screens::survey
