/*
 * Shows a dialog through one replaceable controller and brings the pressed button's answer back to
 * the caller's callback. Showing puts the callback into a slot shared with queued answers; the
 * presenter later reports a button index, which is turned into an answer, and a next-frame call
 * takes the callback out of the slot and runs it. The controller and the presenter are
 * process-wide statics, so a presenter must be registered before a dialog can be drawn. The editor
 * controller bypasses slot and queue.
 */
#include "integrations/native_popup/native_popup.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/tasks/deferred_calls.hpp"

#include <stdexcept>

namespace integrations {

namespace {

std::shared_ptr<INativePopupController>& Controller() {
    static std::shared_ptr<INativePopupController> controller = std::make_shared<AndroidNativePopupController>();
    return controller;
}

std::shared_ptr<IModalPresenter>& Presenter() {
    static std::shared_ptr<IModalPresenter> presenter;
    return presenter;
}

const std::string& Tag() { return foundation::LogTags::UI(); }

}  // namespace

NativePopupData::NativePopupData(std::string headerText, std::string messageText, Buttons buttons, Styles styles)
    : HeaderText(std::move(headerText)),
      MessageText(std::move(messageText)),
      ButtonsList(std::move(buttons)),
      ButtonStyles(std::move(styles)) {
    if (HeaderText.empty()) foundation::DevLog::LogWarning("HeaderText is empty!");
    if (MessageText.empty()) foundation::DevLog::LogWarning("MessageText is empty!");
}

void BaseNativePopupController::Show(const NativePopupData&, PopupCompletion onComplete) {
    *_onComplete = std::move(onComplete);
}

void BaseNativePopupController::Hide(AnswerType answer) { QueueAnswer(_onComplete, answer); }

void BaseNativePopupController::QueueAnswer(const std::shared_ptr<PopupCompletion>& slot, AnswerType answer) {
    // The slot is captured by value, so it outlives the controller. The callback is looked up when
    // the queued call runs, so a Show between the press and the next frame receives the answer.
    foundation::NextFrameCall::Add([slot, answer] {
        // Emptying the slot before the call means a second queued answer finds nothing, and a
        // callback that opens another dialog does not have its new callback wiped afterwards.
        auto callback = std::exchange(*slot, PopupCompletion());
        if (callback) callback(answer);
    });
}

// A given title wins over the default: No with "Later" stays "Later", Yes with "" becomes "Yes",
// and None with "" stays empty.
std::string BaseNativePopupController::GetButtonTitle(AnswerType answer, const std::string& title) {
    if (!title.empty()) return title;
    switch (answer) {
        case AnswerType::Yes:
            return std::string(YesDefaultText);
        case AnswerType::No:
            return std::string(NoDefaultText);
        case AnswerType::Skip:
            return std::string(SkipDefaultText);
        default:
            return {};
    }
}

void AndroidNativePopupController::SetPresenter(std::shared_ptr<IModalPresenter> presenter) {
    Presenter() = std::move(presenter);
}

void AndroidNativePopupController::Show(const NativePopupData& data, PopupCompletion onComplete) {
    // Has to come first: Hide below and the press handler both answer whatever callback the slot
    // holds.
    BaseNativePopupController::Show(data, std::move(onComplete));
    // The local copy keeps the presenter alive during Present even if another one is registered
    // meanwhile.
    auto presenter = Presenter();
    if (!presenter) {
        foundation::DevLog::LogError(Tag(), "No modal presenter registered: answering Yes");
        Hide(AnswerType::Yes);
        return;
    }
    // Filled in step, so a caption and its answer share an index: with buttons Yes and No, a press
    // of 1 gives answers[1], which is No.
    std::vector<std::string> captions;
    std::vector<AnswerType> answers;
    for (const auto& [answer, caption] : data.ButtonsList) {
        captions.push_back(GetButtonTitle(answer, caption));
        answers.push_back(answer);
    }
    presenter->Present(data.HeaderText, data.MessageText, captions, [slot = _onComplete, answers](size_t pressed) {
        // An index past the last button is ignored and leaves the callback waiting. The handler
        // captures the slot instead of `this`, as the press may come after the controller is gone.
        if (pressed < answers.size()) QueueAnswer(slot, answers[pressed]);
    });
}

void IOSNativePopupController::Show(const NativePopupData& data, PopupCompletion onComplete) {
    BaseNativePopupController::Show(data, std::move(onComplete));
    foundation::DevLog::LogError(Tag(), "Platform not supported");
    Hide(AnswerType::Yes);
}

void EditorPopupController::Show(const NativePopupData&, PopupCompletion onComplete) {
    foundation::DevLog::LogError(Tag(),
                                 fmt::format("You can`t show native popup in editor. Showing simulated with result: {}",
                                             engine::EnumName(AnswerType::Yes)));
    // Runs inside Show, so the caller must be ready for its callback before this call returns.
    if (onComplete) onComplete(AnswerType::Yes);
}

void NativePopup::Show(const NativePopupData& data, PopupCompletion onComplete) {
    Controller()->Show(data, std::move(onComplete));
}

void NativePopup::SetPopupController(std::shared_ptr<INativePopupController> controller) {
    if (!controller) throw std::invalid_argument("controller is null");
    Controller() = std::move(controller);
}

// A dialog still open keeps its own slot, so a later press there still reaches its callback.
void NativePopup::Reset() {
    Controller() = std::make_shared<AndroidNativePopupController>();
    Presenter().reset();
}

}  // namespace integrations
