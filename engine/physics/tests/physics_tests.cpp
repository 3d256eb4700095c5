/*
 * Exercises the physics world from outside: overlap and ray queries, trigger and collision events,
 * resting piles, forces, drag and joints. The fixture's tests build objects in the active scene,
 * give them colliders, bodies or joints, then query at once or step a runtime at 60 steps a second
 * and look at transforms, velocities or recorded events. Queries must see a moved transform
 * without a step, while simulated motion appears only through steps. The cutting of outlines into
 * convex pieces is checked without the fixture, since it needs no scene.
 */
#include "engine/physics/physics_world.hpp"
#include "engine/scene/scene_manager.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Each test gets a fresh runtime, scene manager and physics world, and teardown also checks that
// the test left no engine object alive.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The count is taken before anything is created, so teardown compares against objects that
        // lived before the test and not against zero.
        _live = Object::LiveCount();
        // The runtime comes first because the scene manager and the physics world are both built
        // on it. Its clock is a stepped one, so time moves by the steps a test asks for and
        // results don't hang on the machine's speed.
        runtime.emplace(New<SteppedClock>());
        scenes.emplace(*runtime);
        physics.emplace(*runtime);
    }
    void TearDown() override {
        // Scenes go while the physics world still exists, and the runtime both were built on goes
        // last. The queue is drained before counting, because objects still waiting there for
        // release would be taken for leaks.
        scenes.reset();
        physics.reset();
        runtime.reset();
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), _live);
    }
    void Run(float seconds) {
        // The count is cut down to whole steps: 0.1 seconds gives 6, 0.05 gives 3, and anything
        // shorter than a sixtieth gives none.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) runtime->Step(1.0f / 60.0f);
    }
    SceneObject& Make(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        auto& object = scenes->ActiveScene().CreateObject(name, parent);
        // The position is relative to the parent, so it is a place in the world only for an object
        // made without one.
        object.GetTransform().SetLocalPosition(position);
        return object;
    }
    struct Car {
        // These refer to objects the scene owns, so a member must not be used once its object is
        // destroyed.
        SceneObject& body;
        SceneObject& wheel;
        WheelJoint2D& axle;
    };
    // A car standing on flat ground `groundLength` long, with one wheel on an axle at its front and
    // the axle's motor off.
    Car MakeCar(float groundLength) {
        // The ground is 1 thick around y -1, so its top is at -0.5. The wheel's lowest point
        // starts at 0.5 - 0.4 = 0.1, and the car drops a little before it stands.
        auto& ground = Make("Ground", {0, -1, 0});
        ground.AddComponent<BoxCollider2D>().SetSize({groundLength, 1});
        ground.AddComponent<Rigidbody2D>().SetType(BodyType::Static);
        auto& car = Make("Car", {0, 1, 0});
        car.AddComponent<BoxCollider2D>().SetSize({2, 0.5f});
        auto& carBody = car.AddComponent<Rigidbody2D>();
        auto& wheel = Make("Wheel", {0.8f, 0.5f, 0});
        wheel.AddComponent<CircleCollider2D>().SetRadius(0.4f);
        wheel.AddComponent<Rigidbody2D>();
        auto& axle = wheel.AddComponent<WheelJoint2D>();
        axle.connectedBody = Handle<Rigidbody2D>(&carBody);
        // Given in the car's own space: (0, 1) + (0.8, -0.5) is (0.8, 0.5), exactly where the
        // wheel was put, so the joint starts without a pull.
        axle.connectedAnchor = {0.8f, -0.5f};
        return {car, wheel, axle};
    }
    std::optional<Runtime> runtime;
    std::optional<SceneManager> scenes;
    std::optional<PhysicsWorld> physics;

private:
    int64_t _live = 0;
};

// Keeps the order of the colliders, so comparing the names also checks the order in which a query
// returned them.
std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> names;
    for (auto* c : colliders) names.push_back(c->Owner().Name());
    return names;
}

