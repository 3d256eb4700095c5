#include "engine/ui/button.hpp"

namespace engine {

void Button::OnPointerClick(PointerEventData&) { Press(); }

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Clicked.Raise();
}

}  // namespace engine
