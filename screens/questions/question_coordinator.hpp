#pragma once
// Steps a parent through the questions of one flow: shows the next question whose display
// condition fits, follows its controller's requests to go on, go back or start again, and ends the
// run when no question is left. A derived coordinator builds the controllers, stores the answers and
// names the analytics events; question controllers ask, the coordinator decides.
//
// Requests are handled inside the controller's call: when a controller asks to complete, the next
// question is already shown when its call returns. A controller let go meanwhile lives on to the
// frame's end.

#include "core/condition_checker/condition_checker.hpp"
#include "screens/questions/question_controller.hpp"
#include "screens/questions/question_records.hpp"
#include "ui/core/screen_controller.hpp"

#include <memory>
#include <vector>

namespace screens::questions {

class QuestionCoordinator : public ui::core::ScreenController<ui::core::IView> {
public:
    // Throws std::invalid_argument "conditionChecker" for none.
    QuestionCoordinator(std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker,
                        ui::core::ScreenType screenKey);

    ui::core::ScreenType ScreenKey() const override { return _screenKey; }
    // Starts a run from the first fitting question; the derived coordinator sets the questions first.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    // Ends the run; a second call does nothing.
    void Complete() override;

    // Raised each time the run moves forward to a question.
    engine::Event<> QuestionShown;

    const std::shared_ptr<Question>& CurrentQuestion() const { return _currentQuestion; }
    IQuestionController* CurrentController() const { return _currentController.Raw(); }
    // The number of the question within the run, 1 for the first one shown.
    int PageProgress() const { return _pageProgress; }
    bool IsCompleted() const { return _isCompleted; }

protected:
    // Sets the current question, builds and follows its controller and starts it.
    virtual void Show(const std::shared_ptr<Question>& question) = 0;
    // Sends the completed event and stops following the current controller.
    virtual void CompleteCurrentQuestion();
    virtual void SubscribeQuestionController(IQuestionController* controller);
    virtual void UnSubscribeQuestionController(IQuestionController* controller);
    virtual void SendQuestionCompleteEvent() = 0;
    virtual void SendQuestionShownEvent() = 0;
    virtual void OnCompleteAllQuestions(bool success);
    virtual void OnCompleteRequested() { ShowNextQuestion(); }
    virtual void OnQuestionShown() { SendQuestionShownEvent(); }
    virtual void OnRestartRequested() { RestartQuestion(); }
    virtual void OnRevokeRequested() { ShowPreviousQuestion(); }

    void Subscribe() override;
    void Unsubscribe() override;

    void SetQuestionsData(std::vector<std::shared_ptr<Question>> questions) { _questions = std::move(questions); }
    void SetCurrentQuestion(std::shared_ptr<Question> question) { _currentQuestion = std::move(question); }
    void SetCurrentController(engine::Ref<IQuestionController> controller) {
        _currentController = std::move(controller);
    }
    void ShowNextQuestion();
    void ShowPreviousQuestion();
    void RestartQuestion();
    bool CheckIsConditionFit(const Question& question);
    // The first fitting question from `startingIndex` on, its condition counted; null for none.
    std::shared_ptr<Question> GetQuestionData(size_t startingIndex);
    // The last fitting question before the current one; nothing counted.
    std::shared_ptr<Question> GetPreviousQuestion();

private:
    // The current question's place in the list; the list's size when there is none.
    size_t CurrentIndex() const;

    std::shared_ptr<core::condition_checker::IConditionChecker> _conditionChecker;
    ui::core::ScreenType _screenKey;
    std::vector<std::shared_ptr<Question>> _questions;
    std::shared_ptr<Question> _currentQuestion;
    engine::Ref<IQuestionController> _currentController;
    std::vector<engine::ListenerId> _controllerListeners;
    engine::ListenerId _shownListener = 0;
    int _pageProgress = 0;
    bool _isCompleted = false;
};

// Counts one showing of a condition, for conditions that limit how often something shows. A
// condition without an id cannot be counted and is passed over.
void CountConditionShown(const core::conditions::Condition& condition);

}  // namespace screens::questions
