#pragma once
// The pose of a scene object: local position, rotation and scale under its parent, with the world
// pose derived and cached. World and UI share one tree. Y is up and a unit is 100 pixels.
//
// A scale of 0 (routinely z, for flat things) or a negative one is legal. Every conversion from
// world to local treats a zero scale axis as "keep what was there" instead of dividing by it, so
// reparenting, setting world poses and hit tests stay finite.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include "engine/core/units.hpp"

namespace engine {

class SceneObject;

class Transform final {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& Owner() const { return *_owner; }

    const glm::vec3& LocalPosition() const noexcept { return _localPosition; }
    const glm::quat& LocalRotation() const noexcept { return _localRotation; }
    const glm::vec3& LocalScale() const noexcept { return _localScale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    // Euler angles in degrees, applied Z, X, then Y.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    // The world rotation as Euler angles in degrees, in the order of LocalEulerAngles.
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    // The product of the scales up the tree, ignoring shear.
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);

    const glm::mat4& LocalToWorld() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    // World to local; a zero-scale axis maps to 0 rather than to infinity.
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;

    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }

    // Bumped on every change of this pose or an ancestor's; lets caches see a move cheaply.
    uint64_t Version() const;

private:
    friend class SceneObject;
    void MarkDirty();
    const Transform* ParentTransform() const;

    SceneObject* _owner;
    glm::vec3 _localPosition{0};
    glm::quat _localRotation{1, 0, 0, 0};
    glm::vec3 _localScale{1};
    mutable glm::mat4 _localToWorld{1};
    mutable bool _dirty = true;
    uint64_t _version = 1;
};

// Divides, keeping `fallback` where the divisor is (nearly) zero.
glm::vec3 SafeDivide(const glm::vec3& value, const glm::vec3& divisor, const glm::vec3& fallback);

}  // namespace engine
