/*
 * Turns colliders into world-space shapes and answers point, overlap and ray questions against
 * them. ComputeWorldShape builds a circle or a list of convex parts, the parts mapped through the
 * transform by ToWorld, and the shared tests then branch on which of the two they were given.
 * Shapes are computed again for each question, so the answer follows the transform; only the split
 * of a polygon's outlines is kept between calls. Enabling and disabling a collider enters it in
 * the current physics world and takes it out again.
 */
#include "engine/physics/collider.hpp"

#include "engine/data/field_table.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_object.hpp"

#include <cmath>

namespace engine {
namespace {

// An outline whose world area is not above this is dropped. A box scaled to zero on one axis
// therefore has no parts, and WorldShape::Empty() is true for it.
constexpr float MinimumArea = 1e-8f;
// The pieces of a concave outline have at most as many corners as a simulated shape takes.
constexpr size_t ConcavePartVertices = 8;

// Solves for the t at which origin + t * direction lies in the plane. A ray almost parallel to the
// plane gives nothing, since the division would blow up, and so does a plane behind the origin.
// From z = -10 with direction (0, 0, 2) to a plane at z = 0, t = 10 / 2 = 5: distances count
// lengths of the direction.
std::optional<float> RayPlaneDistance(const Ray3& ray, glm::vec3 point, glm::vec3 normal) {
    float along = glm::dot(ray.direction, normal);
    if (std::abs(along) < 1e-9f) return std::nullopt;
    float t = glm::dot(point - ray.origin, normal) / along;
    if (t < 0) return std::nullopt;
    return t;
}

}  // namespace

// Does nothing when no world exists, where Current() would throw.
void Collider::OnEnabled() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Current().Add(*this);
}

// Remove raises the exit events of the pairs this collider is in, so listeners can run inside this
// call.
void Collider::OnDisabled() {
    if (PhysicsWorld::Exists()) PhysicsWorld::Current().Remove(*this);
}

float Collider::Depth() const { return GetTransform().Position().z; }

// Layer 3 gives 1u << 3 = 8, which queries test against their layer mask. The shift needs a layer
// from 0 to 31.
uint32_t Collider::LayerBit() const { return 1u << Owner().Layer(); }

Rigidbody2D* Collider::AttachedBody() const { return Owner().GetComponentInParent<Rigidbody2D>(); }

// The offset is added before the transform, so it scales and turns with the object; the z of the
// result is dropped. Corner (0.5, 0.5) with offset (1, 0), on an object at the origin scaled by 2,
// lands at (3, 1).
Polygon2 Collider::ToWorld(const Polygon2& local) const {
    Polygon2 world;
    world.reserve(local.size());
    const auto& transform = GetTransform();
    for (auto p : local) world.push_back(glm::vec2(transform.TransformPoint(glm::vec3(p + _offset, 0))));
    // A mirrored object (negative scale) reverses the winding; the tests expect counter-clockwise.
    if (SignedArea(world) < 0) std::reverse(world.begin(), world.end());
    return world;
}

// Works on a copy. A negative factor turns the corners half a turn about the point, which keeps
// their winding, while the radius takes the factor's absolute value so that it cannot become
// negative.
WorldShape WorldShape::ScaledAbout(glm::vec2 point, float factor) const {
    WorldShape scaled = *this;
    for (auto& part : scaled.convexParts)
        for (auto& corner : part) corner = point + (corner - point) * factor;
    scaled.centre = point + (centre - point) * factor;
    scaled.radius = radius * std::abs(factor);
    return scaled;
}

// Computes the whole shape for a single point. To ask about many points in one pose, compute it
// once and call ShapeContains.
bool Collider::OverlapsPoint(glm::vec2 world) const { return ShapeContains(ComputeWorldShape(), world); }

// The border counts as inside for circles and polygons alike. A circle whose radius is not
// positive contains nothing, not even its centre.
bool Collider::ShapeContains(const WorldShape& shape, glm::vec2 world) {
    if (shape.isCircle) return shape.radius > 0 && glm::distance(shape.centre, world) <= shape.radius;
    for (auto& part : shape.convexParts)
        if (PolygonContains(part, world)) return true;
    return false;
}

