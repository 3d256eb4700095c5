/*
 * Drives the widgets of an onboarding page template and turns button taps into the events declared
 * by the page view interface. Construct hands over the services first; the keys setter for the
 * bound texts is built later, when keys are first set. Show starts following language changes and
 * Hide stops, while _textsLanguage remembers what the texts were last shown in, so a change in
 * between is caught at the next Show. Continue and back taps wait for the page's effect before
 * their event is raised; skip is raised at once.
 */
#include "screens/onboarding/page_view.hpp"

#include "core/formatting/format_parameters_provider.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/slider.hpp"
#include "services/localization/localization_system.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/localization/texts_keys_setter.hpp"
#include "ui/tools/localized_text.hpp"

namespace screens::onboarding {

namespace {

// Accepts null because the authored widgets are optional, and leaves an object alone when it is
// already in the wanted state.
void SetObjectActive(engine::Component* component, bool active) {
    if (!component) return;
    auto& object = component->Owner();
    if (object.ActiveSelf() != active) object.SetActive(active);
}

}  // namespace

void PageTextBind::Fields(engine::FieldTable<PageTextBind>& t) {
    t.Add("id", &PageTextBind::id);
    t.Add("text", &PageTextBind::text);
}

void PageView::Fields(engine::FieldTable<PageView>& t) {
    t.Add("continueButton", &PageView::continueButton);
    t.Add("backButton", &PageView::backButton);
    t.Add("skipButton", &PageView::skipButton);
    t.Add("progressSlider", &PageView::progressSlider);
    t.Add("sliderView", &PageView::sliderView);
    t.Add("textBinds", &PageView::textBinds);
    t.Add("statefulEffects", &PageView::statefulEffectsComponent);
}

// A given effects object wins over the authored component. The result is null when there is
// neither, or when the component does not implement the effects interface.
IOnBoardingStatefulEffects* PageView::Effects() const {
    if (statefulEffects) return statefulEffects.get();
    return dynamic_cast<IOnBoardingStatefulEffects*>(statefulEffectsComponent.TryGet());
}

void PageView::Construct(std::shared_ptr<core::formatting::IFormatParametersProvider> formatParametersProvider,
                         std::shared_ptr<core::onboarding::OnBoardingStorage> onBoardingStorage,
                         std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem) {
    _formatParametersProvider = std::move(formatParametersProvider);
    _onBoardingStorage = std::move(onBoardingStorage);
    // The listener id belongs to the old system, so it is removed there before the pointer is
    // replaced. The next Show adds a listener to the new one.
    if (_localizationSystem && _languageListener) _localizationSystem->LanguageChanged().Remove(*_languageListener);
    _languageListener.reset();
    _localizationSystem = std::move(localizationSystem);
    _textsLanguage = Language();
}

services::localization::Language PageView::Language() const {
    return _localizationSystem ? _localizationSystem->GetLanguage() : services::localization::Language::None;
}

void PageView::OnLanguageChanged() {
    _textsLanguage = Language();
    // A bound text the settings name no key for keeps its own; the others take the settings' again.
    if (auto* root = Root())
        for (auto* text : root->Owner().GetComponentsInChildren<ui::tools::LocalizedText>(true))
            if (text->IsConstructed()) text->Refresh();
    // Passes the view's own stored map, which SetTextLocalizationKeys recognises by its address
    // and does not copy onto itself.
    if (_textKeys) SetTextLocalizationKeys(&*_textKeys);
    UpdateLocalization();
}

void PageView::OnCreated() {
    BaseScreenView::OnCreated();
    SubscribeEvents();
}

// Made on first use: a template's texts are given their localization after the template is loaded.
void PageView::MakeKeysSetter() {
    // A setter that was given or already made is kept. A text not constructed at this point stays
    // out of the setter, so the texts need their services before the first keys are set.
    if (childTextsKeysSetter || textBinds.empty()) return;
    std::vector<ui::localization::TextBind> binds;
    for (auto& bind : textBinds)
        if (auto* text = bind.text.TryGet(); text && text->IsConstructed())
            binds.emplace_back(bind.id, &text->Setter());
    childTextsKeysSetter = std::make_shared<ui::localization::ChildTextsKeysSetter>(std::move(binds));
}

void PageView::OnDestroyed() {
    *_alive = false;
    if (_localizationSystem && _languageListener) _localizationSystem->LanguageChanged().Remove(*_languageListener);
    _languageListener.reset();
    UnsubscribeEvents();
    if (sliderView) sliderView->Dispose();
}

void PageView::SubscribeEvents() {
    // The listener check makes a repeated call harmless: a button never gets a second listener
    // that would report one tap twice.
    if (auto* button = continueButton.TryGet(); button && !_continueListener)
        _continueListener = button->Clicked.Add([this] { OnContinueClicked(); });
    if (auto* button = backButton.TryGet(); button && !_backListener)
        _backListener = button->Clicked.Add([this] { OnBackClicked(); });
    if (auto* button = skipButton.TryGet(); button && !_skipListener)
        _skipListener = button->Clicked.Add([this] { OnSkipClicked(); });
}

void PageView::UnsubscribeEvents() {
    auto drop = [](engine::Handle<engine::Button>& handle, std::optional<engine::ListenerId>& id) {
        // The id is cleared even when the button is already gone, so a later SubscribeEvents
        // starts afresh.
        if (auto* button = handle.TryGet(); button && id) button->Clicked.Remove(*id);
        id.reset();
    };
    drop(continueButton, _continueListener);
    drop(backButton, _backListener);
    drop(skipButton, _skipListener);
}

void PageView::Show() {
    if (_localizationSystem && !_languageListener)
        _languageListener = _localizationSystem->LanguageChanged().Add([this] { OnLanguageChanged(); });
    // Hide dropped the listener, so a language change made while the page was hidden is noticed by
    // this comparison, before the page becomes visible.
    if (Language() != _textsLanguage) OnLanguageChanged();
    BaseScreenView::Show();
    if (auto* root = Root(); root && !root->Owner().ActiveSelf()) root->Owner().SetActive(true);
    if (auto* effects = Effects()) effects->Play(OnBoardingScreenEvent::Show, [] {});
}

void PageView::Hide() {
    if (_localizationSystem && _languageListener) _localizationSystem->LanguageChanged().Remove(*_languageListener);
    _languageListener.reset();
    BaseScreenView::Hide();
    if (auto* root = Root()) root->Owner().SetActive(false);
}

void PageView::SetBackActive(bool active) { SetObjectActive(backButton.TryGet(), active); }

void PageView::SetSkipActive(bool active) { SetObjectActive(skipButton.TryGet(), active); }

void PageView::SetContinueInteractable(bool interactable) {
    auto* button = continueButton.TryGet();
    if (!button) return;
    button->SetInteractable(interactable);
    if (auto* uiButton = dynamic_cast<ui::buttons::UIButton*>(button)) uiButton->SetSelected(false);
}

void PageView::SetPageProgress(const std::shared_ptr<PageProgressData>& progress, bool isProgressBarAvailable) {
    auto* slider = progressSlider.TryGet();
    if (!slider) return;
    // HasProgress() is false only when both numbers are negative, so 0 of 5 still shows the bar.
    if (!progress || !progress->HasProgress() || !isProgressBarAvailable) {
        SetObjectActive(slider, false);
        return;
    }
    SetObjectActive(slider, true);
    // The authored minimum stays and the maximum follows the group: page 3 of 8 gives a range up
    // to 8 and, without a slider view, the value 3. A slider view gets the whole record instead,
    // with the previous progress to animate from.
    slider->SetRange(slider->MinValue(), static_cast<float>(progress->MaxProgress));
    if (sliderView)
        sliderView->Initialize(*progress);
    else
        slider->SetValue(static_cast<float>(progress->CurrentProgress), false);
}

void PageView::SetTextLocalizationKeys(const std::map<std::string, std::string>* keys) {
    // Copies the caller's map so that a language change can apply it again; null forgets the
    // stored keys. This runs before the setter check, so the keys are kept even when there is no
    // setter yet.
    if (keys != (_textKeys ? &*_textKeys : nullptr)) _textKeys = keys ? std::optional(*keys) : std::nullopt;
    MakeKeysSetter();
    if (!childTextsKeysSetter) return;
    ui::localization::TextKeys textKeys;
    if (keys)
        for (const auto& [bind, key] : *keys) textKeys.emplace_back(bind, key);
    ui::localization::Formatters formatters;
    if (_formatParametersProvider) {
        std::vector<foundation::FormatArgument> arguments;
        // An absent parameter becomes an empty text rather than being dropped, so later ones keep
        // their position: "Ann", none, "5" gives "Ann", "", "5".
        for (auto& slot : _formatParametersProvider->GetParameters()) arguments.emplace_back(slot.value_or(""));
        formatters = std::move(arguments);
    }
    childTextsKeysSetter->SetTextLocalizationKeys(textKeys, formatters, _onBoardingStorage.get());
}

void PageView::AfterEffect(OnBoardingScreenEvent screenEvent, engine::Event<>& event) {
    auto* effects = Effects();
    if (!effects) {
        event.Raise();
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    // `event` is a member of this view, so the callback may touch it only while the view lives.
    // The lock fails once the view is freed, and the flag is false from OnDestroyed on.
    effects->Play(screenEvent, [alive, &event] {
        if (auto live = alive.lock(); live && *live) event.Raise();
    });
}

void PageView::OnContinueClicked() { AfterEffect(OnBoardingScreenEvent::Complete, CompletionReceived); }

void PageView::OnBackClicked() { AfterEffect(OnBoardingScreenEvent::Back, BackReceived); }

void PageView::OnSkipClicked() { SkipReceived.Raise(); }

}  // namespace screens::onboarding
