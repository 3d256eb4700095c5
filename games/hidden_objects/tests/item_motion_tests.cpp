/*
 * Plays an item view's flight and wrong-tap wobble frame by frame in a test scene. The fixture
 * builds an outer object that carries the movement and an inner one that carries the look and the
 * animator, so the two motions act on different transforms. The tests start a task or an
 * animation, let scene time pass, and compare positions, scales and animator states at chosen
 * moments.
 */
#include "games/hidden_objects/item_motion.hpp"

#include "engine/scene_render/scene_camera.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"
#include "games/hidden_objects/tests/test_types.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace games::hidden_objects {
namespace {

// Idle, and a wobble of half a second for each wrong-tap trigger, from any state (so a trigger
// restarts a wobble under way), back to idle at its end.
std::shared_ptr<engine::AnimatorController> WobbleController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->clips = {{"idle", 1, true, {{"", "rotation.z", {{0, 0}}}}, {}},
                {"wobble", 0.5f, false, {{"", "rotation.z", {{0, 0}, {0.25f, 10}, {0.5f, 0}}}}, {}}};
    c->states = {{"Idle", "idle", 1, {}}};
    // Each trigger gets a state of its own name, so the animator's current state tells which
    // trigger started the wobble.
    for (const auto& trigger : AnimationController::IncorrectTriggers()) {
        c->parameters[trigger] = engine::ParameterType::Trigger;
        c->anyState.push_back({trigger, {{trigger, engine::ConditionMode::If}}});
        c->states.push_back({trigger, "wobble", 1, {{"Idle", {}, true, 1, 0}}, {"AnimationStateBehaviour"}});
    }
    c->defaultState = "Idle";
    return c;
}

class HiddenObjectsItemMotion : public fun::testing::FunSceneTest {
protected:
    void SetUp() override {
        testing::RegisterTestTypesOnce();
        FunSceneTest::SetUp();
        auto& object = Create("Item");
        auto& inner = Create("Inner", &object);
        auto& motion = object.AddComponent<MoveController>();
        auto& animator = inner.AddComponent<engine::Animator>();
        animator.SetController(WobbleController());
        auto animations = engine::New<AnimationController>();
        animations->_transform = &object;
        animations->_incorrectAnimator = &animator;
        object.AttachComponent(animations, true);
        auto made = engine::New<testing::BoxItemView>();
        made->_view = &inner;
        made->_moveController = &motion;
        made->_animationController = animations.Raw();
        // The raw pointer is taken before the reference is moved into the object, which keeps the
        // view from then on.
        view = made.Raw();
        object.AttachComponent(std::move(made), true);
        auto letter = std::make_shared<TextGameItemData>();
        letter->Character = "A";
        view->Initialize(letter);
    }
    testing::BoxItemView* view = nullptr;
};

TEST_F(HiddenObjectsItemMotion, AFoundItemTakesOffShrinksAndLandsUprightOnItsPoint) {
    // Turned away from upright first, so that the angle checked at landing shows the flight has
    // straightened it.
    view->View().GetTransform().SetLocalEulerAngles({0, 0, 50});
    bool landed = false;
    foundation::FrameTaskExtensions::Run(view->MoveToPlaceAsync({3, 2, 0}), [&] { landed = true; });
    Seconds(0.1f);
    EXPECT_GT(view->GetTransform().LocalScale().x, 1.2f);  // the take-off
    Seconds(1.2f);
    EXPECT_TRUE(landed);
    EXPECT_NEAR(glm::distance(view->GetTransform().Position(), glm::vec3(3, 2, 0)), 0, 1e-3f);
    EXPECT_NEAR(view->View().GetTransform().LocalScale().y, 0.45f, 1e-3f);
    // The remainder brings the angle into -180 to 180, so 359.95 counts as -0.05 and not as almost
    // a full turn.
    EXPECT_NEAR(std::remainder(view->View().GetTransform().LocalEulerAngles().z, 360.0f), 0, 0.1f);
}

// The dip before the rise is deepest for a point at the item's height and gone for one a whole
// screen above.
TEST_F(HiddenObjectsItemMotion, TheArcFollowsHowFarUpThePointIs) {
    auto* camera = engine::SceneCamera::Main();
    ASSERT_NE(camera, nullptr);
    auto& mover = *view->_moveController;
    struct Flight {
        float height;
        float key;
    };
    // The orthographic size is half the height of the view, so twice that is one whole screen.
    for (auto [height, key] : {Flight{0, -0.5f}, Flight{2 * camera->OrthographicSize(), 0}}) {
        // The previous flight moved the item, and the key depends on the height between item and
        // point, so each case starts from the origin.
        view->GetTransform().SetPosition({0, 0, 0});
        foundation::FrameTaskExtensions::Run(mover.MoveToPointAsync({2, height, 0}));
        // Read before any frame has passed: the curve is set as soon as the flight starts.
        EXPECT_NEAR(mover.YCurve()[1].value, key, 1e-4f);
        Seconds(1.1f);
    }
}

TEST_F(HiddenObjectsItemMotion, AWrongTapWobblesOnceAtATimeAndSaysWhenItHasEnded) {
    int ended = 0;
    view->PlayIncorrectAnimation().IncorrectAnimationCallback([&] { ++ended; });
    Step();
    // Whichever wobble was chosen, its name is kept, so that the other one can be asked for below.
    const auto state = view->_animationController->_incorrectAnimator->CurrentState();
    EXPECT_NE(state, "Idle");
    Seconds(0.3f);
    // Still wobbling: another wobble does not start.
    view->_animationController->PlayAnimation(state == "Incorrect_1" ? "Incorrect_2" : "Incorrect_1");
    Step();
    EXPECT_EQ(view->_animationController->_incorrectAnimator->CurrentState(), state);
    // About 0.3 of the 0.5 seconds have passed, roughly 0.6 of the clip; a restarted wobble would
    // be close to 0.
    EXPECT_GT(view->_animationController->_incorrectAnimator->NormalizedTime(), 0.5f);  // not restarted
    EXPECT_EQ(ended, 0);
    Seconds(0.3f);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(view->_animationController->IsPlaying());
    view->PlayIncorrectAnimation().IncorrectAnimationCallback([&] { ++ended; });
    Seconds(0.6f);
    // Two and not three: the callback of the first wobble is not called again by the second.
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace games::hidden_objects
