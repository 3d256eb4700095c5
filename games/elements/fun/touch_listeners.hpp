#pragma once
// How gameplay touches reach scene objects: a touch controller finds the object under a finger and
// calls its listeners.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/vec3.hpp>

namespace games::fun {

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

// A draggable scene object. What `dragDelta` holds depends on the controller: the common one passes
// the finger's movement in world units since the previous drag event; implementers say what they
// expect.
class IDragListener {
public:
    virtual ~IDragListener() = default;
    // Asked at every drag event; false drops the listener for the rest of the touch.
    virtual bool IsDraggable() const = 0;
    virtual void OnStartDragHandler() = 0;
    virtual void OnDragHandler(glm::vec3 dragDelta) = 0;
    virtual void OnEndDragHandler() = 0;
};

// Lends this object's collider to the click listener of another object.
class ClickProvider final : public engine::Component, public IClickListener {
public:
    static void Fields(engine::FieldTable<ClickProvider>& t);

    void SetListeningObject(engine::SceneObject& object);
    void OnFingerDownHandler() override;
    void OnFingerUpHandler() override;
    void OnSingleTapHandler() override;

protected:
    void OnCreated() override;

private:
    IClickListener* Listener() const;

    engine::Handle<engine::SceneObject> _listeningObject;
    engine::Handle<engine::Component> _clickListener;
};

}  // namespace games::fun
