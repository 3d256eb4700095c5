/*
 * Keeps the selected flag of an answer button and turns a tap into a toggle, a new look and an
 * event. ChoiceButton looks for both button kinds on its own object and routes taps to OnSelect,
 * which draws through the virtual SetSelectionState before raising Selected. A page changes the
 * flag through SetIsSelected, which draws but stays silent.
 */
#include "screens/onboarding/choice_elements.hpp"

#include "engine/data/field_table.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/ui_image.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/tools/state_button.hpp"

namespace screens::onboarding {

void ChoiceElement::Fields(engine::FieldTable<ChoiceElement>& t) { t.Add("choiceKey", &ChoiceElement::ChoiceKey); }

void ChoiceElement::SetIsSelected(bool selected) {
    // An unchanged value returns here, so the look is not applied again.
    if (_isSelected == selected) return;
    _isSelected = selected;
    SetSelectionState(selected);
}

void ChoiceElement::OnSelect() {
    _isSelected = !_isSelected;
    SetSelectionState(_isSelected);
    // Raised last, so that a listener reads the new flag and may still reverse it with
    // SetIsSelected.
    Selected.Raise(*this);
}

void ChoiceButton::Fields(engine::FieldTable<ChoiceButton>& t) { t.Inherit<ChoiceElement>(); }

void ChoiceButton::OnCreated() {
    _stateButton = Owner().GetComponent<ui::tools::StateButton>();
    _uiButton = Owner().GetComponent<ui::buttons::UIButton>();
    if (auto* button = _stateButton.TryGet()) _stateListener = button->OnClicked.Add(this, [this] { OnSelect(); });
    if (auto* button = _uiButton.TryGet()) _uiListener = button->Clicked.Add(this, [this] { OnSelect(); });
}

void ChoiceButton::OnDestroyed() {
    // A button missing at creation has no listener; its id stays 0 and is not used.
    if (auto* button = _stateButton.TryGet()) button->OnClicked.Remove(_stateListener);
    if (auto* button = _uiButton.TryGet()) button->Clicked.Remove(_uiListener);
}

void ChoiceButton::SetSelectionState(bool selected) {
    if (auto* button = _uiButton.TryGet()) button->SetSelected(selected);
    if (auto* button = _stateButton.TryGet()) button->SetState(selected, 0, true);
}

void AvatarChoice::Fields(engine::FieldTable<AvatarChoice>& t) {
    t.Inherit<ChoiceButton>();
    t.Add("avatar", &AvatarChoice::avatar);
}

engine::Ref<engine::Sprite> AvatarChoice::Avatar() const {
    auto* image = avatar.TryGet();
    return image ? image->sprite : nullptr;
}

void MilestoneChoice::Fields(engine::FieldTable<MilestoneChoice>& t) {
    t.Inherit<ChoiceButton>();
    t.Add("milestoneValue", &MilestoneChoice::milestoneValue);
}

void RegisterChoiceElementTypes(engine::TypeRegistry& registry) {
    // Each base is registered before the types that name it.
    registry.Add<ChoiceElement>();
    registry.Add<ChoiceButton, ChoiceElement>();
    registry.Add<AvatarChoice, ChoiceButton>();
    registry.Add<MilestoneChoice, ChoiceButton>();
}

}  // namespace screens::onboarding
