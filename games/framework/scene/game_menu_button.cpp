/*
 * Passes a UI button's clicks on as the menu event while the switch is on, and works out where
 * that button lies on a screen. SetButton moves the click subscription from the old button to the
 * new one, so a replaced button no longer reports here. A button that has been destroyed is
 * skipped, except by ScreenCentre, which throws.
 */
#include "games/framework/scene/game_menu_button.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"

namespace games {

void GameMenuButton::SetButton(engine::Button* button) {
    if (_button.IsAlive()) _button->Clicked.RemoveAll(this);
    _button = engine::Handle<engine::Button>(button);
    if (button) button->Clicked.Add(this, &GameMenuButton::OnButtonClicked);
}

void GameMenuButton::SetState(bool on, float, bool) {
    _on = on;
    if (_button.IsAlive()) {
        _button->Owner().SetActive(on);
        _button->SetInteractable(on);
    }
}

glm::vec2 GameMenuButton::ScreenCentre(glm::ivec2 screen) const {
    if (!_button.IsAlive()) throw std::logic_error("The menu button has no button");
    auto* rect = _button->Owner().GetComponent<engine::RectTransform>();
    if (!rect) throw std::logic_error("The menu button is not laid out on a canvas");
    // The corners are only right for `screen` once the root canvas above the button has been
    // fitted to that size and laid out.
    for (engine::SceneObject* at = &_button->Owner(); at; at = at->Parent())
        if (auto* canvas = at->GetComponent<engine::Canvas>(); canvas && !canvas->IsNested()) {
            canvas->Fit(screen);
            canvas->UpdateLayout();
        }
    auto corners = rect->WorldCorners();
    return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
}

void GameMenuButton::OnButtonClicked() {
    if (!_on) return;
    // The lock comes before the event, so a handler that calls SetState(true) makes the button
    // pressable again.
    if (_lockOnSelect && _button.IsAlive()) _button->SetInteractable(false);
    _clicked.Raise();
}

}  // namespace games
