/*
 * Edits localized texts while the app runs, choosing a key by stepping, by typing or by touching a
 * text on screen. The view turns its controls' events into its own, the changer answers them by
 * altering _model, and ShowModel sends the whole model back to the view. Construct must come
 * before Show, which starts the listening that Hide ends. _currentKey is an index into the
 * provider's keys and _currentLanguage the language written to; both outlive a Hide, whereas
 * _model is built anew at each Show. Setting a text writes it to the provider and refreshes the
 * loaded scenes.
 */
#include "ui/development/localization_values_changer.hpp"

#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/toggle.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "ui/development/debug_console.hpp"
#include "ui/development/panel_invoker.hpp"
#include "ui/tools/kit_drawing.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>

namespace ui::development {

using services::localization::Language;

namespace {

using Kit = tools::KitDrawing;

// Listens to `event` of the object the handle holds until the returned function runs.
template <class T, class E, class F>
std::function<void()> ListenTo(const engine::Handle<T>& handle, E T::* event, F callback) {
    // With nothing to listen to, the result is a function that does nothing, so callers can store
    // and run it without a check. The returned function holds a handle, not a pointer, and so may
    // run after the object is gone.
    auto* held = handle.TryGet();
    if (!held) return [] {};
    auto id = (held->*event).Add(std::move(callback));
    return [handle, event, id] {
        if (auto* still = handle.TryGet()) (still->*event).Remove(id);
    };
}

engine::InputField& ValuesChangerField(engine::SceneObject& parent, const std::string& name,
                                       const engine::Ref<engine::FontLibrary>& fonts) {
    auto& object = Kit::Child(parent, name);
    Kit::Fill(object, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(12));
    auto& textObject = Kit::Child(object, "Text");
    Kit::Place(textObject, {0, 0}, {1, 1}, {0, 0}, {-24, -12});
    auto& text = textObject.AddComponent<engine::UiText>(fonts);
    engine::TextSettings settings;
    settings.size = 26;
    settings.color = Kit::Hex(0x1C1C1E);
    settings.vertical = engine::VerticalAlignment::Middle;
    settings.richText = true;
    // Long texts shrink to fit, from size 26 down to 13 at the least.
    settings.autoSize = true;
    settings.maxSize = 26;
    settings.minSize = 13;
    text.SetSettings(settings);
    // The text lies over the field's face and would otherwise take the touches meant for the
    // field.
    text.raycastTarget = false;
    auto& field = object.AddComponent<engine::InputField>();
    field.textComponent = engine::Handle<engine::UiText>(&text);
    return field;
}

}  // namespace

void LocalizationValuesChangerView::OnStarted() {
    // Key and value are passed on when editing ends, not at each letter, so a half-typed key is
    // not looked up and replaced under the user's hands. A control that was not given adds a
    // function that does nothing.
    _unlisten.push_back(ListenTo(keyInput, &engine::InputField::EditEnded,
                                 [this](const std::string& text) { OnKeyChanged.Raise(text); }));
    _unlisten.push_back(ListenTo(valueInput, &engine::InputField::EditEnded,
                                 [this](const std::string& text) { OnValueChanged.Raise(text); }));
    _unlisten.push_back(
        ListenTo(language, &engine::Dropdown::ValueChanged, [this](int index) { OnLanguageChanged.Raise(index); }));
    _unlisten.push_back(ListenTo(set, &engine::Button::Clicked, [this] { OnSetClick.Raise(); }));
    _unlisten.push_back(ListenTo(nextKey, &engine::Button::Clicked, [this] { OnNextKeyClick.Raise(); }));
    _unlisten.push_back(ListenTo(previousKey, &engine::Button::Clicked, [this] { OnPreviousKeyClick.Raise(); }));
    _unlisten.push_back(ListenTo(checkClickedLocalizationKey, &engine::Toggle::ValueChanged,
                                 [this](bool on) { OnCheckClickedKeyStateChanged.Raise(on); }));
    _unlisten.push_back(ListenTo(touchLocker, &TouchLocker::Touched, [this](glm::vec2 at) { OnTouched.Raise(at); }));
}

bool LocalizationValuesChangerView::NeedCheckClickedLocalizationKey() const {
    // Without a toggle the touch mode counts as off.
    auto* toggle = checkClickedLocalizationKey.TryGet();
    return toggle && toggle->IsOn();
}

void LocalizationValuesChangerView::OnDestroyed() {
    // These callbacks capture the view, so they are taken off the controls before it goes.
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
}

void LocalizationValuesChangerView::SetModel(LocalizationValuesChangerModel model) {
    _model = std::move(model);
    UpdateView();
}

void LocalizationValuesChangerView::UpdateView() {
    // The fields are filled without raising their events, so showing a model is not taken for an
    // edit.
    if (auto* field = keyInput.TryGet()) field->SetTextWithoutNotify(_model.Key);
    if (auto* field = valueInput.TryGet()) field->SetTextWithoutNotify(_model.Value);
    if (auto* dropdown = language.TryGet()) {
        std::vector<std::string> names;
        for (auto offered : _model.AvailableLanguages) names.push_back(engine::EnumName(offered));
        // The options are replaced only when the names differ, and before the value is set,
        // because the value is an index into them.
        if (names != dropdown->Options()) dropdown->SetOptions(std::move(names));
        // Were this to raise ValueChanged, the changer would answer with SetKey, which shows the
        // model and leads back here.
        dropdown->SetValue(_model.Language, false);
    }
    if (auto* button = set.TryGet()) button->SetInteractable(_model.IsCanSetChanges);
    // The cover and the hidden objects are opposites: in touch mode the cover is active and the
    // others are not, so the app's screens can be seen and touched for their texts.
    if (auto* locker = touchLocker.TryGet()) locker->Owner().SetActive(_model.IsTouchLockerEnabled);
    for (const auto& hidden : hiddenWhileTouching)
        if (auto* object = hidden.TryGet()) object->SetActive(!_model.IsTouchLockerEnabled);
}

void LocalizationUpdater::FindSceneViews() {
    _setters.clear();
    if (!engine::SceneManager::Exists()) return;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* text : scene->FindObjectsOfType<tools::LocalizedText>()) _setters.emplace_back(text);
}

