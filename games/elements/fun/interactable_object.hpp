#pragma once
// The base of touchable scene objects: a 2D collider switched on and off decides whether the object
// can be touched (and found by collision tests).

#include "engine/data/field_table.hpp"
#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"

namespace games::fun {

class InteractableObject : public engine::Component {
public:
    static void Fields(engine::FieldTable<InteractableObject>& t);

    engine::Collider& Collider() const { return *_collider; }
    void SetCollider(engine::Collider& collider) { _collider = &collider; }
    void SetInteractable(bool interactable) { _collider->SetEnabled(interactable); }

private:
    engine::Handle<engine::Collider> _collider;
};

}  // namespace games::fun
