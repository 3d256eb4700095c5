/*
 * Checks vector, mask, smoothing, transform and liveness helpers against small cases worked out by
 * hand. The pure maths tests stand alone, while those that need objects share a fixture that
 * builds a fresh runtime and scene manager for each test. The camera test also swaps the screen
 * provider held by ScreenUtils, which outlives the fixture, and so has to put a device provider in
 * place at its end.
 */
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "foundation/engine_extensions/engine_extensions.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <gtest/gtest.h>

namespace foundation {
namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(VectorExtensionsTest, AnglesProjectionsAndNearestPoints) {
    EXPECT_FLOAT_EQ(Vector2Extensions::RelativeAngle({0, 0}, {0, 1}), 0);
    // Left is a quarter turn counter-clockwise from up, so 90; right is three quarters, so 270 and
    // not -90.
    EXPECT_FLOAT_EQ(Vector2Extensions::RelativeAngle({0, 0}, {-1, 0}), 90);
    EXPECT_NEAR(Vector2Extensions::RelativeAngle({0, 0}, {0, -1}), 180, 1e-3);
    EXPECT_NEAR(Vector2Extensions::RelativeAngle({0, 0}, {1, 0}), 270, 1e-3);
    // Equal points have no direction between them; the result is pinned to 270, the same as for
    // straight right.
    EXPECT_NEAR(Vector2Extensions::RelativeAngle({2, 2}, {2, 2}), 270, 1e-3);

    // The length of 2 is divided out here, so the point's y of 4 comes back unchanged.
    ExpectNear(VectorExtensions::NearestPointOnAxis({0, 2, 0}, {3, 4, 5}, false), {0, 4, 0});
    // Told that the direction is normalized, the method uses it as it is: the dot product is 4 * 2
    // = 8, and 8 times (0, 2, 0) gives 16. Callers must pass true only for unit directions.
    ExpectNear(VectorExtensions::NearestPointOnAxis({0, 2, 0}, {3, 4, 5}, true), {0, 16, 0});
    // Measured from (0, 1, 0) the point is (2, 2, 0); its part along x is 2, which is added back
    // to the line's point.
    ExpectNear(VectorExtensions::NearestPointOnLine({1, 0, 0}, {2, 3, 0}, {0, 1, 0}, true), {2, 1, 0});
    ExpectNear(VectorExtensions::NearestPointOnAxis({0, 0, 0}, {3, 4, 5}, false), {0, 0, 0});
    EXPECT_EQ(VectorExtensions::NearestPoint(std::vector<glm::vec3>{}, {7, 7, 7}), glm::vec3(7));
    // Both elements are at distance 1, so the order in the list decides.
    EXPECT_EQ(VectorExtensions::NearestPoint(std::vector<glm::vec3>{{1, 0, 0}, {-1, 0, 0}}, {0, 0, 0}),
              glm::vec3(1, 0, 0));
    EXPECT_EQ(VectorExtensions::WithZ(glm::vec2(1, 2), 3), glm::vec3(1, 2, 3));
}

TEST(VectorExtensionsTest, MasksColoursAndSmoothing) {
    EXPECT_TRUE(LayerMaskExtensions::Contains(0b1001, 3));
    EXPECT_FALSE(LayerMaskExtensions::Contains(0b1001, 1));
    // 35 modulo 32 is 3, and bit 3 is set.
    EXPECT_TRUE(LayerMaskExtensions::Contains(0b1001, 35));
    EXPECT_EQ(ColorExtensions::SetAlpha({1, 0.5f, 0, 1}, 0.25f), glm::vec4(1, 0.5f, 0, 0.25f));

    // The short way from 350 to 10 degrees goes up through 360.
    glm::vec3 velocity(0);
    glm::vec3 angles(0, 0, 350);
    // 200 steps of 1/60 s are about 3.3 s, over sixteen times the smoothing time, so the angle has
    // settled. Velocity carries over from step to step and must be the same variable throughout.
    for (int i = 0; i < 200; ++i)
        angles = Vector3Extensions::SmoothDampEuler(angles, {0, 0, 10}, velocity, 0.2f, 1.0f / 60);
    // The result is not wrapped: 10 degrees is reached as 370, because the angle rose from 350.
    EXPECT_NEAR(angles.z, 370, 0.01);
}

class TransformTest : public ::testing::Test {
protected:
    // The scene manager is built on the runtime, so the runtime has to exist first.
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
    }
    // Takes things down in the reverse order of SetUp, then drains the queue so that no pending
    // release reaches the next test.
    void TearDown() override {
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }
    engine::Scene& Scene() { return scenes->ActiveScene(); }
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
};

TEST_F(TransformTest, LookAt2DTurnsAboutZOnly) {
    auto& arrow = Scene().CreateObject("Arrow");
    VectorExtensions::LookAt2D(arrow.GetTransform(), glm::vec3(1, 0, 0));
    ExpectNear(arrow.GetTransform().Up(), {1, 0, 0});  // a turn of -90 degrees
    auto& still = Scene().CreateObject("Still");
    VectorExtensions::LookAt2D(still.GetTransform(), glm::vec3(0, 5, 0));
    // The target is already straight up, so there is nothing to turn and the rotation must stay
    // exactly the identity (w comes first).
    EXPECT_EQ(still.GetTransform().Rotation(), glm::quat(1, 0, 0, 0));
    // This only measures the turn; a target to the left is +90, counter-clockwise.
    EXPECT_NEAR(VectorExtensions::GetLookAt2D(still.GetTransform(), {-1, 0, 0}), 90, 1e-3);
}

