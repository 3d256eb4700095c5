/*
 * Connects the name page, the worksheet board and the game tile to their scene objects. Typed text
 * goes out through InputValueChanged, while names, worksheets and tile contents come in through
 * plain calls. Subscribing and unsubscribing work as a pair around one stored listener id, and the
 * board gathers shown pictures until it is hidden.
 */
#include "screens/onboarding/name_page_views.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/tools/localized_text.hpp"

#include <algorithm>

namespace screens::onboarding {

void NamePageView::Fields(engine::FieldTable<NamePageView>& t) {
    t.Inherit<PageView>();
    t.Add("inputField", &NamePageView::inputField);
}

void NamePageView::SetName(const std::string& name) { inputField->SetTextWithoutNotify(name); }

void NamePageView::ActivateInputField() { inputField->ActivateInputField(); }

// The window has no text box of its own above the on-screen keyboard, so there is none to hide.
void NamePageView::SubscribeEvents() {
    PageView::SubscribeEvents();
    // The stored id blocks a second listener, which would raise InputValueChanged twice for one
    // edit. A missing field is skipped and leaves the id empty.
    if (auto* field = inputField.TryGet(); field && !_inputListener)
        _inputListener =
            field->ValueChanged.Add(this, [this](const std::string& text) { InputValueChanged.Raise(text); });
}

void NamePageView::UnsubscribeEvents() {
    PageView::UnsubscribeEvents();
    if (auto* field = inputField.TryGet(); field && _inputListener) field->ValueChanged.Remove(*_inputListener);
    // Runs even when the field is already gone, since a leftover id would keep the next
    // SubscribeEvents from listening.
    _inputListener.reset();
}

void PlaceItem::Fields(engine::FieldTable<PlaceItem>& t) {
    t.Add("item", &PlaceItem::Item);
    t.Add("worksheet", &PlaceItem::Worksheet);
}

void PlaceImagesPageView::Fields(engine::FieldTable<PlaceImagesPageView>& t) {
    t.Inherit<PageView>();
    t.Add("items", &PlaceImagesPageView::items);
}

void PlaceImagesPageView::PlaceImages(const std::vector<std::string>& worksheets) {
    for (auto& item : items) {
        auto* object = item.Item.TryGet();
        // None marks an item with no worksheet assigned, so even a list that holds "None" does not
        // show it.
        if (!object || item.Worksheet == choice::SelectWorksheets::None) continue;
        // Matches by member name: a list with "FindEgg" turns on the items set to FindEgg, and
        // names that fit no item are ignored.
        if (std::ranges::find(worksheets, engine::EnumName(item.Worksheet)) != worksheets.end())
            object->SetActive(true);
    }
}

void PlaceImagesPageView::Hide() {
    PageView::Hide();
    // Switches items off whatever their worksheet is, because PlaceImages only turns items on and
    // would otherwise add to the previous selection.
    for (auto& item : items)
        if (auto* object = item.Item.TryGet()) object->SetActive(false);
}

void PersonalizeGameHolder::Fields(engine::FieldTable<PersonalizeGameHolder>& t) {
    t.Add("nameLocalizationSetter", &PersonalizeGameHolder::nameLocalizationSetter);
    t.Add("iconImage", &PersonalizeGameHolder::iconImage);
    t.Add("gradient", &PersonalizeGameHolder::gradient);
}

// Overwrites all three parts, so one tile can be filled again for another game.
void PersonalizeGameHolder::Initialize(const std::string& nameLocalizationKey, const engine::Ref<engine::Sprite>& icon,
                                       bool isGradientActive) {
    nameLocalizationSetter->SetKey(nameLocalizationKey);
    iconImage->sprite = icon;
    gradient->SetActive(isGradientActive);
}

void RegisterNamePageViewTypes(engine::TypeRegistry& registry) {
    registry.Add<NamePageView, PageView>();
    registry.Add<PlaceItem>();
    registry.Add<PlaceImagesPageView, PageView>();
    registry.Add<PersonalizeGameHolder>();
}

}  // namespace screens::onboarding
