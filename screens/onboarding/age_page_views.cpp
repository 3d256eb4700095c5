/*
 * Runs the onboarding pages for picking the child's age, showing content for that age and choosing
 * a character. On the age grid a tap travels from a button to the page, which keeps at most one
 * age selected and raises the result. The age-specific page looks up the record for an age and
 * swaps its picture, texts and objects. The character page collects its items from the scene, may
 * shuffle them, and translates the scroll view's snap index into an item, so the collected list
 * has to be built before snaps can be reported.
 */
#include "screens/onboarding/age_page_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "foundation/collections/collection_extensions.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "screens/onboarding/page_view_header.hpp"
#include "screens/onboarding/tibo_view.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/tools/localized_text.hpp"
#include "ui/tools/module_animations.hpp"
#include "ui/tools/snapped_scroll_view.hpp"
#include "ui/tools/state_button.hpp"

#include <algorithm>

namespace screens::onboarding {

void AgeButton::Fields(engine::FieldTable<AgeButton>& t) {
    t.Add("button", &AgeButton::button);
    t.Add("uiButton", &AgeButton::uiButton);
    t.Add("age", &AgeButton::Age);
}

// Either kind of button may be set, and both lead to the same callback. Clicked is looked up at
// the time of the tap, so it may be assigned after this call. The listeners hold this object's
// address, so it must not move until Dispose.
void AgeButton::Initialize() {
    Dispose();
    auto tapped = [this] {
        if (Clicked) Clicked(*this);
    };
    if (auto* ui = uiButton.TryGet()) _uiListener = ui->Clicked.Add(tapped);
    if (auto* state = button.TryGet()) _stateListener = state->OnClicked.Add(tapped);
}

// The ids are cleared even if a button is already gone, which makes a repeated call harmless and
// lets Initialize start with it.
void AgeButton::Dispose() {
    if (auto* ui = uiButton.TryGet(); ui && _uiListener) ui->Clicked.Remove(*_uiListener);
    if (auto* state = button.TryGet(); state && _stateListener) state->OnClicked.Remove(*_stateListener);
    _uiListener.reset();
    _stateListener.reset();
}

// Reaches uiButton alone; an entry that has just the state button is left as it was.
void AgeButton::SetInteractable(bool interactable) {
    if (auto* ui = uiButton.TryGet()) ui->SetInteractable(interactable);
}

// An unchanged state returns early, so the visuals aren't set again. The state button switches in
// zero seconds.
void AgeButton::SetIsSelected(bool selected) {
    if (_isSelected == selected) return;
    _isSelected = selected;
    if (auto* ui = uiButton.TryGet()) ui->SetSelected(selected);
    if (auto* state = button.TryGet()) state->SetState(selected, 0, true);
}

void AgeGridButtonsPageView::Fields(engine::FieldTable<AgeGridButtonsPageView>& t) {
    t.Inherit<PageView>();
    t.Add("ageButtons", &AgeGridButtonsPageView::ageButtons);
    t.Add("tiboTransitionToPageHeaderAnimation", &AgeGridButtonsPageView::tiboTransitionToPageHeaderAnimation);
    t.Add("viewHeader", &AgeGridButtonsPageView::viewHeader);
    t.Add("showAnimation", &AgeGridButtonsPageView::showAnimation);
}

void AgeGridButtonsPageView::Show() {
    PageView::Show();
    // Started without being awaited: Show returns while the animation is still playing.
    foundation::FrameTaskExtensions::Run(ShowAnimationAsync());
}

engine::Task<> AgeGridButtonsPageView::ShowAnimationAsync() {
    // The page may be destroyed while the transition plays. The handle lives in the coroutine, so
    // it can be asked afterwards whether the page still exists before any member is touched.
    engine::Handle<AgeGridButtonsPageView> self(this);
    if (auto* transition = tiboTransitionToPageHeaderAnimation.TryGet()) co_await transition->PlayAnimationAsync();
    if (!self.IsAlive()) co_return;
    // The header becomes active once the transition has ended, or straight away if there is none.
    if (auto* header = viewHeader.TryGet()) header->Owner().SetActive(true);
    if (auto* animation = showAnimation.TryGet()) foundation::FrameTaskExtensions::Run(animation->PlayAsync());
}

// Selects without raising AgeChanged. An age that no button carries clears the selection.
void AgeGridButtonsPageView::SetAge(int32_t age) {
    for (auto& button : ageButtons) button.SetIsSelected(button.Age == age);
}

void AgeGridButtonsPageView::SetActiveInteractableChoiceButtons(bool interactable) {
    for (auto& button : ageButtons) button.SetInteractable(interactable);
}

void AgeGridButtonsPageView::SubscribeEvents() {
    PageView::SubscribeEvents();
    // Repeated calls leave the buttons alone, and the flag pairs each connection with one release
    // in UnsubscribeEvents.
    if (_subscribed) return;
    _subscribed = true;
    for (auto& button : ageButtons) {
        button.Initialize();
        button.Clicked = [this](AgeButton& tapped) { OnButtonClicked(tapped); };
    }
}

void AgeGridButtonsPageView::UnsubscribeEvents() {
    PageView::UnsubscribeEvents();
    if (!_subscribed) return;
    _subscribed = false;
    for (auto& button : ageButtons) {
        button.Dispose();
        button.Clicked = nullptr;
    }
}

// The other buttons are cleared first, then the tapped one flips, so tapping the selected age
// takes it back. With 4 selected, a tap on 5 clears 4, selects 5 and raises 5; a second tap on 5
// deselects it and raises -1, meaning no age.
void AgeGridButtonsPageView::OnButtonClicked(AgeButton& tapped) {
    for (auto& button : ageButtons)
        if (&button != &tapped) button.SetIsSelected(false);
    tapped.SetIsSelected(!tapped.IsSelected());
    AgeChanged.Raise(tapped.IsSelected() ? tapped.Age : -1);
}

void GameObjectChanger::GameObjectData::Fields(engine::FieldTable<GameObjectData>& t) {
    t.Add("value", &GameObjectData::Value);
    t.Add("object", &GameObjectData::Object);
}

void GameObjectChanger::Fields(engine::FieldTable<GameObjectChanger>& t) { t.Add("data", &GameObjectChanger::data); }

// A value without a record changes nothing, so the objects shown before stay. Otherwise everything
// is switched off before the match is switched on: if records 3 and 4 share one object, choosing 3
// still ends with it active, which a single pass setting each record in turn would not ensure. The
// first matching record wins.
void GameObjectChanger::SetValue(int32_t value) {
    auto found = std::ranges::find_if(data, [value](const GameObjectData& d) { return d.Value == value; });
    if (found == data.end()) return;
    for (auto& record : data)
        if (auto* object = record.Object.TryGet()) object->SetActive(false);
    if (auto* object = found->Object.TryGet()) object->SetActive(true);
}

void AgeSpecificData::Fields(engine::FieldTable<AgeSpecificData>& t) {
    t.Add("age", &AgeSpecificData::Age);
    t.Add("picture", &AgeSpecificData::Picture);
    t.Add("playersNumbersLocalizationkey", &AgeSpecificData::PlayersNumbersLocalizationkey);
    t.Add("learningWithPelloLocalizationkey", &AgeSpecificData::LearningWithPelloLocalizationkey);
}

void AgeSpecificPageView::Fields(engine::FieldTable<AgeSpecificPageView>& t) {
    t.Inherit<PageView>();
    t.Add("ageSpecificData", &AgeSpecificPageView::ageSpecificData);
    t.Add("childImage", &AgeSpecificPageView::childImage);
    t.Add("playersNumbersLocalizationSetter", &AgeSpecificPageView::playersNumbersLocalizationSetter);
    t.Add("learningWithPelloLocalizationSetter", &AgeSpecificPageView::learningWithPelloLocalizationSetter);
    t.Add("gameObjectChanger", &AgeSpecificPageView::gameObjectChanger);
}

// An age without a record keeps the previous picture and texts. A record with an empty picture
// keeps the old image but still changes the texts.
void AgeSpecificPageView::SetAge(int32_t age) {
    auto found =
        std::ranges::find_if(ageSpecificData, [age](const AgeSpecificData& record) { return record.Age == age; });
    if (found != ageSpecificData.end()) {
        if (auto* image = childImage.TryGet(); image && !found->Picture.empty()) {
            image->SetPicture(found->Picture);
        }
        if (auto* text = playersNumbersLocalizationSetter.TryGet()) text->SetKey(found->PlayersNumbersLocalizationkey);
        if (auto* text = learningWithPelloLocalizationSetter.TryGet())
            text->SetKey(found->LearningWithPelloLocalizationkey);
    }
    // Runs whether or not a record was found, because the changer does its own lookup.
    if (auto* changer = gameObjectChanger.TryGet()) changer->SetValue(age);
}

void CharacterSelectionItem::Fields(engine::FieldTable<CharacterSelectionItem>& t) {
    t.Add("characterType", &CharacterSelectionItem::CharacterType);
    t.Add("nameLocalizationKey", &CharacterSelectionItem::NameLocalizationKey);
    t.Add("descriptionLocalizationKey", &CharacterSelectionItem::DescriptionLocalizationKey);
    t.Add("continueButtonLocalizationKey", &CharacterSelectionItem::ContinueButtonLocalizationKey);
}

void ChooseCharacterPageView::Fields(engine::FieldTable<ChooseCharacterPageView>& t) {
    t.Inherit<PageView>();
    t.Add("snappedScrollView", &ChooseCharacterPageView::snappedScrollView);
    t.Add("charactesContainer", &ChooseCharacterPageView::charactesContainer);
    t.Add("tiboCustomEffect", &ChooseCharacterPageView::tiboCustomEffect);
    t.Add("characteNameLocalizationSetter", &ChooseCharacterPageView::characteNameLocalizationSetter);
    t.Add("characteDescriptionLocalizationSetter", &ChooseCharacterPageView::characteDescriptionLocalizationSetter);
    t.Add("continueButtonLocalizationSetter", &ChooseCharacterPageView::continueButtonLocalizationSetter);
}

// Starts afresh on each call and takes only active children that carry an item, in the container's
// order. The container must be set.
void ChooseCharacterPageView::InitializeCharacterSelection() {
    _characters.clear();
    for (auto& child : charactesContainer->Children())
        if (child->ActiveSelf())
            if (auto* item = child->GetComponent<CharacterSelectionItem>()) _characters.emplace_back(item);
}

// Moving each item to the end in turn leaves them in list order: for a shuffled B, C, A the moves
// put B last, then C behind it, then A. Without this the list and the row on screen would disagree
// about which character an index means.
void ChooseCharacterPageView::ShuffleCharacters() {
    foundation::ListExtensions::Shuffle(_characters);
    for (auto& character : _characters) character->Owner().SetAsLastSibling();
}

void ChooseCharacterPageView::SetSelected(int32_t index, bool throwEvent) {
    snappedScrollView->SetContentItem(index, 0, {}, throwEvent);
}

void ChooseCharacterPageView::UpdateTexts(const std::string& nameKey, const std::string& descriptionKey,
                                          const std::string& continueButtonKey) {
    if (auto* text = characteNameLocalizationSetter.TryGet()) text->SetKey(nameKey);
    if (auto* text = characteDescriptionLocalizationSetter.TryGet()) text->SetKey(descriptionKey);
    if (auto* text = continueButtonLocalizationSetter.TryGet()) text->SetKey(continueButtonKey);
}

// Returns copies in the current order, so a caller's changes don't reach the items. Items
// destroyed since they were collected are left out.
std::vector<CharacterSelection> ChooseCharacterPageView::Characters() const {
    std::vector<CharacterSelection> characters;
    for (auto& character : _characters)
        if (auto* item = character.TryGet()) characters.push_back(*item);
    return characters;
}

void ChooseCharacterPageView::SubscribeEvents() {
    PageView::SubscribeEvents();
    // The stored id guards against a second listener, which would raise every snap twice.
    if (auto* scroll = snappedScrollView.TryGet(); scroll && !_snapListener)
        _snapListener = scroll->ScrollSnapChanged.Add(
            this, [this](int32_t index, float duration) { OnScrollSnapChanged(index, duration); });
}

void ChooseCharacterPageView::UnsubscribeEvents() {
    PageView::UnsubscribeEvents();
    if (auto* scroll = snappedScrollView.TryGet(); scroll && _snapListener)
        scroll->ScrollSnapChanged.Remove(*_snapListener);
    _snapListener.reset();
}

// With three characters collected, 0 to 2 pass, while -1 or 3 is dropped without an event or
// effect. An item that has since been destroyed raises no event, but the effect still plays.
void ChooseCharacterPageView::OnScrollSnapChanged(int32_t index, float) {
    if (index < 0 || static_cast<size_t>(index) >= _characters.size()) return;
    if (auto* item = _characters[static_cast<size_t>(index)].TryGet()) ScrollChanged.Raise(index, *item);
    if (auto* effect = tiboCustomEffect.TryGet()) effect->Execute();
}

// Two types are registered under an explicit name: AgeButton goes by "AgeGridButton", and the
// nested GameObjectData by its short name.
void RegisterAgePageViewTypes(engine::TypeRegistry& registry) {
    registry.Add<AgeButton>("AgeGridButton");
    registry.Add<AgeGridButtonsPageView, PageView>();
    registry.Add<GameObjectChanger::GameObjectData>("GameObjectData");
    registry.Add<GameObjectChanger>();
    registry.Add<AgeSpecificData>();
    registry.Add<AgeSpecificPageView, PageView>();
    registry.Add<CharacterSelectionItem>();
    registry.Add<ChooseCharacterPageView, PageView>();
}

}  // namespace screens::onboarding
