#pragma once
// The two in-app presentations of an information record: a popup with answer buttons that fades
// in, and a note that fades in, stays and fades out by itself. Screens that show a passing result
// in their own layout use the note view without a controller.

#include "engine/tween/sequence.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/information/information_screen_data.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/state_button.hpp"

#include <map>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

namespace ui::tools {
class ResponsiveRect;
}

namespace ui::information {

// A popup's button for one answer slot, with its label.
class AnswerButton final : public tools::StateButton {
public:
    information::AnswerType answerType = information::AnswerType::None;
    engine::Handle<tools::LocalizedText> buttonText;
    information::AnswerType AnswerType() const noexcept { return answerType; }
    tools::LocalizedText* Text() const { return buttonText.TryGet(); }
};

class ActionInformationScreenView final : public core::BaseScreenView {
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    float fadeDuration = 0.25f;                 // seconds
    engine::Handle<engine::Button> backButton;  // optional: closes without an answer
    engine::Handle<engine::SceneObject> oneLineMessageView;
    engine::Handle<engine::SceneObject> twoLineMessageView;
    std::vector<engine::Handle<AnswerButton>> answerButtons;
    engine::Handle<tools::LocalizedText> oneLineMessage;
    engine::Handle<tools::ResponsiveRect> oneLineMessageRect;  // optional
    engine::Handle<tools::LocalizedText> messageHeader;
    engine::Handle<tools::LocalizedText> twoLineMessage;
    engine::Handle<tools::ResponsiveRect> twoLineMessageRect;  // optional

    engine::Event<information::AnswerType> AnswerClicked;
    engine::Event<> CloseClicked;

    void Show() override;
    void Hide() override;
    // Shows the buttons of the map's answers, labelled by their keys (an empty key keeps the
    // authored label), hides the others, and closes the ranks at once.
    void SetButtons(const std::map<information::AnswerType, std::string>& answerButtons);
    void SetOneLineMassageKey(const std::string& massageKey, const Formatters& messageFormatters);
    void SetTwoLineMassageKey(const std::string& headerKey, const std::string& messageKey,
                              const Formatters& messageFormatters);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void StopFade();
    std::map<AnswerButton*, engine::ListenerId> _answerButtonsHandlers;
    engine::Ref<engine::Tween> _canvasGroupTween;
};

class AutoInformationScreenView final : public core::BaseScreenView {
public:
    struct MessageViewBind {
        information::MessageType MessageType = information::MessageType::None;
        engine::Ref<engine::Sprite> Sprite;
        std::string Picture;  // a picture key, when no sprite is given
        glm::vec4 Color{1};   // of the icon and the text
    };

    float fadeDuration = 1;  // seconds, in and out
    engine::Handle<engine::UiImage> icon;
    engine::Handle<engine::UiText> massageText;
    engine::Handle<tools::ResponsiveRect> massageRect;
    engine::Handle<tools::LocalizedText> massageTextLocalizationSetter;
    engine::Handle<engine::CanvasGroup> canvasGroup;
    std::vector<MessageViewBind> messageViewBinds;

    // Raised when the note has faded out.
    engine::Event<> Shown;

    // The time fully visible, seconds.
    void Initialize(float delay) { _delay = delay; }
    void SetTextKey(const std::string& textKey, const Formatters& formatters);
    void SetMassageType(information::MessageType messageType);
    void Show() override;
    void Hide() override;

protected:
    void OnDestroyed() override;

private:
    void StopSequence();
    float _delay = 0;
    engine::Ref<engine::Sequence> _sequence;
};

}  // namespace ui::information
