/*
 * Connects the gameplay input to a game's objects and hints. SetEnabled subscribes and
 * unsubscribes; while subscribed, a FingerDown reaches OnFingerDown, which reports to the hints
 * and passes the tap to the clickable object under the finger.
 */
#include "games/framework/input/touch_controllers.hpp"

#include "engine/scene/scene_object.hpp"

namespace games {

glm::vec3 FingerPoint(const engine::Ray3& ray) { return {ray.origin.x, ray.origin.y, 0}; }

BaseTouchController::BaseTouchController(engine::Handle<GameHints> hints,
                                         std::shared_ptr<IGamePlayInput> inputController)
    : InputController(std::move(inputController)), Hints(std::move(hints)) {
    if (!InputController) throw std::invalid_argument("A touch controller needs the gameplay input");
}

void BaseTouchController::Touched() {
    if (auto* hints = Hints.TryGet()) hints->Touched();
}

void BaseTouchController::MisTapped() {
    if (auto* hints = Hints.TryGet()) hints->MisTapped();
}

void BaseTouchController::SetEnabled(bool enabled) {
    // Keeps a second subscription from overwriting the stored id of the first, which could then no
    // longer be removed.
    if (enabled == _enabled) return;
    if (enabled)
        SubscribeInputEvents();
    else
        UnsubscribeInputEvents();
    _enabled = enabled;
}

void BaseTouchController::Dispose() { UnsubscribeInputEvents(); }

void TouchController::SubscribeInputEvents() {
    // The handler captures a handle, so it does nothing once the controller is gone.
    engine::Handle<TouchController> self(this);
    _fingerDown = InputController->FingerDown().Add([self](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3) {
        if (auto* controller = self.TryGet()) controller->OnFingerDown(hit, hit2D);
    });
}

void TouchController::UnsubscribeInputEvents() {
    if (_fingerDown) InputController->FingerDown().Remove(_fingerDown);
    // Zero marks no subscription, so Dispose after disabling removes nothing twice.
    _fingerDown = 0;
}

void TouchController::OnFingerDown(const GameRaycastHit&, const GameRaycastHit2D& hit2D) {
    Touched();
    // Only the hit in the plane counts; an object met by the ray alone is a mistap.
    if (!hit2D.HasObject()) {
        MisTapped();
        return;
    }
    if (auto* clickable = hit2D.Object->GetComponent<IClickable>()) {
        _clickable = clickable;
        _clickableObject = hit2D.Object;
        clickable->OnTapDown();
    }
}

}  // namespace games
