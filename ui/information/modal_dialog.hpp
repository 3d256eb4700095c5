#pragma once
// The system's alert dialog and permission prompt, drawn by the app in the system's place: a plain
// card over a dimmed screen, above every canvas (the transitions' cover too), with a title, a
// message and one button per answer in order. It is kept across scene loads while it is open and
// takes every touch; a press closes it and then reports the pressed button. One dialog at a time:
// a new one replaces the open one, whose answer is then never given.

#include "engine/core/object.hpp"
#include "engine/text/font_library.hpp"
#include "integrations/native_popup/native_popup.hpp"
#include "integrations/speech/desktop_speech_recognition.hpp"
#include "services/localization/localization_system.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace ui::information {

class ModalDialog final : public integrations::IModalPresenter, public integrations::IPermissionPrompt {
public:
    static constexpr int CanvasOrder = 32000;
    static constexpr std::string_view AllowCaption = "Allow";
    static constexpr std::string_view DenyCaption = "Don\u2019t Allow";

    // `screenPixels` tells the screen's size when a dialog opens. Side by side, the answers read from
    // the right in a right-to-left language: that of `localization`, or the app's when it is null.
    ModalDialog(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels,
                std::shared_ptr<services::localization::ILocalizationSystem> localization = nullptr);
    ~ModalDialog() override;
    ModalDialog(const ModalDialog&) = delete;
    ModalDialog& operator=(const ModalDialog&) = delete;

    void Present(const std::string& title, const std::string& message, const std::vector<std::string>& captions,
                 std::function<void(size_t pressed)> pressed) override;
    // "Don't Allow", then "Allow": granted is true for the second.
    void Ask(const std::string& question, std::function<void(bool granted)> answer) override;

    // The open dialog's root ("ModalDialog", with "Title", "Message" and "Buttons/Button0" ...), or null.
    engine::SceneObject* Open() const;
    // Closes the open dialog without an answer.
    void Close();

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace ui::information
