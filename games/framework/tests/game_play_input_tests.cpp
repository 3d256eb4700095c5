/*
 * Drives the touch input, its mouse form and the scripted pointer over a small scene with a camera
 * and one ball, and compares the raised events as short texts. Touches go into a list, and each
 * Frame steps the clock, lets the input read the list and then moves it on. What a test presses or
 * releases is therefore seen by the next Frame, and a press lasts as many steps as lie between two
 * reads. Touch positions count from the top left of the screen, while the mouse form and the
 * scripted pointer count from the bottom left.
 */
#include "engine/physics/physics_world.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "games/framework/input/game_play_input.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace games::testing {
namespace {

// A 640 x 360 screen over the world from (0, 0) to (6.4, 3.6): a pixel is a hundredth of a unit.
// The ball sits at world (1, 1), screen pixels (100, 260) from the top left.
class GamePlayInputTest : public ::testing::Test {
protected:
    // Sets the press lengths the tests rely on: three steps make 0.15 s, still a click, and four
    // make 0.20 s, which is not.
    static constexpr float Step = 0.05f;
    static constexpr glm::ivec2 Screen{640, 360};
    static constexpr glm::vec2 OnBall{100, 260};
    // World (5, 3), far outside the ball's radius, so a touch here meets nothing.
    static constexpr glm::vec2 Empty{500, 60};

    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        // The loader adds nothing, so the scene holds only what is created below.
        scenes->SetLoader([](engine::Scene&, const std::string&) {});
        physics.emplace(*runtime);
        auto& scene = scenes->LoadScene("Game");
        auto& cameraObject = scene.CreateObject("Camera");
        cameraObject.GetTransform().SetLocalPosition({3.2f, 1.8f, -10});
        // An orthographic size is half the visible height: 1.8 gives 3.6 units, and 3.6 x 640 /
        // 360 = 6.4 across. With the camera at (3.2, 1.8) the lower left corner falls on the
        // origin.
        cameraObject.AddComponent<engine::SceneCamera>().SetOrthographicSize(1.8f);
        auto& ball = scene.CreateObject("Ball");
        ball.GetTransform().SetLocalPosition({1, 1, 0});
        ball.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
        // The input keeps a pointer to the touch list, so touches is declared before input and is
        // destroyed after it.
        input.SetTouchSource({&touches, [] { return Screen; }});
        Record(input);
    }
    void TearDown() override {
        // Physics and scenes were built on the runtime and go before it. The queue is drained
        // last, to free what their end has put there.
        physics.reset();
        scenes.reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
    }

    void Record(IGamePlayInput& into) {
        // A hit on nothing gives an empty name, so such events read "down " or "up " with the
        // trailing space.
        auto name = [](const GameRaycastHit& hit) { return hit.HasObject() ? hit.Object->Name() : std::string(); };
        // Only the down event notes the 2D hit. The ball has just a 2D collider, yet the first hit
        // names it as well, hence "down Ball/2d".
        into.FingerDown().Add([this, name](GameRaycastHit hit, GameRaycastHit2D hit2D, engine::Ray3) {
            events.push_back("down " + name(hit) + (hit2D.HasObject() ? "/2d" : ""));
        });
        into.Click().Add([this, name](GameRaycastHit hit, GameRaycastHit2D, engine::Ray3) {
            events.push_back("click " + name(hit));
        });
        into.FingerUp().Add(
            [this, name](GameRaycastHit hit, GameRaycastHit2D, engine::Ray3) { events.push_back("up " + name(hit)); });
        into.Drag().Add([this](float distance, GameRaycastHit, GameRaycastHit2D, engine::Ray3) {
            // Two decimals keep rounding noise out of the comparison.
            events.push_back(fmt::format("drag {:.2f}", distance));
        });
    }
    // One frame: time passes, the input reads the list, the list moves on.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Time goes first, so the input sees the new time together with the touches of that
            // frame.
            runtime->Step(Step);
            input.Update();
            touches.NextFrame();
        }
    }

    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::PhysicsWorld> physics;
    engine::TouchInput touches;
    GamePlayInput input;
    std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(GamePlayInputTest, AQuickTapClicksAndAPressOfTheClickDelayDoesNot) {
    touches.Press(1, OnBall);
    Frame();
    EXPECT_TRUE(input.IsHold());
    EXPECT_EQ(input.SelectedObject()->Name(), "Ball");
    EXPECT_EQ(input.Selected2DObject()->Name(), "Ball");
    // The press is read in the first frame and the release three steps later: 0.15 s, short enough
    // for a click. The click comes before the up event.
    Frame(2);
    touches.Release(1, OnBall);
    Frame();
    EXPECT_EQ(events, (Events{"down Ball/2d", "click Ball", "up Ball"}));
    EXPECT_FALSE(input.IsHold());
    EXPECT_EQ(input.SelectedObject(), nullptr);

    events.clear();
    touches.Press(1, OnBall);
    Frame(4);  // 0.2 s: not shorter than the click delay
    touches.Release(1, OnBall);
    Frame();
    EXPECT_EQ(events, (Events{"down Ball/2d", "up Ball"}));
}

