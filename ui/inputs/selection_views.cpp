/*
 * Runs two drop-down pickers, one for ages and one for languages. Clicking the selector opens or
 * closes a list; clicking a button in it raises that button's event, on which the picker closes
 * the list, reports a changed value, marks the button and copies its caption, font and colour into
 * the selection text. With no matching button the placeholder is shown instead. The buttons are
 * collected when the picker is created, or for languages whenever Initialize runs, so ones added
 * or activated later are not heard. Handlers are removed when the picker is destroyed.
 */
#include "ui/inputs/selection_views.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_text.hpp"

#include <glm/gtc/constants.hpp>

namespace ui::inputs {

namespace loc = services::localization;

namespace {

// Passed to SetState as the duration where a state has to apply at once; the chosen button gets
// buttonsStateChangingSpeed instead.
constexpr float Immediately = 0;

// The Ts below `root` whose objects are active below it, in tree order, whether or not `root`
// itself is shown now (a list is usually closed when its picker is made).
template <class T>
std::vector<T*> ActiveBelow(engine::SceneObject& root) {
    std::vector<T*> found;
    // True asks for inactive objects too. Without it a closed list would give no buttons at all.
    for (auto* candidate : root.GetComponentsInChildren<T>(true)) {
        bool shown = true;
        // Climbs from the candidate to just below the root, so one inactive group in between hides
        // all the buttons in it, while the state of the root itself does not count.
        for (auto* object = &candidate->Owner(); object != &root && object != nullptr; object = object->Parent())
            shown = shown && object->ActiveSelf();
        if (shown && candidate->Enabled()) found.push_back(candidate);
    }
    return found;
}

// Adds half a turn about Z to the rotation the arrow has now, so a second call brings it back.
// Callers have to keep the calls paired with opening and closing.
void TurnOver(engine::SceneObject* arrow) {
    if (arrow == nullptr) return;
    auto& transform = arrow->GetTransform();
    transform.SetLocalRotation(transform.LocalRotation() * glm::angleAxis(glm::pi<float>(), glm::vec3(0, 0, 1)));
}

std::string LabelText(const engine::Handle<engine::UiText>& label) {
    auto* text = label.TryGet();
    return text ? text->Text() : std::string();
}
std::string LabelFont(const engine::Handle<engine::UiText>& label) {
    auto* text = label.TryGet();
    return text ? text->Settings().font : std::string();
}
// A label that is missing or destroyed gives opaque white, as the two functions above give empty
// strings.
glm::vec4 LabelColor(const engine::Handle<engine::UiText>& label) {
    auto* text = label.TryGet();
    return text ? text->Settings().color : glm::vec4(1);
}

}  // namespace

std::string AgeButton::ButtonText() const { return LabelText(ageText); }
std::string AgeButton::ButtonTextFont() const { return LabelFont(ageText); }
glm::vec4 AgeButton::ButtonTextColor() const { return LabelColor(ageText); }

// The base class handles the click first, then the button's own age is sent to the picker.
void AgeButton::ButtonClicked() {
    StateButton::ButtonClicked();
    OnAgeChosen.Raise(age);
}

std::string LanguageButton::ButtonText() const { return LabelText(languageText); }
std::string LanguageButton::ButtonTextFont() const { return LabelFont(languageText); }
glm::vec4 LanguageButton::ButtonTextColor() const { return LabelColor(languageText); }

void LanguageButton::ButtonClicked() {
    StateButton::ButtonClicked();
    OnLanguageChosen.Raise(language);
}

// False when there is no placeholder. It looks at the object's own flag, so a hidden parent does
// not change the answer.
bool StringSelectionView::ShowsPlaceholder() const {
    auto* placeholder = placeHolderText.TryGet();
    return placeholder != nullptr && placeholder->Owner().ActiveSelf();
}

// Only switches between placeholder and text; the value itself is not written here but by the
// overload below.
void StringSelectionView::SetText(const std::string& value) {
    if (auto* placeholder = placeHolderText.TryGet()) placeholder->Owner().SetActive(value.empty());
    if (auto* shown = text.TryGet()) shown->Owner().SetActive(!value.empty());
}

void StringSelectionView::SetText(const std::string& value, const std::string& font, glm::vec4 color) {
    SetText(value);
    // An empty value leaves the text object untouched, so it may be unset in that case. Any other
    // value needs it.
    if (value.empty()) return;
    auto& shown = text.Get();
    shown.SetText(value);
    // The settings are copied, changed in two places and put back, which keeps the others, such as
    // the size.
    auto settings = shown.Settings();
    settings.font = font;
    settings.color = color;
    shown.SetSettings(settings);
}

// SetText(nullptr) comes here and not to the string overload, because converting to a pointer
// ranks above building a string. It brings back the placeholder.
void StringSelectionView::SetText(const engine::UiText* textToCopy) {
    if (textToCopy == nullptr) {
        SetText(std::string());
        return;
    }
    SetText(textToCopy->Text(), textToCopy->Settings().font, textToCopy->Settings().color);
}

void AgeSelectionView::OnCreated() {
    Component::OnCreated();
    // Taken as the closed position, to which CloseList returns the arrow, so the arrow must not be
    // turned yet.
    if (auto* shown = arrow.TryGet()) _originalRotation = shown->GetTransform().LocalRotation();
    selectAgeButton->SetState(false, Immediately, true);
    selectAgeButton->OnClicked.Add(this, &AgeSelectionView::SelectorClicked);
    for (auto* button : ActiveBelow<AgeButton>(agesContainer.Get())) {
        // The two lists run in parallel: the handle at an index tells whether the pointer at the
        // same index may still be used.
        _ageButtons.push_back(button);
        _ageButtonHandles.emplace_back(button);
        button->OnAgeChosen.Add(this, &AgeSelectionView::AgeChosen);
    }
}

void AgeSelectionView::OnDestroyed() {
    // The selector and the buttons may already have been destroyed, so each is looked up before
    // its handler is removed.
    if (auto* selector = selectAgeButton.TryGet()) selector->OnClicked.RemoveAll(this);
    for (auto& button : _ageButtonHandles)
        if (auto* live = button.TryGet()) live->OnAgeChosen.RemoveAll(this);
    Component::OnDestroyed();
}

void AgeSelectionView::SelectorClicked() {
    TurnOver(arrow.TryGet());
    auto& list = agesContainer.Get();
    // The list's own active flag is the open state; there is no second flag to keep in step with
    // it.
    bool open = !list.ActiveSelf();
    list.SetActive(open);
    selectAgeButton->SetState(open, Immediately, true);
    if (auto* holder = placeHolder.TryGet()) holder->SetActive(open);
    // Opening or closing changes the space the picker takes, so the layout is redone now, before
    // listeners hear of the click.
    if (auto* rect = GetComponent<engine::RectTransform>()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    OnAgeDropdownClicked.Raise(open);
}

void AgeSelectionView::AgeChosen(int age) {
    CloseList();
    // Compared before ShowAge overwrites the current age. With 5 chosen, a click on 6 raises 6 and
    // another click on 6 raises nothing. A negative age is shown but not reported.
    if (age >= 0 && age != _currentAge) OnAgeChanged.Raise(age);
    ShowAge(age);
}

// Sets the age from code: unlike a click it does not raise OnAgeChanged.
void AgeSelectionView::SetAge(int age) {
    ShowAge(age);
    CloseList();
}

void AgeSelectionView::ShowAge(int age) {
    _currentAge = age;
    AgeButton* chosen = nullptr;
    for (size_t i = 0; i < _ageButtons.size(); ++i) {
        // The handle is asked first because the plain pointer may belong to a destroyed button.
        if (!_ageButtonHandles[i].IsAlive()) continue;
        _ageButtons[i]->SetState(false, Immediately, true);
        // If two buttons have the same age, the first in tree order is marked.
        if (chosen == nullptr && _ageButtons[i]->Age() == age) chosen = _ageButtons[i];
    }
    // The age is still remembered, though no button stands for it.
    if (chosen == nullptr) {
        selectionText->SetText(nullptr);
        return;
    }
    chosen->SetState(true, buttonsStateChangingSpeed, false);
    selectionText->SetText(chosen->ButtonText(), chosen->ButtonTextFont(), chosen->ButtonTextColor());
}

// Sets the stored rotation instead of turning the arrow over, so closing a list that is already
// closed changes nothing. SetAge relies on this.
void AgeSelectionView::CloseList() {
    agesContainer->SetActive(false);
    if (auto* holder = placeHolder.TryGet()) holder->SetActive(false);
    if (auto* shown = arrow.TryGet()) shown->GetTransform().SetLocalRotation(_originalRotation);
    selectAgeButton->SetState(false, Immediately, true);
}

void LanguageSelectionView::OnCreated() {
    Component::OnCreated();
    Initialize();
}

// May be called again when the buttons have changed: the old handlers are removed first, so no
// click is heard twice, and the list is collected afresh. The arrow must be in its closed
// position, since its rotation is stored again.
void LanguageSelectionView::Initialize() {
    Unsubscribe();
    selectLanguagesButton->SetState(false, Immediately, true);
    if (auto* shown = arrow.TryGet()) _originalRotation = shown->GetTransform().LocalRotation();
    selectLanguagesButton->OnClicked.Add(this, &LanguageSelectionView::SelectorClicked);
    _languagesButtons.clear();
    for (auto* button : ActiveBelow<LanguageButton>(languagesContainer.Get())) {
        _languagesButtons.emplace_back(button);
        button->OnLanguageChosen.Add(this, &LanguageSelectionView::LanguageChosen);
    }
}

void LanguageSelectionView::Unsubscribe() {
    if (auto* selector = selectLanguagesButton.TryGet()) selector->OnClicked.RemoveAll(this);
    for (auto& button : _languagesButtons)
        if (auto* live = button.TryGet()) live->OnLanguageChosen.RemoveAll(this);
}

void LanguageSelectionView::OnDestroyed() {
    Unsubscribe();
    Component::OnDestroyed();
}

// A picker hidden while its arrow is turned gets the arrow back in its closed position.
void LanguageSelectionView::OnDisabled() {
    if (auto* shown = arrow.TryGet()) shown->GetTransform().SetLocalRotation(_originalRotation);
    Component::OnDisabled();
}

void LanguageSelectionView::SelectorClicked() {
    TurnOver(arrow.TryGet());
    selectLanguagesButton->SetState(true, Immediately, true);
    auto& list = languagesContainer.Get();
    list.SetActive(!list.ActiveSelf());
}

void LanguageSelectionView::LanguageChosen(loc::Language language) {
    languagesContainer->SetActive(false);
    // Undoes the half turn made when the list was opened, so this expects to be reached by a click
    // in an open list. SetLanguage makes up for the other case.
    TurnOver(arrow.TryGet());
    selectLanguagesButton->SetState(false, Immediately, true);
    // The first language set is a starting value and is not reported: None to English raises
    // nothing, English to Arabic raises Arabic. The comparison needs the old value, so the
    // assignment comes after it.
    if (_currentLanguage != loc::Language::None && _currentLanguage != language) OnLanguageChanged.Raise(language);
    _currentLanguage = language;
    LanguageButton* chosen = nullptr;
    for (auto& button : _languagesButtons) {
        auto* live = button.TryGet();
        if (live == nullptr) continue;
        live->SetState(false, Immediately, true);
        // All buttons are reset at once, and the first one with this language is then marked with
        // a transition.
        if (chosen == nullptr && live->Language() == language) chosen = live;
    }
    if (chosen == nullptr) {
        selectionText->SetText(nullptr);
        return;
    }
    chosen->SetState(true, buttonsStateChangingSpeed, false);
    selectionText->SetText(chosen->ButtonText(), chosen->ButtonTextFont(), chosen->ButtonTextColor());
}

// Shares the path of a click, so a change from one language to another is reported here too. No
// click has turned the arrow, so the second half turn cancels the one made in LanguageChosen.
void LanguageSelectionView::SetLanguage(loc::Language language) {
    LanguageChosen(language);
    TurnOver(arrow.TryGet());
}

// The names are the keys under which data sets these fields; the fields of the base button are
// taken over by Inherit.
void AgeButton::Fields(engine::FieldTable<AgeButton>& t) {
    t.Inherit<tools::StateButton>();
    t.Add("age", &AgeButton::age);
    t.Add("ageText", &AgeButton::ageText);
}

void LanguageButton::Fields(engine::FieldTable<LanguageButton>& t) {
    t.Inherit<tools::StateButton>();
    t.Add("language", &LanguageButton::language);
    t.Add("languageText", &LanguageButton::languageText);
}

void StringSelectionView::Fields(engine::FieldTable<StringSelectionView>& t) {
    t.Add("text", &StringSelectionView::text);
    t.Add("placeHolderText", &StringSelectionView::placeHolderText);
}

// Lists what is set from data. The current age, the stored rotation and the collected buttons are
// left out because they arise while the picker runs.
void AgeSelectionView::Fields(engine::FieldTable<AgeSelectionView>& t) {
    t.Add("selectAgeButton", &AgeSelectionView::selectAgeButton);
    t.Add("selectionText", &AgeSelectionView::selectionText);
    t.Add("agesContainer", &AgeSelectionView::agesContainer);
    t.Add("arrow", &AgeSelectionView::arrow);
    t.Add("buttonsStateChangingSpeed", &AgeSelectionView::buttonsStateChangingSpeed);
    t.Add("placeHolder", &AgeSelectionView::placeHolder);
}

void LanguageSelectionView::Fields(engine::FieldTable<LanguageSelectionView>& t) {
    t.Add("selectLanguagesButton", &LanguageSelectionView::selectLanguagesButton);
    t.Add("selectionText", &LanguageSelectionView::selectionText);
    t.Add("arrow", &LanguageSelectionView::arrow);
    t.Add("languagesContainer", &LanguageSelectionView::languagesContainer);
    t.Add("buttonsStateChangingSpeed", &LanguageSelectionView::buttonsStateChangingSpeed);
}

}  // namespace ui::inputs