TEST_F(PhysicsTest, QueriesSeeThisFramesTransformsNearestFirstByLayer) {
    // Smaller z is nearer here: Front at -1, OtherLayer at 0 and Back at 5. They are created in
    // another order, so a query that returned them as created would fail.
    auto& back = Make("Back", {0, 0, 5});
    back.AddComponent<BoxCollider2D>().SetSize({4, 4});
    auto& front = Make("Front", {0, 0, -1});
    front.AddComponent<CircleCollider2D>().SetRadius(1);
    auto& other = Make("OtherLayer", {0, 0, 0});
    other.AddComponent<BoxCollider2D>();
    other.SetLayer(3);

    EXPECT_EQ(Names(physics->OverlapPoint({0.5f, 0.5f})), (std::vector<std::string>{"Front", "OtherLayer", "Back"}));
    // The mask has every bit but bit 3, which leaves out just the object put on layer 3.
    EXPECT_EQ(Names(physics->OverlapPoint({0.5f, 0.5f}, ~(1u << 3))), (std::vector<std::string>{"Front", "Back"}));
    front.GetTransform().SetLocalPosition({10, 0, -1});  // moved by its transform, no step
    EXPECT_EQ(Names(physics->OverlapPoint({10, 0.5f})), std::vector<std::string>{"Front"});
    // The circle reaches left to 2.5 - 0.6 = 1.9, just over Back's right edge at x 2. Front has
    // already moved away to x 10.
    EXPECT_EQ(Names(physics->OverlapCircle({2.5f, 0}, 0.6f)), std::vector<std::string>{"Back"});
    // The box is centred on x 9, the left edge of Front's circle of radius 1 around x 10, so it
    // overlaps whichever way it is turned.
    EXPECT_EQ(Names(physics->OverlapBox({9, 0}, {0.5f, 0.5f}, 0.3f)), std::vector<std::string>{"Front"});
    other.SetActive(false);
    EXPECT_EQ(Names(physics->OverlapPoint({0, 0})), std::vector<std::string>{"Back"});
}

TEST_F(PhysicsTest, AConcaveOutlineIsHitOnlyInsideIt) {
    auto& shape = Make("L", {0, 0, 0});
    shape.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_EQ(physics->OverlapPoint({0.5f, 1.5f}).size(), 1u);
    EXPECT_EQ(physics->OverlapPoint({1.5f, 0.5f}).size(), 1u);
    // This point is inside the bounding box and the convex hull of the corners, or on its edge, so
    // a test against either would wrongly report a hit.
    EXPECT_TRUE(physics->OverlapPoint({1.5f, 1.5f}).empty()) << "the notch of the L";
}

