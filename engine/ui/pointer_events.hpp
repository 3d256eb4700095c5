#pragma once
// Pointer events and the interfaces of the components that receive them. An event goes to the
// nearest object up the tree from the one touched that has a component of the event's interface
// (every such component of that object receives it). Positions are screen pixels from the bottom
// left.

#include "engine/core/object.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/window/touch_input.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Where a pointer or a move goes, as views that page or step read it.
PELLO_ENUM(MoveDirection, int, Left, Up, Right, Down, None)

class SceneObject;
class Collider;
class Canvas;
class Graphic;

// What lies under a point: a UI graphic or a world collider.
struct RaycastResult {
    Handle<SceneObject> object;
    Graphic* graphic = nullptr;    // valid during the event only
    Collider* collider = nullptr;  // valid during the event only
    glm::vec3 worldPosition{0};
    float distance = 0;
    bool IsValid() const noexcept { return object.IsAlive(); }
};

struct PointerEventData {
    TouchId pointerId = 0;
    glm::vec2 position{0};
    glm::vec2 pressPosition{0};
    glm::vec2 delta{0};
    glm::vec2 scrollDelta{0};
    RaycastResult current;
    RaycastResult press;
    Handle<SceneObject> pointerEnter;
    Handle<SceneObject> pointerPress;
    Handle<SceneObject> pointerDrag;
    bool dragging = false;
    bool eligibleForClick = false;
    // Set by a handler that has dealt with the event, for others that care.
    bool used = false;
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
// Told at the press that a drag may follow (a scroll view stops its inertia).
class InitializePotentialDragHandler {
public:
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
class DropHandler {
public:
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
class ScrollHandler {
public:
    virtual ~ScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};
// The event system's one selected object (the last pressed); a text input edits while selected.
class SelectHandler {
public:
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
class DeselectHandler {
public:
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};

// Messages to the components of a world collider's object, for that collider alone (no bubbling):
// a press on it, the finger moving while pressed, the release (as a button when it ends on the
// same collider), and a finger (or the hovering mouse) entering, staying over and leaving it.
class PressReceiver {
public:
    virtual ~PressReceiver() = default;
    virtual void OnPressDown() {}
    virtual void OnPressDrag() {}
    virtual void OnPressUp() {}
    virtual void OnPressUpAsButton() {}
    virtual void OnPressEnter() {}
    virtual void OnPressOver() {}
    virtual void OnPressExit() {}
};

}  // namespace engine
