#pragma once
// The question sequence a sign-in success flow can be: the first questions flow of its view whose
// condition fits runs on the question-flow engine, with an information popup where a question's
// settings name one, and "sign_in_success_question" events. Where the parent goes at its end is
// the questions' own choice (an open-screen question reopens the window below). The questions are
// shown in portrait; the screen turns back when their run ends.

#include "foundation/screen/screen_utils.hpp"
#include "screens/accounts/sign_in_success.hpp"
#include "screens/questions/question_coordinator.hpp"
#include "screens/questions/question_factory.hpp"
#include "ui/information/information_views.hpp"

#include <functional>
#include <set>

namespace screens::accounts {

class QuestionsSignInSuccessScreenCoordinator final : public questions::QuestionCoordinator {
public:
    static constexpr std::string_view Origin = "SignInSuccess";
    static constexpr std::string_view PopupTemplate = "questions_information_popup";
    // The types whose showing is no question of their own.
    static const std::set<questions::QuestionType>& LeftOutOfAnalytics();

    // `popup` makes the information popup's view the first time one is shown. Throws
    // std::invalid_argument for a missing factory or checker.
    QuestionsSignInSuccessScreenCoordinator(
        std::shared_ptr<questions::IQuestionFactory> questionFactory,
        std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker,
        std::function<ui::information::AutoInformationScreenView*()> popup);
    ~QuestionsSignInSuccessScreenCoordinator() override { QuestionsSignInSuccessScreenCoordinator::Dispose(); }

    // Logs an error and shows nothing for data that is no SignInSuccessScreenData of a question
    // view, or a view without a fitting flow.
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Dispose() override;

protected:
    void Show(const std::shared_ptr<questions::Question>& question) override;
    void CompleteCurrentQuestion() override;
    void SendQuestionCompleteEvent() override;
    void SendQuestionShownEvent() override;
    void OnCompleteRequested() override;
    void OnRestartRequested() override;
    void OnCompleteAllQuestions(bool success) override;

private:
    void RestoreOrientation();
    engine::Task<> RestoreOrientationAfterAsync(engine::Ref<questions::IQuestionController> last);
    void StoreAnswers();
    void ShowPopup(const std::optional<std::string>& key);
    bool Reported() const;
    integrations::EventData BaseParameters() const;

    std::shared_ptr<questions::IQuestionFactory> _questionFactory;
    std::shared_ptr<core::condition_checker::IConditionChecker> _conditions;
    std::function<ui::information::AutoInformationScreenView*()> _makePopup;
    engine::Handle<ui::information::AutoInformationScreenView> _popup;
    std::shared_ptr<const SignInSuccessFlow> _flow;
    std::shared_ptr<const questions::QuestionsFlow> _questionsFlow;
    // The orientation the sequence found, until it is given back.
    std::optional<foundation::ScreenOrientation> _previousOrientation;
    bool _isDisposed = false;
};

}  // namespace screens::accounts
