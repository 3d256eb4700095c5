/*
 * Keeps the authored settings of bodies and joints in plain fields and carries them over to Box2D
 * objects that the physics world makes and the components hold as untyped pointers. Enabling
 * registers a component with the current world and disabling withdraws it, so a component can
 * exist with no native object behind it. The body's setters therefore store a value first and then
 * push the whole set through one shared step that does nothing while there is no body. Motion
 * calls go straight to the native body instead, and each copes with its absence.
 */
#include "engine/physics/rigidbody.hpp"

#include <box2d/box2d.h>

#include "engine/data/field_table.hpp"
#include "engine/physics/physics_world.hpp"

#include <stdexcept>

namespace engine {
namespace {

b2Body* Native(void* body) { return static_cast<b2Body*>(body); }

// NaN and infinity are stopped here, before they reach a field or the solver, where they would
// spread through positions and velocities.
void RequireFinite(float value, const char* what) {
    if (!std::isfinite(value)) throw std::invalid_argument(fmt::format("{} must be a finite number", what));
}

}  // namespace

void Rigidbody2D::OnEnabled() { PhysicsWorld::Current().Add(*this); }

// Current() is asked for only while a world exists, because components may be disabled after the
// world has gone.
void Rigidbody2D::OnDisabled() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Current().Remove(*this);
}

// Pushes every setting, not just the changed one, so a setter needs no code of its own for Box2D.
// Before the body exists the fields alone hold the values.
void Rigidbody2D::Apply() {
    if (!_body) return;
    Native(_body)->SetType(_type == BodyType::Dynamic     ? b2_dynamicBody
                           : _type == BodyType::Kinematic ? b2_kinematicBody
                                                          : b2_staticBody);
    Native(_body)->SetGravityScale(_gravityScale);
    Native(_body)->SetFixedRotation(_fixedRotation);
    Native(_body)->SetLinearDamping(_linearDrag);
    Native(_body)->SetAngularDamping(_angularDrag);
    Native(_body)->SetEnabled(_simulated);
    // Density, friction and restitution belong to fixtures in Box2D, so one value is spread over
    // all shapes of the body.
    for (auto* fixture = Native(_body)->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        fixture->SetDensity(_density);
        fixture->SetFriction(_friction);
        fixture->SetRestitution(_bounciness);
    }
    // Box2D does not recompute mass when a fixture's density changes. This must follow the loop,
    // or the body would keep its old mass and inertia.
    Native(_body)->ResetMassData();
}

void Rigidbody2D::SetType(BodyType type) {
    _type = type;
    Apply();
}

void Rigidbody2D::SetGravityScale(float scale) {
    RequireFinite(scale, "gravity scale");
    _gravityScale = scale;
    Apply();
}

void Rigidbody2D::SetDensity(float density) {
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // refused along with negative numbers.
    if (!(density >= 0)) throw std::invalid_argument("density must be zero or more");
    _density = density;
    Apply();
}

void Rigidbody2D::SetFriction(float friction) {
    if (!(friction >= 0)) throw std::invalid_argument("friction must be zero or more");
    _friction = friction;
    Apply();
}

void Rigidbody2D::SetBounciness(float bounciness) {
    if (!(bounciness >= 0)) throw std::invalid_argument("bounciness must be zero or more");
    _bounciness = bounciness;
    Apply();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) throw std::invalid_argument("linear drag must be zero or more");
    _linearDrag = drag;
    Apply();
}

void Rigidbody2D::SetAngularDrag(float drag) {
    if (!(drag >= 0) || !std::isfinite(drag)) throw std::invalid_argument("angular drag must be zero or more");
    _angularDrag = drag;
    Apply();
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    _fixedRotation = fixed;
    Apply();
}

void Rigidbody2D::SetSimulated(bool simulated) {
    _simulated = simulated;
    Apply();
}

// Until a body exists this answers with the last velocity asked for, so a caller reads back what
// it set.
glm::vec2 Rigidbody2D::Velocity() const {
    if (!_body) return _pendingVelocity;
    auto v = Native(_body)->GetLinearVelocity();
    return {v.x, v.y};
}