// A wavy ring with a deep notch, as a picture's traced outline is: many corners, concave.
Polygon2 NotchedRing(int corners) {
    Polygon2 ring;
    for (int i = 0; i < corners; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(corners);
        // The corner halfway round is pulled in to make the notch. With 40 corners that is corner
        // 20, at half a turn, where the wave is zero: it lands at about (-0.2, 0) while its
        // neighbours stay near radius 1.
        float radius = (i == corners / 2 ? 0.2f : 1.0f) + 0.05f * std::sin(7.0f * angle);
        ring.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return ring;
}

TEST(ConvexPartsTest, CoverTheOutlineExactlyWithFewConvexPiecesOfBoundedCorners) {
    struct Case {
        const char* name;
        Polygon2 outline;
        size_t maxVertices;
    };
    // Wound clockwise, so its signed area is -3; the pieces must come out counter-clockwise all
    // the same.
    Polygon2 clockwiseL{{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
    Polygon2 convexTwelve;
    // Corners 30 degrees apart on a unit circle. The outline is convex already, but twelve corners
    // are over the limit of 8, so it must still be cut.
    for (int i = 0; i < 12; ++i)
        convexTwelve.emplace_back(std::cos(0.5235988f * static_cast<float>(i)),
                                  std::sin(0.5235988f * static_cast<float>(i)));
    for (const auto& [name, outline, maxVertices] :
         std::vector<Case>{{"clockwise L", clockwiseL, 8},
                           {"notched ring", NotchedRing(40), 8},
                           {"convex of 12", convexTwelve, 8},
                           {"notched ring in triangles", NotchedRing(24), 3}}) {
        SCOPED_TRACE(name);
        auto parts = ConvexParts(outline, maxVertices);
        float area = 0;
        for (const auto& part : parts) {
            EXPECT_LE(part.size(), maxVertices);
            EXPECT_TRUE(IsConvex(part));
            EXPECT_GT(SignedArea(part), 0) << "counter-clockwise";
            // Summed areas equal to the outline's rule out gaps and overlaps that cancel nothing;
            // the point grid below checks where the pieces lie.
            area += SignedArea(part);
        }
        EXPECT_NEAR(area, std::abs(SignedArea(outline)), 1e-4f);
        // Asks for fewer than about half as many pieces as triangles. The L's 6 corners make 4
        // triangles, so twice the pieces must be under 6: two at most. With a limit of 3 corners
        // the pieces are triangles themselves and nothing can be merged.
        if (maxVertices > 3) EXPECT_LT(parts.size() * 2, Triangulate(outline).size() + 2);
        // Every point inside the outline is in a piece, and no point outside it.
        for (float x = -1.05f; x < 2.1f; x += 0.1f)
            for (float y = -1.05f; y < 2.1f; y += 0.1f) {
                // Starting at -1.05 in steps of 0.1 puts the points midway between tenths, such as
                // 0.95 and 1.05. None falls on an edge of the L, where rounding could decide
                // inside or outside either way.
                glm::vec2 point(x, y);
                bool inPiece = std::any_of(parts.begin(), parts.end(),
                                           [&](const Polygon2& part) { return PolygonContains(part, point); });
                EXPECT_EQ(inPiece, PolygonContains(outline, point)) << x << "," << y;
            }
    }
    EXPECT_TRUE(ConvexParts({{0, 0}, {1, 1}, {2, 2}}, 8).empty()) << "a flat outline has no piece";
}

TEST_F(PhysicsTest, FlatBoxesAnswer3DRaysEvenTurnedAndCollapsed) {
    auto& card = Make("Card", {0, 0, 0});
    card.AddComponent<BoxCollider>().SetSize({1, 1.4f, 0});
    // The box is now flat twice over, by its size and by its scale. A zero scale leaves the
    // object's matrix without an inverse, so the ray can't simply be carried into the box's own
    // space.
    card.GetTransform().SetLocalScale({1, 1, 0});
    Ray3 fromCamera{{0.2f, 0.3f, -10}, {0, 0, 1}};
    auto hits = physics->Raycast(fromCamera);
    ASSERT_EQ(hits.size(), 1u);
    // The ray starts at z -10 and the card lies in the plane z 0.
    EXPECT_NEAR(hits[0].distance, 10, 1e-4f);

    // Turning by 60 degrees shrinks the half-width seen from the front from 0.5 to 0.5 * cos 60 =
    // 0.25, so the ray at x 0.2 still hits.
    card.GetTransform().SetLocalEulerAngles({0, 60, 0});  // half turned about Y
    hits = physics->Raycast(fromCamera);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(std::isfinite(hits[0].point.z));
    EXPECT_TRUE(physics->Raycast({{0.9f, 0.3f, -10}, {0, 0, 1}}).empty()) << "the turned card is narrower";

    card.GetTransform().SetLocalScale({0, 1, 0});  // edge-on and flat: nothing to hit
    EXPECT_TRUE(physics->Raycast(fromCamera).empty());
}

// Taken once for a grid of points and rays, the colliders answer as the world's own queries do at
// each: boxes, circles, an L, a turned 3D card, one tilted in its plane, another layer, one
// switched off and depths that tie.
TEST_F(PhysicsTest, StillQueriesAnswerEachPointAndRayAsTheWorldsQueriesDo) {
    // Box and Tie share z 1 and overlap, so their order must be settled by something other than
    // depth, and in the same way by both kinds of query.
    Make("Box", {0, 0, 1}).AddComponent<BoxCollider2D>().SetSize({2, 1});
    Make("Tie", {0.5f, 0, 1}).AddComponent<CircleCollider2D>().SetRadius(0.7f);
    Make("L", {-2, -1, 0})
        .AddComponent<PolygonCollider2D>()
        .SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    auto& card = Make("Card", {1, 1, -2});
    card.AddComponent<BoxCollider>().SetSize({1, 1.4f, 0});
    card.GetTransform().SetLocalEulerAngles({0, 50, 0});
    auto& tilted = Make("Tilted", {-1, 1, 0.5f});
    tilted.AddComponent<BoxCollider2D>().SetSize({1.5f, 0.5f});
    tilted.GetTransform().SetLocalEulerAngles({30, 0, 20});
    Make("OtherLayer", {0, -1, 0}).AddComponent<CircleCollider2D>().SetRadius(0.5f);
    // Looked up by name because the chained call above returns the collider's setter result and
    // not the object.
    scenes->ActiveScene().Find("OtherLayer")->SetLayer(3);
    Make("Off", {0, 0, -3}).AddComponent<BoxCollider2D>().SetSize({5, 5});
    // Switched off, this collider must appear nowhere. At z -3 and 5 by 5 in size it would
    // otherwise come before the others over most of the grid.
    scenes->ActiveScene().Find("Off")->SetActive(false);

    // Taken after the last change to the scene; nothing moves while it is in use, which is what
    // lets its answers be compared with the live ones.
    PhysicsWorld::StillQueries still(*physics);
    int hit = 0;
    // An eighth is exact in binary, so the loops reach both ends: 41 rows of 49 points, each with
    // two masks, make 4018 comparisons.
    for (float y = -2.5f; y <= 2.5f; y += 0.125f)
        for (float x = -3; x <= 3; x += 0.125f)
            for (uint32_t mask : {AllLayers, ~(1u << 3)}) {
                SCOPED_TRACE(testing::Message() << "at " << x << " " << y);
                EXPECT_EQ(still.OverlapPoint({x, y}, mask), physics->OverlapPoint({x, y}, mask));
                // The ray is slanted, so it meets each depth at another place: by z 0 it has moved
                // 1 in x and -0.5 in y. Its length of 12 carries it beyond the colliders at z 1.
                Ray3 ray{{x, y, -10}, {0.1f, -0.05f, 1}};
                auto expected = physics->Raycast(ray, 12, mask);
                auto got = still.Raycast(ray, 12, mask);
                // Stops the test on a mismatch, since the loop below indexes both lists by one
                // count.
                ASSERT_EQ(got.size(), expected.size());
                for (size_t i = 0; i < got.size(); ++i) {
                    EXPECT_EQ(got[i].collider, expected[i].collider);
                    // Compared exactly and not within a tolerance: both ways must come to the same
                    // float.
                    EXPECT_EQ(got[i].distance, expected[i].distance);
                }
                hit += got.empty() ? 0 : 1;
            }
    // Two empty answers also agree, so this makes sure that enough of the rays really hit
    // something.
    EXPECT_GT(hit, 200);
}

TEST_F(PhysicsTest, TriggersBetweenTransformMovedCollidersEnterStayAndExitAlsoOnDisable) {
    auto& zone = Make("Zone", {0, 0, 0});
    auto& trigger = zone.AddComponent<BoxCollider2D>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({2, 2});
    auto& mover = Make("Mover", {5, 0, 0});
    mover.AddComponent<CircleCollider2D>().SetRadius(0.5f);

    std::vector<std::string> events;
    auto& listener = zone.AddComponent<BoxCollider2D>();  // a receiver object for the listeners
    listener.SetSize({0, 0});
    trigger.TriggerEntered.Add(&listener, [&](Collider& other) { events.push_back("enter " + other.Owner().Name()); });
    trigger.TriggerStayed.Add(&listener, [&](Collider&) {
        // Stays come with the steps, so a run of them is recorded once. Reading the last event
        // relies on an enter having been recorded before the first stay.
        if (events.back() != "stay") events.push_back("stay");
    });
    trigger.TriggerExited.Add(&listener, [&](Collider& other) { events.push_back("exit " + other.Owner().Name()); });

    Run(0.1f);
    EXPECT_TRUE(events.empty());
    // The mover's left edge is at 1.2 - 0.5 = 0.7, inside the zone's right edge at 1. Neither
    // object has a body, so the touch comes from the transform alone.
    mover.GetTransform().SetLocalPosition({1.2f, 0, 0});
    Run(0.1f);
    mover.GetTransform().SetLocalPosition({4, 0, 0});
    Run(0.1f);
    mover.GetTransform().SetLocalPosition({0, 0, 0});
    Run(0.1f);
    // No step follows: the last exit has to be reported during this call.
    mover.SetActive(false);
    EXPECT_EQ(events,
              (std::vector<std::string>{"enter Mover", "stay", "exit Mover", "enter Mover", "stay", "exit Mover"}));
}

TEST_F(PhysicsTest, ConcaveBodiesPileUpOnTheGroundWithoutFallingThrough) {
    // A bin: a floor and two walls, as concave pieces would be dropped into in a game.
    for (auto [name, position, size] : {std::tuple{"Floor", glm::vec3(0, -1, 0), glm::vec2(8, 1)},
                                        std::tuple{"Left", glm::vec3(-3.5f, 5, 0), glm::vec2(1, 12)},
                                        std::tuple{"Right", glm::vec3(4.5f, 5, 0), glm::vec2(1, 12)}}) {
        // The floor's top is at -0.5 and the walls' inner faces are at x -3 and 4, which the
        // limits below allow 0.1 beyond.
        auto& wall = Make(name, position);
        wall.AddComponent<BoxCollider2D>().SetSize(size);
        wall.AddComponent<Rigidbody2D>().SetType(BodyType::Static);
    }
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < 6; ++i) {
        auto& piece = Make("Piece", {0.3f * (i % 2), 1.0f + 2.5f * i, 0});
        piece.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
        piece.AddComponent<Rigidbody2D>();
        pieces.push_back(&piece);
    }
    Run(6);
    // Three static parts of the bin and six pieces.
    EXPECT_EQ(physics->BodyCount(), 9u);
    float highest = 0;
    for (auto* piece : pieces) {
        // A piece's position is the outer corner of its L, a point of the shape itself, so it has
        // to stay inside the bin however the piece is turned.
        glm::vec3 p = piece->GetTransform().Position();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GT(p.y, -0.6f) << "a piece sank into the floor";
        EXPECT_TRUE(p.x > -3.1f && p.x < 4.1f) << "a piece went through a wall: " << p.x;
        highest = std::max(highest, p.y);
    }
    EXPECT_GT(highest, 1.0f) << "the pieces rest on one another";
}

// Pieces come to rest on one another at odd angles and fall asleep: from then on their transforms
// keep every bit, so that a pile at rest changes nothing on the screen and draws nothing again.
TEST_F(PhysicsTest, APileAsleepLeavesItsTransformsAsTheyAre) {
    auto& floor = Make("Floor", {0, -1, 0});
    floor.AddComponent<BoxCollider2D>().SetSize({12, 1});
    floor.AddComponent<Rigidbody2D>().SetType(BodyType::Static);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 8; ++i) {
        auto& piece = Make("Piece", {0.45f * float(i % 3) - 0.5f, 0.5f + 1.3f * float(i), 0});
        // The angles differ from piece to piece, from 11 to 130 degrees, so the pieces don't stack
        // up flat and come to rest at odd poses.
        piece.GetTransform().SetEulerAngles({0, 0, 17.0f * float(i) + 11});
        piece.AddComponent<PolygonCollider2D>().SetPoints({{0, 0}, {1.2f, 0}, {0.3f, 0.9f}});
        bodies.push_back(&piece.AddComponent<Rigidbody2D>());
    }
    auto allAsleep = [&] { return std::none_of(bodies.begin(), bodies.end(), [](auto* b) { return b->IsAwake(); }); };
    // Stops as soon as the last body sleeps and gives up after 1800 steps, which is 30 seconds of
    // simulated time.
    for (int step = 0; step < 60 * 30 && !allAsleep(); ++step) runtime->Step(1.0f / 60.0f);
    ASSERT_TRUE(allAsleep()) << "the pile never came to rest";
    auto poses = [&] {
        std::vector<std::pair<glm::vec3, glm::quat>> now;
        for (auto* body : bodies) now.emplace_back(body->GetTransform().Position(), body->GetTransform().Rotation());
        return now;
    };
    const auto asleep = poses();
    Run(1);
    const auto later = poses();
    for (size_t i = 0; i < bodies.size(); ++i) {
        // Bytes are compared because == would let a change from 0 to -0 pass.
        EXPECT_EQ(std::memcmp(&asleep[i].first, &later[i].first, sizeof(glm::vec3)), 0) << "piece " << i << " moved";
        EXPECT_EQ(std::memcmp(&asleep[i].second, &later[i].second, sizeof(glm::quat)), 0) << "piece " << i << " turned";
    }
}

// A body awake that all but rests (a piece trembling in a pile that keeps it awake) leaves its
// transform as it is until it has gone a shown step from where the transform shows it, and then
// the transform follows it; moved by hand meanwhile, the body starts again from there.
TEST_F(PhysicsTest, ABodyCreepingLessThanAShownStepLeavesItsTransformUntilItHasGoneOne) {
    auto& piece = Make("Piece", {1, 2, 0});
    piece.AddComponent<BoxCollider2D>().SetSize({1, 1});
    auto& body = piece.AddComponent<Rigidbody2D>();
    body.SetGravityScale(0);
    // A ten-thousandth of a unit and a thirty-thousandth of a turn a step.
    body.SetVelocity({0.006f, 0});
    body.SetAngularVelocity(0.002f);
    for (int step = 0; step < 3; ++step) runtime->Step(1.0f / 60.0f);
    auto& transform = piece.GetTransform();
    // Holds for a turn about z only, where z is the sine and w the cosine of half the angle.
    auto turnOf = [](const glm::quat& q) { return 2 * std::atan2(q.z, q.w); };
    const glm::vec3 start = transform.Position();
    glm::vec3 last = start;
    glm::quat lastRotation = transform.Rotation();
    int steps = 0, followed = 0;
    // Ends early if the body falls asleep, which the check on the step count then reports, since a
    // sleeping body would prove nothing about creeping.
    for (; steps < 24 && body.IsAwake(); ++steps) {
        runtime->Step(1.0f / 60.0f);
        const glm::vec3 now = transform.Position();
        const glm::quat rotation = transform.Rotation();
        if (std::memcmp(&now, &last, sizeof now) != 0 || std::memcmp(&rotation, &lastRotation, sizeof rotation) != 0) {
            ++followed;
            // A change has to be worth a shown step or a shown turn; the 0.9 leaves room for
            // rounding. As the last pose is kept after every step, it is the one shown until now.
            EXPECT_TRUE(glm::distance(now, last) > 0.9f * PhysicsWorld::ShownStep ||
                        std::abs(turnOf(rotation) - turnOf(lastRotation)) > 0.9f * PhysicsWorld::ShownTurn)
                << "the transform followed a tremble at step " << steps;
        }
        last = now;
        lastRotation = rotation;
    }
    ASSERT_EQ(steps, 24) << "the body fell asleep";
    // In 24 steps of 0.0001 the body goes 0.0024, so a transform that follows it must have gone
    // more than 0.001 by now.
    EXPECT_GT(last.x - start.x, 0.001f) << "the transform never followed the body";
    EXPECT_GE(followed, 2);
    EXPECT_LE(followed, 8) << "the transform followed most steps of a motion no screen shows";

    transform.SetPosition({-3, 0.5f, 0});
    Run(0.1f);
    // The body keeps its slow speed and goes about 0.0006 further in these six steps. Had it
    // carried on from its old place, it would be near x 1.
    EXPECT_NEAR(transform.Position().x, -3, 2 * PhysicsWorld::ShownStep) << "the body did not start again where moved";
    EXPECT_NEAR(transform.Position().y, 0.5f, 1e-5f);
}

// A two-part outline (as a picture of two solid regions gives) collides with both parts, and a
// body landing on the floor says so once on both sides, after the step that made them touch.
TEST_F(PhysicsTest, AFallingBodyReportsItsLandingOnceAndCollidesWithEveryPathOfItsOutline) {
    auto& floor = Make("Floor", {0, -1, 0});
    auto& floorShape = floor.AddComponent<BoxCollider2D>();
    floorShape.SetSize({8, 1});
    floor.AddComponent<Rigidbody2D>().SetType(BodyType::Static);
    auto& piece = Make("Piece", {0, 2, 0});
    auto& outline = piece.AddComponent<PolygonCollider2D>();
    // Two squares side by side with a gap: a ball dropped over the right one lands on it.
    outline.SetPaths({{{-1.5f, 0}, {-0.5f, 0}, {-0.5f, 1}, {-1.5f, 1}}, {{0.5f, 0}, {1.5f, 0}, {1.5f, 1}, {0.5f, 1}}});
    EXPECT_EQ(outline.PathCount(), 2u);
    // The points are in world space: with the piece at y 2 they are (0, 0.5) in the gap and (1,
    // 0.5) in the right square.
    EXPECT_FALSE(outline.OverlapsPoint({0, 2.5f}));
    EXPECT_TRUE(outline.OverlapsPoint({1, 2.5f}));
    // Without turning, the piece comes down level and both squares meet the floor, yet the pair of
    // colliders must be reported once and not once for each path.
    piece.AddComponent<Rigidbody2D>().SetFixedRotation(true);
    std::vector<std::string> pieceHits, floorHits;
    outline.CollisionEntered.Add([&](Collider& other) { pieceHits.push_back(other.Owner().Name()); });
    floorShape.CollisionEntered.Add([&](Collider& other) { floorHits.push_back(other.Owner().Name()); });
    Run(0.2f);
    EXPECT_TRUE(pieceHits.empty()) << "nothing touched yet";
    Run(3);
    EXPECT_EQ(pieceHits, std::vector<std::string>{"Floor"});
    EXPECT_EQ(floorHits, std::vector<std::string>{"Piece"});

    auto& ball = Make("Ball", {1, 5, 0});
    ball.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    ball.AddComponent<Rigidbody2D>();
    Run(3);
    // The piece rests with its top at 0.5, so the ball's centre settles near 0.8; on the floor
    // below it would be near -0.2.
    EXPECT_GT(ball.GetTransform().Position().y, 0.5f) << "the ball fell through the outline's second path";
    // An outline needs at least one path, and a path more than two points.
    EXPECT_THROW(outline.SetPaths({}), std::invalid_argument);
    EXPECT_THROW(outline.SetPaths({{{0, 0}, {1, 0}}}), std::invalid_argument);
}

// The touch of two solid shapes is followed from its start to its end: by the simulation, by
// moving an object, by turning its body's simulation off, and by disabling a collider.
TEST_F(PhysicsTest, SolidCollisionsEnterStayAndExitAndABodyCanStopBeingSimulated) {
    auto& floor = Make("Floor", {0, -1, 0});
    auto& floorShape = floor.AddComponent<BoxCollider2D>();
    floorShape.SetSize({8, 1});
    floor.AddComponent<Rigidbody2D>().SetType(BodyType::Static);
    auto& box = Make("Box", {0, 1, 0});
    auto& boxShape = box.AddComponent<BoxCollider2D>();
    auto& body = box.AddComponent<Rigidbody2D>();
    auto& zone = Make("Zone", {0, 1, 0});
    auto& trigger = zone.AddComponent<BoxCollider2D>();
    trigger.SetIsTrigger(true);
    // The zone spans y -2 to 4, so the box stays in it while it falls, is lifted to 3 and falls
    // again. Any exit counted before its simulation is turned off would be wrong.
    trigger.SetSize({2, 6});

    std::vector<std::string> events, floorEvents;
    int stays = 0;
    boxShape.CollisionEntered.Add([&](Collider& other) { events.push_back("enter " + other.Owner().Name()); });
    boxShape.CollisionStayed.Add([&](Collider& other) {
        ++stays;
        // Relies on the enter being recorded before the first stay, as the list is empty until
        // then.
        if (events.back() != "stay") events.push_back("stay");
        EXPECT_EQ(other.Owner().Name(), "Floor");
    });
    boxShape.CollisionExited.Add([&](Collider& other) { events.push_back("exit " + other.Owner().Name()); });
    floorShape.CollisionEntered.Add([&](Collider&) { floorEvents.push_back("enter"); });
    floorShape.CollisionExited.Add([&](Collider&) { floorEvents.push_back("exit"); });
    int zoneExits = 0;
    trigger.TriggerExited.Add([&](Collider&) { ++zoneExits; });

    Run(2);
    EXPECT_EQ(events, (std::vector<std::string>{"enter Floor", "stay"}));
    EXPECT_GT(stays, 60) << "a stay after every step of the rest";
    box.GetTransform().SetLocalPosition({0, 3, 0});  // lifted by its transform
    Run(0.05f);
    EXPECT_EQ(events.back(), "exit Floor");
    Run(2);
    EXPECT_EQ(events.back(), "stay") << "fell back";

    // Ends every touch of the body, with the solid floor and with the trigger zone alike, though
    // nothing has moved.
    body.SetSimulated(false);
    Run(0.05f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"enter Floor", "stay", "exit Floor", "enter Floor", "stay", "exit Floor"}));
    EXPECT_EQ(zoneExits, 1) << "nor triggers";
    box.GetTransform().SetLocalPosition({0, 2, 0});
    Run(1);
    EXPECT_FLOAT_EQ(box.GetTransform().Position().y, 2) << "a body not simulated does not fall";
    // The floor's body and the box's; the zone has a collider but no body.
    EXPECT_EQ(physics->BodyCount(), 2u) << "nor is it removed";
    EXPECT_EQ(events.back(), "exit Floor");
    body.SetSimulated(true);
    Run(2);
    EXPECT_EQ(events.back(), "stay") << "simulated again from where its object was put";
    EXPECT_NEAR(box.GetTransform().Position().y, 0, 0.05f);

    events.clear();
    floorShape.SetEnabled(false);
    // Checked before any step: disabling the collider must report the exit within the call.
    EXPECT_EQ(events, std::vector<std::string>{"exit Floor"}) << "at once, as for a trigger";
    Run(1);
    EXPECT_LT(box.GetTransform().Position().y, -1) << "a disabled collider no longer holds up what rested on it";
    EXPECT_EQ(events, std::vector<std::string>{"exit Floor"});
    // The three pairs are the landing and the lift, the second landing and the end of simulation,
    // then the third landing and the disabling.
    EXPECT_EQ(floorEvents, (std::vector<std::string>{"enter", "exit", "enter", "exit", "enter", "exit"}));
}