TEST_F(TransformTest, WalksResetsAndFinds) {
    auto& root = Scene().CreateObject("Root");
    auto& a = Scene().CreateObject("A", &root);
    Scene().CreateObject("A1", &a);
    auto& b = Scene().CreateObject("B", &root);
    // B is inactive for two checks: the walk must still visit it, and Clear must leave it.
    b.SetActive(false);
    std::vector<std::string> order;
    TransformExtensions::RecursivelyAction(root.GetTransform(),
                                           [&](engine::Transform& t) { order.push_back(t.Owner().Name()); });
    // Depth first: A1 comes before its parent's sibling B.
    EXPECT_EQ(order, (std::vector<std::string>{"Root", "A", "A1", "B"}));

    auto& made = TransformExtensions::FindOrCreateChild(root.GetTransform(), "Slot");
    // The second call must find the first child again instead of adding a twin.
    EXPECT_EQ(&TransformExtensions::FindOrCreateChild(root.GetTransform(), "Slot"), &made);
    // The path leads to a grandchild that exists, so nothing is created.
    EXPECT_EQ(&TransformExtensions::FindOrCreateChild(root.GetTransform(), "A/A1").Owner(), a.Find("A1"));

    root.GetTransform().SetLocalScale({2, 4, 1});
    // Under a parent scale of (2, 4, 1) this needs a local scale of (0.5, 0.25, 1).
    TransformExtensions::SetLossyScaleScale(a.GetTransform(), {1, 1, 1});
    ExpectNear(a.GetTransform().LossyScale(), {1, 1, 1});

    // A box of size 2 around the origin reaches 1 each way, so (1, 1) is its corner and counts as
    // inside. The root's scale of (2, 4, 1) does not widen the box, or 1.01 would be inside too.
    EXPECT_TRUE(TransformExtensions::IsPointInside(root.GetTransform(), {2, 2}, {1, 1}));
    EXPECT_FALSE(TransformExtensions::IsPointInside(root.GetTransform(), {2, 2}, {1.01f, 0}));

    // Inactive children are never listed, so never destroyed.
    TransformExtensions::Clear(root.GetTransform(), false);
    // A and Slot are gone without a frame having run; only the inactive B is left.
    EXPECT_EQ(root.ChildCount(), 1u);
    EXPECT_EQ(&root.Child(0), &b);
}

TEST_F(TransformTest, ActivationOnlyWhenItChangesAndLiveness) {
    auto& object = Scene().CreateObject("Object");
    GameObjectExtensions::SetActiveIfNotEqual(object, true);
    EXPECT_TRUE(object.ActiveSelf());
    // The null entry must be skipped, not followed.
    GameObjectExtensions::SetActiveIfNotEqual(std::vector<engine::SceneObject*>{&object, nullptr}, false);
    EXPECT_FALSE(object.ActiveSelf());
    engine::Handle<engine::SceneObject> handle(&object);
    EXPECT_TRUE(ObjectExtensions::IsNotNull(handle));
    object.Destroy();
    object.DestroyImmediate();
    // The handle is asked after the object's end and must still give an answer.
    EXPECT_TRUE(ObjectExtensions::IsNull(handle));
    EXPECT_TRUE(ObjectExtensions::IsNull(static_cast<const engine::Object*>(nullptr)));
}

// A fixed 800 x 600 screen, so the expected pixels don't depend on the device.
class FixedScreen final : public IScreenSizeProvider {
public:
    float GetWidth() override { return 800; }
    float GetHeight() override { return 600; }
};

TEST_F(TransformTest, WorldPointsMapThroughTheMainCamera) {
    // This has to come before SetAsMain below, while no camera is the main one.
    EXPECT_THROW(VectorExtensions::WorldToScreenPosition(glm::vec2(0, 0)), std::logic_error);
    ScreenUtils::SetProviders(std::make_shared<FixedScreen>(), nullptr);
    auto& object = Scene().CreateObject("Camera");
    object.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = object.AddComponent<engine::SceneCamera>();
    camera.SetOrthographicSize(3);
    camera.SetAsMain();
    // 3 units from the middle to the top edge of 600 pixels: 100 pixels a unit.
    glm::vec3 pixels = VectorExtensions::WorldToScreenPosition(glm::vec3(1, -1, 2));
    // The middle is (400, 300), so x is 400 + 100 and y is 300 - 100. The depth is 2 - (-10) = 12.
    EXPECT_NEAR(pixels.x, 500, 1e-3f);
    EXPECT_NEAR(pixels.y, 200, 1e-3f);
    EXPECT_NEAR(pixels.z, 12, 1e-5f);
    // With an orthographic camera depth doesn't move a point on the screen, so both forms agree.
    EXPECT_EQ(VectorExtensions::WorldToScreenPosition(glm::vec2(1, -1)), glm::vec2(pixels));
    // The providers are static and would otherwise keep the fixed size for later tests.
    ScreenUtils::SetProviders(std::make_shared<DeviceScreenSizeProvider>(), nullptr);
}

}  // namespace
}  // namespace foundation