TEST_F(GamePlayInputTest, ATapWithinOneFrameIsPressedWhereItBeganAndClicks) {
    // Both happen before the input reads the list, so one frame has to give the whole sequence,
    // with a press length of zero.
    touches.Press(1, OnBall);
    touches.Release(1, OnBall);
    Frame();
    EXPECT_EQ(events, (Events{"down Ball/2d", "click Ball", "up Ball"}));
    EXPECT_FALSE(input.IsHold());

    // Beside a finger held on nothing, a quick tap on the ball takes over as a new finger would.
    events.clear();
    touches.Press(2, Empty);
    Frame();
    // The finger on nothing is dropped without an up event of its own, which is why only one "up"
    // follows.
    touches.Press(3, OnBall);
    touches.Release(3, OnBall);
    Frame();
    EXPECT_EQ(events, (Events{"down ", "down Ball/2d", "click Ball", "up Ball"}));
}

TEST_F(GamePlayInputTest, ATapOnNothingClicksWithEmptyHitsAndHoldsNothing) {
    touches.Press(1, Empty);
    Frame();
    // A touch that met nothing is not a hold, though its events are raised as usual.
    EXPECT_FALSE(input.IsHold());
    touches.Release(1, Empty);
    Frame();
    EXPECT_EQ(events, (Events{"down ", "click ", "up "}));
}

// A collider on the layer fingers pass through (a chute an egg rolls on) is never handed to the
// game: a touch there finds what lies behind it, or nothing.
TEST_F(GamePlayInputTest, ATouchPassesThroughWhatOnlyBodiesMeet) {
    auto& chute = engine::SceneManager::Current().ActiveScene().CreateObject("Chute");
    chute.SetLayer(engine::IgnoreRaycastLayer);
    // At z -1 the chute is nearer the camera than the ball and covers it, so a touch would find
    // the chute first if its layer counted.
    chute.GetTransform().SetLocalPosition({1, 1, -1});
    chute.AddComponent<engine::BoxCollider2D>().SetSize({3, 0.4f});
    touches.Press(1, OnBall);
    touches.Release(1, OnBall);
    Frame();
    // World (2, 1): within the chute, which reaches from x -0.5 to 2.5, but a full unit from the
    // ball's centre. With the chute passed over nothing is left to hit.
    touches.Press(1, {200, 260});
    touches.Release(1, {200, 260});
    Frame();
    EXPECT_EQ(events, (Events{"down Ball/2d", "click Ball", "up Ball", "down ", "click ", "up "}));
}

TEST_F(GamePlayInputTest, DragsReportWorldDistanceInThePlaneAndAStillFingerNone) {
    touches.Press(1, OnBall);
    Frame();
    touches.Move(1, OnBall + glm::vec2(100, 0));
    Frame();
    Frame(3);  // stationary, camera still
    // The distance runs from the last position and not from the press: 50 pixels up give 0.50,
    // where the distance from the start would be about 1.12.
    touches.Move(1, OnBall + glm::vec2(100, -50));
    Frame();
    // The release lies elsewhere than the last move but raises no drag. Six steps, 0.3 s, after
    // the press it is no click either.
    touches.Release(1, OnBall);
    Frame();
    EXPECT_EQ(events, (Events{"down Ball/2d", "drag 1.00", "drag 0.50", "up Ball"}));
}

TEST_F(GamePlayInputTest, AFingerOnNothingIsTakenOverByANewOneWithoutItsRelease) {
    touches.Press(1, Empty);
    Frame();
    touches.Press(2, OnBall);
    Frame();
    // Finger 1 was replaced when finger 2 pressed the ball, so lifting it raises nothing and
    // leaves the new touch held.
    touches.Release(1, Empty);
    Frame();
    touches.Release(2, OnBall);
    Frame();
    EXPECT_EQ(events, (Events{"down ", "down Ball/2d", "click Ball", "up Ball"}));
}

