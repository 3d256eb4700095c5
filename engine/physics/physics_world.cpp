/*
 * Runs a Box2D world beside the scene and answers overlap and ray queries over the enabled
 * colliders. Each fixed step carries transforms and collider shapes into Box2D, makes missing
 * joints, steps, writes the poses of dynamic bodies back and then raises trigger and collision
 * events. Queries and triggers test the colliders' own world shapes, while collisions come from
 * Box2D contacts, which ContactRecorder counts. Scene components are held by handles and tested
 * before use, since they can go between steps or inside an event.
 */
#include "engine/physics/physics_world.hpp"

#include <box2d/box2d.h>

#include "engine/core/log.hpp"
#include "engine/core/stable_sort.hpp"
#include "engine/scene/scene_object.hpp"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Null until a world is made. Returning a reference lets the constructor and destructor replace
// the pointer.
PhysicsWorld*& CurrentWorld() {
    static PhysicsWorld* current = nullptr;
    return current;
}

// Solver passes in each Box2D step: more of them make stacks and joints firmer and the step
// slower.
constexpr int VelocityIterations = 8;
constexpr int PositionIterations = 3;
// Smaller shapes than this (in square units) cannot be simulated and are left out.
constexpr float MinimumShapeArea = 1e-4f;

b2Vec2 ToB2(glm::vec2 v) { return {v.x, v.y}; }
glm::vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

// Turns the x axis and measures where it points in the plane, so a rotation with some tilt still
// yields an angle. A quarter turn about z takes (1, 0) to (0, 1), and atan2(1, 0) is about 1.571.
// The result lies between -pi and pi, whereas a Box2D angle goes on counting turns.
float AngleAboutZ(const glm::quat& rotation) {
    glm::vec3 right = rotation * glm::vec3(1, 0, 0);
    return std::atan2(right.y, right.x);
}

// The result can be null; each caller below tests it before use.
b2Body* BodyOf(const Rigidbody2D& body) { return static_cast<b2Body*>(body.NativeBody()); }

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

// A body's shapes, kept to notice when a collider's scale or place under the body changes.
struct BodyShapes {
    // The lists run in parallel: polygonOwners[i] belongs to polygons[i], and circleOwners
    // likewise. A collider with several convex parts appears once for each.
    std::vector<std::vector<glm::vec2>> polygons;  // body space
    std::vector<std::pair<glm::vec2, float>> circles;
    // The collider each polygon and circle comes from, for the collision messages.
    std::vector<Collider*> polygonOwners;
    std::vector<Collider*> circleOwners;
    bool operator==(const BodyShapes&) const = default;
};

// Body-space points are worked out anew in each step and differ by rounding, so an exact
// comparison would rebuild fixtures, and lose their contacts, over noise. Corners are compared in
// order. Owners are not compared here; SyncBodies does that.
bool Near(const BodyShapes& a, const BodyShapes& b) {
    if (a.polygons.size() != b.polygons.size() || a.circles.size() != b.circles.size()) return false;
    for (size_t i = 0; i < a.polygons.size(); ++i) {
        if (a.polygons[i].size() != b.polygons[i].size()) return false;
        for (size_t k = 0; k < a.polygons[i].size(); ++k)
            if (glm::distance(a.polygons[i][k], b.polygons[i][k]) > 1e-4f) return false;
    }
    for (size_t i = 0; i < a.circles.size(); ++i)
        if (glm::distance(a.circles[i].first, b.circles[i].first) > 1e-4f ||
            std::abs(a.circles[i].second - b.circles[i].second) > 1e-4f)
            return false;
    return true;
}

// The simulation welds points closer than its slop and refuses what is left if it is not a proper
// polygon; such shapes are left out instead.
bool Simulable(const std::vector<glm::vec2>& polygon) {
    if (polygon.size() < 3 || polygon.size() > b2_maxPolygonVertices) return false;
    if (std::abs(SignedArea(polygon)) < MinimumShapeArea) return false;
    // Every pair is checked and not only neighbours, because in a thin shape corners from opposite
    // sides can come together.
    for (size_t i = 0; i < polygon.size(); ++i)
        for (size_t k = i + 1; k < polygon.size(); ++k)
            if (glm::distance(polygon[i], polygon[k]) < b2_linearSlop) return false;
    return true;
}

}  // namespace

