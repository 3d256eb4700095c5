#pragma once
// The hidden objects game's touches: a finger down taps a hiding spot or a switch at once and
// starts a tap on a fun prop, which acts when the finger is lifted; every touch is announced first,
// whatever it touched, so that the hints can step aside.

#include "engine/core/event.hpp"
#include "games/framework/input/touch_controllers.hpp"
#include "games/framework/input/touch_listeners.hpp"

namespace games::hidden_objects {

class HiddenObjectsTouchController final : public BaseTouchController {
public:
    using BaseTouchController::BaseTouchController;

    // Raised at every finger down, before what was touched acts.
    engine::Event<> Tap;

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void FingerDownHandler(const GameRaycastHit2D& hit2D);
    void FingerUpHandler();

    IClickable* _clickable = nullptr;
    engine::Handle<engine::SceneObject> _clickableObject;
    IClickListener* _clickListener = nullptr;
    engine::Handle<engine::SceneObject> _clickListenerObject;
    engine::ListenerId _fingerDown = 0;
    engine::ListenerId _fingerUp = 0;
};

}  // namespace games::hidden_objects
