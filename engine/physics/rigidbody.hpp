#pragma once
// Bodies simulated by the physics world at its fixed step. A body takes the colliders of its own
// object and of descendants without a body of their own; their shapes follow the objects' scales,
// down to zero (a collapsed shape stops colliding).

#include "engine/data/enum_table.hpp"
#include "engine/scene/component.hpp"

#include <glm/glm.hpp>

namespace engine {

template <class T>
class FieldTable;

PELLO_ENUM(BodyType, uint8_t, Dynamic, Kinematic, Static)

class Rigidbody2D final : public Component {
public:
    static void Fields(FieldTable<Rigidbody2D>& t);

    BodyType Type() const noexcept { return _type; }
    void SetType(BodyType type);
    float GravityScale() const noexcept { return _gravityScale; }
    void SetGravityScale(float scale);
    // Mass density of the shapes, per square unit.
    float Density() const noexcept { return _density; }
    void SetDensity(float density);
    void SetFriction(float friction);
    float Bounciness() const noexcept { return _bounciness; }
    void SetBounciness(float bounciness);
    void SetFixedRotation(bool fixed);
    void SetLinearDrag(float drag);
    void SetAngularDrag(float drag);

    glm::vec2 Velocity() const;
    void SetVelocity(glm::vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float radiansPerSecond);
    void AddForce(glm::vec2 force);
    // A force at a world point: off the centre of mass it also turns the body.
    void AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint);
    void AddImpulse(glm::vec2 impulse);
    // A body that is not simulated keeps its place in the world, its shapes and its velocity but
    // neither moves nor touches anything (no collision or trigger messages) until simulated again;
    // its object may be moved meanwhile, and the body starts again from there.
    bool Simulated() const noexcept { return _simulated; }
    void SetSimulated(bool simulated);
    bool IsAwake() const;

    // Engine-internal: the simulation's body, once made.
    void* NativeBody() const noexcept { return _body; }

protected:
    // Checks authored values as the setters do.
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    void Apply();
    BodyType _type = BodyType::Dynamic;
    float _gravityScale = 1;
    float _density = 1;
    float _friction = 0.4f;
    float _bounciness = 0;
    float _linearDrag = 0;
    float _angularDrag = 0;
    bool _fixedRotation = false;
    bool _simulated = true;
    void* _body = nullptr;
    glm::vec2 _pendingVelocity{0};
    bool _hasPendingVelocity = false;
    // The pose the simulation last wrote to the transform, while the transform still holds it.
    bool _poseShown = false;
    glm::vec2 _shownPosition{0};
    float _shownAngle = 0;
};

// Pins two bodies together at an anchor so that they turn about it. Without a connected body the
// anchor is pinned to the world.
class HingeJoint2D final : public Component {
public:
    static void Fields(FieldTable<HingeJoint2D>& t);

    Handle<Rigidbody2D> connectedBody;
    glm::vec2 anchor{0};           // in this object's local units
    glm::vec2 connectedAnchor{0};  // in the connected object's, or world units without one
    bool enableMotor = false;
    float motorSpeed = 0;  // radians per second
    float maxMotorTorque = 1000;
    bool enableLimits = false;
    float lowerAngle = 0, upperAngle = 0;  // radians

    float Angle() const;
    void* NativeJoint() const noexcept { return _joint; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    void* _joint = nullptr;
};

// Lets a wheel turn freely and spring along an axis (a car's suspension).
class WheelJoint2D final : public Component {
public:
    static void Fields(FieldTable<WheelJoint2D>& t);

    Handle<Rigidbody2D> connectedBody;
    glm::vec2 anchor{0};
    glm::vec2 connectedAnchor{0};
    glm::vec2 axis{0, 1};
    float frequency = 4;  // spring, in hertz
    float dampingRatio = 0.7f;
    bool enableMotor = false;
    float motorSpeed = 0;
    float maxMotorTorque = 1000;

    // Switches the motor on at this speed and torque, also while the joint lives (the fields above
    // are read only when it is made).
    void SetMotor(float speed, float maxTorque);

    void* NativeJoint() const noexcept { return _joint; }

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    void* _joint = nullptr;
};

}  // namespace engine
