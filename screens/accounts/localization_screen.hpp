#pragma once
// The choice of the app's language: the one in use marked at the top of the list, a button for
// each other offered language, a question before switching and a note after it. The full screen opens from the settings
// and returns to them; the popup opens from game selection and only closes itself.

#include "services/localization/localization_system.hpp"
#include "ui/core/base_screen_view.hpp"
#include "ui/core/bound_view_factory.hpp"
#include "ui/core/screen_controller.hpp"

namespace engine {
class Button;
class RectTransform;
class ScrollRect;
class TypeRegistry;
class UiText;
}  // namespace engine

namespace screens::accounts {

class LanguageButton final : public engine::Component {
public:
    static void Fields(engine::FieldTable<LanguageButton>& t);
    engine::Handle<engine::Button> button;  // the button on the same object when left empty
    services::localization::Language language = services::localization::Language::English;
    engine::Event<services::localization::Language> Selected;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
};

class LocalizationScreenView final : public ui::core::BaseScreenView {
public:
    static void Fields(engine::FieldTable<LocalizationScreenView>& t);
    engine::Handle<engine::Button> _closeButton;
    std::vector<engine::Handle<LanguageButton>> _languageButtons;
    engine::Handle<engine::RectTransform> _content;
    engine::Handle<engine::ScrollRect> _scrollRect;
    // The mark of the language in use, which has no button: a row named as its button is.
    engine::Handle<engine::SceneObject> _current;
    engine::Handle<engine::UiText> _currentLabel;

    engine::Event<services::localization::Language> LanguageSelected;
    engine::Event<> CloseClicked;

    // Every button but the given language's shows, and the mark names it with its button's label;
    // the list is laid out again at once.
    void SetLanguageSelected(services::localization::Language language);
    // Back at the start of the list, its buttons connected.
    void Show() override;
    void Hide() override;
};

class LocalizationScreenController : public ui::core::ScreenController<LocalizationScreenView> {
public:
    LocalizationScreenController(std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
                                 std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem);
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::Localization; }
    // The screen opened when this one closes; None: it only closes itself.
    virtual ui::core::ScreenType CloseScreenType() const { return ui::core::ScreenType::Settings; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
    void Complete() override;

protected:
    LocalizationScreenView* CreateView() override;
    void Subscribe() override;
    void Unsubscribe() override;
    void LanguageSelected(services::localization::Language language);
    void Close();

private:
    void Switch(services::localization::Language chosen);

    std::shared_ptr<ui::core::IScreenViewFactory> _screenViewFactory;
    std::shared_ptr<services::localization::ILocalizationSystem> _localizationSystem;
    ui::core::ScreenDataPtr _screenData;
    bool _completed = false;
};

class LocalizationPopupController final : public LocalizationScreenController {
public:
    using LocalizationScreenController::LocalizationScreenController;
    ui::core::ScreenType ScreenKey() const override { return ui::core::ScreenType::LocalizationPopup; }
    ui::core::ScreenType CloseScreenType() const override { return ui::core::ScreenType::None; }
    void Initialize(const ui::core::ScreenDataPtr& screenData) override;
};

void RegisterLocalizationScreenTypes(engine::TypeRegistry& registry);

}  // namespace screens::accounts
