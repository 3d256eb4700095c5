#pragma once
// Taps and drags of scene objects that carry listener components: the touched object's click
// listener hears the finger go down, a single tap and the finger lift; its drag listener hears the
// drag start, each step as a world delta in the plane z = 0, and its end.

#include "games/framework/input/touch_controllers.hpp"
#include "games/framework/input/touch_listeners.hpp"

namespace games::drag {

class DragTouchController : public BaseTouchController {
public:
    // Largest finger travel, in world units, that still counts as a single tap.
    static constexpr float SingleTapDelta = 0.05f;

    using BaseTouchController::BaseTouchController;

    void Reset() override;

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void OnFingerDown(const GameRaycastHit& hit, const GameRaycastHit2D& hit2D, const engine::Ray3& ray);
    void OnFingerUp(const engine::Ray3& ray);
    void OnDrag(const engine::Ray3& ray);
    IClickListener* ClickListener() const { return _listenerObject.IsAlive() ? _clickListener : nullptr; }
    IDragListener* DragListener() const { return _listenerObject.IsAlive() ? _dragListener : nullptr; }

    engine::Handle<engine::SceneObject> _listenerObject;
    IClickListener* _clickListener = nullptr;
    IDragListener* _dragListener = nullptr;
    glm::vec3 _previousDragPosition{0};
    glm::vec3 _fingerDownPosition{0};
    bool _isDrag = false;
    std::vector<engine::ListenerId> _listeners;
};

}  // namespace games::drag