TEST_F(PhysicsTest, AForceAtAPointOffTheCentreAlsoTurnsTheBody) {
    physics->SetGravity({0, 0});
    auto make = [&](const char* name, float y) -> Rigidbody2D& {
        auto& object = Make(name, {0, y, 0});
        object.AddComponent<BoxCollider2D>();
        return object.AddComponent<Rigidbody2D>();
    };
    auto& centred = make("Centred", 0);
    auto& offCentre = make("OffCentre", 5);
    runtime->Step(1.0f / 60.0f);
    for (int i = 0; i < 10; ++i) {
        // The points are in world space and stay put while the bodies slide. The push is along x,
        // so its line still passes through the centre of this body as it moves.
        centred.AddForceAtPosition({10, 0}, {0, 0});
        offCentre.AddForceAtPosition({10, 0}, {0, 5.5f});  // at the top edge
        runtime->Step(1.0f / 60.0f);
    }
    EXPECT_GT(centred.Velocity().x, 0.5f);
    EXPECT_NEAR(centred.Velocity().x, offCentre.Velocity().x, 1e-3f) << "the same push";
    EXPECT_NEAR(centred.AngularVelocity(), 0, 1e-5f);
    // The arm is 0.5 upwards and the push 10 to the right, so the torque is -0.5 * 10 = -5; a
    // negative turn is clockwise.
    EXPECT_LT(offCentre.AngularVelocity(), -0.5f) << "pushed right above its centre, it turns clockwise";
    EXPECT_THROW(centred.AddForceAtPosition({NAN, 0}, {0, 0}), std::invalid_argument);
}

