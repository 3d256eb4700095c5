/*
 * Runs a character controller in a drawn scene through a reaction and a game-over dance, and
 * checks when its character is seen, busy and scaled. The fixture keeps the skeleton and the
 * controller on separate objects, so the tests find the character by name and read its transform
 * while they step time on.
 */
#include "engine/skeleton/skeleton_data.hpp"
#include "games/elements/fun/character_controller.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

namespace games::fun {
namespace {

// The last key gives each animation its length, 1 s for Happy and 0.5 s for Dance_1, and the waits
// in the tests count on these.
constexpr const char* CheerRig = R"({
  "bones": [{"name": "root"}],
  "slots": [],
  "skins": [{"name": "default"}],
  "animations": {
    "Happy": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 10}]}}},
    "Dance_1": {"bones": {"root": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 10}]}}}
  }
})";

class CharacterControllerTest : public games::testing::DrawnSceneTest {
protected:
    CharacterController& Character() {
        auto& object = Create("Tibo");
        auto& skeleton = object.AddComponent<engine::SkeletonAnimation>();
        skeleton.SetData(engine::ReadSkeletonData(CheerRig, "cheer.json"));
        auto& renderer = object.AddComponent<engine::SkeletonRenderer>();
        auto& controller = Create("Cheers").AddComponent<CharacterController>();
        controller.SetParts(skeleton, renderer, nullptr);
        controller.SetAnimations({{CharacterAnimations::Happy, {}}}, {{CharacterAnimations::Dance_1, {}}});
        controller.SetPause(2, 2);
        // The parts, animations and pauses are in place before this first step, so the controller
        // has them in its first frame.
        Step();
        return controller;
    }
};

TEST_F(CharacterControllerTest, AReactionWaitsOutItsPauseAndHidesWhenDone) {
    auto& cheer = Character();
    EXPECT_FALSE(cheer.IsShown());
    cheer.PlayRightAction();
    EXPECT_FALSE(cheer.IsShown());
    // The 2 s pause also holds before the first reaction: the call above came too early, and after
    // 2.1 s the next one plays.
    Seconds(2.1f);
    cheer.SetSideLocks(true, true);
    cheer.PlayRightAction();
    EXPECT_TRUE(cheer.IsShown());
    EXPECT_TRUE(cheer.IsBusy());
    Seconds(0.2f);
    auto& tibo = *scene->Find("Tibo");
    // Both locks: the right side, facing in, at the view's right edge.
    EXPECT_NEAR(tibo.GetTransform().Position().x, 3.2f, 1e-3f);
    EXPECT_GT(tibo.GetTransform().LocalScale().x, 0);
    // With the 0.2 s above this makes 1.2 s, past the end of the 1 s reaction.
    Seconds(1);
    EXPECT_FALSE(cheer.IsBusy());
    EXPECT_FALSE(cheer.IsShown());
}

TEST_F(CharacterControllerTest, TheGameOverDanceGrowsInItsContainer) {
    auto& cheer = Character();
    auto& container = Create("Podium");
    (void)container;
    cheer.ActivateGameOverFlow();
    EXPECT_TRUE(cheer.IsShown());
    Seconds(1.1f);
    EXPECT_NEAR(scene->Find("Tibo")->GetTransform().LocalScale().x, 1, 1e-3f);
    // The scale is checked without a step in between, so this call must shrink the character to
    // zero at once.
    cheer.DeactivateGameOverFlow(true);
    EXPECT_EQ(scene->Find("Tibo")->GetTransform().LocalScale(), glm::vec3(0));
}

}  // namespace
}  // namespace games::fun
