#pragma once
// How gameplay touches reach scene objects: a touch controller finds the object under a finger and
// calls the listeners its components implement.

#include <glm/vec3.hpp>

namespace games {

// A touchable scene object.
class IClickListener {
public:
    virtual ~IClickListener() = default;
    // A finger went down on the object.
    virtual void OnFingerDownHandler() = 0;
    // The finger that went down on the object was lifted.
    virtual void OnFingerUpHandler() = 0;
    // The touch was a tap.
    virtual void OnSingleTapHandler() = 0;
};

// A draggable scene object. What `dragDelta` holds depends on the controller: the framework's
// passes the finger's movement in world units since the previous drag event (zero on the first);
// implementers say what they expect.
class IDragListener {
public:
    virtual ~IDragListener() = default;
    // Asked at every drag event; false drops the listener for the rest of the touch.
    virtual bool IsDraggable() const = 0;
    virtual void OnStartDragHandler() = 0;
    virtual void OnDragHandler(glm::vec3 dragDelta) = 0;
    virtual void OnEndDragHandler() = 0;
};

}  // namespace games
