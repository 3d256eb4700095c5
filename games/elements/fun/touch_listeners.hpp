#pragma once
// How gameplay touches reach scene objects: a touch controller finds the object under a finger and
// calls its listeners.

#include "engine/core/event.hpp"
#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "games/framework/input/touch_listeners.hpp"

#include <glm/vec3.hpp>

namespace games::fun {

// The listeners of touched scene objects are the framework's, which its touch controllers call too.
using IClickListener = games::IClickListener;
using IDragListener = games::IDragListener;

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
