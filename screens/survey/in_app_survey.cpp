/*
 * Runs a survey's question flow by adding storage, analytics and a final callback to the base
 * question coordinator. Initialize keeps the screen data and hands over the questions; Show then
 * makes a controller for each question, listens to it and starts it. When a controller asks to
 * complete or restart, its answers go to the questions register before the base goes on. The
 * screen data is shared by all these steps, so it must be set before the base starts, and it is
 * dropped only in Dispose.
 */
#include "screens/survey/in_app_survey.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/questions_register.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"

#include <stdexcept>

namespace screens::survey {

InAppSurveyScreenData::InAppSurveyScreenData(std::string from, std::string surveyFlowId,
                                             std::shared_ptr<const questions::QuestionsFlow> flow,
                                             std::function<void(bool)> completed)
    : ScreenData(std::move(from)),
      _surveyFlowId(std::move(surveyFlowId)),
      _flow(std::move(flow)),
      _completed(std::move(completed)) {
    // Tests the members, since the parameters have been moved from by now.
    if (!_flow) throw std::invalid_argument("flow");
    if (!_completed) throw std::invalid_argument("completed");
}

InAppSurveyCoordinator::InAppSurveyCoordinator(
    std::shared_ptr<questions::IQuestionFactory> questionFactory,
    std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker)
    : QuestionCoordinator(std::move(conditionChecker), ui::core::ScreenType::InAppSurvey),
      _questionFactory(std::move(questionFactory)) {
    if (!_questionFactory) throw std::invalid_argument("questionFactory");
}

// Data that is null or of another type is refused before anything is stored, so a failed call
// leaves the earlier survey's data in place. The data and questions are set before the base
// starts, because Show reads them.
void InAppSurveyCoordinator::Initialize(const ui::core::ScreenDataPtr& screenData) {
    auto data = std::dynamic_pointer_cast<const InAppSurveyScreenData>(screenData);
    if (!data) throw std::invalid_argument("screenData");
    _screenData = std::move(data);
    SetQuestionsData(_screenData->Flow()->Questions);
    QuestionCoordinator::Initialize(screenData);
}

void InAppSurveyCoordinator::Show(const std::shared_ptr<questions::Question>& question) {
    SetCurrentQuestion(question);
    if (question->Condition) {
        // The buffer is told which condition is being handled before its showing is counted.
        core::conditions::ConditionsBuffer::SetCurrentProcessedConditionId(question->Condition->Id);
        questions::CountConditionShown(*question->Condition);
    }
    auto controller =
        _questionFactory->Create(question->ViewSettings, _screenData->SurveyFlowId(), _screenData->From());
    SetCurrentController(controller);
    // Subscribed before Initialize below, so a request raised while the controller starts is not
    // lost.
    SubscribeQuestionController(controller.Raw());
    const auto& settings = question->ViewSettings.Settings;
    if (settings) {
        // Written into the question's own settings object, which is shared through a pointer, so
        // the values stay there after this showing.
        settings->Progress = PageProgress();
        settings->ProgressCount = _screenData->Flow()->ProgressCount;
    }
    // A question without settings gets empty ones, and so no progress; the controller is not
    // handed a null.
    controller->Initialize(settings ? settings : std::make_shared<questions::QuestionSettings>());
    foundation::DevLog::LogMessage(foundation::LogTags::UI(), "Invoked question id: " + question->Id);
}

void InAppSurveyCoordinator::CompleteCurrentQuestion() {
    QuestionCoordinator::CompleteCurrentQuestion();
    if (auto* controller = CurrentController()) controller->Complete();
}

// Does nothing without a current controller and question. Answers are filed under the question's
// id.
void InAppSurveyCoordinator::StoreAnswers() {
    if (auto* controller = CurrentController(); controller && CurrentQuestion())
        core::conditions::QuestionsRegister::SetAnswers(CurrentQuestion()->Id, controller->Answers());
}

void InAppSurveyCoordinator::OnCompleteRequested() {
    // Stored first, while the answered question is still the current one: the base may move on,
    // and conditions checked from then on can see the answer.
    StoreAnswers();
    QuestionCoordinator::OnCompleteRequested();
}

void InAppSurveyCoordinator::OnRestartRequested() {
    // A restart keeps the answers given so far as well, again before the base changes the current
    // question.
    StoreAnswers();
    QuestionCoordinator::OnRestartRequested();
}

void InAppSurveyCoordinator::SendQuestionShownEvent() {
    integrations::Statistic::Send("in_app_survey_question_screen",
                                  {{"question_id", CurrentQuestion()->Id}, {"flow_id", _screenData->SurveyFlowId()}});
}

// Needs a current question and controller. The controller's own analytics are copied in before the
// answers and flow_id, so those win if a key is used twice.
void InAppSurveyCoordinator::SendQuestionCompleteEvent() {
    integrations::EventData data = integrations::EventData::object();
    data["question_id"] = CurrentQuestion()->Id;
    auto* controller = CurrentController();
    if (const auto* analytics = dynamic_cast<const questions::IQuestionAnalyticsContainer*>(controller))
        for (const auto& [key, value] : analytics->CompletedAnalytics().items()) data[key] = value;
    const auto& answers = controller->Answers();
    // Numbered from zero: the answers "a" and "b" become answer_0 and answer_1, and no answers add
    // no field.
    for (size_t i = 0; i < answers.size(); ++i) data["answer_" + std::to_string(i)] = answers[i];
    data["flow_id"] = _screenData->SurveyFlowId();
    integrations::Statistic::Send("in_app_survey_question_completed", data);
}

void InAppSurveyCoordinator::OnCompleteAllQuestions(bool success) {
    QuestionCoordinator::OnCompleteAllQuestions(success);
    // Held: the callback may open the next screen, which initializes this coordinator again.
    auto data = _screenData;
    data->Completed()(success);
}

// Later calls return at once. The factory is disposed too, and without screen data no question can
// be shown afterwards.
void InAppSurveyCoordinator::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    QuestionCoordinator::Dispose();
    QuestionCoordinator::Complete();
    _questionFactory->Dispose();
    _screenData = nullptr;
}

}  // namespace screens::survey
