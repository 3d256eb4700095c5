/*
 * Keeps pointer flags and reduces them, with the interactable check and the event system's
 * selection, to one state that is then shown. Pointer events, enabling and SetInteractable
 * re-evaluate at once, while LateUpdate catches canvas groups that change without telling the
 * control.
 */
#include "engine/ui/selectable.hpp"

#include "engine/data/field_table.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/event_system.hpp"

namespace engine {

void Selectable::OnCreated() {
    // A graphic that was already assigned is kept; otherwise the one on the same object gets the
    // tint.
    if (!targetGraphic) targetGraphic = Handle<Graphic>(GetComponent<Graphic>());
}

void Selectable::SetInteractable(bool interactable) {
    if (_interactable == interactable) return;
    _interactable = interactable;
    EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
    // The owner is tested before Owner() is used, so the check also works on a control not
    // attached to an object.
    return _interactable && HasOwner() && CanvasGroup::AllowsInteraction(Owner());
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    _pointerDown = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Cleared even when not interactable, so a control disabled in mid-press does not come back
    // pressed.
    _pointerDown = false;
    EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even while disabled, so the highlight is right as soon as interaction returns.
    _pointerInside = true;
    EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
    _pointerInside = false;
    EvaluateAndTransition();
}

void Selectable::OnEnabled() { EvaluateAndTransition(); }

void Selectable::OnDisabled() {
    _pointerDown = false;
    _pointerInside = false;
}

void Selectable::LateUpdate(const FrameTime&) {
    // True only on a mismatch: shown as disabled yet interactable, or shown as enabled yet not.
    if ((_state == SelectionState::Disabled) == IsInteractable()) EvaluateAndTransition();
}

void Selectable::EvaluateAndTransition() {
    SelectionState state = SelectionState::Normal;
    bool selected = EventSystem::Exists() && HasOwner() && EventSystem::Current().Selected() == &Owner();
    // The order is the priority: a pressed control that is also selected and hovered shows
    // Pressed, and Disabled beats them all.
    if (!IsInteractable())
        state = SelectionState::Disabled;
    else if (_pointerDown)
        state = SelectionState::Pressed;
    else if (selected)
        state = SelectionState::Selected;
    else if (_pointerInside)
        state = SelectionState::Highlighted;
    _state = state;
    // Runs even when the state is unchanged, so edited colours are applied again at the next
    // evaluation.
    DoStateTransition(state);
}

void Selectable::DoStateTransition(SelectionState state) {
    Graphic* graphic = targetGraphic.TryGet();
    if (!graphic) return;
    switch (state) {
        case SelectionState::Normal:
            graphic->color = colors.normal;
            break;
        case SelectionState::Highlighted:
            graphic->color = colors.highlighted;
            break;
        case SelectionState::Pressed:
            graphic->color = colors.pressed;
            break;
        case SelectionState::Selected:
            graphic->color = colors.selected;
            break;
        case SelectionState::Disabled:
            graphic->color = colors.disabled;
            break;
    }
}

void ColorBlock::Fields(FieldTable<ColorBlock>& t) {
    t.Add("normal", &ColorBlock::normal).AsColor();
    t.Add("highlighted", &ColorBlock::highlighted).AsColor();
    t.Add("pressed", &ColorBlock::pressed).AsColor();
    t.Add("selected", &ColorBlock::selected).AsColor();
    t.Add("disabled", &ColorBlock::disabled).AsColor();
}

void Selectable::Fields(FieldTable<Selectable>& t) {
    t.Add("interactable", &Selectable::_interactable);
    t.Add("targetGraphic", &Selectable::targetGraphic);
    t.Add("colors", &Selectable::colors);
}

}  // namespace engine
