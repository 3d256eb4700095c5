/*
 * Sends taps and presses from code through the same checks, then raises Clicked before the
 * authored handlers run.
 */
#include "engine/ui/button.hpp"

#include "engine/data/field_table.hpp"
namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled()) return;
    if (!IsInteractable()) {
        Refused.Raise();
        return;
    }
    Clicked.Raise();
    // Handlers must not change onClick while this loop walks it.
    for (const MethodBinding& handler : onClick) handler.Invoke();
}

void Button::Fields(FieldTable<Button>& t) {
    t.Inherit<Selectable>();
    t.Add("onClick", &Button::onClick);
}

}  // namespace engine
