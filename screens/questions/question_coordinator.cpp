/*
 * Walks one list of questions forward, back or in place, with `_currentQuestion` as the cursor:
 * its place is searched again at each step, so it must stay set until the next question has been
 * looked up. Controller requests arrive as events and lead to the derived Show, which sets the new
 * question and controller. Only the forward step raises QuestionShown. When nothing fits, the run
 * closes through Complete, which lets go of both.
 */
#include "screens/questions/question_coordinator.hpp"

#include "core/conditions/conditions_counter_register.hpp"

#include <algorithm>
#include <stdexcept>

namespace screens::questions {

void CountConditionShown(const core::conditions::Condition& condition) {
    // An empty id is blank too, since all_of is true for no characters.
    bool blank =
        std::all_of(condition.Id.begin(), condition.Id.end(), [](unsigned char c) { return std::isspace(c) != 0; });
    if (!blank) core::conditions::ConditionsCounterRegister::IncreaseCounter(condition.Id);
}

QuestionCoordinator::QuestionCoordinator(std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker,
                                         ui::core::ScreenType screenKey)
    : _conditionChecker(std::move(conditionChecker)), _screenKey(screenKey) {
    if (!_conditionChecker) throw std::invalid_argument("conditionChecker");
}

void QuestionCoordinator::Initialize(const ui::core::ScreenDataPtr&) {
    _isCompleted = false;
    _pageProgress = 0;
    // Must come before the first question: ShowNextQuestion raises QuestionShown before it
    // returns, and without the listener no shown event would be sent for it.
    Subscribe();
    ShowNextQuestion();
}

void QuestionCoordinator::Subscribe() {
    if (_shownListener) return;
    _shownListener = QuestionShown.Add([this] { OnQuestionShown(); });
}

void QuestionCoordinator::Unsubscribe() {
    if (_shownListener) QuestionShown.Remove(_shownListener);
    _shownListener = 0;
}

size_t QuestionCoordinator::CurrentIndex() const {
    auto found = std::find(_questions.begin(), _questions.end(), _currentQuestion);
    return static_cast<size_t>(found - _questions.begin());
}

bool QuestionCoordinator::CheckIsConditionFit(const Question& question) {
    return !question.Condition || _conditionChecker->IsFit(*question.Condition, true);
}

std::shared_ptr<Question> QuestionCoordinator::GetQuestionData(size_t startingIndex) {
    for (size_t i = startingIndex; i < _questions.size(); ++i) {
        const auto& question = _questions[i];
        if (!question || !CheckIsConditionFit(*question)) continue;
        // Counted only for the question returned; those passed over on the way are not.
        if (question->Condition) CountConditionShown(*question->Condition);
        return question;
    }
    return nullptr;
}

std::shared_ptr<Question> QuestionCoordinator::GetPreviousQuestion() {
    // Tests before it decrements, so the unsigned index cannot wrap: from place 2 it tries 1, then
    // 0; from place 0, nothing.
    for (size_t i = std::min(CurrentIndex(), _questions.size()); i-- > 0;)
        if (_questions[i] && CheckIsConditionFit(*_questions[i])) return _questions[i];
    return nullptr;
}

void QuestionCoordinator::ShowNextQuestion() {
    ++_pageProgress;
    size_t start = _currentQuestion ? CurrentIndex() + 1 : 0;
    // Looked up before the current question is completed. After the last one the controller is
    // still set, so Complete sends its completed event.
    auto next = GetQuestionData(start);
    if (!next) {
        OnCompleteAllQuestions(true);
        return;
    }
    CompleteCurrentQuestion();
    Show(next);
    QuestionShown.Raise();
}

void QuestionCoordinator::ShowPreviousQuestion() {
    CompleteCurrentQuestion();
    // Counts pages, not places in the list: page 3 goes back to 2 even when unfit questions lie
    // between.
    --_pageProgress;
    auto previous = GetPreviousQuestion();
    if (previous) {
        Show(previous);
        return;
    }
    // The question left has been completed already: the end of the run must not complete it again.
    _currentController = nullptr;
    _currentQuestion = nullptr;
    OnCompleteAllQuestions(false);
}

void QuestionCoordinator::RestartQuestion() {
    if (!_currentQuestion) throw std::logic_error("No question to start again");
    CompleteCurrentQuestion();
    // Searches from the current place, not after it, so the same question comes first. If its
    // condition no longer fits, the next fitting one is shown; the page number stays.
    auto again = GetQuestionData(CurrentIndex());
    if (again) {
        Show(again);
        return;
    }
    _currentController = nullptr;
    _currentQuestion = nullptr;
    OnCompleteAllQuestions(true);
}

void QuestionCoordinator::CompleteCurrentQuestion() {
    if (!_currentController) return;
    SendQuestionCompleteEvent();
    UnSubscribeQuestionController(_currentController.Raw());
}

void QuestionCoordinator::SubscribeQuestionController(IQuestionController* controller) {
    if (!controller) return;
    UnSubscribeQuestionController(controller);
    _controllerListeners = {controller->CompleteRequested().Add(this, [this] { OnCompleteRequested(); }),
                            controller->RevokeRequested().Add(this, [this] { OnRevokeRequested(); }),
                            controller->RestartRequested().Add(this, [this] { OnRestartRequested(); })};
}

void QuestionCoordinator::UnSubscribeQuestionController(IQuestionController* controller) {
    // The ids belong to the controller last subscribed, in the order they were added, so that same
    // controller must be passed.
    if (!controller || _controllerListeners.size() != 3) return;
    controller->CompleteRequested().Remove(_controllerListeners[0]);
    controller->RevokeRequested().Remove(_controllerListeners[1]);
    controller->RestartRequested().Remove(_controllerListeners[2]);
    _controllerListeners.clear();
}

void QuestionCoordinator::OnCompleteAllQuestions(bool) { Complete(); }

void QuestionCoordinator::Complete() {
    if (_isCompleted) return;
    // Set first, so a Complete called while the completed event is sent returns at once.
    _isCompleted = true;
    Unsubscribe();
    CompleteCurrentQuestion();
    _currentController = nullptr;
    _currentQuestion = nullptr;
}

}  // namespace screens::questions
