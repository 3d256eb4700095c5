/*
 * Adds geometry helpers for points, angles and smoothing, and operations on transforms and the
 * objects that own them. The vector helpers mostly compute from their arguments, while the screen
 * mapping also needs a main camera and the screen size. The transform helpers change the scene
 * directly: they turn, scale, reset, destroy or create objects. Two-dimensional angles are in
 * degrees, positive when counterclockwise.
 */
#include "foundation/engine_extensions/engine_extensions.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <stdexcept>

namespace foundation {
namespace {

constexpr float DirectionEpsilon = 1e-5f;
constexpr float RadiansToDegrees = 57.29578f;

// A vector too short to have a usable direction becomes zero rather than being divided by almost
// nothing. NearestPointOnAxis then returns the origin and NearestPointOnLine returns pointOnLine.
glm::vec3 Normalized(glm::vec3 v) {
    float length = glm::length(v);
    return length > DirectionEpsilon ? v / length : glm::vec3(0);
}

template <class V>
V Nearest(const std::vector<V>& points, V point) {
    // With no candidates the query point itself comes back, so callers can't tell this from an
    // exact hit.
    if (points.empty()) return point;
    float best = std::numeric_limits<float>::max();
    V result(0);
    for (const V& candidate : points) {
        V d = candidate - point;
        // Squared distances sort like distances and need no root. The strict comparison keeps the
        // first of equally near points.
        float distance = glm::dot(d, d);
        if (distance < best) {
            best = distance;
            result = candidate;
        }
    }
    return result;
}

// Signed degrees from e to d in the plane; 0 when either is (nearly) zero.
float TurnAngle(glm::vec2 e, glm::vec2 d) {
    double m = std::sqrt((double(e.x) * e.x + double(e.y) * e.y) * (double(d.x) * d.x + double(d.y) * d.y));
    if (m < 1e-15) return 0;
    // Rounding can push the quotient just past 1, where acos would give NaN.
    double cosine = std::clamp((double(e.x) * d.x + double(e.y) * d.y) / m, -1.0, 1.0);
    float angle = static_cast<float>(std::acos(cosine)) * RadiansToDegrees;
    // The cross product's sign gives the side: from (0,1) to (1,0) it is -1, so -90; to (-1,0) it
    // is 1, so 90. Opposite directions have 0 and give 180.
    return e.x * d.y - e.y * d.x >= 0 ? angle : -angle;
}

}  // namespace

glm::vec3 VectorExtensions::WorldToScreenPosition(glm::vec3 position) {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (!camera) throw std::logic_error("No main camera to map world points to the screen");
    const glm::ivec2 screen(static_cast<int>(ScreenUtils::Width()), static_cast<int>(ScreenUtils::Height()));
    glm::vec2 pixels = camera->WorldToScreen(position, screen);
    // z is the difference of the world z coordinates, not a distance along the camera's view.
    return {pixels, position.z - camera->GetTransform().Position().z};
}

glm::vec2 VectorExtensions::WorldToScreenPosition(glm::vec2 position) {
    return glm::vec2(WorldToScreenPosition(glm::vec3(position, 0)));
}

// Projects the point onto an axis through the origin. With isNormalized set the axis must have
// length 1: (2,0,0) and point (3,0,0) would give 12 instead of 3.
glm::vec3 VectorExtensions::NearestPointOnAxis(glm::vec3 axisDirection, glm::vec3 point, bool isNormalized) {
    if (!isNormalized) axisDirection = Normalized(axisDirection);
    return axisDirection * glm::dot(point, axisDirection);
}

glm::vec3 VectorExtensions::NearestPointOnLine(glm::vec3 lineDirection, glm::vec3 point, glm::vec3 pointOnLine,
                                               bool isNormalized) {
    if (!isNormalized) lineDirection = Normalized(lineDirection);
    // The same projection, measured from pointOnLine, which is then added back.
    return pointOnLine + lineDirection * glm::dot(point - pointOnLine, lineDirection);
}

glm::vec3 VectorExtensions::NearestPoint(const std::vector<glm::vec3>& points, glm::vec3 point) {
    return Nearest(points, point);
}
glm::vec2 VectorExtensions::NearestPoint(const std::vector<glm::vec2>& points, glm::vec2 point) {
    return Nearest(points, point);
}

// eye is the direction, in world space, that should end up facing the target; by default it is the
// transform's up.
float VectorExtensions::GetLookAt2D(const engine::Transform& me, glm::vec3 target, std::optional<glm::vec3> eye) {
    glm::vec3 e = eye.value_or(me.Up());
    glm::vec3 from = me.Position();
    return TurnAngle({e.x, e.y}, {target.x - from.x, target.y - from.y});
}

void VectorExtensions::LookAt2D(engine::Transform& me, glm::vec3 target, std::optional<glm::vec3> eye) {
    float angle = GetLookAt2D(me, target, eye);
    if (std::fabs(angle) < 0.001f) return;
    // Adding to the z angle of Z-X-Y Euler angles turns about the local z axis.
    me.SetRotation(me.Rotation() * glm::angleAxis(glm::radians(angle), glm::vec3(0, 0, 1)));
}

float Vector2Extensions::RelativeAngle(glm::vec2 start, glm::vec2 end) {
    // Up counts as 0, left as 90 and right as 270. atan2 minus 90 lies between -270 and 90, so
    // adding one turn is enough.
    float angle = std::atan2(end.y - start.y, end.x - start.x) * 180.0f / 3.14159265f - 90.0f;
    return angle < 0 ? angle + 360.0f : angle;
}

// Moves current towards target like a critically damped spring. velocity is both input and output:
// the caller must keep it between calls and pass the same variable each time.
float Vector3Extensions::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A polynomial that approximates exp(-x), so large time steps still die down instead of
    // blowing up.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0) == (result > target)) {
        // current equal to target also ends here. Velocity becomes 0, so the next step starts from
        // rest.
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

glm::vec3 Vector3Extensions::SmoothDampEuler(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smoothTime,
                                             float deltaTime) {
    glm::vec3 result;
    for (int i = 0; i < 3; ++i) {
        // fmod leaves less than a full turn either way, so one correction gives the shorter way
        // round. From 350 to 10, d is -340 and becomes 20, so the angle heads for 370; results are
        // not wrapped back into 0 to 360.
        float d = std::fmod(target[i] - current[i], 360.0f);
        if (d > 180.0f) d -= 360.0f;
        if (d <= -180.0f) d += 360.0f;
        result[i] = SmoothDamp(current[i], current[i] + d, velocity[i], smoothTime, deltaTime);
    }
    return result;
}

void TransformExtensions::LookAt2D(engine::Transform& transform, glm::vec3 target) {
    glm::vec3 direction = target - transform.Position();
    // normalize needs a direction, so a target at the transform's own position leaves the rotation
    // as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    glm::quat look = glm::quatLookAtLH(glm::normalize(direction), transform.Up());
    // Dropping x and y leaves a turn about the z axis, but also a quaternion shorter than 1, hence
    // the normalising.
    transform.SetRotation(glm::normalize(glm::quat(look.w, 0, 0, look.z)));
}

// Visits a parent before its children. The child count is read anew at each step, so an action
// that adds or removes children changes what is visited.
void TransformExtensions::RecursivelyAction(engine::Transform& transform,
                                            const std::function<void(engine::Transform&)>& action) {
    action(transform);
    auto& owner = transform.Owner();
    for (size_t i = 0; i < owner.ChildCount(); ++i) RecursivelyAction(owner.Child(i).GetTransform(), action);
}

void TransformExtensions::SetLossyScaleScale(engine::Transform& transform, glm::vec3 lossyScale) {
    // With the local scale at 1, LossyScale shows what the ancestors contribute. If they scale by
    // 2 and 3 is wanted, the local scale becomes 1.5. No ancestor may have a zero scale on an
    // axis, since it is the divisor.
    transform.SetLocalScale(glm::vec3(1));
    glm::vec3 world = transform.LossyScale();
    transform.SetLocalScale(lossyScale / world);
}

void TransformExtensions::Reset(engine::Transform& transform) {
    transform.SetLocalScale(glm::vec3(1));
    transform.SetLocalPosition(glm::vec3(0));
    transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
}

engine::Transform& TransformExtensions::Clear(engine::Transform& transform, bool activeOnly) {
    auto& owner = transform.Owner();
    if (owner.ChildCount() == 0) return transform;
    // Objects are listed before any is destroyed, because destroying changes the child lists being
    // walked. Handles are kept instead of pointers since destroying a parent can take listed
    // descendants with it; TryGet then gives null.
    std::vector<engine::Handle<engine::SceneObject>> listed;
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& object) {
        if (!object.ActiveInHierarchy()) return;
        listed.emplace_back(&object);
        for (size_t i = 0; i < object.ChildCount(); ++i) walk(object.Child(i));
    };
    walk(owner);
    for (auto& handle : listed) {
        engine::SceneObject* object = handle.TryGet();
        if (!object || object == &owner || object->IsDestroyQueued()) continue;
        if (activeOnly && !object->ActiveSelf()) continue;
        object->DestroyImmediate();
    }
    return transform;
}

engine::Transform& TransformExtensions::FindOrCreateChild(engine::Transform& transform, const std::string& name) {
    auto& owner = transform.Owner();
    // An existing child is returned with its transform untouched; only a new one is reset.
    if (auto* found = owner.Find(name)) return found->GetTransform();
    auto& child = owner.GetScene().CreateObject(name, &owner);
    Reset(child.GetTransform());
    return child.GetTransform();
}

// size is the full width and height, centred on the position, and points on the border count as
// inside. Rotation and scale are not considered.
bool TransformExtensions::IsPointInside(const engine::Transform& transform, glm::vec2 size, glm::vec2 pos) {
    glm::vec3 c = transform.Position();
    return c.x - size.x / 2 <= pos.x && pos.x <= c.x + size.x / 2 && c.y - size.y / 2 <= pos.y &&
           pos.y <= c.y + size.y / 2;
}

}  // namespace foundation
