/*
 * Drives three kinds of hint through simulated time: a finger that presses and pulses, a hand that
 * fades in at a point and a marker that travels between two points. The finger reports through
 * tasks, the hand is read from its active state and tint, and the marker calls back when it is put
 * away. The tests look above all at what happens when a hint is shown again, replaced or hidden
 * part-way.
 */
#include "engine/skeleton/skeleton_animation.hpp"
#include "games/elements/fun/hint_helpers.hpp"
#include "games/elements/fun/testing/fun_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::fun {
namespace {

using engine::TaskStatus;

class HintHelpersTest : public testing::FunSceneTest {};

TEST_F(HintHelpersTest, TheFingerPressesAndPulsesAndANewAnimationCancelsTheOld) {
    auto& helper = Create("Helper").AddComponent<FingerHelperController>();
    auto& finger = Create("Finger", &helper.Owner());
    helper.fingerTransform = &finger;
    helper.downScaleValue = {0.5f, 0.5f};
    auto press = helper.PlayDownAsync();
    Seconds(0.25f);
    EXPECT_EQ(press.Status(), TaskStatus::Succeeded);
    EXPECT_NEAR(finger.GetTransform().LocalScale().x, 0.5f, 1e-4f);

    auto pulses = helper.PlayPointAsync(3);
    // 0.6 s is too short for three pulses, so the next call interrupts a running animation.
    Seconds(0.6f);
    EXPECT_EQ(pulses.Status(), TaskStatus::Running);
    auto release = helper.PlayUpAsync();
    // The replaced task is read after a step, which gives the cancellation a frame to reach it.
    Step();
    EXPECT_EQ(pulses.Status(), TaskStatus::Cancelled);
    Seconds(0.25f);
    EXPECT_EQ(release.Status(), TaskStatus::Succeeded);
    // The release brings the finger back to full scale although it began in the middle of a pulse.
    EXPECT_NEAR(finger.GetTransform().LocalScale().x, 1, 1e-4f);

    auto left = helper.PlayPointAsync(2);
    // Leaving the game cancels a pulse just as a newer animation does, and Hide still works
    // afterwards.
    LeaveGame();
    Step();
    EXPECT_EQ(left.Status(), TaskStatus::Cancelled);
    helper.Hide();
    EXPECT_FALSE(helper.Owner().ActiveSelf());
}

TEST_F(HintHelpersTest, TheHandFadesInWithItsFingertipOnThePointAndOutWhenHidden) {
    auto& hand = Create("Hand").AddComponent<HelpHand>();
    auto& finger = Create("Finger");
    // Starts inactive so that the check after Show proves Show switched it on.
    finger.SetActive(false);
    auto& renderer = finger.AddComponent<engine::SkeletonRenderer>();
    hand.finger = &finger;
    hand.fingerSkeletonAnimation = &renderer;
    hand.Show({3, 2});
    EXPECT_TRUE(finger.ActiveSelf());
    // The object stands 2.1 to the left of the point, at x = 0.9, which puts the drawn fingertip
    // on x = 3.
    EXPECT_NEAR(finger.GetTransform().Position().x, 3 - 2.1f, 1e-4f);
    // Fully transparent right after Show: the fade needs time to pass before the hand can be seen.
    EXPECT_FLOAT_EQ(renderer.tint.a, 0);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(renderer.tint.a, 1);
    hand.Show({0, 0});  // shown: ignored
    EXPECT_NEAR(finger.GetTransform().Position().x, 3 - 2.1f, 1e-4f);
    hand.Hide();
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(renderer.tint.a, 0);
    EXPECT_FALSE(finger.ActiveSelf());
    EXPECT_FALSE(hand.IsOpen());
}

TEST_F(HintHelpersTest, AMarkerMovesFromPointToPointThenPutsItselfAway) {
    std::vector<std::string> made;
    // Creates whatever HelpControl asks for by name and notes the order. Just "marker" gets a
    // HelpBehaviour; the highlight stays a plain object. The lambda and the list are declared
    // before control and so outlive it.
    auto instantiate = [&](const std::string& name) -> engine::SceneObject& {
        made.push_back(name);
        auto& object = Create(name);
        if (name == "marker") object.AddComponent<HelpBehaviour>();
        return object;
    };
    HelpDataHolder data;
    data.HelpPreset = "marker";
    data.HighlightPreset = "glow";
    data.Duration = 0.5f;
    data.PivotOffset = {0.5f, 0};
    HelpControl control(data, instantiate);
    // Both objects are made in the constructor, the marker first, before anything is shown.
    EXPECT_EQ(made, (std::vector<std::string>{"marker", "glow"}));
    auto& parent = Create("Board");
    int stopped = 0;
    control.SetScale(2);
    control.Show({0, 0}, {2, 0}, {5, 5}, &parent, [&] { ++stopped; });
    auto& marker = control.Behaviour()->Owner();
    EXPECT_EQ(marker.Parent(), &parent);
    EXPECT_NEAR(marker.GetTransform().Position().x, 1, 1e-4f);  // the offset at twice the scale
    // 0.3 s is inside the 0.5 s Duration and the next 0.4 s pass its end, so the callback must
    // come in between, exactly once.
    Seconds(0.3f);
    EXPECT_EQ(stopped, 0);
    Seconds(0.4f);
    EXPECT_EQ(stopped, 1);
    EXPECT_FALSE(marker.ActiveSelf());
    // A finished marker also lets go of the board, so it is no longer tied to that object's
    // lifetime.
    EXPECT_EQ(marker.Parent(), nullptr);

    control.ResetScale();
    // This form has no destination, so the marker stays until DisActivate, which runs the callback
    // and brings the count to 2. With the scale reset the offset is 0.5 again: 1 + 0.5 = 1.5.
    control.Show({1, 1}, nullptr, [&] { ++stopped; });
    EXPECT_NEAR(marker.GetTransform().Position().x, 1.5f, 1e-4f);
    control.SetPosition({2, 2});
    EXPECT_NEAR(marker.GetTransform().Position().x, 2.5f, 1e-4f);
    control.DisActivate();
    EXPECT_EQ(stopped, 2);
    control.SetPosition({9, 9});  // put away: not moved
    EXPECT_NEAR(marker.GetTransform().Position().x, 2.5f, 1e-4f);
}

}  // namespace
}  // namespace games::fun
