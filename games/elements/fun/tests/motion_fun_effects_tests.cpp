/*
 * Plays effects that move, scale, turn, fade, show or reparent scene objects and checks both where
 * they end and what Reset restores. Tests set an effect's fields, call Initialize where the start
 * pose matters, start PlayAsync and let simulated time pass slightly beyond the effect's duration.
 * Reset is then read without a further step, so it has to take hold at once. One test puts a swing
 * that never finishes into an element's launch to show that it holds up the step behind it.
 */
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/fun/motion_fun_effects.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace games::fun {
namespace {

using engine::TaskStatus;

class MotionFunEffectsTest : public testing::FunSceneTest {
protected:
    engine::SceneObject& Item(glm::vec3 position = glm::vec3(0)) {
        auto& item = Create("Item");
        item.GetTransform().SetLocalPosition(position);
        return item;
    }
    // Neither injects nor initializes the effect; a test that needs Initialize calls it after
    // setting the fields.
    template <class T>
    std::shared_ptr<T> Made() {
        auto effect = std::make_shared<T>();
        return effect;
    }
};

// Stopping the swing cancels its play, which ends the launch there.
TEST_F(MotionFunEffectsTest, ASideToSideSwingHoldsAWaitingLaunchForGood) {
    auto& rock = Prop("Rock", {0, 0});
    auto swing = Made<MoveSideToSideFunEffect>();
    swing->ItemToMove = &Item();
    auto& element = Element(
        rock, {{.FunEffectSettings = {StepOf(swing, true, false), StepOf(Effect("after", 0.1f), false, true)}}});
    // Drops whatever was logged during set-up, so an empty log later means that "after" never ran.
    log.clear();
    element.OnTriggered(0);
    Seconds(3);
    EXPECT_TRUE(log.empty());
    swing->Stop();
    Seconds(1);
    EXPECT_TRUE(log.empty());
}

TEST_F(MotionFunEffectsTest, AScaleWithoutLoopsIgnoresItsLoopSettings) {
    auto& item = Item();
    auto scale = Made<ScaleFunEffect>();
    scale->ItemToScale = &item;
    scale->ScaleSize = glm::vec3(2);
    scale->Duration = 0.5f;
    // Four yoyo runs would take 2 s and end back at scale 1. Ending at 2 after half a second shows
    // that both loop settings were left out.
    scale->LoopNumber = 4;
    scale->LoopKind = engine::LoopType::Yoyo;
    scale->Initialize();
    auto play = scale->PlayAsync();
    Seconds(0.55f);
    EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(item.GetTransform().LocalScale(), glm::vec3(2));
    scale->Reset();
    EXPECT_EQ(item.GetTransform().LocalScale(), glm::vec3(1));
}

TEST_F(MotionFunEffectsTest, ARotationOf720TurnsTwiceAndResetRestoresTheAngles) {
    auto& item = Item();
    item.GetTransform().SetLocalEulerAngles({0, 0, 30});
    auto rotate = Made<RotateFunEffect>();
    rotate->ItemToRotate = &item;
    // 720 degrees ends on the same pose as no turn at all, so the end angle proves nothing and the
    // turns must be counted on the way.
    rotate->RotationAngle = 720;
    rotate->Duration = 1;
    rotate->Initialize();
    (void)rotate->PlayAsync();
    // Counts full turns. The angle is read between 0 and 360, so passing the top shows as a fall,
    // for example from 355 to 7, far more than the 180 asked for below.
    int quarterTurnsSeen = 0;
    float last = item.GetTransform().LocalEulerAngles().z;
    for (int i = 0; i < 62; ++i) {
        Step();
        float now = item.GetTransform().LocalEulerAngles().z;
        if (now < last - 180) ++quarterTurnsSeen;  // wrapped past 360
        last = now;
    }
    EXPECT_EQ(quarterTurnsSeen, 2);
    rotate->Reset();
    EXPECT_NEAR(item.GetTransform().LocalEulerAngles().z, 30, 1e-3f);
}

TEST_F(MotionFunEffectsTest, MovesToADirectionAPointOrATransform) {
    auto& item = Item({1, 1, 0});
    auto still = Made<MoveToDirectionFunEffect>();
    still->ItemToMove = &item;
    // A zero direction must leave the item exactly where it is. The exact comparison would also
    // fail on a NaN, which dividing by the vector's zero length would give.
    still->Direction = {0, 0};
    still->Time = 0.2f;
    (void)still->PlayAsync();
    Seconds(0.3f);
    EXPECT_EQ(item.GetTransform().Position(), glm::vec3(1, 1, 0));

    auto& target = Item({-2, 1, 0});
    auto follow = Made<MoveToTransformFunEffect>();
    follow->ItemToMove = &item;
    follow->Target = &target;
    follow->Duration = 0.5f;
    follow->Initialize();
    (void)follow->PlayAsync();
    // The target moves after the play has begun, yet the item arrives at the old x = -2: the
    // destination is read at the start and not followed.
    target.GetTransform().SetLocalPosition({3, 3, 0});
    Seconds(0.6f);
    EXPECT_NEAR(item.GetTransform().Position().x, -2, 1e-4f);
    follow->Reset();
    EXPECT_EQ(item.GetTransform().Position(), glm::vec3(1, 1, 0));
}

TEST_F(MotionFunEffectsTest, AMoveToTheRightEndsFacingBack) {
    auto& item = Item({-2, 0, 0});
    auto move = Made<MoveToPointFunEffect>();
    move->ItemToMove = &item;
    move->Point = {2, 0, 0};
    move->Duration = 2;
    move->RotateTowardsPath = true;
    (void)move->PlayAsync();
    Seconds(2.1f);
    // The item went to the right and ends turned half round about z. The cosine is -1 for both 180
    // and -180, so either reading passes.
    EXPECT_NEAR(std::cos(glm::radians(item.GetTransform().LocalEulerAngles().z)), -1, 1e-2f)
        << item.GetTransform().LocalEulerAngles().z;
}

TEST_F(MotionFunEffectsTest, SpritesSwapByFadesAndResetShowsTheFirst) {
    auto& a = Create("Closed").AddComponent<engine::SpriteRenderer>();
    auto& b = Create("Open").AddComponent<engine::SpriteRenderer>();
    b.style.tint = glm::vec4(0);
    auto swap = Made<SpriteAppearAnimationFunEffect>();
    // Go by the result and not by the field names: the renderer set here ends transparent, and the
    // one set as SpriteRendererToFadeOut ends opaque.
    swap->SpriteRendererToFadeIn = &a;
    swap->SpriteRendererToFadeOut = &b;
    swap->FadeDuration = 0.4f;
    (void)swap->PlayAsync();
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(a.style.tint.a, 0);
    EXPECT_FLOAT_EQ(b.style.tint.a, 1);
    swap->Reset();
    // Whole tints are compared, so Reset has to restore the colour as well as the alpha of both
    // sprites.
    EXPECT_EQ(a.style.tint, glm::vec4(1));
    EXPECT_EQ(b.style.tint, glm::vec4(0));
}

TEST_F(MotionFunEffectsTest, ObjectsAppearInTurnAndTheSequenceCompletes) {
    auto& first = Create("First");
    auto& second = Create("Second");
    first.SetActive(false);
    second.SetActive(false);
    auto appear = Made<SceneObjectAppearAnimationFunEffect>();
    // An entry holds its turn for 0.5 s: the first object shows after one step, the second after
    // half a second, and Completed fires once both turns are over, at about 1 s.
    appear->SceneObjectAnimations = {{&first, false, true, 0.5f}, {&second, false, true, 0.5f}};
    int completed = 0;
    appear->Completed.Add([&] { ++completed; });
    (void)appear->PlayAsync();
    Step();
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_FALSE(second.ActiveSelf());
    Seconds(0.5f);
    EXPECT_TRUE(second.ActiveSelf());
    Seconds(0.6f);
    EXPECT_EQ(completed, 1);
    appear->Reset();
    EXPECT_FALSE(first.ActiveSelf());
}

TEST_F(MotionFunEffectsTest, ShakeResetsToTheOriginAndRebaseKeepsTheWorldPose) {
    auto& item = Item({0.5f, 0.5f, 0});
    auto shake = Made<ShakeFunEffect>();
    shake->Target = &item;
    (void)shake->PlayAsync();
    Seconds(0.6f);
    shake->Reset();
    // Reset goes to the local origin and not back to the start at (0.5, 0.5), so a target that
    // rests elsewhere under its parent is moved by it.
    EXPECT_EQ(item.GetTransform().LocalPosition(), glm::vec3(0));

    auto& parent = Item({2, 0, 0});
    item.GetTransform().SetLocalPosition({1, 1, 0});
    auto rebase = Made<RebaseSceneObjectToAnotherParentFunEffect>();
    rebase->ObjectToRebase = &item;
    rebase->NewParent = &parent;
    EXPECT_EQ(rebase->PlayAsync().Status(), TaskStatus::Succeeded);
    EXPECT_EQ(item.Parent(), &parent);
    // The item stays at world x = 1 under a parent at x = 2, so its local x becomes 1 - 2 = -1.
    EXPECT_NEAR(item.GetTransform().LocalPosition().x, -1, 1e-5f);
}

}  // namespace
}  // namespace games::fun