// Drag slows a body's own motion, its going and its turning, and nothing else; authored drag is
// checked as the setters check it.
TEST_F(PhysicsTest, DragSlowsABodysMotionAndItsTurning) {
    physics->SetGravity({0, 0});
    auto make = [&](const char* name, float y, float drag) -> Rigidbody2D& {
        auto& object = Make(name, {0, y, 0});
        object.AddComponent<BoxCollider2D>();
        auto& body = object.AddComponent<Rigidbody2D>();
        body.SetLinearDrag(drag);
        body.SetAngularDrag(drag);
        return body;
    };
    auto& free = make("Free", 0, 0);
    auto& dragged = make("Dragged", 5, 2);
    runtime->Step(1.0f / 60.0f);
    for (auto* body : {&free, &dragged}) {
        body->SetVelocity({4, 0});
        body->SetAngularVelocity(3);
    }
    Run(1);
    EXPECT_NEAR(free.Velocity().x, 4, 1e-3f);
    EXPECT_NEAR(free.AngularVelocity(), 3, 1e-3f);
    // That is about 0.54, and 0.41 for the turning. The tolerance leaves room for drag applied in
    // 60 separate steps, which needn't match the smooth curve exactly.
    EXPECT_NEAR(dragged.Velocity().x, 4 * std::exp(-2.0f), 0.1f) << "about e^-2 of it after a second";
    EXPECT_NEAR(dragged.AngularVelocity(), 3 * std::exp(-2.0f), 0.1f);
    EXPECT_THROW(free.SetLinearDrag(-1), std::invalid_argument);
    EXPECT_THROW(free.SetAngularDrag(NAN), std::invalid_argument);
}