// Counts the touching fixtures of each pair of solid colliders as the simulation reports them,
// during a step or when a fixture or body goes; the messages go out after the step, when the world
// may be changed again. A fixture that ends touching may belong to a collider already gone, so its
// collider is only compared, never used.
class ContactRecorder final : public b2ContactListener {
public:
    // One pair of colliders, in either order. The handles tell whether both still exist, and the
    // raw pointers identify the pair even afterwards. Since `fixtures` counts touching fixture
    // pairs, a collider of several parts stays in one touch until its last part lets go.
    struct Touch {
        Handle<Collider> a, b;
        const Collider* rawA;
        const Collider* rawB;
        int fixtures = 0;
        bool reported = false;  // entered was raised
    };

    // Box2D calls this from inside the step, while its world is locked, so it only counts. A
    // second fixture pair of the same colliders raises the count and makes no new touch.
    void BeginContact(b2Contact* contact) override {
        auto [a, b] = CollidersOf(contact);
        if (!a || !b || a == b) return;
        if (auto* touch = Find(a, b)) {
            ++touch->fixtures;
            return;
        }
        touches.push_back({Handle<Collider>(a), Handle<Collider>(b), a, b, 1, false});
    }
    // A pair that ExitPairsOf has already dropped is not found, and its late ending is ignored. A
    // touch that falls to zero stays listed until RaiseCollisions has reported it.
    void EndContact(b2Contact* contact) override {
        auto [a, b] = CollidersOf(contact);
        if (auto* touch = Find(a, b); touch && touch->fixtures > 0) --touch->fixtures;
    }
    // The pointer is good only until `touches` next grows or shrinks.
    Touch* Find(const Collider* a, const Collider* b) {
        for (auto& touch : touches)
            if ((touch.rawA == a && touch.rawB == b) || (touch.rawA == b && touch.rawB == a)) return &touch;
        return nullptr;
    }

    std::vector<Touch> touches;

private:
    // Reads back the address that SyncBodies stored in each fixture's user data.
    static std::pair<Collider*, Collider*> CollidersOf(b2Contact* contact) {
        return {reinterpret_cast<Collider*>(contact->GetFixtureA()->GetUserData().pointer),
                reinterpret_cast<Collider*>(contact->GetFixtureB()->GetUserData().pointer)};
    }
};

// The order of the members matters: `contacts` comes before `world`, so the listener is destroyed
// after the world that points to it. The ground is a static body at the origin without fixtures,
// and joints with no connected body are fastened to it.
struct PhysicsWorld::Native {
    explicit Native(glm::vec2 gravity) : world(ToB2(gravity)) {
        ground = world.CreateBody(&groundDefinition);
        world.SetContactListener(&contacts);
    }
    ContactRecorder contacts;
    b2World world;
    b2BodyDef groundDefinition;
    b2Body* ground;
    // The shapes each body's fixtures were last built from, keyed by address. Remove erases the
    // entry, so a later body at the same address does not inherit it.
    std::unordered_map<const Rigidbody2D*, BodyShapes> shapes;
};

// The native world is built from _gravity, so _gravity must be declared before _native. The world
// that was current is remembered for the destructor, which means nested worlds have to go in the
// reverse order of their making.
PhysicsWorld::PhysicsWorld(Runtime& runtime)
    : _runtime(runtime), _native(std::make_unique<Native>(_gravity)), _previous(CurrentWorld()) {
    CurrentWorld() = this;
    _runtime.AddSystem(*this, SystemOrder);
}

// Bodies and joints may outlive the world, so their pointers into Box2D are cleared before the
// native world is freed. Joints are listed as plain components, and the casts find out which kind
// each one is.
PhysicsWorld::~PhysicsWorld() {
    _runtime.RemoveSystem(*this);
    for (auto& joint : _joints)
        if (auto* j = joint.TryGet()) {
            if (auto* hinge = dynamic_cast<HingeJoint2D*>(j)) hinge->_joint = nullptr;
            if (auto* wheel = dynamic_cast<WheelJoint2D*>(j)) wheel->_joint = nullptr;
        }
    for (auto& body : _bodies)
        if (auto* b = body.TryGet()) b->_body = nullptr;
    CurrentWorld() = _previous;
}

// Throws when there is no world; code that may run without one asks Exists() first.
PhysicsWorld& PhysicsWorld::Current() {
    if (!CurrentWorld()) throw std::logic_error("no engine::PhysicsWorld exists");
    return *CurrentWorld();
}

bool PhysicsWorld::Exists() noexcept { return CurrentWorld() != nullptr; }

// Box2D does not wake bodies for this, so a sleeping body feels the new gravity only once
// something wakes it.
void PhysicsWorld::SetGravity(glm::vec2 gravity) {
    _gravity = gravity;
    _native->world.SetGravity(ToB2(gravity));
}

