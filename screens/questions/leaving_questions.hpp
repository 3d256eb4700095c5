#pragma once
// Questions that send the parent out of the flow: the open-screen question ends the flow by
// showing the current window again; the redirect question opens the store page of its settings;
// the review gate offers a review and shows its complete answer once the parent has gone to review
// since the app started.

#include "screens/questions/question_controller.hpp"

#include <functional>

namespace ui::core {
class IUIContext;
}

namespace screens::questions {

using UrlOpener = std::function<void(const std::string& url)>;

class OpenScreenQuestionController final : public IQuestionController {
public:
    // Logs an error for an empty origin and reopens the window with an empty one.
    OpenScreenQuestionController(ui::core::IUIContext* uiContext, std::string from);

    const std::vector<std::string>& Answers() const override;
    bool IsSkipped() const override { return false; }
    engine::Event<>& CompleteRequested() override { return _completeRequested; }
    engine::Event<>& RestartRequested() override { return _restartRequested; }
    engine::Event<>& RevokeRequested() override { return _revokeRequested; }
    // Ignores the settings and shows the current window again, which ends the flow's screens.
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    void Complete() override {}

private:
    ui::core::IUIContext* _uiContext;
    std::string _from;
    engine::Event<> _completeRequested, _restartRequested, _revokeRequested;
};

class RedirectController final : public QuestionController<QuestionView, RedirectQuestionSettings> {
public:
    static constexpr float CompleteAfterRedirectSeconds = 0.5f;

    RedirectController(QuestionView* view, std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                       UrlOpener openUrl);
    // Throws std::invalid_argument "RedirectUrl" for none. With a delay the link opens after it
    // and the parent moves on by the view's buttons; without one it opens at once and the question
    // asks to go on half a second later.
    void Initialize(const std::shared_ptr<QuestionSettings>& settings) override;
    // "store_redirect" from "long_survey", of type "write_review".
    virtual void SendRedirectEvent();

private:
    engine::Task<> OpenLinkAfterDelayAsync(float seconds);
    void Redirect();
    UrlOpener _openUrl;
};

class ReviewGateQuestionController final : public QuestionController<IQuestionView, RedirectQuestionSettings> {
public:
    static constexpr const char* ReviewSelectorId = "button-answer_review";
    static constexpr const char* CompleteSelectorId = "button-answer_complete";

    ReviewGateQuestionController(IQuestionView* view,
                                 std::shared_ptr<core::formatting::IFormatParametersProvider> format,
                                 UrlOpener openUrl);
    static void ResetSession();

protected:
    void InitializeView() override;
    void OnAnswerSelected(AnswerSelector& selector) override;

private:
    UrlOpener _openUrl;
};

// Sends "store_redirect" with "from" "long_survey" and "type" "write_review".
void SendStoreRedirect();

}  // namespace screens::questions
