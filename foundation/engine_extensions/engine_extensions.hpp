#pragma once
// Small operations on the engine's values and objects that games share: vector swizzles and
// projections, angles, colours, layer masks, liveness tests, and transform walks and turns.

#include "engine/core/object.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace foundation {

class VectorExtensions final {
public:
    static glm::vec2 xy(const glm::vec3& v) { return {v.x, v.y}; }
    static glm::vec3 WithX(glm::vec3 v, float x) { return {x, v.y, v.z}; }
    static glm::vec3 WithY(glm::vec3 v, float y) { return {v.x, y, v.z}; }
    static glm::vec3 WithZ(glm::vec3 v, float z) { return {v.x, v.y, z}; }
    static glm::vec2 WithX(glm::vec2 v, float x) { return {x, v.y}; }
    static glm::vec2 WithY(glm::vec2 v, float y) { return {v.x, y}; }
    static glm::vec3 WithZ(glm::vec2 v, float z) { return {v.x, v.y, z}; }

    // Projections on the line through the origin (or `pointOnLine`) along the direction; a direction
    // shorter than 1e-5 counts as none.
    static glm::vec3 NearestPointOnAxis(glm::vec3 axisDirection, glm::vec3 point, bool isNormalized);
    static glm::vec3 NearestPointOnLine(glm::vec3 lineDirection, glm::vec3 point, glm::vec3 pointOnLine,
                                        bool isNormalized);
    // The nearest element (the earlier on a tie); `point` itself for an empty list.
    static glm::vec3 NearestPoint(const std::vector<glm::vec3>& points, glm::vec3 point);
    static glm::vec2 NearestPoint(const std::vector<glm::vec2>& points, glm::vec2 point);

    // Turns `me` about its z axis so that `eye` (default: its up direction), turned with it, points
    // at the target.
    static void LookAt2D(engine::Transform& me, glm::vec3 target, std::optional<glm::vec3> eye = std::nullopt);
    static void LookAt2D(engine::Transform& me, const engine::Transform& target,
                         std::optional<glm::vec3> eye = std::nullopt) {
        LookAt2D(me, target.Position(), eye);
    }
    // The signed turn about z, in degrees, that LookAt2D would make.
    static float GetLookAt2D(const engine::Transform& me, glm::vec3 target,
                             std::optional<glm::vec3> eye = std::nullopt);

    // Screen pixels from the bottom left of a world point, through the main camera
    // (engine::SceneCamera::Main) onto the screen (ScreenUtils). The 3D form's z is the distance in
    // front of the camera. Throws std::logic_error when no camera is the main one.
    static glm::vec2 WorldToScreenPosition(glm::vec2 position);
    static glm::vec3 WorldToScreenPosition(glm::vec3 position);
};

class Vector2Extensions final {
public:
    static float SqrDistance(glm::vec2 a, glm::vec2 b) {
        glm::vec2 d = b - a;
        return glm::dot(d, d);
    }
    static glm::vec2 MultipliedBy(glm::vec2 a, float s) { return a * s; }
    static glm::vec2 MultipliedBy(glm::vec2 a, glm::vec2 b) { return a * b; }
    // Degrees in [0, 360) from straight up (+y), counter-clockwise.
    static float RelativeAngle(glm::vec2 start, glm::vec2 end);
};

class Vector3Extensions final {
public:
    static glm::vec3 Mask(glm::vec3 target, glm::vec3 mask) { return target * mask; }
    static glm::vec3 Mask(glm::vec3 target, float x, float y, float z) { return target * glm::vec3(x, y, z); }
    static float SqrDistance(glm::vec3 a, glm::vec3 b) {
        glm::vec3 d = b - a;
        return glm::dot(d, d);
    }
    static glm::vec3 MultipliedBy(glm::vec3 a, float s) { return a * s; }
    static glm::vec3 MultipliedBy(glm::vec3 a, glm::vec3 b) { return a * b; }
    // Critically damped smoothing of each angle towards the target the shorter way round;
    // `velocity` is updated. `deltaTime` is the frame's step.
    static glm::vec3 SmoothDampEuler(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                                     float deltaTime);
    // The engine-wide critically damped step towards `target`, without a speed limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);
};

class ColorExtensions final {
public:
    static glm::vec4 SetAlpha(glm::vec4 color, float a) { return {color.r, color.g, color.b, a}; }
    static glm::vec4 Mask(glm::vec4 color, float r, float g, float b, float a) { return color * glm::vec4(r, g, b, a); }
};

class LayerMaskExtensions final {
public:
    // The layer's bit, the shift taken modulo 32.
    static bool Contains(uint32_t mask, int layer) {
        uint32_t bit = 1u << (static_cast<uint32_t>(layer) & 31u);
        return (mask | bit) == mask;
    }
};

class ObjectExtensions final {
public:
    // Missing, or destroyed (also earlier in this frame).
    static bool IsNull(const engine::Object* object) noexcept { return !object || object->IsDestroyed(); }
    template <class T>
    static bool IsNull(const engine::Handle<T>& handle) noexcept {
        return !handle.IsAlive();
    }
    template <class T>
    static bool IsNotNull(const T& object) noexcept {
        return !IsNull(object);
    }
};

class GameObjectExtensions final {
public:
    // Sets the own active flag only when it differs, so no activation hooks run for nothing.
    static void SetActiveIfNotEqual(engine::SceneObject& object, bool value) {
        if (object.ActiveSelf() != value) object.SetActive(value);
    }
    static void SetActiveIfNotEqual(const std::vector<engine::SceneObject*>& objects, bool value) {
        for (auto* object : objects)
            if (object) SetActiveIfNotEqual(*object, value);
    }
};

class TransformExtensions final {
public:
    // Keeps only the turn about z of the look rotation towards `target`.
    static void LookAt2D(engine::Transform& transform, glm::vec3 target);
    // The transform, then each child's subtree in turn; the child count is read before each child.
    static void RecursivelyAction(engine::Transform& transform, const std::function<void(engine::Transform&)>& action);
    // A local scale that gives this world scale under the current parents.
    static void SetLossyScaleScale(engine::Transform& transform, glm::vec3 lossyScale);
    static void Reset(engine::Transform& transform);
    // Destroys, at once, the active descendants (with `activeOnly`, those whose own flag is on).
    static engine::Transform& Clear(engine::Transform& transform, bool activeOnly);
    // The child at `name` (a path with slashes), or a new, reset child of that name.
    static engine::Transform& FindOrCreateChild(engine::Transform& transform, const std::string& name);
    // Whether `pos` lies in the box of `size` centred on the world position, edges included.
    static bool IsPointInside(const engine::Transform& transform, glm::vec2 size, glm::vec2 pos);
};

}  // namespace foundation