// The sorts in the queries are stable, so the order of this list decides between hits of equal
// depth or distance.
void PhysicsWorld::Add(Collider& collider) { _colliders.emplace_back(&collider); }

// Exit events go out first, while the collider is still listed. The erase also clears handles
// whose colliders have gone.
void PhysicsWorld::Remove(Collider& collider) {
    ExitPairsOf(collider);
    std::erase_if(_colliders, [&](const Handle<Collider>& h) { return !h || h.Raw() == &collider; });
}

// Makes the native body without fixtures or joints. The next SyncBodies finds it bare and builds
// its fixtures, and SyncJoints then makes the joints that wait for it.
void PhysicsWorld::Add(Rigidbody2D& body) {
    b2BodyDef definition;
    definition.type = ToB2(body._type);
    const auto& transform = body.GetTransform();
    definition.position = ToB2(glm::vec2(transform.Position()));
    definition.angle = AngleAboutZ(transform.Rotation());
    definition.gravityScale = body._gravityScale;
    definition.fixedRotation = body._fixedRotation;
    definition.linearDamping = body._linearDrag;
    definition.angularDamping = body._angularDrag;
    definition.enabled = body._simulated;
    body._body = _native->world.CreateBody(&definition);
    // Nothing has been written back yet, so SyncBodies has to compare the transform with the
    // native body's own pose.
    body._poseShown = false;
    _bodies.emplace_back(&body);
}

void PhysicsWorld::Remove(Rigidbody2D& body) {
    // Joints on the body go with it; they are made again when both bodies are back.
    for (auto& joint : _joints) {
        auto* j = joint.TryGet();
        if (!j) continue;
        // A joint sits on one body and names the other, and either may be the one that leaves.
        // Box2D frees a body's joints along with it, so they are destroyed and their pointers
        // cleared before DestroyBody.
        bool own = j->GetComponent<Rigidbody2D>() == &body;
        if (auto* hinge = dynamic_cast<HingeJoint2D*>(j); hinge && (own || hinge->connectedBody.Raw() == &body))
            DestroyJoint(hinge->_joint);
        if (auto* wheel = dynamic_cast<WheelJoint2D*>(j); wheel && (own || wheel->connectedBody.Raw() == &body))
            DestroyJoint(wheel->_joint);
    }
    // Destroying the body ends its contacts, which the recorder counts down; their exit events go
    // out with the next RaiseCollisions.
    if (auto* native = BodyOf(body)) _native->world.DestroyBody(native);
    body._body = nullptr;
    _native->shapes.erase(&body);
    std::erase_if(_bodies, [&](const Handle<Rigidbody2D>& h) { return !h || h.Raw() == &body; });
}

// Only notes the joint. SyncJoints makes it once both of its bodies have native ones.
void PhysicsWorld::AddJoint(Component& joint) { _joints.emplace_back(&joint); }

// Clears the caller's own pointer, which is how SyncJoints sees that the joint has to be made
// again. A null joint is left alone.
void PhysicsWorld::DestroyJoint(void*& joint) {
    if (joint) _native->world.DestroyJoint(static_cast<b2Joint*>(joint));
    joint = nullptr;
}

// The ground body is not counted.
size_t PhysicsWorld::BodyCount() const { return static_cast<size_t>(_native->world.GetBodyCount() - 1); }

// Shared by the box and circle queries. Triggers are found as well as solid colliders, and a mask
// of 0 finds nothing.
std::vector<Collider*> PhysicsWorld::Filter(const WorldShape& shape, uint32_t layerMask) const {
    std::vector<Collider*> found;
    for (auto& handle : _colliders) {
        auto* collider = handle.TryGet();
        if (!collider || !collider->IsActiveAndEnabled() || !(collider->LayerBit() & layerMask)) continue;
        if (collider->Overlaps(shape)) found.push_back(collider);
    }
    StableSort(found, [](Collider* a, Collider* b) { return a->Depth() < b->Depth(); });
    return found;
}

// Asks each collider about the point directly. Going through Filter with a circle of radius 0
// would find nothing, because such a shape counts as empty.
std::vector<Collider*> PhysicsWorld::OverlapPoint(glm::vec2 point, uint32_t layerMask) const {
    std::vector<Collider*> found;
    for (auto& handle : _colliders) {
        auto* collider = handle.TryGet();
        if (collider && collider->IsActiveAndEnabled() && (collider->LayerBit() & layerMask) &&
            collider->OverlapsPoint(point))
            found.push_back(collider);
    }
    StableSort(found, [](Collider* a, Collider* b) { return a->Depth() < b->Depth(); });
    return found;
}

