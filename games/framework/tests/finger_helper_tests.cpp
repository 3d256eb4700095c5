/*
 * Drives a FingerHelper through shows, hides, moves and pulses on stepped time, reading the
 * sprite's alpha, its owner's active flag, position and scale between steps. The calls return
 * tasks that advance as RunFor steps the scene, so each test starts one, runs part of its
 * duration, checks the halfway state, then runs the rest. The finger belongs to a scene with a
 * Game, whose task scope the last test ends to see the fade stop with it.
 */
#include "engine/scene/scene_object.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "games/framework/finger_helper.hpp"
#include "games/framework/game_base.hpp"

namespace games::testing {
namespace {

class FingerHelperTest : public engine::testing::TweenSceneTest {
protected:
    static constexpr float Step = 0.05f;

    void SetUp() override {
        TweenSceneTest::SetUp();
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        scenes->LoadScene("Game");
        // A game scene: its objects' coroutines end with the game.
        game = &Create("Game").AddComponent<Game>();
        game->Construct(GameServices{});
        auto& object = Create("Finger");
        object.GetTransform().SetLocalPosition({5, 5, 0});
        image = &object.AddComponent<engine::SpriteRenderer>();
        finger = &object.AddComponent<FingerHelper>();
        finger->SetImage(image.TryGet());
        // The finger starts inactive, so a show must activate it as well as change its alpha.
        object.SetActive(false);
    }
    float Alpha() const { return image->style.tint.a; }
    glm::vec3 Position() const { return finger->Owner().GetTransform().Position(); }

    Game* game = nullptr;
    engine::Handle<engine::SpriteRenderer> image;
    engine::Handle<FingerHelper> finger;
};

TEST_F(FingerHelperTest, ShowAndHideFadeFromTheFullOppositeAndForcedOnesActAtOnce) {
    auto show = finger->DoShow(true);
    EXPECT_TRUE(show.IsDone());
    EXPECT_TRUE(finger->Owner().ActiveSelf());
    EXPECT_EQ(Alpha(), 1);

    // Shown again on a visible finger: from transparent.
    auto fadeIn = finger->DoShow(false);
    // Read before any step has run: the show itself sets alpha to 0, so no frame draws the old
    // opaque finger.
    EXPECT_EQ(Alpha(), 0);
    RunFor(0.1f, Step);
    EXPECT_FALSE(fadeIn.IsDone());
    RunFor(0.1f, Step);
    EXPECT_EQ(fadeIn.Status(), engine::TaskStatus::Succeeded);
    EXPECT_FLOAT_EQ(Alpha(), 1);

    auto fadeOut = finger->DoHide(false);
    RunFor(0.1f, Step);
    EXPECT_TRUE(finger->Owner().ActiveSelf());
    RunFor(0.1f, Step);
    EXPECT_EQ(fadeOut.Status(), engine::TaskStatus::Succeeded);
    EXPECT_FALSE(finger->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(FingerHelperTest, MovesFromALocalStartToAWorldEndAndAForcedHideStopsItWhereItIs) {
    auto move = finger->DoMoveAsync({1, 1}, {3, 1});
    RunFor(0.2f, Step);
    // After 0.2 s the finger is still at its start x of 1; the travel to 3 takes place in the
    // following second.
    EXPECT_NEAR(Position().x, 1, 1e-4);
    RunFor(1.0f, Step);
    EXPECT_EQ(move.Status(), engine::TaskStatus::Succeeded);
    EXPECT_NEAR(Position().x, 3, 1e-4);

    auto again = finger->DoMoveAsync({1, 1}, {3, 1});
    RunFor(0.7f, Step);
    auto hide = finger->DoHide(true);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FALSE(finger->Owner().ActiveSelf());
    float stoppedAt = Position().x;
    // At 0.7 s the move is under way, so x lies strictly between the ends 1 and 3. The exact
    // comparison a second later shows that nothing moved the hidden finger.
    EXPECT_GT(stoppedAt, 1.1f);
    EXPECT_LT(stoppedAt, 2.9f);
    RunFor(1.0f, Step);
    EXPECT_EQ(Position().x, stoppedAt);
    EXPECT_TRUE(again.IsDone());
}

TEST_F(FingerHelperTest, PulsesOnceToItsSizeAndBack) {
    auto pulse = finger->DoPulsationAsync();
    // The pulse follows a fade, so the wait adds FadeDuration to 0.75 s to land near the 1.15
    // peak; the next 0.8 s covers the way back to 1.
    RunFor(FingerHelper::FadeDuration + 0.75f, Step);
    EXPECT_NEAR(finger->Owner().GetTransform().LocalScale().x, 1.15f, 0.01f);
    RunFor(0.8f, Step);
    EXPECT_EQ(pulse.Status(), engine::TaskStatus::Succeeded);
    EXPECT_NEAR(finger->Owner().GetTransform().LocalScale().x, 1, 1e-4);
}

TEST_F(FingerHelperTest, LeavingTheGameDuringAFadeCancelsTheTaskAndKillsTheFade) {
    auto fadeIn = finger->DoShow(false);
    RunFor(0.05f, Step);
    float reached = Alpha();
    game->Tasks().End();  // the child leaves the game
    EXPECT_EQ(fadeIn.Status(), engine::TaskStatus::Cancelled);
    RunFor(0.3f, Step);
    EXPECT_EQ(Alpha(), reached);
    EXPECT_EQ(finger->CurrentTween()->Status(), engine::TweenStatus::Killed);
}

}  // namespace
}  // namespace games::testing