void LocalizationUpdater::Update() {
    // Searches at each call, so one object can be used again after scenes have changed, and a
    // fresh one needs no preparation.
    FindSceneViews();
    for (const auto& setter : _setters)
        if (auto* text = dynamic_cast<tools::LocalizedText*>(setter.TryGet()); text && text->IsConstructed())
            text->Refresh();
}

void LocalizationValuesChanger::Construct(engine::Container& container) {
    Construct(container.Resolve<std::shared_ptr<services::localization::ILocalizationSystem>>(),
              container.Resolve<std::shared_ptr<DevelopmentTexts>>());
}

void LocalizationValuesChanger::Construct(
    std::shared_ptr<services::localization::ILocalizationSystem> localizationSystem,
    std::shared_ptr<DevelopmentTexts> texts) {
    // All checks come before the first assignment, so a refused call leaves the earlier state as
    // it was.
    if (!localizationSystem || !texts || !texts->shipped)
        throw std::invalid_argument("the values changer was given no localization or texts");
    _localizationSystem = std::move(localizationSystem);
    // Writing starts with the app's language; the dropdown later changes this choice without
    // changing the app's language.
    _currentLanguage = _localizationSystem->GetLanguage();
    _descriptorsProvider =
        std::make_unique<services::localization::DevelopmentLocalizationDescriptorsProvider>(texts->shipped);
    _currentKey = 0;
}

void LocalizationValuesChanger::Show() {
    // Invoke throws std::logic_error if Construct has not run.
    DevelopmentView::Show();
    Invoke();
}

void LocalizationValuesChanger::Hide() {
    DevelopmentView::Hide();
    Dispose();
}

void LocalizationValuesChanger::Dispose() {
    // Safe to repeat, as the list is empty after the first run; Invoke depends on that when it
    // calls this before listening.
    for (auto& unlisten : _unlisten) unlisten();
    _unlisten.clear();
}