// The angle is in radians, counter-clockwise about the centre. With size (4, 2) and a quarter
// turn, the corner (2, 1) goes to (-1, 2) from the centre.
std::vector<Collider*> PhysicsWorld::OverlapBox(glm::vec2 centre, glm::vec2 size, float angle,
                                                uint32_t layerMask) const {
    glm::vec2 h = size / 2.0f;
    float c = std::cos(angle), s = std::sin(angle);
    Polygon2 box;
    for (glm::vec2 corner : {glm::vec2(-h.x, -h.y), glm::vec2(h.x, -h.y), glm::vec2(h.x, h.y), glm::vec2(-h.x, h.y)})
        box.push_back(centre + glm::vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y));
    WorldShape shape;
    shape.convexParts.push_back(box);
    return Filter(shape, layerMask);
}

// A radius of 0 or less makes an empty shape and finds nothing.
std::vector<Collider*> PhysicsWorld::OverlapCircle(glm::vec2 centre, float radius, uint32_t layerMask) const {
    WorldShape shape;
    shape.isCircle = true;
    shape.centre = centre;
    shape.radius = radius;
    return Filter(shape, layerMask);
}

// Returns each collider hit, nearest first. maxDistance counts lengths of the ray's direction, as
// the hit distances do: with a direction of length 2, a limit of 5 reaches 10 units.
std::vector<RaycastHit> PhysicsWorld::Raycast(const Ray3& ray, float maxDistance, uint32_t layerMask) const {
    std::vector<RaycastHit> hits;
    for (auto& handle : _colliders) {
        auto* collider = handle.TryGet();
        if (!collider || !collider->IsActiveAndEnabled() || !(collider->LayerBit() & layerMask)) continue;
        if (auto distance = collider->Raycast(ray); distance && *distance <= maxDistance)
            hits.push_back({collider, *distance, ray.origin + *distance * ray.direction});
    }
    StableSort(hits, [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// Takes layer, depth, shape and plane of each enabled collider once, to answer many queries. Later
// changes to transforms, layers or the enabled state are not seen, so use it only while the
// colliders live and stand still.
PhysicsWorld::StillQueries::StillQueries(const PhysicsWorld& world) {
    for (auto& handle : world._colliders) {
        auto* collider = handle.TryGet();
        if (!collider || !collider->IsActiveAndEnabled()) continue;
        const auto& transform = collider->GetTransform();
        _colliders.push_back({collider, collider->LayerBit(), collider->Depth(), collider->ComputeWorldShape(),
                              transform.Position(), collider->PlaneNormal()});
    }
}

// Sorts pointers to the entries, so the stored depth is used and no transform is read again.
std::vector<Collider*> PhysicsWorld::StillQueries::OverlapPoint(glm::vec2 point, uint32_t layerMask) const {
    std::vector<const Taken*> found;
    for (const Taken& taken : _colliders)
        if ((taken.layer & layerMask) && Collider::ShapeContains(taken.shape, point)) found.push_back(&taken);
    StableSort(found, [](const Taken* a, const Taken* b) { return a->depth < b->depth; });
    std::vector<Collider*> colliders;
    colliders.reserve(found.size());
    for (const Taken* taken : found) colliders.push_back(taken->collider);
    return colliders;
}

std::vector<RaycastHit> PhysicsWorld::StillQueries::Raycast(const Ray3& ray, float maxDistance,
                                                            uint32_t layerMask) const {
    std::vector<RaycastHit> hits;
    for (const Taken& taken : _colliders) {
        if (!(taken.layer & layerMask)) continue;
        // The 3D box has a test of its own that needs its live transform; for the others the
        // stored plane and shape are enough.
        auto distance = taken.collider->RaycastsThroughItsPlane()
                            ? Collider::RaycastPlane(ray, taken.shape, taken.position, taken.normal)
                            : taken.collider->Raycast(ray);
        if (distance && *distance <= maxDistance)
            hits.push_back({taken.collider, *distance, ray.origin + *distance * ray.direction});
    }
    StableSort(hits, [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

// The order matters. Bodies must be placed and have their mass before joints are measured from
// them, and both must be ready for the step. WriteBack comes before the triggers, so that they
// test the transforms the step produced. Events wait until Box2D is unlocked and can be changed
// again.
void PhysicsWorld::FixedStep(const FrameTime& time) {
    SyncBodies();
    SyncJoints();
    _native->world.Step(time.fixedDeltaTime, VelocityIterations, PositionIterations);
    WriteBack();
    UpdateTriggers();
    RaiseCollisions();
}

void PhysicsWorld::RaiseCollisions() {
    // Messages may change the world, so they go out from a copy; what they change is counted in
    // the recorder meanwhile and reported after the next step.
    auto touches = _native->contacts.touches;
    // The flag is set in the recorder and not in the copy, which still tells whether entered had
    // been raised before this step. A new touch therefore gives entered now, stayed after the next
    // step, and exited once its count is 0.
    for (auto& touch : _native->contacts.touches) {
        if (touch.fixtures > 0) touch.reported = true;
    }
    // Ended touches leave the recorder before any message runs; the copy still holds them for
    // their exit event.
    std::erase_if(_native->contacts.touches,
                  [](const ContactRecorder::Touch& touch) { return !touch.a || !touch.b || touch.fixtures == 0; });
    for (auto& touch : touches) {
        // A touch that began and ended before it could be reported raises nothing: listeners get
        // no exit without an entry.
        if (!touch.a || !touch.b || (touch.fixtures == 0 && !touch.reported)) continue;
        auto event = touch.fixtures == 0 ? &Collider::CollisionExited
                     : touch.reported    ? &Collider::CollisionStayed
                                         : &Collider::CollisionEntered;
        // The refs are held across both messages. The handles are tested again before the second,
        // since the first listener may have done away with either collider.
        Ref<Collider> a = touch.a.Lock(), b = touch.b.Lock();
        (a.Get().*event).Raise(*b);
        if (touch.a && touch.b) (b.Get().*event).Raise(*a);
    }
}

// Brings each native body in line with its object: first pose, waking and velocity, then fixtures,
// which are rebuilt only when the shapes or their colliders have changed.
void PhysicsWorld::SyncBodies() {
    // The loop calls Get() without a test, so dead handles have to go first.
    std::erase_if(_bodies, [](const Handle<Rigidbody2D>& h) { return !h; });
    for (auto& handle : _bodies) {
        Rigidbody2D& body = handle.Get();
        b2Body* native = BodyOf(body);
        if (!native) continue;
        const auto& transform = body.GetTransform();
        glm::vec2 position(transform.Position());
        float angle = AngleAboutZ(transform.Rotation());
        // Bodies that the simulation does not move follow their transforms.
        // Dynamic bodies are moved back only when something else moved their object: from the pose
        // the simulation last wrote there, which the body may have left by less than a shown step
        // (WriteBack), or else from the body's own. The body's own angle keeps its turns, so it is
        // compared modulo a full turn.
        const bool fromShown = body._type == BodyType::Dynamic && body._poseShown;
        glm::vec2 was = fromShown ? body._shownPosition : FromB2(native->GetPosition());
        // If the body's own angle is 6.4 after a full turn and the transform reads 0.1168, the
        // difference of 6.2832 has a remainder near 0, and the body does not count as moved.
        float turn = std::remainder((fromShown ? body._shownAngle : native->GetAngle()) - angle, 2 * b2_pi);
        bool moved = glm::distance(was, position) > 1e-4f || std::abs(turn) > 1e-4f;
        if (body._type != BodyType::Dynamic || moved) {
            native->SetTransform(ToB2(position), angle);
            // The pose now comes from the object, so the one last written no longer applies, and
            // WriteBack will write the next awake pose however small the change.
            body._poseShown = false;
        }
        // A resting body moved by its object wakes, so that what it touched notices.
        if (moved && body._type != BodyType::Static) native->SetAwake(true);
        // A waiting velocity is handed over once; left set, the flag would overwrite in each step
        // what the simulation had made of it.
        if (body._hasPendingVelocity) {
            native->SetLinearVelocity(ToB2(body._pendingVelocity));
            body._hasPendingVelocity = false;
        }

        // The shapes in body space, from the colliders below the body.
        BodyShapes shapes;
        // The inverse of the body's pose: take off the position, then turn back by the angle. For
        // a body at (10, 0) with a quarter turn, the world point (10, 2) becomes (2, 0). Scale is
        // not undone, because a Box2D body has none and its fixtures must have their world size.
        float c = std::cos(-angle), s = std::sin(-angle);
        auto toBody = [&](glm::vec2 world) {
            glm::vec2 d = world - position;
            return glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
        };
        for (auto* collider : body.Owner().GetComponentsInChildren<Collider>()) {
            // Triggers get no fixtures, since UpdateTriggers finds their overlaps. A collider
            // below a nested body belongs to the body that AttachedBody gives, so it is not built
            // twice.
            if (!collider->IsActiveAndEnabled() || collider->IsTrigger() || collider->AttachedBody() != &body) continue;
            WorldShape world = collider->ComputeWorldShape();
            if (world.isCircle) {
                // Compares the circle's area with the limit: a radius of 0.005 gives about 0.00008
                // and is left out.
                if (world.radius * world.radius * 3.14159f > MinimumShapeArea) {
                    shapes.circles.emplace_back(toBody(world.centre), world.radius);
                    shapes.circleOwners.push_back(collider);
                }
                continue;
            }
            for (auto& part : world.convexParts) {
                std::vector<glm::vec2> local;
                for (auto p : part) local.push_back(toBody(p));
                if (std::abs(SignedArea(local)) < MinimumShapeArea) continue;
                // Box2D limits the corners of one polygon. A convex path kept whole by its
                // collider can exceed that, so it is split here, and all its pieces keep the same
                // owner.
                if (local.size() <= b2_maxPolygonVertices) {
                    shapes.polygons.push_back(std::move(local));
                    shapes.polygonOwners.push_back(collider);
                } else {
                    for (auto& piece : ConvexParts(local, b2_maxPolygonVertices)) {
                        shapes.polygons.push_back(std::move(piece));
                        shapes.polygonOwners.push_back(collider);
                    }
                }
            }
        }
        auto& known = _native->shapes[&body];
        // A native body without fixtures is built in any case. Otherwise the fixtures stay if the
        // shapes are near enough and come from the same colliders; the owners must match exactly,
        // because the fixtures carry their addresses.
        if (native->GetFixtureList() && Near(known, shapes) && known.polygonOwners == shapes.polygonOwners &&
            known.circleOwners == shapes.circleOwners)
            continue;
        // Replaced only on a rebuild, so slow changes add up against the shapes last built until
        // they pass the tolerance.
        known = shapes;
        // What rested on the old shapes wakes to find the new ones.
        for (auto* edge = native->GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
        while (auto* fixture = native->GetFixtureList()) native->DestroyFixture(fixture);
        if (body._type != BodyType::Static) native->SetAwake(true);
        b2FixtureDef definition;
        definition.density = body._density;
        definition.friction = body._friction;
        definition.restitution = body._bounciness;
        for (size_t i = 0; i < shapes.polygons.size(); ++i) {
            const auto& polygon = shapes.polygons[i];
            std::vector<b2Vec2> points;
            for (auto p : polygon) points.push_back(ToB2(p));
            // Skipped only now, so that `known` still lists the polygon and the next step's
            // comparison comes out equal.
            if (!Simulable(polygon)) continue;
            b2PolygonShape shape;
            // Set copies the points and CreateFixture copies the shape, so these locals need not
            // outlive the loop.
            shape.Set(points.data(), static_cast<int32>(points.size()));
            definition.shape = &shape;
            // A bare address for ContactRecorder; it does not keep the collider alive.
            definition.userData.pointer = reinterpret_cast<uintptr_t>(shapes.polygonOwners[i]);
            native->CreateFixture(&definition);
        }
        for (size_t i = 0; i < shapes.circles.size(); ++i) {
            const auto& [centre, radius] = shapes.circles[i];
            b2CircleShape shape;
            shape.m_p = ToB2(centre);
            shape.m_radius = radius;
            definition.shape = &shape;
            definition.userData.pointer = reinterpret_cast<uintptr_t>(shapes.circleOwners[i]);
            native->CreateFixture(&definition);
        }
    }
}

// Makes the Box2D joint for each component that has none, once both ends have native bodies; until
// then it tries again at each step. Anchors, limits and motor settings are copied at that moment,
// and a joint that already exists is not updated here.
void PhysicsWorld::SyncJoints() {
    std::erase_if(_joints, [](const Handle<Component>& h) { return !h; });
    for (auto& handle : _joints) {
        Component& joint = handle.Get();
        auto* own = joint.GetComponent<Rigidbody2D>();
        if (!own || !BodyOf(*own)) continue;
        if (auto* hinge = dynamic_cast<HingeJoint2D*>(&joint); hinge && !hinge->_joint) {
            b2RevoluteJointDef definition;
            // The ground lies unturned at the origin, so without a connected body connectedAnchor
            // is a point in the world.
            b2Body* other = hinge->connectedBody ? BodyOf(hinge->connectedBody.Get()) : _native->ground;
            if (!other) continue;
            definition.bodyA = BodyOf(*own);
            definition.bodyB = other;
            // The anchor is in the object's units and the native body has no scale, so the scale
            // is multiplied in: (0.5, 0) on an object scaled by 2 becomes (1, 0).
            definition.localAnchorA = ToB2(hinge->anchor * glm::vec2(own->GetTransform().LossyScale()));
            glm::vec2 connected = hinge->connectedAnchor;
            if (hinge->connectedBody) connected *= glm::vec2(hinge->connectedBody->GetTransform().LossyScale());
            definition.localAnchorB = ToB2(connected);
            // Makes the present angle between the bodies count as zero, so the limits are measured
            // from the pose in which the joint is made.
            definition.referenceAngle = other->GetAngle() - definition.bodyA->GetAngle();
            definition.enableMotor = hinge->enableMotor;
            definition.motorSpeed = hinge->motorSpeed;
            definition.maxMotorTorque = hinge->maxMotorTorque;
            definition.enableLimit = hinge->enableLimits;
            definition.lowerAngle = hinge->lowerAngle;
            definition.upperAngle = hinge->upperAngle;
            hinge->_joint = _native->world.CreateJoint(&definition);
        } else if (auto* wheel = dynamic_cast<WheelJoint2D*>(&joint); wheel && !wheel->_joint) {
            b2WheelJointDef definition;
            b2Body* other = wheel->connectedBody ? BodyOf(wheel->connectedBody.Get()) : _native->ground;
            if (!other) continue;
            // The bodies are the other way round from the hinge. Box2D fixes a wheel joint's axis
            // in body A, so the axis turns with the connected body while the joint's own body is
            // the wheel.
            definition.bodyA = other;
            definition.bodyB = BodyOf(*own);
            definition.localAnchorA = ToB2(wheel->connectedAnchor);
            definition.localAnchorB = ToB2(wheel->anchor);
            // The axis must not be zero, as it has no direction to normalise then.
            definition.localAxisA = ToB2(glm::normalize(wheel->axis));
            // Works out stiffness and damping from the masses of both bodies, so the bodies have
            // to be set above and must already have their fixtures from SyncBodies.
            b2LinearStiffness(definition.stiffness, definition.damping, wheel->frequency, wheel->dampingRatio,
                              definition.bodyA, definition.bodyB);
            definition.enableMotor = wheel->enableMotor;
            definition.motorSpeed = wheel->motorSpeed;
            definition.maxMotorTorque = wheel->maxMotorTorque;
            wheel->_joint = _native->world.CreateJoint(&definition);
        }
    }
}

void PhysicsWorld::WriteBack() {
    for (auto& handle : _bodies) {
        Rigidbody2D* body = handle.TryGet();
        // Only simulated dynamic bodies are written back; SyncBodies drives static and kinematic
        // ones from their transforms.
        if (!body || body->_type != BodyType::Dynamic || !BodyOf(*body) || !body->_simulated) continue;
        b2Body* native = BodyOf(*body);
        // Asleep, a body has not moved: its transform keeps every bit. Written back again, its turn
        // rounded through the angle changed it a little at each step, and a pile at rest was drawn
        // again in every frame.
        if (!native->IsAwake()) continue;
        // Awake, a body in a pile that all but rests trembles by a ten-thousandth of a unit from
        // step to step, and keeps the pile awake: its transform moves on only once the body has
        // left the pose last written by a shown step, so that the pile is not drawn again in every
        // frame for motions no screen shows.
        const glm::vec2 now = FromB2(native->GetPosition());
        const float angle = native->GetAngle();
        // Measured from the pose last written and not from the previous step, so a slow drift adds
        // up and is shown once it passes the limit.
        if (body->_poseShown && glm::distance(now, body->_shownPosition) <= ShownStep &&
            std::abs(angle - body->_shownAngle) <= ShownTurn)
            continue;
        auto& transform = body->GetTransform();
        glm::vec3 position = transform.Position();
        // The z stays the object's own, since Depth() orders query results by it.
        transform.SetPosition({now.x, now.y, position.z});
        // Keep any tilt out of the plane; replace only the turn about z.
        glm::quat rotation = transform.Rotation();
        // Only the missing turn is added, about the world's z axis: an object at 0.2 with its body
        // at 0.5 is turned by 0.3.
        float turn = angle - AngleAboutZ(rotation);
        transform.SetRotation(glm::angleAxis(turn, glm::vec3(0, 0, 1)) * rotation);
        // Remembers what was written, so that SyncBodies can tell a move made by other code from
        // this one.
        body->_poseShown = true;
        body->_shownPosition = now;
        body->_shownAngle = angle;
    }
}

// Lists the pairs that overlap now and compares them with those of the step before: pairs that are
// gone raise exited, new ones entered, the rest stayed. Each event goes to both colliders.
void PhysicsWorld::UpdateTriggers() {
    std::vector<Collider*> live;
    for (auto& handle : _colliders) {
        auto* c = handle.TryGet();
        if (!c || !c->IsActiveAndEnabled()) continue;
        // Colliders of a body that is not simulated sit out, so pairs they were in end with an
        // exit in this step.
        if (auto* body = c->AttachedBody(); body && !body->Simulated()) continue;
        live.push_back(c);
    }
    std::vector<WorldShape> shapes;
    shapes.reserve(live.size());
    for (auto* c : live) shapes.push_back(c->ComputeWorldShape());

    std::vector<Pair> now;
    for (size_t i = 0; i < live.size(); ++i)
        for (size_t k = i + 1; k < live.size(); ++k) {
            // Two solid colliders are passed over, since their touches come from Box2D. As k
            // starts after i, a pair is listed once.
            if (!live[i]->IsTrigger() && !live[k]->IsTrigger()) continue;
            if (live[i]->Overlaps(shapes[k])) now.push_back({Handle<Collider>(live[i]), Handle<Collider>(live[k])});
        }
    // Treats (x, y) and (y, x) as the same pair.
    auto same = [](const Pair& x, const Pair& y) {
        return (x.a.Raw() == y.a.Raw() && x.b.Raw() == y.b.Raw()) || (x.a.Raw() == y.b.Raw() && x.b.Raw() == y.a.Raw());
    };
    auto previous = std::move(_touching);
    // Stored before any event is raised: a listener that disables a collider reaches ExitPairsOf,
    // which edits _touching, while the loops below run over the local lists.
    _touching = now;
    for (auto& pair : previous) {
        bool still = std::any_of(now.begin(), now.end(), [&](const Pair& p) { return same(p, pair); });
        if (!still && pair.a && pair.b) {
            Ref<Collider> a = pair.a.Lock(), b = pair.b.Lock();
            a->TriggerExited.Raise(*b);
            b->TriggerExited.Raise(*a);
        }
    }
    for (auto& pair : now) {
        // A listener called earlier in this method may have destroyed either collider.
        if (!pair.a || !pair.b) continue;
        bool before = std::any_of(previous.begin(), previous.end(), [&](const Pair& p) { return same(p, pair); });
        Ref<Collider> a = pair.a.Lock(), b = pair.b.Lock();
        auto event = before ? &Collider::TriggerStayed : &Collider::TriggerEntered;
        (a.Get().*event).Raise(*b);
        (b.Get().*event).Raise(*a);
    }
}

void PhysicsWorld::ExitPairsOf(Collider& collider) {
    // A solid collider that goes leaves its touches at once, as a trigger does; its fixtures go
    // with the next step and find nothing left to count.
    auto& recorded = _native->contacts.touches;
    std::vector<Handle<Collider>> parted;
    // Partners are gathered while erasing and told afterwards, because a listener may change
    // `recorded`, which must not happen in the middle of erase_if.
    std::erase_if(recorded, [&](const ContactRecorder::Touch& touch) {
        if (touch.rawA != &collider && touch.rawB != &collider) return false;
        // Only a touch whose entered event went out is owed an exit.
        if (touch.reported) parted.push_back(touch.rawA == &collider ? touch.b : touch.a);
        return true;
    });
    for (auto& other : parted) {
        // A listener called for an earlier partner may have destroyed this one.
        if (!other) continue;
        Ref<Collider> keep = other.Lock();
        collider.CollisionExited.Raise(*keep);
        keep->CollisionExited.Raise(collider);
    }
    // The list is taken out and the pairs of other colliders are put back one by one. This
    // collider's pairs are not, so UpdateTriggers raises no second exit for them.
    auto touching = std::move(_touching);
    _touching.clear();
    for (auto& pair : touching) {
        if (pair.a.Raw() != &collider && pair.b.Raw() != &collider) {
            _touching.push_back(pair);
            continue;
        }
        Collider* other = pair.a.Raw() == &collider ? pair.b.TryGet() : pair.a.TryGet();
        if (!other) continue;
        Ref<Collider> keep(other);
        collider.TriggerExited.Raise(*other);
        other->TriggerExited.Raise(collider);
    }
}

}  // namespace engine