bool Collider::Overlaps(const WorldShape& other) const {
    WorldShape own = ComputeWorldShape();
    // Without this check a circle of radius 0 would act as a point and pass the distance tests
    // below.
    if (own.Empty() || other.Empty()) return false;
    if (own.isCircle && other.isCircle) return glm::distance(own.centre, other.centre) <= own.radius + other.radius;
    if (own.isCircle || other.isCircle) {
        // Either side may be the circle; sorting the two out here lets one loop serve both orders.
        const WorldShape& circle = own.isCircle ? own : other;
        const WorldShape& polygons = own.isCircle ? other : own;
        for (auto& part : polygons.convexParts)
            if (ConvexPolygonCircleOverlap(part, circle.centre, circle.radius)) return true;
        return false;
    }
    // Parts are tested pair by pair, and one overlapping pair settles it. Shapes that only touch
    // count as overlapping.
    for (auto& a : own.convexParts)
        for (auto& b : other.convexParts)
            if (ConvexPolygonsOverlap(a, b)) return true;
    return false;
}

glm::vec3 Collider::PlaneNormal() const { return GetTransform().Rotation() * glm::vec3(0, 0, 1); }

// The default for flat colliders, which BoxCollider overrides. It takes the pose and the shape
// afresh, where RaycastPlane is handed both.
std::optional<float> Collider::Raycast(const Ray3& ray) const {
    // A plane collider lies in its object's plane; meet that plane, then test the point.
    const auto& transform = GetTransform();
    glm::vec3 normal = PlaneNormal();
    auto distance = RayPlaneDistance(ray, transform.Position(), normal);
    if (!distance) return std::nullopt;
    glm::vec3 hit = ray.origin + *distance * ray.direction;
    // The shape is held in world x and y, so the hit is compared by those two alone and its z
    // plays no part.
    return OverlapsPoint(glm::vec2(hit)) ? distance : std::nullopt;
}

std::optional<float> Collider::RaycastPlane(const Ray3& ray, const WorldShape& shape, glm::vec3 position,
                                            glm::vec3 normal) {
    auto distance = RayPlaneDistance(ray, position, normal);
    if (!distance) return std::nullopt;
    glm::vec3 hit = ray.origin + *distance * ray.direction;
    return ShapeContains(shape, glm::vec2(hit)) ? distance : std::nullopt;
}