void LocalizationValuesChanger::Invoke() {
    if (!_descriptorsProvider) throw std::logic_error("the values changer was not constructed");
    // Showing twice without hiding would otherwise leave two sets of listeners, and one press of
    // the next button would step two keys.
    Dispose();
    _model = {};
    _model.AvailableLanguages = _localizationSystem->AvailableLanguages();
    // The model holds the language as a position in the list: the third language gives 2, and one
    // not in the list is shown as 0.
    auto found = std::ranges::find(_model.AvailableLanguages, _currentLanguage);
    _model.Language =
        found == _model.AvailableLanguages.end() ? 0 : static_cast<int>(found - _model.AvailableLanguages.begin());
    // With no keys, GetKey has nothing to return, so key and value keep the empty model's
    // defaults.
    if (_descriptorsProvider->GetKeyCount() > 0) {
        _model.Key = _descriptorsProvider->GetKey(_currentKey);
        _model.Value = _localizationSystem->GetText(_model.Key);
    }
    _model.IsCanSetChanges = true;
    auto* view = changerView.TryGet();
    // The model is filled by now, but without a view there is nothing to listen to or to show.
    if (!view) return;
    _unlisten.push_back(ListenTo(changerView, &LocalizationValuesChangerView::OnLanguageChanged,
                                 [this](int index) { OnLanguageChanged(index); }));
    _unlisten.push_back(ListenTo(changerView, &LocalizationValuesChangerView::OnKeyChanged,
                                 [this](const std::string& text) { OnKeyChanged(text); }));
    _unlisten.push_back(ListenTo(changerView, &LocalizationValuesChangerView::OnValueChanged,
                                 [this](const std::string& text) { OnValueChanged(text); }));
    _unlisten.push_back(ListenTo(changerView, &LocalizationValuesChangerView::OnSetClick, [this] { SetChanges(); }));
    _unlisten.push_back(
        ListenTo(changerView, &LocalizationValuesChangerView::OnPreviousKeyClick, [this] { SetPreviousKey(); }));
    _unlisten.push_back(
        ListenTo(changerView, &LocalizationValuesChangerView::OnNextKeyClick, [this] { SetNextKey(); }));
    _unlisten.push_back(ListenTo(changerView, &LocalizationValuesChangerView::OnCheckClickedKeyStateChanged,
                                 [this](bool on) { CheckClickedKeyStateChanged(on); }));
    _unlisten.push_back(ListenTo(changerView, &LocalizationValuesChangerView::OnTouched,
                                 [this](glm::vec2 at) { CheckLocalizationKey(at); }));
    // The toggle keeps its state while the model was just reset, so the touch mode is read back
    // from it before the first ShowModel.
    _model.IsTouchLockerEnabled = view->NeedCheckClickedLocalizationKey();
    ShowModel();
}

void LocalizationValuesChanger::ShowModel() {
    if (auto* view = changerView.TryGet()) view->SetModel(_model);
}

// Leaves _currentKey alone: callers that move to another key set the index first. The value is
// read again from the localization system, so typed text that was not set is lost.
void LocalizationValuesChanger::SetKey(const std::string& key) {
    _model.Key = key;
    // ErrorKey stands for a touched text that has no key. It is shown with an empty value and the
    // set button off, so nothing can be written under it.
    bool error = key == ErrorKey;
    _model.Value = error ? std::string() : _localizationSystem->GetText(key);
    _model.IsCanSetChanges = !error;
    ShowModel();
}

void LocalizationValuesChanger::SetNextKey() {
    auto count = _descriptorsProvider->GetKeyCount();
    if (count == 0) return;
    // Wraps at the end: with 3 keys, index 1 goes to 2, and index 2 goes to 0.
    _currentKey = _currentKey + 1 >= count ? 0 : _currentKey + 1;
    SetKey(_descriptorsProvider->GetKey(_currentKey));
}

void LocalizationValuesChanger::SetPreviousKey() {
    auto count = _descriptorsProvider->GetKeyCount();
    // Must come before the step: count is unsigned, and count - 1 with no keys would be a huge
    // index.
    if (count == 0) return;
    // Wraps at the start: with 3 keys, index 0 goes to 2.
    _currentKey = _currentKey == 0 ? count - 1 : _currentKey - 1;
    SetKey(_descriptorsProvider->GetKey(_currentKey));
}

void LocalizationValuesChanger::SetCurrentKey(const std::string& key) {
    auto count = _descriptorsProvider->GetKeyCount();
    if (count == 0) return;
    int index = _descriptorsProvider->GetIndexOfKey(key);
    // A key the provider does not know has a negative index and lands on 0, the first key. With
    // count at least 1 the clamp's bounds are in order.
    _currentKey = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(count) - 1));
    SetKey(_descriptorsProvider->GetKey(_currentKey));
}

void LocalizationValuesChanger::OnKeyChanged(const std::string& text) {
    // An emptied field is ignored: the model keeps its key, and the field shows it again at the
    // next ShowModel.
    if (text.empty()) return;
    int index = _descriptorsProvider->GetIndexOfKey(text);
    // The exact key is tried first, so a full key is never passed over for a partial match. SetKey
    // then replaces the typed part with the whole key.
    if (index < 0) index = _descriptorsProvider->GetIndexOfSubKey(text);
    if (index < 0) {
        ShowModel();  // a key that matches nothing: the previous key stays
        return;
    }
    _currentKey = static_cast<size_t>(index);
    SetKey(_descriptorsProvider->GetKey(_currentKey));
}

// Kept in the model only, until SetChanges writes it. The field already shows the text, so nothing
// is drawn again.
void LocalizationValuesChanger::OnValueChanged(const std::string& text) { _model.Value = text; }

