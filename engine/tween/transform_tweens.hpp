#pragma once
// Tweens of a scene object's pose. The object becomes the tween's target: the tween plays whether
// the object is active or not, and dies with it. Rotations are Euler angles in degrees (applied Z,
// X, then Y); "world" values are the pose in the scene, "local" ones under the parent.

#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"

#include <glm/glm.hpp>

#include <vector>

namespace engine {

Ref<Tweener> DoMove(Transform& transform, const glm::vec3& end, float duration);
Ref<Tweener> DoLocalMove(Transform& transform, const glm::vec3& end, float duration);
// The local scale.
Ref<Tweener> DoScale(Transform& transform, const glm::vec3& end, float duration);
Ref<Tweener> DoScale(Transform& transform, float end, float duration);
Ref<Tweener> DoRotate(Transform& transform, const glm::vec3& degrees, float duration,
                      RotateMode mode = RotateMode::Shortest);
Ref<Tweener> DoLocalRotate(Transform& transform, const glm::vec3& degrees, float duration,
                           RotateMode mode = RotateMode::Shortest);
// Hops (along world +Y) to the world position `end`.
Ref<Tweener> DoJump(Transform& transform, const glm::vec3& end, float power, int jumps, float duration);

// Punches and shakes of the local pose; see Tween::Punch and Tween::Shake for the parameters.
Ref<Tweener> DoPunchPosition(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                             float elasticity = 1);
Ref<Tweener> DoPunchScale(Transform& transform, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1);
Ref<Tweener> DoPunchRotation(Transform& transform, const glm::vec3& degrees, float duration, int vibrato = 10,
                             float elasticity = 1);
Ref<Tweener> DoShakePosition(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10,
                             float randomness = 90, bool fadeOut = true);
Ref<Tweener> DoShakeScale(Transform& transform, const glm::vec3& strength, float duration, int vibrato = 10,
                          float randomness = 90);
Ref<Tweener> DoShakeRotation(Transform& transform, const glm::vec3& degrees, float duration, int vibrato = 10,
                             float randomness = 90);

// Through world (or local) points from where the object is, at constant speed.
Ref<Tweener> DoPath(Transform& transform, std::vector<glm::vec3> points, float duration,
                    PathType type = PathType::Linear);
Ref<Tweener> DoLocalPath(Transform& transform, std::vector<glm::vec3> points, float duration,
                         PathType type = PathType::Linear);

}  // namespace engine
