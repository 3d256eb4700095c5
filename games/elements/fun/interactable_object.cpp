/*
 * Registers the collider that switches touch on and off as required.
 */
#include "games/elements/fun/interactable_object.hpp"

namespace games::fun {

void InteractableObject::Fields(engine::FieldTable<InteractableObject>& t) {
    t.Add("collider", &InteractableObject::_collider).Required();
}

}  // namespace games::fun
