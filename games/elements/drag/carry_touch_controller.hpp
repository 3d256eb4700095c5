#pragma once
// The base of a game's own touch controller that carries what one finger picks up, for a game
// whose carrying has rules of its own (the jigsaw's pieces, the block puzzle's tiles): it hears the
// press with the 2D hit under the finger, every move with the finger's ray, and the lift. A game
// whose things carry their own drag code uses DragTouchController; one that only picks up and
// drops colliders uses DragController.

#include "games/framework/input/touch_controllers.hpp"

namespace games::drag {

class CarryTouchController : public BaseTouchController {
public:
    using BaseTouchController::BaseTouchController;

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;
    virtual void OnFingerDown(const GameRaycastHit2D& hit2D) = 0;
    virtual void OnDrag(const engine::Ray3& ray) = 0;
    virtual void OnFingerUp() = 0;

private:
    engine::ListenerId _fingerDown = 0;
    engine::ListenerId _drag = 0;
    engine::ListenerId _fingerUp = 0;
};

}  // namespace games::drag