// Corners run counter-clockwise from the lower left. A size of (2, 1) gives half extents (1, 0.5)
// and local corners from (-1, -0.5) to (1, 0.5).
WorldShape BoxCollider2D::ComputeWorldShape() const {
    glm::vec2 h = _size / 2.0f;
    Polygon2 world = ToWorld({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    WorldShape shape;
    if (std::abs(SignedArea(world)) > MinimumArea) shape.convexParts.push_back(std::move(world));
    return shape;
}

// The circle stays round under uneven scale: radius 0.5 with scale (2, -3) becomes 0.5 * 3 = 1.5.
// If both scales are 0 the radius is 0, which counts as empty.
WorldShape CircleCollider2D::ComputeWorldShape() const {
    const auto& transform = GetTransform();
    glm::vec3 scale = transform.LossyScale();
    WorldShape shape;
    shape.isCircle = true;
    shape.centre = glm::vec2(transform.TransformPoint(glm::vec3(Offset(), 0)));
    shape.radius = _radius * std::max(std::abs(scale.x), std::abs(scale.y));
    return shape;
}

void PolygonCollider2D::SetPoints(Polygon2 points) {
    std::vector<Polygon2> paths;
    paths.push_back(std::move(points));
    SetPaths(std::move(paths));
}

// Both checks come before any member is changed, so a call that throws leaves the collider as it
// was.
void PolygonCollider2D::SetPaths(std::vector<Polygon2> paths) {
    if (paths.empty()) throw std::invalid_argument("a polygon collider needs at least one path");
    for (const auto& path : paths)
        if (path.size() < 3) throw std::invalid_argument("a polygon collider needs at least three points");
    // The first path is copied before the move below empties the argument. _points has to match
    // it, because _points is the member that Fields exposes.
    _points = paths.front();
    _paths = std::move(paths);
    // An empty list tells ComputeWorldShape to split the new outlines on its next call.
    _localParts.clear();
}

WorldShape PolygonCollider2D::ComputeWorldShape() const {
    // Concave outlines are split once, in local space; each part then maps to the world.
    auto& parts = const_cast<std::vector<Polygon2>&>(_localParts);
    // Filling the list writes to the object although the method is const, so the first call after
    // SetPaths must not run on two threads at once.
    if (parts.empty()) {
        for (const auto& path : _paths) {
            // A convex path is kept whole, in its own winding and with however many corners it
            // has. ToWorld sets the winding, and SyncBodies splits parts that are too large for
            // the simulation.
            if (IsConvex(path)) {
                parts.push_back(path);
                continue;
            }
            auto convex = ConvexParts(path, ConcavePartVertices);
            parts.insert(parts.end(), convex.begin(), convex.end());
        }
    }
    WorldShape shape;
    // Collapse is judged after mapping, because it depends on the present scale. The local part
    // stays in the list and counts again once the scale is back.
    for (auto& part : parts) {
        Polygon2 world = ToWorld(part);
        if (std::abs(SignedArea(world)) > MinimumArea) shape.convexParts.push_back(std::move(world));
    }
    return shape;
}

WorldShape BoxCollider::ComputeWorldShape() const {
    glm::vec2 h = glm::vec2(_size) / 2.0f;
    Polygon2 world = ToWorld({{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}});
    WorldShape shape;
    if (std::abs(SignedArea(world)) > MinimumArea) shape.convexParts.push_back(std::move(world));
    return shape;
}

// The ray is inside the box while it is between the faces of all three slabs, so the answer is
// where three intervals of t begin to overlap. A ray that starts inside gets 0.
std::optional<float> BoxCollider::Raycast(const Ray3& ray) const {
    // Slabs along the box's world axes. An axis the scale collapses becomes a slab of no
    // thickness, so a flat card (or one turned edge-on) still gives sane answers.
    const auto& transform = GetTransform();
    glm::vec3 centre = transform.TransformPoint(glm::vec3(Offset(), 0));
    // Each column is one box axis with rotation and scale in it, so its length is the scale along
    // that axis.
    glm::mat3 basis = glm::mat3(transform.LocalToWorld());
    glm::vec3 axes[3];
    float half[3];
    int collapsed = -1, collapsedCount = 0;
    for (int i = 0; i < 3; ++i) {
        glm::vec3 axis = basis[i];
        float length = glm::length(axis);
        half[i] = length * std::abs(_size[i]) / 2;
        if (length < 1e-7f) {
            collapsed = i;
            ++collapsedCount;
            axes[i] = glm::vec3(0);
        } else {
            axes[i] = axis / length;
        }
    }
    // With two axes gone the box is at most a line, and no plane is left from which to rebuild a
    // direction.
    if (collapsedCount > 1) return std::nullopt;
    if (collapsed >= 0) {
        // The lost direction is the normal of the other two: for axis 1 it is the cross product of
        // axes 2 and 0.
        axes[collapsed] = glm::normalize(glm::cross(axes[(collapsed + 1) % 3], axes[(collapsed + 2) % 3]));
        half[collapsed] = 0;
    }
    // Starting at 0 cuts off what lies behind the origin: such a box gives a negative exit and
    // fails the test in the loop.
    float enter = 0, exit = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float offset = glm::dot(centre - ray.origin, axes[i]);
        float along = glm::dot(ray.direction, axes[i]);
        // Parallel to the slab, the ray is between its faces all the way or not at all, and
        // dividing by `along` would be meaningless.
        if (std::abs(along) < 1e-9f) {
            if (std::abs(offset) > half[i] + 1e-6f) return std::nullopt;
            continue;
        }
        // With offset 5, half 1 and along 1 the ray is in the slab from t = 4 to 6. With along -1
        // the values are -4 and -6, and the swap puts them in order.
        float t1 = (offset - half[i]) / along, t2 = (offset + half[i]) / along;
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        // On a slab of no thickness enter and exit coincide, and rounding may set them slightly
        // apart; the tolerance keeps such hits.
        if (enter > exit + 1e-6f) return std::nullopt;
    }
    return enter;
}

// Fields binds _points alone, so points set through it reach _paths, and with them the world
// shape, by way of this call.
void PolygonCollider2D::OnCreated() { SetPoints(_points); }

void Collider::Fields(FieldTable<Collider>& t) {
    t.Add("isTrigger", &Collider::_isTrigger);
    t.Add("offset", &Collider::_offset);
}

void BoxCollider2D::Fields(FieldTable<BoxCollider2D>& t) {
    t.Inherit<Collider>();
    t.Add("size", &BoxCollider2D::_size);
}

void CircleCollider2D::Fields(FieldTable<CircleCollider2D>& t) {
    t.Inherit<Collider>();
    t.Add("radius", &CircleCollider2D::_radius);
}

void PolygonCollider2D::Fields(FieldTable<PolygonCollider2D>& t) {
    t.Inherit<Collider>();
    t.Add("points", &PolygonCollider2D::_points);
}

void BoxCollider::Fields(FieldTable<BoxCollider>& t) {
    t.Inherit<Collider>();
    t.Add("size", &BoxCollider::_size);
}

}  // namespace engine
