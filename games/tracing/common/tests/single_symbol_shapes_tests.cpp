// One symbol traced on its own with the guide as the pointer: the demonstration that traces a
// stroke for the child, the pulsing-guide hint, the grow-in and the jump at the end.

#include "engine/physics/physics_types.hpp"
#include "games/elements/paths/linear_paths.hpp"
#include "games/tracing/common/module.hpp"
#include "games/tracing/common/single_trace_symbol_shape_system.hpp"
#include "games/tracing/engine/tests/tracing_test_world.hpp"

namespace games::tracing::testing {
namespace {

// Builds a small working level by hand: a pool of guides with one saucer, a pool of dots, and the
// shape system wired to both. A test then only has to create a shape and run the system's tasks.
class SingleSymbolTest : public TracingTestWorld {
protected:
    static void SetUpTestSuite() {
        TracingTestWorld::SetUpTestSuite();
        RegisterTracingCommonTypes(engine::TypeRegistry::Global());
        // The registry is global to the process, so another suite may already have added the
        // physics types.
        if (!engine::TypeRegistry::Global().Find("CircleCollider2D"))
            engine::RegisterPhysicsTypes(engine::TypeRegistry::Global());
    }

    void SetUp() override {
        TracingTestWorld::SetUp();
        auto& prefabs = scene->CreateObject("Prefabs");
        // The originals sit under an inactive parent, so they stay hidden while the pools make use
        // of them.
        prefabs.SetActive(false);
        auto& dot = scene->CreateObject("Dot", &prefabs);
        auto& dotItem = dot.AddComponent<PoolObject>();
        auto& guideObject = scene->CreateObject("Guide", &prefabs);
        guideObject.AddComponent<engine::CircleCollider2D>().SetRadius(0.4f);
        auto& guide = guideObject.AddComponent<Player>();
        guide.ViewTransform = &scene->CreateObject("View", &guideObject);

        auto& guides = scene->CreateObject("Guides");
        auto& guidePool = guides.AddComponent<foundation::PoolController>();
        auto& poolController = guides.AddComponent<PlayerPoolController>();
        poolController._pool = &guidePool;
        auto& players = guides.AddComponent<PlayerSystem>();
        players._playerPoolController = &poolController;
        auto& flight = scene->CreateObject("Flight").AddComponent<PlayerAnimation>();
        // The fly-in ends at the origin and the fly-out starts there, each along a straight line.
        flight._inCurve = &Line("In", {-4, 2}, {0, 0});
        flight._outCurve = &Line("Out", {0, 0}, {4, 2});
        players._playerAnimationData = {{PlayerType::Ufo, &flight}};
        players.Initialize({}, {{PlayerType::Ufo, &guide}}, {});
        // CreateShape asks the player system for its guide, so the type is fixed here, after
        // Initialize has listed the guides.
        players.SetPlayerType(PlayerType::Ufo);

        auto& shapes = scene->CreateObject("Shapes");
        auto& dotsPool = shapes.AddComponent<foundation::PoolController>();
        auto& shapePool = shapes.AddComponent<ShapePoolController>();
        shapePool._poolController = &dotsPool;
        ShapeInsidesPoolTask dotsTask;
        dotsTask._type = ShapeInsidesType::CirclePoint;
        dotsTask._prefab = &dotItem;
        dotsTask._capacity = 8;
        shapePool._shapeInsides = {dotsTask};
        auto& dots = shapes.AddComponent<WayVisualization>();
        dots._point = ShapeInsidesType::CirclePoint;
        system = &shapes.AddComponent<SingleTraceSymbolShapeSystem>();
        system->ShapeHolder = &scene->CreateObject("Holder", &shapes);
        system->_wayVisualization = &dots;
        system->_shapePool = &shapePool;
        controller = engine::New<TracingTouchController>(engine::Handle<GameHints>(), input);
        system->Initialize(controller, &players, {}, {}, {}, false);
        // Counts completions, so that a test can tell one completion from none or from two.
        system->ShapeCompleted().Add([this] { ++completed; });
    }