TEST_F(PhysicsTest, AJointedChainHangsWithItsLinksApart) {
    SceneObject* previous = nullptr;
    std::vector<SceneObject*> links;
    for (int i = 0; i < 5; ++i) {
        auto& link = Make("Link", {static_cast<float>(i) + 0.5f, 5, 0});
        link.AddComponent<BoxCollider2D>().SetSize({1, 0.2f});
        auto& body = link.AddComponent<Rigidbody2D>();
        auto& hinge = link.AddComponent<HingeJoint2D>();
        // The hinge sits at the link's left end. Link i spans x from i to i + 1, so each hinge
        // starts exactly at the right end of the link before it.
        hinge.anchor = {-0.5f, 0};
        if (previous) {
            hinge.connectedBody = Handle<Rigidbody2D>(previous->GetComponent<Rigidbody2D>());
            hinge.connectedAnchor = {0.5f, 0};
        } else {
            // With no connected body the anchor is a point in the world, here the left end of the
            // first link.
            hinge.connectedAnchor = {0, 5};  // pinned to the world
        }
        (void)body;
        previous = &link;
        links.push_back(&link);
    }
    float lowest = 10;
    for (int frame = 0; frame < 240; ++frame) {
        runtime->Step(1.0f / 60.0f);
        // The chain swings, so its lowest point is kept over all four seconds; at the last frame
        // the end may be on its way up again.
        lowest = std::min(lowest, links.back()->GetTransform().Position().y);
    }
    glm::vec3 first = links.front()->GetTransform().Position();
    // The link's centre is 0.5 from the pin at its end, and 0.1 is left for the joint's give.
    EXPECT_LT(glm::distance(glm::vec2(first), glm::vec2(0, 5)), 0.6f) << "the first link stays at its pin";
    for (size_t i = 1; i < links.size(); ++i) {
        float gap = glm::distance(links[i]->GetTransform().Position(), links[i - 1]->GetTransform().Position());
        // Centres are 1 apart when two links are in line and closer when they bend: a bend of
        // about 50 degrees brings them to 0.9.
        EXPECT_NEAR(gap, 1.0f, 0.1f);
    }
    EXPECT_LT(lowest, 1.5f) << "the free end swings down";
}

