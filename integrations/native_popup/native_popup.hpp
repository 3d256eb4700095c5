#pragma once
// Alert dialogs of the system: a title, a message and up to three answer buttons, the chosen
// answer reported on the main thread at the next frame. Here the dialog is a modal the engine
// draws, through the presenter the UI registers; without one, the answer is Yes at the next frame.

#include "engine/data/enum_table.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace integrations {

PELLO_ENUM(AnswerType, int32_t, None = 0, Yes = 1, No = 2, Skip = 3)
PELLO_ENUM(ButtonStyle, int32_t, Default = 0, Cancel = 1, Destructive = 2)

struct NativePopupData {
    using Buttons = std::vector<std::pair<AnswerType, std::string>>;  // in insertion order
    using Styles = std::vector<std::pair<AnswerType, ButtonStyle>>;

    // An empty title or message is logged as a warning; the data is still made.
    NativePopupData(std::string headerText, std::string messageText, Buttons buttons, Styles styles = {});

    std::string HeaderText;
    std::string MessageText;
    Buttons ButtonsList;
    Styles ButtonStyles;
};

using PopupCompletion = std::function<void(AnswerType)>;

class INativePopupController {
public:
    virtual ~INativePopupController() = default;
    virtual void Show(const NativePopupData& data, PopupCompletion onComplete) = 0;
};

// Keeps the callback of the open dialog (one at a time: a second Show replaces it). The first
// answer goes to the latest callback at the next frame, which is then forgotten.
class BaseNativePopupController : public INativePopupController {
public:
    static constexpr std::string_view YesDefaultText = "Yes";
    static constexpr std::string_view NoDefaultText = "No";
    static constexpr std::string_view SkipDefaultText = "Skip";

    void Show(const NativePopupData& data, PopupCompletion onComplete) override;
    void Hide(AnswerType answer);
    static std::string GetButtonTitle(AnswerType answer, const std::string& title);

protected:
    // Queues the answer for the callback kept in `slot` at the time it is given.
    static void QueueAnswer(const std::shared_ptr<PopupCompletion>& slot, AnswerType answer);

    // Shared with queued answers, so that an answer after the controller is replaced is safe.
    std::shared_ptr<PopupCompletion> _onComplete = std::make_shared<PopupCompletion>();
};

// What the engine's UI draws: the title, the message and one button per caption, in order;
// `pressed` is called with the index of the pressed button, from any thread.
class IModalPresenter {
public:
    virtual ~IModalPresenter() = default;
    virtual void Present(const std::string& title, const std::string& message, const std::vector<std::string>& captions,
                         std::function<void(size_t pressed)> pressed) = 0;
};

// The app's controller on every platform: the system's alert dialog, one neutral button per
// caption in order; on this machine the dialog is the modal the presenter draws.
class AndroidNativePopupController final : public BaseNativePopupController {
public:
    static void SetPresenter(std::shared_ptr<IModalPresenter> presenter);
    void Show(const NativePopupData& data, PopupCompletion onComplete) override;
};

class IOSNativePopupController final : public BaseNativePopupController {
public:
    void Show(const NativePopupData& data, PopupCompletion onComplete) override;
};

class EditorPopupController final : public INativePopupController {
public:
    void Show(const NativePopupData& data, PopupCompletion onComplete) override;
};

class NativePopup final {
public:
    static void Show(const NativePopupData& data, PopupCompletion onComplete);
    // Throws std::invalid_argument for no controller.
    static void SetPopupController(std::shared_ptr<INativePopupController> controller);
    static void Reset();
};

}  // namespace integrations