    // Makes a straight path whose two points are child objects placed in world coordinates.
    paths::LinearPath& Line(const std::string& name, glm::vec2 from, glm::vec2 to) {
        auto& object = scene->CreateObject(name);
        auto& start = scene->CreateObject("From", &object);
        start.GetTransform().SetPosition({from, 0});
        auto& end = scene->CreateObject("To", &object);
        end.GetTransform().SetPosition({to, 0});
        auto& line = object.AddComponent<paths::LinearPath>();
        line.Points = {&start, &end};
        return line;
    }

    // Runs a task of the system to its end.
    void Finish(engine::Task<> task, float seconds = 10) {
        // Steps at 60 frames a second, so the default of 10 seconds allows 600 frames. A task that
        // never ends fails the assertion instead of hanging the run.
        for (int i = 0; i < static_cast<int>(seconds * 60) && !task.IsDone(); ++i) runtime->Step(1.0f / 60);
        ASSERT_TRUE(task.IsDone());
    }

    engine::Handle<SingleTraceSymbolShapeSystem> system;
    engine::Ref<TracingTouchController> controller;
    int completed = 0;
};

// The bar has a single stroke, so completing that stroke must complete the shape, exactly once.
// ShowTutorialAsync moves the guide along the path, paints to the end and calls CompletePath
// itself, with no touch involved.
TEST_F(SingleSymbolTest, TheDemonstrationOfTheOnlyStrokeCompletesTheShapeWithTheGuideAtItsEnd) {
    GlyphShape bar(BarGlyph(folder), {.Height = 2.8f});
    system->CreateShape(bar, {});
    ASSERT_NE(system->PlayerPointer(), nullptr);
    Finish(system->ShowPlayerAsync());
    EXPECT_FALSE(system->Dots().IsPointsNull()) << "the dots show once the guide is in";
    auto* path = system->CurrentPath();
    // Read before the demonstration, because the stroke is no longer current once it has been
    // completed.
    glm::vec2 end = path->EndPoint();
    Finish(system->ShowTutorialAsync());
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(glm::distance(glm::vec2(system->PlayerPointer()->GetTransform().Position()), end), 0, 0.05f);
    EXPECT_TRUE(system->Dots().IsPointsNull()) << "the dots go with the finished shape";
}

TEST_F(SingleSymbolTest, TheCursorHintEndsAtTheGuidesOwnSizeAndTheJumpKeepsTheShapesScale) {
    GlyphShape bar(BarGlyph(folder), {.Height = 2.8f});
    system->CreateShape(bar, {});
    auto& view = system->PlayerPointer()->View()->GetTransform();
    auto pulse = system->ShowCursorHelpAsync();
    // Long enough for the pulse to be under way and not a multiple of the 0.5 second cycle, so the
    // view is caught away from its resting size.
    RunFor(0.6f);
    EXPECT_NE(view.LocalScale(), glm::vec3(1)) << "pulsing";
    Finish(system->HideCursorHelpAsync());
    EXPECT_EQ(view.LocalScale(), glm::vec3(1));
    RunFor(0.1f);

    auto& shape = system->CurrentShape()->GetTransform();
    // Starting from nothing makes the growth visible; the OutBack ease overshoots 1 on the way but
    // must land on it exactly.
    shape.SetLocalScale(glm::vec3(0));
    Finish(system->ShowShapeAsync());
    EXPECT_EQ(shape.LocalScale(), glm::vec3(1)) << "grown in";
    // The scale and position differ from where the jump's last step ends, which is scale 1 at the
    // origin. The checks can therefore tell a restored scale from a leftover one: 0.9 comes back,
    // while the position stays at zero.
    shape.SetLocalScale({0.9f, 0.9f, 1});
    shape.SetPosition({0.5f, 0.5f, 0});
    Finish(system->WinAnimationAsync());
    EXPECT_EQ(shape.LocalScale(), glm::vec3(0.9f, 0.9f, 1));
    EXPECT_EQ(shape.Position(), glm::vec3(0));

    // Done: the shape goes, the guide hides.
    engine::Handle<engine::SceneObject> made(&system->CurrentShape()->Owner());
    // The handle taken above doesn't keep the object alive, so it shows whether Complete really
    // destroyed it.
    system->Complete();
    RunFor(0.1f);
    EXPECT_FALSE(made.IsAlive());
    EXPECT_FALSE(system->PlayerPointer()->Owner().ActiveSelf());
}

}  // namespace
}  // namespace games::tracing::testing