void LocalizationValuesChanger::OnLanguageChanged(int index) {
    // The sign is tested before the cast, which would turn -1 into a huge number.
    if (index < 0 || static_cast<size_t>(index) >= _model.AvailableLanguages.size()) return;
    _model.Language = index;
    _currentLanguage = _model.AvailableLanguages[static_cast<size_t>(index)];
    // The text shown stays the app's current language's; the choice is where the set button writes.
    SetKey(_model.Key);
}

void LocalizationValuesChanger::CheckClickedKeyStateChanged(bool state) {
    // Showing the model puts the cover up and hides the card, or the reverse; key and value stay
    // as they are.
    _model.IsTouchLockerEnabled = state;
    ShowModel();
}

void LocalizationValuesChanger::CheckLocalizationKey(glm::vec2 position) {
    if (!engine::SceneManager::Exists()) return;
    // The texts of the screens under the touch, not the panel's own; the last one found decides.
    std::optional<std::string> key;
    for (const auto& scene : engine::SceneManager::Current().LoadedScenes())
        for (auto* text : scene->FindObjectsOfType<tools::LocalizedText>()) {
            // The panel's own texts are left out by parentage, since they sit in a loaded scene
            // like the others.
            if (!text->IsConstructed() || text->Owner().IsChildOf(Owner())) continue;
            const auto* rect = text->Owner().GetComponent<engine::RectTransform>();
            if (!rect) continue;
            // Corners 0 and 2 are used as the least and greatest x and y, so the test fits upright
            // rectangles, and position must be in the same coordinates as the corners. Edges
            // count: from (100, 50) to (300, 90), a touch at (300, 70) hits and one at (301, 70)
            // does not.
            auto corners = rect->WorldCorners();
            if (position.x < corners[0].x || position.x > corners[2].x || position.y < corners[0].y ||
                position.y > corners[2].y)
                continue;
            // A key set on the text itself goes before the one its setter was given. Both may be
            // empty, and that too replaces the key of a text found earlier.
            key = !text->key.empty() ? text->key : text->Setter().GivenKey();
        }
    // No value means no text was touched, and the panel stays as it is. An empty key means a text
    // was touched but has no key, which is shown as ErrorKey.
    if (!key) return;
    if (key->empty()) {
        SetKey(std::string(ErrorKey));
        return;
    }
    SetCurrentKey(*key);
}

void LocalizationValuesChanger::SetChanges() {
    // Written before the refresh, so that the texts are drawn after the change. The language is
    // the one chosen in the dropdown, which may differ from the one on screen.
    _descriptorsProvider->SetText(_model.Key, _currentLanguage, _model.Value);
    LocalizationUpdater().Update();
}

