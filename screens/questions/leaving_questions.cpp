/*
 * Sends the parent to a store page or back to the current window, and decides how the flow goes on
 * afterwards. The open-screen controller does its work during Initialize and has an empty
 * Complete. The other two open the link from their settings through an injected opener, report it
 * through SendStoreRedirect, and ask for completion or a restart from a delayed call.
 */
#include "screens/questions/leaving_questions.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/questions/answer_selectors.hpp"
#include "ui/core/ui_context.hpp"

namespace screens::questions {
namespace {

// Kept outside the controller, so the choice survives the restart it triggers and a new controller
// instance still sees it; only ResetSession clears it.
bool reviewSelectedInSession = false;

// Does nothing when the context has no current window.
void ShowCurrentWindowAgain(ui::core::IUIContext& context, const std::string& from) {
    if (auto window = context.CurrentWindowKey())
        context.ShowScreen(*window, std::make_shared<ui::core::ScreenData>(from));
}

}  // namespace

void SendStoreRedirect() {
    integrations::Statistic::Send("store_redirect", {{"from", "long_survey"}, {"type", "write_review"}});
}

OpenScreenQuestionController::OpenScreenQuestionController(ui::core::IUIContext* uiContext, std::string from)
    : _uiContext(uiContext) {
    if (!_uiContext) throw std::invalid_argument("uiContext");
    // Unlike a null context, an empty origin does not stop construction; _from just stays empty.
    if (from.empty())
        foundation::DevLog::LogError(foundation::LogTags::UI(),
                                     "ReopenQuestionController: 'from' parameter is null or empty");
    else
        _from = std::move(from);
}

const std::vector<std::string>& OpenScreenQuestionController::Answers() const {
    // The result is returned by reference, so the empty list has to outlive the call.
    static const std::vector<std::string> none;
    return none;
}

void OpenScreenQuestionController::Initialize(const std::shared_ptr<QuestionSettings>&) {
    ShowCurrentWindowAgain(*_uiContext, _from);
}

RedirectController::RedirectController(QuestionView* view,
                                       std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                       UrlOpener openUrl)
    : QuestionController(view, std::move(format)), _openUrl(std::move(openUrl)) {
    // An empty std::function would otherwise throw only when the link is about to open.
    if (!_openUrl) throw std::invalid_argument("openUrl");
}

void RedirectController::Initialize(const std::shared_ptr<QuestionSettings>& settings) {
    QuestionController::Initialize(settings);
    if (Settings().RedirectUrl.empty()) throw std::invalid_argument("RedirectUrl");
    // A delay of 3 opens the link after three seconds and requests no completion; 0 or a negative
    // value takes the immediate path below.
    if (Settings().RedirectActionDelayTime > 0) {
        OpenLinkAfterDelayAsync(Settings().RedirectActionDelayTime).Forget();
        return;
    }
    Redirect();
    // The delayed call can outlive this controller, so it holds a handle and does nothing once the
    // target is gone.
    engine::Handle<RedirectController> self(this);
    foundation::CoroutineRunner::Invoke(CompleteAfterRedirectSeconds, [self] {
        if (auto* live = self.TryGet()) live->RequestComplete();
    }).Forget();
}

engine::Task<> RedirectController::OpenLinkAfterDelayAsync(float seconds) {
    co_await engine::Delay(seconds);
    Redirect();
}

void RedirectController::Redirect() {
    SendRedirectEvent();
    _openUrl(Settings().RedirectUrl);
}

void RedirectController::SendRedirectEvent() { SendStoreRedirect(); }

ReviewGateQuestionController::ReviewGateQuestionController(
    IQuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format, UrlOpener openUrl)
    : QuestionController(view, std::move(format)), _openUrl(std::move(openUrl)) {
    if (!_openUrl) throw std::invalid_argument("openUrl");
}

void ReviewGateQuestionController::ResetSession() { reviewSelectedInSession = false; }

void ReviewGateQuestionController::InitializeView() {
    QuestionController::InitializeView();
    // Hidden on the first pass; after the review answer and the restart it requests, the flag is
    // true and the selector shows.
    View()->SetAnswerSelectorActive(CompleteSelectorId, reviewSelectedInSession);
}

void ReviewGateQuestionController::OnAnswerSelected(AnswerSelector& selector) {
    if (selector.Id != ReviewSelectorId) {
        QuestionController::OnAnswerSelected(selector);
        return;
    }
    SendStoreRedirect();
    // Set before the link opens and the restart is scheduled, so the next InitializeView already
    // finds it.
    reviewSelectedInSession = true;
    // The review branch bypasses the base handler, so it has to record the answer itself.
    MutableAnswers().push_back(selector.Answer());
    _openUrl(Settings().RedirectUrl);
    // Real time, so that the time spent outside the app counts; none restarts at once.
    engine::Handle<ReviewGateQuestionController> self(this);
    foundation::CoroutineRunner::Invoke(
        Settings().RedirectActionDelayTime,
        [self] {
            if (auto* live = self.TryGet()) live->RequestRestart();
        },
        true)
        .Forget();
}

}  // namespace screens::questions
