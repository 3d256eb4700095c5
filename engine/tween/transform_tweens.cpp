/*
 * Builds tweens that move, turn and scale a scene object's transform. Each shortcut wraps the
 * object in a Pose, makes a getter and setter pair from it, passes them to the matching Tween
 * factory and names the object as the tween's target. That last step lets the tween system end the
 * tween when the object is destroyed, so a new shortcut has to go through Targeted as well. The
 * tween is returned, so callers can go on to set its ease or callbacks.
 */
#include "engine/tween/transform_tweens.hpp"

#include "engine/scene/scene_object.hpp"

namespace engine {
namespace {

// Accessors that reach the pose through a Handle, so that a destroyed object is never touched.
struct Pose {
    Handle<SceneObject> owner;
    // Needs a living owner. The transform is looked up at every call and not stored, so no
    // reference to it outlasts the object.
    Transform& Get() const { return owner->GetTransform(); }
};

// The target is the scene object, not the transform, so KillTarget with the object finds these
// tweens.
Ref<Tweener> Targeted(Ref<Tweener> tween, const Pose& pose) {
    tween->SetTarget(Handle<Object>(pose.owner));
    return tween;
}

Pose Of(Transform& transform) { return Pose{Handle<SceneObject>(&transform.Owner())}; }

Vec3Getter LocalPosition(Pose p) {
    // The pose is captured by value, here and in the other accessors, because the tween calls the
    // lambda long after the shortcut has returned.
    return [p] { return p.Get().LocalPosition(); };
}
Vec3Setter SetLocalPosition(Pose p) {
    return [p](const glm::vec3& v) { p.Get().SetLocalPosition(v); };
}
Vec3Getter WorldPosition(Pose p) {
    return [p] { return p.Get().Position(); };
}
Vec3Setter SetWorldPosition(Pose p) {
    return [p](const glm::vec3& v) { p.Get().SetPosition(v); };
}
Vec3Getter LocalScale(Pose p) {
    return [p] { return p.Get().LocalScale(); };
}
Vec3Setter SetLocalScale(Pose p) {
    return [p](const glm::vec3& v) { p.Get().SetLocalScale(v); };
}
Vec3Getter LocalAngles(Pose p) {
    // Angles are handled as three plain numbers in degrees, which lets a punch or shake offset
    // each axis like a position.
    return [p] { return p.Get().LocalEulerAngles(); };
}
Vec3Setter SetLocalAngles(Pose p) {
    return [p](const glm::vec3& v) { p.Get().SetLocalEulerAngles(v); };
}

}  // namespace

// The end is in world space: under a parent at (10, 0, 0), an end of (12, 2, 0) leaves the local
// position at (2, 2, 0).
Ref<Tweener> DoMove(Transform& transform, const glm::vec3& end, float duration) {
    Pose p = Of(transform);
    return Targeted(Tween::To(WorldPosition(p), SetWorldPosition(p), end, duration), p);
}

// The end is relative to the parent, so the object keeps following a parent that moves meanwhile.
Ref<Tweener> DoLocalMove(Transform& transform, const glm::vec3& end, float duration) {
    Pose p = Of(transform);
    return Targeted(Tween::To(LocalPosition(p), SetLocalPosition(p), end, duration), p);
}

Ref<Tweener> DoScale(Transform& transform, const glm::vec3& end, float duration) {
    Pose p = Of(transform);
    return Targeted(Tween::To(LocalScale(p), SetLocalScale(p), end, duration), p);
}

Ref<Tweener> DoScale(Transform& transform, float end, float duration) {
    // Fills all three axes, so 3 becomes (3, 3, 3) even if the scale was uneven at the start.
    return DoScale(transform, glm::vec3(end), duration);
}

// Works on the world rotation as a quaternion, not on Euler angles, and leaves the way round to
// the mode.
Ref<Tweener> DoRotate(Transform& transform, const glm::vec3& degrees, float duration, RotateMode mode) {
    Pose p = Of(transform);
    return Targeted(Tween::Rotate([p] { return p.Get().Rotation(); },
                                  [p](const glm::quat& q) { p.Get().SetRotation(q); }, degrees, duration, mode),
                    p);
}

Ref<Tweener> DoLocalRotate(Transform& transform, const glm::vec3& degrees, float duration, RotateMode mode) {
    Pose p = Of(transform);
    return Targeted(Tween::Rotate([p] { return p.Get().LocalRotation(); },
                                  [p](const glm::quat& q) { p.Get().SetLocalRotation(q); }, degrees, duration, mode),
                    p);
}

// Jumps in world space, so the landing point does not depend on the parent.
Ref<Tweener> DoJump(Transform& transform, const glm::vec3& end, float power, int jumps, float duration) {
    Pose p = Of(transform);
    return Targeted(Tween::Jump(WorldPosition(p), SetWorldPosition(p), end, power, jumps, duration), p);
}

// Punches and shakes work on local values, so they play on top of whatever the parent does.
Ref<Tweener> DoPunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato,
                             float elasticity) {
    Pose p = Of(transform);
    return Targeted(Tween::Punch(LocalPosition(p), SetLocalPosition(p), punch, duration, vibrato, elasticity), p);
}

Ref<Tweener> DoPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato, float elasticity) {
    Pose p = Of(transform);
    return Targeted(Tween::Punch(LocalScale(p), SetLocalScale(p), punch, duration, vibrato, elasticity), p);
}

Ref<Tweener> DoPunchRotation(Transform& transform, const glm::vec3& degrees, float duration, int vibrato,
                             float elasticity) {
    Pose p = Of(transform);
    return Targeted(Tween::Punch(LocalAngles(p), SetLocalAngles(p), degrees, duration, vibrato, elasticity), p);
}

Ref<Tweener> DoShakePosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                             float randomness, bool fadeOut) {
    Pose p = Of(transform);
    return Targeted(
        Tween::Shake(LocalPosition(p), SetLocalPosition(p), strength, duration, vibrato, randomness, fadeOut), p);
}

// Takes no fade-out choice, unlike DoShakePosition; the default of Tween::Shake applies, as it
// does for DoShakeRotation.
Ref<Tweener> DoShakeScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato,
                          float randomness) {
    Pose p = Of(transform);
    return Targeted(Tween::Shake(LocalScale(p), SetLocalScale(p), strength, duration, vibrato, randomness), p);
}

Ref<Tweener> DoShakeRotation(Transform& transform, const glm::vec3& degrees, float duration, int vibrato,
                             float randomness) {
    Pose p = Of(transform);
    return Targeted(Tween::Shake(LocalAngles(p), SetLocalAngles(p), degrees, duration, vibrato, randomness), p);
}

// The points are world positions and the path starts from where the object is. The vector is taken
// by value and moved on, so a caller's temporary list is not copied again here.
Ref<Tweener> DoPath(Transform& transform, std::vector<glm::vec3> points, float duration, PathType type) {
    Pose p = Of(transform);
    return Targeted(Tween::Path(WorldPosition(p), SetWorldPosition(p), std::move(points), duration, type), p);
}

// Same as DoPath, with points relative to the parent.
Ref<Tweener> DoLocalPath(Transform& transform, std::vector<glm::vec3> points, float duration, PathType type) {
    Pose p = Of(transform);
    return Targeted(Tween::Path(LocalPosition(p), SetLocalPosition(p), std::move(points), duration, type), p);
}

}  // namespace engine