void LocalizationValuesChanger::Register(engine::Ref<engine::FontLibrary> fonts,
                                         std::function<glm::ivec2()> screenPixels) {
    DevelopmentPanels::Register(
        std::string(PanelPath), [fonts, screenPixels](engine::Scene& scene, engine::SceneObject*) -> DevelopmentView& {
            constexpr float KeySize = DebugConsole::TargetSize, Gap = 8, Inset = ConsoleLook::PanelInset;
            auto [root, card, close, cardWidth] =
                ConsoleLook::PanelOn(scene, "LocalizationValues", "Texts", 1100, screenPixels(), fonts);
            // Measured from the width PanelOn returns, not from the 1100 asked for, so the rows
            // follow the card's real size.
            const float Inner = cardWidth - 2 * Inset;
            // Gives the middle of a line, counted from 0 and going down from the card's top edge;
            // neighbouring lines are KeySize + Gap apart.
            auto row = [&](int line) { return -Inset - KeySize * 1.5f - Gap - line * (KeySize + Gap); };
            auto& key = ValuesChangerField(card, "Key", fonts);
            Kit::Place(key.Owner(), {0, 1}, {0, 1}, {Inset + Inner / 2, row(0)}, {Inner, KeySize});
            auto& value = ValuesChangerField(card, "Value", fonts);
            Kit::Place(value.Owner(), {0, 1}, {0, 1}, {Inset + Inner / 2, row(1) - KeySize / 2 - Gap / 2},
                       {Inner, 2 * KeySize + Gap});
            // Four equal slots share the width with three gaps: an Inner of 1024 would give (1024
            // - 24) / 4 = 250, with the middle of slot 1 at Inset + 125 + 258.
            const float Quarter = (Inner - 3 * Gap) / 4;
            auto keyAt = [&](const char* name, const char* caption, int slot, glm::vec4 colour) -> engine::Button& {
                auto& button = ConsoleLook::KeyOn(card, name, caption, colour, fonts);
                Kit::Place(button.Owner(), {0, 1}, {0, 1}, {Inset + Quarter / 2 + slot * (Quarter + Gap), row(3)},
                           {Quarter, KeySize});
                return button;
            };
            auto& previous = keyAt("PreviousKey", "Previous", 0, ConsoleLook::Key());
            auto& next = keyAt("NextKey", "Next", 1, ConsoleLook::Key());
            auto& languageObject = Kit::Child(card, "Language");
            // This is slot 2 of the same row: half a slot plus two whole slots and two gaps.
            Kit::Place(languageObject, {0, 1}, {0, 1}, {Inset + Quarter * 2.5f + 2 * Gap, row(3)}, {Quarter, KeySize});
            auto& dropdown = ConsoleLook::DropdownOn(languageObject, fonts);
            auto& set = keyAt("Set", "Set", 3, ConsoleLook::Chosen());
            // The touch mode's switch, and the cover that takes the touches on the screen behind.
            auto& touchRow = Kit::Child(root, "TouchMode");
            Kit::Place(touchRow, {0.5f, 0}, {0.5f, 0}, {0, Inset + KeySize / 2 + 16}, {Inner / 2, KeySize});
            auto& touchFace = Kit::Fill(touchRow, ConsoleLook::Key(), Kit::RoundedSprite(20));
            auto& box = Kit::Child(touchRow, "Box");
            Kit::Place(box, {0, 0.5f}, {0, 0.5f}, {36, 0}, {44, 44});
            // Box and mark take no touches, so a press on them reaches the face of the toggle
            // behind.
            Kit::Fill(box, Kit::Hex(0xFFFFFF), Kit::RoundedSprite(8)).raycastTarget = false;
            auto& check = Kit::Child(box, "Check");
            Kit::Place(check, {0, 0}, {1, 1}, {0, 0}, {-12, -12});
            auto& mark = Kit::Fill(check, ConsoleLook::Chosen(), Kit::RoundedSprite(6));
            mark.raycastTarget = false;
            check.SetActive(false);
            auto& touchLabel = Kit::Child(touchRow, "Label");
            Kit::Place(touchLabel, {0, 0}, {1, 1}, {36, 0}, {-88, 0});
            ConsoleLook::WordsOn(touchLabel, fonts, "Find a text by touch", 24, true);
            auto& toggle = touchRow.AddComponent<engine::Toggle>();
            Kit::PaintButton(toggle, touchFace, ConsoleLook::Key());
            toggle.graphic = engine::Handle<engine::Graphic>(&mark);
            auto& lockerObject = Kit::Child(root, "TouchLocker");
            Kit::Place(lockerObject, {0, 0}, {1, 1});
            // Nearly clear, so the screen behind stays visible, yet still a drawn surface that can
            // receive touches.
            Kit::Fill(lockerObject, {0, 0, 0, 0.01f}, nullptr);
            lockerObject.SetSiblingIndex(1);  // over the dim, under the card
            auto& locker = lockerObject.AddComponent<TouchLocker>();
            // Starts inactive; UpdateView turns it on with the touch mode.
            lockerObject.SetActive(false);
            // Last among the root's children, so it lies over the cover; otherwise the cover would
            // take the touch that should end the mode.
            touchRow.SetAsLastSibling();
            auto& view = root.AddComponent<LocalizationValuesChangerView>();
            view.keyInput = engine::Handle<engine::InputField>(&key);
            view.valueInput = engine::Handle<engine::InputField>(&value);
            view.language = engine::Handle<engine::Dropdown>(&dropdown);
            view.set = engine::Handle<engine::Button>(&set);
            view.nextKey = engine::Handle<engine::Button>(&next);
            view.previousKey = engine::Handle<engine::Button>(&previous);
            view.checkClickedLocalizationKey = engine::Handle<engine::Toggle>(&toggle);
            view.touchLocker = engine::Handle<TouchLocker>(&locker);
            // Dim is looked up by name, as PanelOn does not return it. It is hidden with the card
            // so that the app's screens are seen undimmed.
            view.hiddenWhileTouching = {engine::Handle<engine::SceneObject>(&card),
                                        engine::Handle<engine::SceneObject>(root.Find("Dim"))};
            auto& panel = root.AddComponent<LocalizationValuesChanger>();
            panel.closeButtons = {engine::Handle<engine::Button>(&close)};
            // The changer reaches its controls only through this view; without it, Invoke would
            // stop before listening.
            panel.changerView = engine::Handle<LocalizationValuesChangerView>(&view);
            return panel;
        });
}

}  // namespace ui::development
