#pragma once
// Colliders: shapes on scene objects that queries, triggers and bodies see. A collider's world
// shape is computed from this frame's transforms whenever it is asked for, so a collider moved by
// its transform is found where it is drawn. Zero or negative scales are legal: a collapsed shape
// simply hits nothing.

#include "engine/core/event.hpp"
#include "engine/physics/geometry.hpp"
#include "engine/scene/component.hpp"

#include <optional>

namespace engine {

template <class T>
class FieldTable;

class Rigidbody2D;

struct Ray3 {
    glm::vec3 origin;
    glm::vec3 direction;  // need not be normalised; distances are in its units
};

// A collider's shape in world space, in the plane of the collider.
struct WorldShape {
    std::vector<Polygon2> convexParts;  // empty for a circle
    bool isCircle = false;
    glm::vec2 centre{0};
    float radius = 0;
    bool Empty() const { return convexParts.empty() && (!isCircle || radius <= 0); }
    // The shape grown (or shrunk) by `factor` about a point: where it will be once its object is
    // scaled so about its pivot.
    WorldShape ScaledAbout(glm::vec2 point, float factor) const;
};

class Collider : public Component {
public:
    static void Fields(FieldTable<Collider>& t);

    bool IsTrigger() const noexcept { return _isTrigger; }
    void SetIsTrigger(bool trigger) noexcept { _isTrigger = trigger; }
    // Offset of the shape from the object's pivot, in the object's local units.
    glm::vec2 Offset() const noexcept { return _offset; }
    void SetOffset(glm::vec2 offset) noexcept { _offset = offset; }

    // Raised on both colliders of a pair when at least one is a trigger.
    Event<Collider&> TriggerEntered;
    Event<Collider&> TriggerStayed;
    Event<Collider&> TriggerExited;
    // Raised on both solid colliders after the fixed step: entered when the shapes of two bodies
    // (or of a body and a static shape) begin to touch, stayed after every later step while they
    // still touch, exited after the step that parted them (also when one of them stops being
    // simulated or is disabled).
    Event<Collider&> CollisionEntered;
    Event<Collider&> CollisionStayed;
    Event<Collider&> CollisionExited;

    virtual WorldShape ComputeWorldShape() const = 0;
    bool OverlapsPoint(glm::vec2 world) const;
    bool Overlaps(const WorldShape& other) const;
    // Distance along the ray to where it meets the shape, if it does.
    virtual std::optional<float> Raycast(const Ray3& ray) const;
    // Whether Raycast meets the object's plane and asks the world shape there (all but the 3D box),
    // so that the shape and the plane, taken once, answer many rays (PhysicsWorld::StillQueries).
    virtual bool RaycastsThroughItsPlane() const { return true; }
    static bool ShapeContains(const WorldShape& shape, glm::vec2 world);
    // Raycast through the plane at `position` facing `normal`, against the shape in it.
    static std::optional<float> RaycastPlane(const Ray3& ray, const WorldShape& shape, glm::vec3 position,
                                             glm::vec3 normal);
    // The plane Raycast meets: the object's position and facing.
    glm::vec3 PlaneNormal() const;
    // The world z of the object: queries list colliders nearest (smallest z) first.
    float Depth() const;
    uint32_t LayerBit() const;

    // The body this collider moves with: its own object's, or an ancestor's.
    Rigidbody2D* AttachedBody() const;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
    // Local outline points (before offset) mapped to the world plane.
    Polygon2 ToWorld(const Polygon2& local) const;

private:
    bool _isTrigger = false;
    glm::vec2 _offset{0};
};

class BoxCollider2D final : public Collider {
public:
    static void Fields(FieldTable<BoxCollider2D>& t);

    glm::vec2 Size() const noexcept { return _size; }
    void SetSize(glm::vec2 size) noexcept { _size = size; }
    WorldShape ComputeWorldShape() const override;

private:
    glm::vec2 _size{1, 1};
};

class CircleCollider2D final : public Collider {
public:
    static void Fields(FieldTable<CircleCollider2D>& t);

    float Radius() const noexcept { return _radius; }
    void SetRadius(float radius) noexcept { _radius = radius; }
    // The circle scales by the larger of the object's x and y scales.
    WorldShape ComputeWorldShape() const override;

private:
    float _radius = 0.5f;
};

// Closed outlines, convex or concave (for instance a sprite's traced outline): one path, or one
// for each solid region of a picture.
class PolygonCollider2D final : public Collider {
public:
    static void Fields(FieldTable<PolygonCollider2D>& t);

    // The first path.
    const Polygon2& Points() const noexcept { return _paths.front(); }
    // Makes it the only path.
    void SetPoints(Polygon2 points);
    const std::vector<Polygon2>& Paths() const noexcept { return _paths; }
    size_t PathCount() const noexcept { return _paths.size(); }
    // Throws std::invalid_argument for no paths or a path of fewer than three points.
    void SetPaths(std::vector<Polygon2> paths);
    WorldShape ComputeWorldShape() const override;

protected:
    // Checks authored points as SetPoints does.
    void OnCreated() override;

private:
    Polygon2 _points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    std::vector<Polygon2> _paths{_points};
    std::vector<Polygon2> _localParts;
};

// A box in three dimensions; with a depth of 0 it is a flat card that still answers rays.
class BoxCollider final : public Collider {
public:
    static void Fields(FieldTable<BoxCollider>& t);

    glm::vec3 Size() const noexcept { return _size; }
    void SetSize(glm::vec3 size) noexcept { _size = size; }
    WorldShape ComputeWorldShape() const override;
    std::optional<float> Raycast(const Ray3& ray) const override;
    bool RaycastsThroughItsPlane() const override { return false; }

private:
    glm::vec3 _size{1, 1, 0};
};

}  // namespace engine
