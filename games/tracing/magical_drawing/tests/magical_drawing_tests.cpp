// The magical drawing game's rules without its scene: the saved shuffle bag of each shape's
// drawings, and the shape system's glide on a tap, its tutorial and its hints.

#include "games/tracing/engine/tests/tracing_test_world.hpp"
#include "games/tracing/magical_drawing/magical_drawing_data.hpp"
#include "games/tracing/magical_drawing/magical_drawing_shape_system.hpp"

#include <set>

namespace games::tracing::testing {
namespace {

// Each drawing gets a name and an otherwise empty record, as the bag tests compare names alone.
// The circle type is why they read the saved list under "Circle".
ShapeData Circle(std::initializer_list<ShapeObject> drawings) {
    ShapeData record;
    record.Type = ShapeType::Circle;
    for (auto drawing : drawings) record.DrawingObjects.push_back({drawing, {}});
    return record;
}

// The playthrough's environment of this program holds the drawing context: the tests use it rather
// than a window of their own, whose end would leave the playthrough without one.
class MagicalTestWorld : public TracingTestWorld {
protected:
    // The test framework finds these through the fixture's own type, so the empty versions hide
    // those of the base.
    static void SetUpTestSuite() {}
    static void TearDownTestSuite() {}
};

class DrawingBagTest : public MagicalTestWorld {};

TEST_F(DrawingBagTest, EachDrawingOnceARandomSavedCycleThenANewOne) {
    auto record = Circle({ShapeObject::It_is_a_Donut, ShapeObject::It_is_a_Pizza, ShapeObject::It_is_a_Button,
                          ShapeObject::It_is_a_Pie, ShapeObject::It_is_a_Wheel, ShapeObject::It_is_a_Earth,
                          ShapeObject::It_is_a_Watch, ShapeObject::It_is_a_Aquarium, ShapeObject::It_is_a_Ball});
    std::vector<ShapeObject> shown;
    for (int level = 0; level < 9; ++level) {
        // A new store each level, as after a restart: the bag is read back from its file.
        foundation::SavableBase save("MagicalDrawing");
        const auto* drawing = DrawingBag(save).Next(record);
        ASSERT_NE(drawing, nullptr);
        shown.push_back(drawing->Shape);
        // The list holds what is still to come: the first draw from nine names leaves 8, the ninth
        // leaves 0.
        EXPECT_EQ(save.GetObject<std::vector<std::string>>("Circle").size(), static_cast<size_t>(8 - level));
    }
    // Nine draws and nine different drawings, so none came twice within the cycle.
    EXPECT_EQ(std::set<ShapeObject>(shown.begin(), shown.end()).size(), 9u);
    foundation::SavableBase save("MagicalDrawing");
    EXPECT_NE(DrawingBag(save).Next(record), nullptr);
    // The tenth draw met an empty list, started a new cycle of nine and took one from it, which
    // leaves 8.
    EXPECT_EQ(save.GetObject<std::vector<std::string>>("Circle").size(), 8u);
    // The order is shuffled: a few more cycles do not all repeat the first.
    bool shuffled = false;
    // A fair shuffle of nine repeats a given order once in 9! = 362880 times. Further cycles are
    // tried only as long as the order is the same, which makes a failure by chance next to
    // impossible.
    for (int cycle = 0; cycle < 5 && !shuffled; ++cycle) {
        // Eight names remain from the draw above; emptying the list makes each compared cycle
        // start whole.
        save.SetObject("Circle", std::vector<std::string>{});
        std::vector<ShapeObject> order;
        for (int level = 0; level < 9; ++level) order.push_back(DrawingBag(save).Next(record)->Shape);
        shuffled = order != shown;
    }
    EXPECT_TRUE(shuffled);
}

TEST_F(DrawingBagTest, NamesTheDataNoLongerHasAreDroppedAndABadEntryStartsAnew) {
    auto record = Circle({ShapeObject::It_is_a_Wheel, ShapeObject::It_is_a_Ball});
    struct Case {
        const char* name;
        nlohmann::ordered_json saved;
        std::set<ShapeObject> expected;
        size_t left;
    };
    // The last number is what stays saved after one draw. A stale name is dropped and the only
    // current one taken, which leaves 0; where a new cycle of two begins, one is left, and either
    // drawing may come first.
    const Case cases[] = {
        {"a stale name before a current one", {"It_is_a_Spaceship", "It_is_a_Wheel"}, {ShapeObject::It_is_a_Wheel}, 0},
        {"only stale names: a new cycle",
         {"It_is_a_Spaceship"},
         {ShapeObject::It_is_a_Wheel, ShapeObject::It_is_a_Ball},
         1},
        {"not a list", 42, {ShapeObject::It_is_a_Wheel, ShapeObject::It_is_a_Ball}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        foundation::SavableBase save("MagicalDrawing");
        // Overwrites what the case before it saved, so the cases do not depend on their order.
        save.SetObject("Circle", c.saved);
        const auto* drawing = DrawingBag(save).Next(record);
        ASSERT_NE(drawing, nullptr);
        EXPECT_TRUE(c.expected.contains(drawing->Shape));
        EXPECT_EQ(save.GetObject<std::vector<std::string>>("Circle").size(), c.left);
    }
    foundation::SavableBase save("MagicalDrawing");
    // A record without drawings gives null, which callers of Next have to expect.
    EXPECT_EQ(DrawingBag(save).Next(Circle({})), nullptr);
}

// A bar of three strokes from left to right on a sheet that takes taps.
class MagicalShapeSystemTest : public MagicalTestWorld {
protected:
    void SetUp() override {
        MagicalTestWorld::SetUp();
        auto& holder = scene->CreateObject("Shapes");
        scene->CreateObject("Paper").AddComponent<engine::BoxCollider2D>().SetSize({4, 3});
        controller = engine::New<TracingTouchController>(engine::Handle<GameHints>(), input);
        controller->SetEnabled(true);
        system = &scene->CreateObject("System").AddComponent<MagicalDrawingSingleShapeSystem>();
        system->ShapeHolder = &holder;
        system->_playerPointer = &MakePointer("Pointer", 0.2f);
        system->_helpHand = &scene->CreateObject("Hand").AddComponent<PointerBehaviour>();
        // Fast enough for a glide along the bar to end within the one second the tests allow it.
        system->PointerSpeed = 2;
        system->Initialize(controller, {});
        // The counters show how often each event was raised, and so that nothing was raised where
        // the tests expect zero.
        system->ShapeCompleted().Add([this] { ++completed; });
        system->TapReactionRequested().Add([this] { ++taps; });
    }

    void Make(int strokes) {
        // Kept by the fixture because CreateShape takes it by reference; a local would be gone
        // when Make returns.
        shape = std::make_unique<GlyphShape>(BarGlyph(folder, strokes), GlyphLook{.Height = 2.8f});
        system->CreateShape(*shape, {});
        // In play StartShapeSequenceAsync shows the pointer. Most tests here skip that entrance,
        // so it is switched on directly.
        system->PlayerPointer()->Owner().SetActive(true);
    }
    // Down and up at one point, with no drag between them.
    void Tap(glm::vec2 at) {
        Down(at);
        Up(at);
    }
    glm::vec2 PointerAt() const { return glm::vec2(system->PlayerPointer()->GetTransform().Position()); }

    engine::Ref<TracingTouchController> controller;
    engine::Handle<MagicalDrawingSingleShapeSystem> system;
    std::unique_ptr<GlyphShape> shape;
    int completed = 0;
    int taps = 0;
};

TEST_F(MagicalShapeSystemTest, ATapGlidesThePencilAlongTheStrokeAndFarEnoughCompletesIt) {
    Make(1);
    auto* path = system->CurrentPath();
    // Halfway: the pencil glides there, painting, and the stroke stays open.
    Tap({0, 0.3f});
    // Checked before any frame has run: the glide begins within the tap itself.
    EXPECT_TRUE(system->IsGliding());
    EXPECT_FALSE(controller->Enabled());
    EXPECT_EQ(taps, 1);
    // Touches wait for the glide.
    Tap({0.65f, 0});
    EXPECT_EQ(taps, 1);
    RunFor(1);
    EXPECT_FALSE(system->IsGliding());
    EXPECT_TRUE(controller->Enabled());
    // The tap was above the bar, at a height of 0.3, yet the pencil goes to the place on the
    // stroke nearest its middle.
    EXPECT_NEAR(path->CurrentDistance, 0.5f, 0.01f);
    EXPECT_NEAR(PointerAt().x, 0, 0.01f);
    EXPECT_EQ(completed, 0);
    // Two pixels of the same row, one behind the pencil and one ahead of it, tell painted from
    // unpainted by their alpha.
    const auto& pixels = system->CurrentShape()->GetDrawer()->CurrentColors();
    EXPECT_EQ(pixels.At(70, 140).a, 255);  // traced
    EXPECT_EQ(pixels.At(130, 140).a, 0);   // ahead
    // Behind the progress: nothing moves, the glide ends at once.
    Tap({-0.5f, 0});
    RunFor(0.1f);
    EXPECT_NEAR(path->CurrentDistance, 0.5f, 0.01f);
    EXPECT_TRUE(controller->Enabled());
    // Past four fifths: to the end, and the stroke and the shape complete.
    Tap({0.6f, 0});
    RunFor(1);
    EXPECT_EQ(completed, 1);
    // Exact and not merely near, because the glide ends by placing the pointer on the target
    // itself.
    EXPECT_EQ(PointerAt(), path->EndPoint());
}

// From no progress at all, a tap by the far end must not win the stroke. The test above reaches
// the end only from halfway.
TEST_F(MagicalShapeSystemTest, ATapAtTheEndOfAnUntracedStrokeIsNotTaken) {
    Make(1);
    Tap({0.7f, 0});
    RunFor(0.5f);
    EXPECT_FLOAT_EQ(system->CurrentPath()->CurrentDistance, 0);
    EXPECT_EQ(PointerAt(), system->CurrentPath()->StartPoint());
    // The controller is on, so no glide was left holding it.
    EXPECT_TRUE(controller->Enabled());
}

TEST_F(MagicalShapeSystemTest, TheTutorialDrawsEveryStrokeButTheLast) {
    // Three strokes leave the index at 2 after two are drawn; a single stroke leaves it at 0 with
    // none drawn.
    for (int strokes : {3, 1}) {
        SCOPED_TRACE(strokes);
        // Lets go of the shape from the round before, since Make replaces the one the fixture
        // owns. In the first round there is none, which Complete has to bear.
        system->Complete();
        Make(strokes);
        auto tutorial = system->ShowTutorialAsync();
        RunFor(4);
        EXPECT_TRUE(tutorial.IsDone());
        EXPECT_EQ(system->CurrentPathIndex(), strokes - 1);
        // The tutorial completes strokes but never the shape, as the last stroke stays open.
        EXPECT_EQ(completed, 0);
        EXPECT_FALSE(system->HelpHand()->Owner().ActiveSelf());
    }
}

TEST_F(MagicalShapeSystemTest, TheShapeAndPencilComeInAndGoAndCompleteLeavesNoCurrentShape) {
    Make(2);
    auto in = system->StartShapeSequenceAsync();
    // Long enough for the growth of 0.8, the pulses and the pointer's spin of 0.6.
    RunFor(3);
    EXPECT_TRUE(in.IsDone());
    EXPECT_EQ(system->CurrentShape()->GetTransform().LocalScale(), glm::vec3(1));
    EXPECT_NEAR(system->PlayerPointer()->GetTransform().LocalScale().x, 1, 1e-4f);
    auto pulse = system->ShowCursorHelpAsync();
    // Stops partway through a pulse, while the pointer is visibly enlarged.
    RunFor(0.3f);
    EXPECT_GT(system->PlayerPointer()->GetTransform().LocalScale().x, 1.01f);
    system->HideCursorHelpAsync().Forget();
    // No frame runs in between: hiding the hint has to restore the size at once.
    EXPECT_EQ(system->PlayerPointer()->GetTransform().LocalScale(), glm::vec3(1));
    auto out = system->EndShapeCoroutineAsync();
    // The pointer takes 0.3 to go and the shape 0.8 after it, 1.1 together.
    RunFor(1.5f);
    EXPECT_TRUE(out.IsDone());
    EXPECT_EQ(system->CurrentShape()->GetTransform().LocalScale(), glm::vec3(0));
    // Held separately, because after Complete the system no longer returns it, though the hidden
    // view is still there to be checked.
    auto* view = system->CurrentShape();
    system->Complete();
    EXPECT_EQ(system->CurrentShape(), nullptr);
    EXPECT_FALSE(view->Owner().ActiveSelf());
    EXPECT_EQ(view->GetTransform().LocalScale(), glm::vec3(1));
}

}  // namespace
}  // namespace games::tracing::testing
