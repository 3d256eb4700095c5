#pragma once
// The button that leaves a game: a UI button in the corner of the game scene. Off, it is hidden
// and takes no taps; on, it shows and reports each tap. With LockOnSelect off (the games' setting)
// it stays pressable after a tap, so the game sees a double press and must leave only once.

#include "engine/scene/component.hpp"
#include "engine/ui/button.hpp"
#include "games/framework/scene/game_services.hpp"

namespace games {

class GameMenuButton final : public engine::Component, public IMenuButton {
public:
    void SetButton(engine::Button* button);
    engine::Button* Button() const { return _button.TryGet(); }
    bool LockOnSelect() const noexcept { return _lockOnSelect; }
    void SetLockOnSelect(bool lock) noexcept { _lockOnSelect = lock; }
    bool IsOn() const noexcept { return _on; }
    // The button's centre in screen pixels from the bottom left, on a screen of that size.
    glm::vec2 ScreenCentre(glm::ivec2 screen) const;

    // `speed` and `forced` are the animated switch's; the button itself switches at once.
    void SetState(bool on, float speed, bool forced) override;
    engine::Event<>& Clicked() override { return _clicked; }

private:
    void OnButtonClicked();

    engine::Handle<engine::Button> _button;
    bool _lockOnSelect = false;
    bool _on = true;
    engine::Event<> _clicked;
};

}  // namespace games
