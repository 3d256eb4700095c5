/*
 * Picks a questions flow from the sign-in success view, gives its questions to the base
 * QuestionCoordinator and supplies the steps that differ for this screen. Show makes and wires a
 * controller for a question, and the completion steps store its answers and close it. The current
 * question and controller, kept by the base, are what the popup, the stored answers and the
 * analytics read. Initialize has to succeed first, as it sets the flow whose Id goes to the
 * factory. The orientation it remembers is given back once, at the end of the run or on Dispose.
 */
#include "screens/accounts/sign_in_success_questions.hpp"

#include "core/conditions/conditions_buffer.hpp"
#include "core/conditions/questions_register.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "integrations/analytics/statistic.hpp"

#include <stdexcept>

namespace screens::accounts {
namespace {

// Upside-down counts as portrait too, so a screen already held that way is not turned.
bool IsPortrait(foundation::ScreenOrientation orientation) {
    return orientation == foundation::ScreenOrientation::Portrait ||
           orientation == foundation::ScreenOrientation::PortraitUpsideDown;
}

}  // namespace

using questions::QuestionType;

// Built on the first call and shared by every coordinator afterwards.
const std::set<QuestionType>& QuestionsSignInSuccessScreenCoordinator::LeftOutOfAnalytics() {
    static const std::set<QuestionType> types{QuestionType::OpenScreen, QuestionType::FakeLoading,
                                              QuestionType::Transition, QuestionType::Loading};
    return types;
}

// The checker is copied for the base and moved only into the member. The base is constructed
// first, so it gets the pointer before the move empties it.
QuestionsSignInSuccessScreenCoordinator::QuestionsSignInSuccessScreenCoordinator(
    std::shared_ptr<questions::IQuestionFactory> questionFactory,
    std::shared_ptr<core::condition_checker::IConditionChecker> conditionChecker,
    std::function<ui::information::AutoInformationScreenView*()> popup)
    : QuestionCoordinator(conditionChecker, ui::core::ScreenType::SignInSuccess),
      _questionFactory(std::move(questionFactory)),
      _conditions(std::move(conditionChecker)),
      _makePopup(std::move(popup)) {
    if (!_questionFactory) throw std::invalid_argument("questionFactory");
}

// Each failure returns before the orientation is touched and before the base starts, so a refused
// opening leaves the screen as it was.
void QuestionsSignInSuccessScreenCoordinator::Initialize(const ui::core::ScreenDataPtr& screenData) {
    auto fail = [](const std::string& message) { foundation::DevLog::LogError(foundation::LogTags::UI(), message); };
    auto data = std::dynamic_pointer_cast<const SignInSuccessScreenData>(screenData);
    if (!data) return fail("QuestionsSignInSuccessScreenCoordinator: invalid screen data provided");
    const auto* view = dynamic_cast<const QuestionSignInSuccessView*>(data->View.get());
    if (!view) return fail("QuestionsSignInSuccessScreenCoordinator: invalid view data provided");
    _flow = data->Flow;
    // Cleared first, so that a second opening without a fitting flow fails below instead of
    // reusing the flow of the first.
    _questionsFlow = nullptr;
    // Order decides: a flow without a condition fits at once and hides those after it. With three
    // flows, the first failing its condition and the second having none, the second is taken and
    // the third is not checked. Null entries are skipped.
    for (const auto& flow : view->QuestionsFlows)
        if (flow && (!flow->Condition || _conditions->IsFit(*flow->Condition, true))) {
            _questionsFlow = flow;
            break;
        }
    if (!_questionsFlow)
        return fail("QuestionsSignInSuccessScreenCoordinator: no fitting QuestionsFlow on view '" + view->Id + "'");
    SetQuestionsData(_questionsFlow->Questions);
    // The questions are parents' pages, in portrait; the screen turns back when they are done.
    _previousOrientation = foundation::ScreenUtils::Orientation();
    // The orientation was saved just above, before this turn; saved afterwards it would always be
    // portrait and nothing would be given back.
    if (!IsPortrait(*_previousOrientation))
        foundation::ScreenUtils::SetOrientation(foundation::ScreenOrientation::Portrait);
    QuestionCoordinator::Initialize(screenData);
}

// The controller is taken before the base call, so the wait is for the one that was current when
// the run ended, whatever the base does with it.
void QuestionsSignInSuccessScreenCoordinator::OnCompleteAllQuestions(bool success) {
    engine::Ref<questions::IQuestionController> last(CurrentController());
    QuestionCoordinator::OnCompleteAllQuestions(success);
    RestoreOrientationAfterAsync(last).Forget();
}

// A last question that celebrates over the reopened window keeps the portrait until it has gone.
engine::Task<> QuestionsSignInSuccessScreenCoordinator::RestoreOrientationAfterAsync(
    engine::Ref<questions::IQuestionController> last) {
    // Without a last controller there is no wait. The reference is a by-value parameter, so the
    // coroutine holds its own copy while suspended.
    if (last) co_await engine::Until([last] { return !last->IsShowing(); });
    RestoreOrientation();
}

// Can be called repeatedly: the saved value is cleared on the first call, so when both the end of
// the run and Dispose come here, the second does nothing. A sequence opened in portrait saved that
// same value, so no turn is made unless the screen has changed since.
void QuestionsSignInSuccessScreenCoordinator::RestoreOrientation() {
    if (!_previousOrientation) return;
    auto previous = *_previousOrientation;
    _previousOrientation.reset();
    if (previous != foundation::ScreenUtils::Orientation()) foundation::ScreenUtils::SetOrientation(previous);
}

// Relies on the flow set by Initialize. A question without settings gets no popup, since the cast
// of a null pointer gives null.
void QuestionsSignInSuccessScreenCoordinator::Show(const std::shared_ptr<questions::Question>& question) {
    SetCurrentQuestion(question);
    const auto& settings = question->ViewSettings.Settings;
    if (const auto* popup = dynamic_cast<const questions::QuestionWithInformationPopupSettings*>(settings.get()))
        ShowPopup(popup->StartQuestionPopupLocalizationKey);
    auto controller = _questionFactory->Create(question->ViewSettings, _flow->Id, std::string(Origin));
    SetCurrentController(controller);
    // Subscribed before Initialize, so that a request the controller raises while it initializes
    // is already heard.
    SubscribeQuestionController(controller.Raw());
    // The controller gets default settings rather than null when the question has none.
    controller->Initialize(settings ? settings : std::make_shared<questions::QuestionSettings>());
    foundation::DevLog::LogMessage(foundation::LogTags::UI(), "Invoked question id: " + question->Id);
}

void QuestionsSignInSuccessScreenCoordinator::CompleteCurrentQuestion() {
    QuestionCoordinator::CompleteCurrentQuestion();
    if (auto question = CurrentQuestion())
        if (const auto* popup = dynamic_cast<const questions::QuestionWithInformationPopupSettings*>(
                question->ViewSettings.Settings.get()))
            ShowPopup(popup->EndQuestionPopupLocalizationKey);
    if (auto* controller = CurrentController()) controller->Complete();
}

// A missing or empty key means no popup, and then no view is made either. The view is made for the
// first real text and reused, so a missing popup view throws only once a question needs it.
void QuestionsSignInSuccessScreenCoordinator::ShowPopup(const std::optional<std::string>& key) {
    if (!key || key->empty()) return;
    if (!_popup) {
        auto* made = _makePopup ? _makePopup() : nullptr;
        if (!made) throw std::logic_error(std::string("No view '") + std::string(PopupTemplate) + "'");
        _popup = engine::Handle<ui::information::AutoInformationScreenView>(made);
    }
    _popup->SetTextKey(*key, std::nullopt);
    _popup->Show();
}

void QuestionsSignInSuccessScreenCoordinator::StoreAnswers() {
    if (auto* controller = CurrentController(); controller && CurrentQuestion())
        core::conditions::QuestionsRegister::SetAnswers(CurrentQuestion()->Id, controller->Answers());
}

// Answers are stored before the base handles the request, while the current controller and
// question are still the pair that produced them. A restart below does the same.
void QuestionsSignInSuccessScreenCoordinator::OnCompleteRequested() {
    StoreAnswers();
    QuestionCoordinator::OnCompleteRequested();
}

void QuestionsSignInSuccessScreenCoordinator::OnRestartRequested() {
    StoreAnswers();
    QuestionCoordinator::OnRestartRequested();
}

// False without a current question as well, which lets the two senders build the parameters
// without checking for one.
bool QuestionsSignInSuccessScreenCoordinator::Reported() const {
    auto question = CurrentQuestion();
    return question && !LeftOutOfAnalytics().contains(question->ViewSettings.QuestionType);
}

// Needs a current question, so Reported comes first. A missing or empty topic is replaced by the
// name of the question's type.
integrations::EventData QuestionsSignInSuccessScreenCoordinator::BaseParameters() const {
    const auto& question = *CurrentQuestion();
    integrations::EventData data = integrations::EventData::object();
    data["page_topic"] = question.PageTopic && !question.PageTopic->empty()
                             ? *question.PageTopic
                             : std::string(engine::EnumName(question.ViewSettings.QuestionType));
    data["view_id"] = question.ViewSettings.PrefabId;
    data["flow_id"] = _flow ? _flow->Id : std::string();
    return data;
}

void QuestionsSignInSuccessScreenCoordinator::SendQuestionShownEvent() {
    if (!Reported()) return;
    auto data = BaseParameters();
    // Merged after the common parameters, so a controller's own value wins where the keys are
    // equal.
    if (const auto* analytics = dynamic_cast<const questions::IQuestionAnalyticsContainer*>(CurrentController()))
        for (const auto& [key, value] : analytics->ShownAnalytics().items()) data[key] = value;
    integrations::Statistic::Send("sign_in_success_question", data);
}

void QuestionsSignInSuccessScreenCoordinator::SendQuestionCompleteEvent() {
    if (!Reported()) return;
    auto* controller = CurrentController();
    auto data = BaseParameters();
    data["skipped"] = controller->IsSkipped();
    if (const auto* analytics = dynamic_cast<const questions::IQuestionAnalyticsContainer*>(controller))
        for (const auto& [key, value] : analytics->CompletedAnalytics().items()) data[key] = value;
    const auto& answers = controller->Answers();
    // Numbered from zero in the order of the answers: two answers give "answer_0" and "answer_1",
    // none adds no key. Written last, they replace a controller's extra value of the same name.
    for (size_t i = 0; i < answers.size(); ++i) data["answer_" + std::to_string(i)] = answers[i];
    integrations::Statistic::Send("sign_in_success_question_completed", data);
}

// The destructor calls this too, so the flag makes a second call harmless, and it is set first to
// stop a call that comes back in during the teardown. The orientation is restored here for a run
// that is ended before its questions are done.
void QuestionsSignInSuccessScreenCoordinator::Dispose() {
    if (_isDisposed) return;
    _isDisposed = true;
    QuestionCoordinator::Dispose();
    QuestionCoordinator::Complete();
    RestoreOrientation();
    _questionFactory->Dispose();
}

}  // namespace screens::accounts
