#pragma once
// An in-app survey: a question flow answered on the menu screen InAppSurvey. The coordinator runs
// the flow on the question-flow engine, stores each answer for the display conditions, sends the
// survey's question events and tells the survey popup at the end whether the flow was completed.

#include "screens/questions/question_coordinator.hpp"
#include "screens/questions/question_factory.hpp"

#include <functional>
#include <memory>
#include <string>

namespace screens::survey {

class InAppSurveyScreenData final : public ui::core::ScreenData {
public:
    // Throws std::invalid_argument "surveyFlowId", "flow" or "completed" for a missing one.
    InAppSurveyScreenData(std::string from, std::string surveyFlowId,
                          std::shared_ptr<const questions::QuestionsFlow> flow, std::function<void(bool)> completed);

    const std::shared_ptr<const questions::QuestionsFlow>& Flow() const { return _flow; }
    // The survey that started the flow; reported as "flow_id".
    const std::string& SurveyFlowId() const { return _surveyFlowId; }
    // Told once how the flow ended: true when it was completed.
    const std::function<void(bool)>& Completed() const { return _completed; }

private:
    std::string _surveyFlowId;
    std::shared_ptr<const questions::QuestionsFlow> _flow;
    std::function<void(bool)> _completed;
};

class InAppSurveyCoordinator final : public questions::QuestionCoordinator {
public:
    // Throws std::invalid_argument for a missing factory or checker.
    InAppSurveyCoordinator(std::shared_ptr<questions::IQuestionFactory> questionFactory,
                           std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker);

    // Throws std::invalid_argument "screenData" unless it is an InAppSurveyScreenData.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Dispose() override;

protected:
    void Show(const std::shared_ptr<questions::Question>& question) override;
    void CompleteCurrentQuestion() override;
    void SendQuestionCompleteEvent() override;
    void SendQuestionShownEvent() override;
    void OnCompleteAllQuestions(bool success) override;
    void OnCompleteRequested() override;
    void OnRestartRequested() override;

private:
    void StoreAnswers();

    std::shared_ptr<questions::IQuestionFactory> _questionFactory;
    std::shared_ptr<const InAppSurveyScreenData> _screenData;
    bool _isDisposed = false;
};

}  // namespace screens::survey