// Both components are checked before anything is stored, so a throw leaves the old velocity whole.
// The pending copy lets a velocity be set before the body is made.
void Rigidbody2D::SetVelocity(glm::vec2 velocity) {
    RequireFinite(velocity.x, "velocity");
    RequireFinite(velocity.y, "velocity");
    _pendingVelocity = velocity;
    _hasPendingVelocity = true;
    if (_body) Native(_body)->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::AngularVelocity() const { return _body ? Native(_body)->GetAngularVelocity() : 0; }

void Rigidbody2D::SetAngularVelocity(float radiansPerSecond) {
    RequireFinite(radiansPerSecond, "angular velocity");
    if (_body) Native(_body)->SetAngularVelocity(radiansPerSecond);
}

// The final true wakes a sleeping body, which would otherwise ignore the force. Without a body the
// force is dropped, not saved for later.
void Rigidbody2D::AddForce(glm::vec2 force) {
    if (_body) Native(_body)->ApplyForceToCenter({force.x, force.y}, true);
}

void Rigidbody2D::AddForceAtPosition(glm::vec2 force, glm::vec2 worldPoint) {
    RequireFinite(force.x, "force");
    RequireFinite(force.y, "force");
    if (_body) Native(_body)->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

// Changes velocity at once, by impulse over mass: an impulse of 6 on a dynamic body of mass 2 adds
// 3 units per second.
void Rigidbody2D::AddImpulse(glm::vec2 impulse) {
    if (_body) Native(_body)->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

bool Rigidbody2D::IsAwake() const { return _body && Native(_body)->IsAwake(); }

float HingeJoint2D::Angle() const { return _joint ? static_cast<b2RevoluteJoint*>(_joint)->GetJointAngle() : 0; }

void HingeJoint2D::OnEnabled() { PhysicsWorld::Current().AddJoint(*this); }

void HingeJoint2D::OnDisabled() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Current().DestroyJoint(_joint);
}

void WheelJoint2D::OnEnabled() { PhysicsWorld::Current().AddJoint(*this); }

void WheelJoint2D::OnDisabled() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Current().DestroyJoint(_joint);
}

// Runs the stored values through their own setters, so a bad one throws here with the same message
// as a bad call.
void Rigidbody2D::OnCreated() {
    SetGravityScale(_gravityScale);
    SetDensity(_density);
    SetFriction(_friction);
    SetBounciness(_bounciness);
    SetLinearDrag(_linearDrag);
    SetAngularDrag(_angularDrag);
}

// The table points at the fields themselves, so a value written through it skips the setters'
// checks; OnCreated makes up for that.
void Rigidbody2D::Fields(FieldTable<Rigidbody2D>& t) {
    t.Add("type", &Rigidbody2D::_type);
    t.Add("gravityScale", &Rigidbody2D::_gravityScale);
    t.Add("density", &Rigidbody2D::_density);
    t.Add("friction", &Rigidbody2D::_friction);
    t.Add("bounciness", &Rigidbody2D::_bounciness);
    t.Add("linearDrag", &Rigidbody2D::_linearDrag);
    t.Add("angularDrag", &Rigidbody2D::_angularDrag);
    t.Add("fixedRotation", &Rigidbody2D::_fixedRotation);
    t.Add("simulated", &Rigidbody2D::_simulated);
}

void HingeJoint2D::Fields(FieldTable<HingeJoint2D>& t) {
    t.Add("connectedBody", &HingeJoint2D::connectedBody);
    t.Add("anchor", &HingeJoint2D::anchor);
    t.Add("connectedAnchor", &HingeJoint2D::connectedAnchor);
    t.Add("enableMotor", &HingeJoint2D::enableMotor);
    t.Add("motorSpeed", &HingeJoint2D::motorSpeed);
    t.Add("maxMotorTorque", &HingeJoint2D::maxMotorTorque);
    t.Add("enableLimits", &HingeJoint2D::enableLimits);
    t.Add("lowerAngle", &HingeJoint2D::lowerAngle);
    t.Add("upperAngle", &HingeJoint2D::upperAngle);
}

// The fields are updated even without a live joint, so one made later starts with this motor.
void WheelJoint2D::SetMotor(float speed, float maxTorque) {
    enableMotor = true;
    motorSpeed = speed;
    maxMotorTorque = maxTorque;
    if (auto* joint = static_cast<b2WheelJoint*>(_joint)) {
        joint->EnableMotor(true);
        joint->SetMotorSpeed(speed);
        joint->SetMaxMotorTorque(maxTorque);
        // Sleeping bodies are left out of the solver, so both ends are woken for the new motor
        // settings to take effect.
        joint->GetBodyA()->SetAwake(true);
        joint->GetBodyB()->SetAwake(true);
    }
}

void WheelJoint2D::Fields(FieldTable<WheelJoint2D>& t) {
    t.Add("connectedBody", &WheelJoint2D::connectedBody);
    t.Add("anchor", &WheelJoint2D::anchor);
    t.Add("connectedAnchor", &WheelJoint2D::connectedAnchor);
    t.Add("axis", &WheelJoint2D::axis);
    t.Add("frequency", &WheelJoint2D::frequency);
    t.Add("dampingRatio", &WheelJoint2D::dampingRatio);
    t.Add("enableMotor", &WheelJoint2D::enableMotor);
    t.Add("motorSpeed", &WheelJoint2D::motorSpeed);
    t.Add("maxMotorTorque", &WheelJoint2D::maxMotorTorque);
}

}  // namespace engine
