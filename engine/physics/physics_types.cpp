/*
 * Adds the concrete collider, body and joint types and the BodyType enum to a registry; Collider
 * itself is abstract and appears only through its derived types.
 */
#include "engine/physics/physics_types.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"

namespace engine {

void RegisterPhysicsTypes(TypeRegistry& registry) {
    registry.Add<BoxCollider2D>();
    registry.Add<CircleCollider2D>();
    registry.Add<PolygonCollider2D>();
    registry.Add<BoxCollider>();
    registry.Add<Rigidbody2D>();
    registry.Add<HingeJoint2D>();
    registry.Add<WheelJoint2D>();
    registry.AddEnum<BodyType>();
}

}  // namespace engine