TEST_F(GamePlayInputTest, ThreeExtraTapsWithinTheWindowTakeOverAHeldTouch) {
    auto tapSecond = [&] {
        touches.Press(2, Empty);
        Frame();
        touches.Release(2, Empty);
        Frame();
    };
    touches.Press(1, OnBall);
    Frame();
    tapSecond();
    // More than five seconds pass: counting starts again.
    Frame(static_cast<int>(GamePlayInput::DuplicationTapDelta / Step) + 2);
    // The tap before the pause has lapsed, so these two count as the first and second. Had it
    // still counted, the second of them would already have taken over.
    tapSecond();
    tapSecond();
    EXPECT_EQ(events, (Events{"down Ball/2d"}));
    touches.Press(2, Empty);
    Frame();
    // The takeover happens on the third press, not on its release. The held touch gets its up
    // event first, so the game never sees two touches at once.
    EXPECT_EQ(events, (Events{"down Ball/2d", "up Ball", "down "}));
    touches.Release(2, Empty);
    Frame();
    EXPECT_EQ(events.back(), "up ");
    touches.Release(1, OnBall);  // the first finger lost its turn
    Frame();
    // Three events up to the takeover, then "click " and "up " from the short tap. Lifting finger
    // 1 adds no sixth.
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(GamePlayInputTest, ResetAndLockForgetAFingerThatIsDown) {
    touches.Press(1, OnBall);
    Frame();
    // The touch is dropped without an up event. The finger is still in the list, but its later
    // move and release must not be taken for a new touch.
    input.ResetTouch();
    EXPECT_FALSE(input.IsHold());
    touches.Move(1, OnBall + glm::vec2(50, 0));
    Frame();
    touches.Release(1, OnBall);
    Frame();
    EXPECT_EQ(events, (Events{"down Ball/2d"}));

    events.clear();
    touches.Press(1, OnBall);
    Frame();
    // Locking drops the held touch just as silently. The release passes while locked, and after
    // unlocking a new finger starts afresh.
    input.SetIsLock(true);
    Frame();
    touches.Release(1, OnBall);
    Frame();
    input.SetIsLock(false);
    Frame();
    touches.Press(3, Empty);
    Frame();
    EXPECT_EQ(events, (Events{"down Ball/2d", "down "}));
}

TEST_F(GamePlayInputTest, TheGamePlaneMeetsOnlyRaysThatReachItAhead) {
    // From z -10 straight ahead the ray meets the plane z = 0 at the same x and y. The cases below
    // have no such point and give an empty result.
    EXPECT_EQ(GamePlayInputBase::IntersectGamePlane({{1, 2, -10}, {0, 0, 1}}), glm::vec3(1, 2, 0));
    EXPECT_FALSE(GamePlayInputBase::IntersectGamePlane({{1, 2, -10}, {1, 0, 0}}));   // parallel
    EXPECT_FALSE(GamePlayInputBase::IntersectGamePlane({{1, 2, -10}, {0, 0, -1}}));  // behind
    EXPECT_FALSE(GamePlayInputBase::IntersectGamePlane({{1, 2, 0}, {0, 0, 1}}));     // on it: no distance
}

TEST_F(GamePlayInputTest, TouchInputRefusesSimulatedPointers) {
    EXPECT_THROW(input.GetMouseButtonDown(OnBall), std::logic_error);
    EXPECT_THROW(input.GetMouseButton(OnBall), std::logic_error);
    EXPECT_THROW(input.GetMouseButtonUp(OnBall), std::logic_error);
}

TEST_F(GamePlayInputTest, TheMouseFormHoldsFromAnyPressAndForgetsTheSelectionInAFrameWithoutTheButton) {
    const glm::vec2 ball(100, 100);  // from the bottom left
    // The flags are press, held and release. The position is world (5, 1), away from the ball; the
    // touch form would not count this as a hold.
    input.UpdateMouse(true, false, false, ball + glm::vec2(400, 0));
    EXPECT_TRUE(input.IsHold()) << "a press on nothing holds as well";
    input.UpdateMouse(false, true, false, ball);
    EXPECT_EQ(input.Selected2DObject()->Name(), "Ball");
    // With no flag set the selection goes but the hold stays, since only the release ends it.
    input.UpdateMouse(false, false, false, ball);
    EXPECT_EQ(input.Selected2DObject(), nullptr);
    EXPECT_TRUE(input.IsHold());
    input.UpdateMouse(false, false, true, ball);
    EXPECT_FALSE(input.IsHold());
    EXPECT_EQ(events, (Events{"down ", "drag 4.00", "click Ball", "up Ball"}));
}

TEST_F(GamePlayInputTest, ScriptedPointerGivesTheEventsOfOneTouchInAnyFrameAndWhileLocked) {
    AutoTestGamePlayInput scripted([] { return Screen; });
    Record(scripted);
    const glm::vec2 ball(100, 100);   // from the bottom left
    // No press came before. The press time is still 0 and so is the clock, so this counts as a
    // press of no length and clicks.
    scripted.GetMouseButtonUp(ball);  // at the start: the press time is 0
    EXPECT_EQ(events, (Events{"click Ball", "up Ball"}));

    events.clear();
    // The lock has no effect here: the scripted pointer goes on raising events, unlike the touch
    // input.
    scripted.SetIsLock(true);
    scripted.GetMouseButtonDown(ball + glm::vec2(400, 0));
    EXPECT_TRUE(scripted.IsHold());
    scripted.GetMouseButton(ball + glm::vec2(400, 0));  // same place: no drag
    scripted.GetMouseButton(ball);
    runtime->Step(0.1f);
    scripted.GetMouseButtonUp(ball);
    EXPECT_EQ(events, (Events{"down ", "drag 4.00", "click Ball", "up Ball"}));

    events.clear();
    scripted.GetMouseButtonDown(ball);
    // Exactly 0.2 s, the same limit as for touches: no click, while the 0.1 s above gave one.
    runtime->Step(0.2f);
    scripted.GetMouseButtonUp(ball);
    EXPECT_EQ(events, (Events{"down Ball/2d", "up Ball"}));
}

}  // namespace
}  // namespace games::testing
