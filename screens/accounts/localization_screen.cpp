/*
 * Lets the user pick a language and applies it after a confirmation. A click travels from
 * LanguageButton through the view's LanguageSelected to the controller, which requests an
 * information screen; only its callback reaches Switch(), where the language is set, the view
 * updated and the screen closed. Initialize() connects the controller to the view and Complete()
 * disconnects it. Listeners are registered under their owner, so RemoveAll(this) drops just that
 * owner's.
 */
#include "screens/accounts/localization_screen.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_text.hpp"
#include "integrations/analytics/statistic.hpp"
#include "ui/information/information_screen_data_factory.hpp"

#include <stdexcept>

namespace screens::accounts {

using services::localization::Language;
using ui::core::ScreenType;
using Factory = ui::information::InformationScreenDataFactory;

void LanguageButton::Fields(engine::FieldTable<LanguageButton>& t) {
    t.Add("button", &LanguageButton::button);
    t.Add("language", &LanguageButton::language);
}

void LanguageButton::OnCreated() {
    Component::OnCreated();
    // An assigned button wins; otherwise one on the same object is used. With neither, Selected is
    // never raised by a click.
    if (!button) button = engine::Handle<engine::Button>(GetComponent<engine::Button>());
    if (auto* found = button.TryGet()) found->Clicked.Add(this, [this] { Selected.Raise(language); });
}

void LanguageButton::OnDestroyed() {
    if (auto* found = button.TryGet()) found->Clicked.RemoveAll(this);
    Component::OnDestroyed();
}

void LocalizationScreenView::Fields(engine::FieldTable<LocalizationScreenView>& t) {
    // The one required reference, since Show() uses it unchecked; the others are tested with
    // TryGet() before use.
    t.Add("closeButton", &LocalizationScreenView::_closeButton).Required();
    t.Add("languageButtons", &LocalizationScreenView::_languageButtons);
    t.Add("content", &LocalizationScreenView::_content);
    t.Add("scrollRect", &LocalizationScreenView::_scrollRect);
    t.Add("current", &LocalizationScreenView::_current);
    t.Add("currentLabel", &LocalizationScreenView::_currentLabel);
}

// Hides the button of the language in use and shows the rest, then copies the hidden button's
// caption to the current label. With English in use, the English button disappears and its caption
// moves to the label. If no button matches, the label keeps its text and _current is hidden.
void LocalizationScreenView::SetLanguageSelected(Language language) {
    const engine::UiText* inUse = nullptr;
    for (auto& handle : _languageButtons)
        if (auto* button = handle.TryGet()) {
            button->Owner().SetActive(button->language != language);
            // The caption is read from an object that the line above has just switched off.
            if (button->language == language) inUse = button->Owner().GetComponentInChildren<engine::UiText>(true);
        }
    if (auto* label = _currentLabel.TryGet(); label && inUse) label->SetText(inUse->Text());
    if (auto* current = _current.TryGet()) current->SetActive(inUse != nullptr);
    // The set of active buttons has just changed, so the layout is rebuilt at once.
    if (auto* content = _content.TryGet()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void LocalizationScreenView::Show() {
    // Set before the view appears, so that the previous opening's scroll position doesn't carry
    // over.
    if (auto* scroll = _scrollRect.TryGet()) scroll->SetNormalizedPosition({1, 1});
    BaseScreenView::Show();
    // Removing first keeps a single listener when Show() runs twice without Hide(); otherwise one
    // click would raise CloseClicked twice.
    _closeButton->Clicked.RemoveAll(this);
    _closeButton->Clicked.Add(this, [this] { CloseClicked.Raise(); });
    for (auto& handle : _languageButtons)
        if (auto* button = handle.TryGet()) {
            button->Selected.RemoveAll(this);
            button->Selected.Add(this, [this](Language language) { LanguageSelected.Raise(language); });
        }
}

void LocalizationScreenView::Hide() {
    if (auto* close = _closeButton.TryGet()) close->Clicked.RemoveAll(this);
    for (auto& handle : _languageButtons)
        if (auto* button = handle.TryGet()) button->Selected.RemoveAll(this);
    BaseScreenView::Hide();
}

LocalizationScreenController::LocalizationScreenController(
    std::shared_ptr<ui::core::IScreenViewFactory> screenViewFactory,
    std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem)
    : _screenViewFactory(std::move(screenViewFactory)), _localizationSystem(std::move(localizationSystem)) {
    if (!_screenViewFactory) throw std::invalid_argument("screenViewFactory");
    if (!_localizationSystem) throw std::invalid_argument("localizationSystem");
}

LocalizationScreenView* LocalizationScreenController::CreateView() {
    return _screenViewFactory->Create<LocalizationScreenView>(ScreenKey());
}

void LocalizationScreenController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    // Lets a controller that has completed once be closed again after reopening.
    _completed = false;
    _screenData = screenData;
    // The buttons are set before Show(), so the view doesn't appear with the previous selection.
    View()->SetLanguageSelected(_localizationSystem->GetLanguage());
    View()->Show();
    Subscribe();
}

void LocalizationPopupController::Initialize(const ui::core::ScreenDataPtr& screenData) {
    LocalizationScreenController::Initialize(screenData);
    integrations::Statistic::Send("change_lang_popup", {{"page_topic", "select_lang"}});
}

void LocalizationScreenController::Subscribe() {
    // Dropping earlier listeners first keeps a repeated Initialize() from handling one choice
    // twice.
    Unsubscribe();
    View()->LanguageSelected.Add(this, &LocalizationScreenController::LanguageSelected);
    View()->CloseClicked.Add(this, &LocalizationScreenController::Close);
}

void LocalizationScreenController::Unsubscribe() {
    if (IsNullView()) return;
    View()->LanguageSelected.RemoveAll(this);
    View()->CloseClicked.RemoveAll(this);
}

// Nothing is switched here: the choice is only reported and put to the user for confirmation.
void LocalizationScreenController::LanguageSelected(Language language) {
    integrations::Statistic::Send("information_pop_up", {{"type", "confirm_lang"}});
    // The language's own name in that language; the text layer orders it, whatever the language in use.
    std::string name = _localizationSystem->GetTextIn("current_language", language);
    // Without a text in the chosen language, the name comes from the language in use, so the
    // question still has something to show.
    if (name.empty()) name = _localizationSystem->GetText("current_language");
    // The confirmation may be answered after this controller is gone; the handle then tests false
    // and the callback does nothing, where a captured this would dangle.
    engine::Handle<LocalizationScreenController> self(this);
    RequestScreen(ScreenType::Information, Factory::CreateReadyToSwitchScreenData(
                                               nullptr,
                                               [self, language] {
                                                   if (self) self->Switch(language);
                                               },
                                               std::vector<foundation::FormatArgument>{name}));
}

void LocalizationScreenController::Switch(Language chosen) {
    // Read before SetLanguage(); afterwards a change from English to German would be reported with
    // German as both new and previous.
    auto previous = _localizationSystem->GetLanguage();
    integrations::Statistic::Send("language_changed", {{"new", std::string(engine::EnumName(chosen))},
                                                       {"previous", std::string(engine::EnumName(previous))},
                                                       {"from", _screenData ? _screenData->From() : ""}});
    _localizationSystem->SetLanguage(chosen);
    // The view may be gone by the time the user confirms; the language is changed all the same.
    if (!IsNullView()) View()->SetLanguageSelected(chosen);
    // Close() may itself request a screen, so the notice about the new language is requested after
    // it.
    Close();
    RequestScreen(ScreenType::Information, Factory::CreateLanguageUpdatedAutoData());
}

void LocalizationScreenController::Close() {
    // With no screen to go to, this one completes in place. Otherwise that screen is requested
    // with this screen's name, and Complete() isn't called here.
    if (CloseScreenType() == ScreenType::None) {
        Complete();
        return;
    }
    RequestScreen(CloseScreenType(), std::string(engine::EnumName(ScreenKey())));
}

void LocalizationScreenController::Complete() {
    if (_completed) return;
    // Set before the view is hidden, so a call arriving during Hide() returns at once, as does any
    // later one until Initialize() resets the flag.
    _completed = true;
    if (IsNullView()) return;
    View()->Hide();
    Unsubscribe();
}

void RegisterLocalizationScreenTypes(engine::TypeRegistry& registry) {
    // The button is registered under a name that differs from its class name.
    registry.Add<LanguageButton>("AccountsLanguageButton");
    registry.Add<LocalizationScreenView>();
}

}  // namespace screens::accounts
