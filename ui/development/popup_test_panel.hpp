#pragma once
// The popup tester of the debug console: a tester types a header, a message and answer buttons
// (each a text key, what pressing it logs and its answer type) and shows the information popup
// they make in the open screens' UI context.

#include "foundation/log/log_tag.hpp"
#include "ui/development/development_contracts.hpp"
#include "ui/development/development_view.hpp"
#include "ui/information/information_screen_data.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace engine {
class Dropdown;
class InputField;
}  // namespace engine

namespace ui::core {
class IUIContext;
class UIContext;
}  // namespace ui::core

namespace ui::development {

// The UI contexts of the screens open now, or null (a game shows none); the app tells how to find
// them: the menu's own, and the one its account screens open in.
struct DevelopmentUiContext {
    std::function<core::IUIContext*()> current;
    std::function<core::IUIContext*()> authentication;
    // A private context of the popups the menu offers (information, policies, parental gate and
    // surveys), its windows made under `windows` and its popups under `popups`; null when the menu,
    // whose services they need, is not open.
    std::function<std::shared_ptr<core::UIContext>(engine::SceneObject& windows, engine::SceneObject& popups)> preview;
};

// Opens the sign-in success screen in the account screens' context, as after a sign-in.
class SignInSuccessPanel final : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    static constexpr std::string_view PanelPath = "Development/SignInSuccess";
    static constexpr std::string_view From = "DEV";

    engine::Handle<engine::Button> invokeButton;

    void Construct(engine::Container& container) override;
    void Show() override;
    void Hide() override;
    void InvokeSignInSuccess();

    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

private:
    std::shared_ptr<DevelopmentUiContext> _contexts;
    std::optional<engine::ListenerId> _invokeListener;
};

class TestAnswerButtonModel final : public engine::Component {
public:
    engine::Handle<engine::InputField> text;
    engine::Handle<engine::InputField> completeLogMessage;
    engine::Handle<engine::Dropdown> answerTypeDropdown;
    engine::Handle<engine::Button> deleteButton;
    engine::Event<TestAnswerButtonModel&> OnDeleted;

    information::AnswerType AnswerType() const;
    std::string Text() const;
    std::string CompleteLogMessage() const;
    // Tells it is deleted, then destroys the row at once.
    void Delete();

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    std::optional<engine::ListenerId> _deleteListener;
};

class PopupTestPanel final : public DevelopmentView, public IInjectedDevelopmentPart {
public:
    static constexpr std::string_view PanelPath = "Development/PopupTest";
    static constexpr std::string_view ViewId = "popup-default_action";

    engine::Handle<engine::InputField> headerText;
    engine::Handle<engine::InputField> messageText;
    engine::Handle<engine::Button> showButton;
    engine::Handle<engine::Button> addModelButton;
    engine::Handle<engine::Dropdown> popupTypeDropdown;
    engine::Handle<engine::SceneObject> answerModelsContainer;
    // Makes one answer row under the container.
    std::function<TestAnswerButtonModel&(engine::SceneObject& container, size_t index)> answerRowTemplate;

    // The UI context the popup is shown in, asked for as it is shown (null: none open), so that a
    // panel left open while the menu goes never shows in the menu's screens that are gone.
    void Construct(engine::Container& container) override;
    void Construct(std::function<core::IUIContext*()> uiContext) { _uiContext = std::move(uiContext); }

    void ShowPopup();
    void AddButtonModel();
    void OnModelDeletedHandler(TestAnswerButtonModel& row);
    const std::vector<engine::Handle<TestAnswerButtonModel>>& Rows() const noexcept { return _answerButtonsModels; }

    // Registers the panel's template, drawn with the console's look.
    static void Register(engine::Ref<engine::FontLibrary> fonts, std::function<glm::ivec2()> screenPixels);

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    std::function<core::IUIContext*()> _uiContext;
    std::vector<engine::Handle<TestAnswerButtonModel>> _answerButtonsModels;
    std::vector<std::pair<engine::Handle<TestAnswerButtonModel>, engine::ListenerId>> _rowListeners;
    std::vector<std::function<void()>> _unlisten;
    foundation::LogTag _logTag;
};

}  // namespace ui::development
