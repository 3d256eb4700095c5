#pragma once
// The touches of a tracing game: a tap on the player's pointer, a tap elsewhere on the shape, a
// drag that holds the pointer, the finger sliding off it, and the release. Taps that hit nothing
// are reported to the hints as "miss_tap"; touches that reach a pointer restart the hint counts.
//
// A hold becomes a drag with its second input event: the first only arms it, so a press that
// wobbles in place moves nothing.

#include "engine/core/event.hpp"
#include "games/framework/hints/hints.hpp"
#include "games/framework/input/touch_controllers.hpp"

#include <glm/vec2.hpp>

namespace games::tracing {

class PointerBehaviour;

// What the tracing controller reports of a tap beside the guide.
inline constexpr HintTrigger MissTapTrigger{"miss_tap"};

class TracingTouchController final : public BaseTouchController {
public:
    TracingTouchController(engine::Handle<GameHints> hints, std::shared_ptr<IGamePlayInput> input);
    ~TracingTouchController() override;

    // The hold ends: no pointer held, no drag; raises PointerReleased.
    void Reset() override;

    bool IsDragging() const noexcept { return _isDrag; }
    bool IsHolding() const noexcept { return _pointerBehaviour.IsAlive(); }

    engine::Event<glm::vec2>& Clicked() { return _clicked; }
    engine::Event<>& PointerClicked() { return _pointerClicked; }
    engine::Event<glm::vec2>& ShapeClicked() { return _shapeClicked; }
    engine::Event<glm::vec2, float>& PointerDragged() { return _pointerDragged; }
    engine::Event<glm::vec2>& DragInterrupted() { return _dragInterrupted; }
    engine::Event<>& PointerReleased() { return _pointerReleased; }

protected:
    void SubscribeInputEvents() override;
    void UnsubscribeInputEvents() override;

private:
    void OnFingerDown(glm::vec2 position);
    void OnDrag(glm::vec2 position, float distance);
    void OnFingerUp();
    // The first pointer among at most two colliders under the point.
    static PointerBehaviour* PointerAt(glm::vec2 position, bool& anyCollider);

    engine::Handle<PointerBehaviour> _pointerBehaviour;
    bool _isDrag = false;
    engine::ListenerId _fingerDown = 0, _drag = 0, _fingerUp = 0;

    engine::Event<glm::vec2> _clicked;
    engine::Event<> _pointerClicked;
    engine::Event<glm::vec2> _shapeClicked;
    engine::Event<glm::vec2, float> _pointerDragged;
    engine::Event<glm::vec2> _dragInterrupted;
    engine::Event<> _pointerReleased;
};

}  // namespace games::tracing