TEST_F(PhysicsTest, AWheelTurnsOnItsAxleAndShapesFollowScaleDownToZero) {
    auto [car, wheel, axle] = MakeCar(40);
    // Set before the first step, so the joint starts with its motor on. A negative speed turns the
    // wheel clockwise, which rolls it towards +x.
    axle.enableMotor = true;
    axle.motorSpeed = -10;
    Run(2);
    EXPECT_GT(wheel.GetTransform().Position().x, 1.5f) << "the motor drove the car forwards";

    // A scale of 0 leaves the car's box without any area, and the simulation must still give
    // finite positions.
    for (float scale : {0.5f, 0.0f}) {
        car.GetTransform().SetLocalScale({scale, scale, 1});
        Run(0.5f);
        EXPECT_TRUE(std::isfinite(car.GetTransform().Position().y));
    }
    // The axle's connected body goes with the car while the wheel and its joint live on. The
    // ground's and the wheel's bodies remain, and the car reference must not be used from here on.
    car.DestroyImmediate();
    Run(0.1f);
    EXPECT_EQ(physics->BodyCount(), 2u);
}

TEST_F(PhysicsTest, AWheelsMotorChangedWhileItTurnsDrivesAndBrakesTheCar) {
    auto [car, wheel, axle] = MakeCar(80);
    // Lets the car drop and settle with its motor off, so that what it travels later is the
    // motor's doing.
    Run(1);
    const float standing = car.GetTransform().Position().x;
    EXPECT_NEAR(standing, 0, 0.05f);

    // By now the joint has been simulated for a second, so the new speed has to reach it while it
    // runs. The large torque keeps the motor from being held back by its limit.
    axle.SetMotor(-10, 1e6f);
    Run(2);
    const float driven = car.GetTransform().Position().x;
    EXPECT_GT(driven, standing + 1.5f) << "the motor set on the living joint drives the car";
    axle.SetMotor(0, 1e6f);
    // One second is given to come to a stop; only the second after it is measured.
    Run(1);
    const float braked = car.GetTransform().Position().x;
    Run(1);
    EXPECT_NEAR(car.GetTransform().Position().x, braked, 0.05f) << "a motor at rest holds the wheel";
}

}  // namespace
}  // namespace engine
