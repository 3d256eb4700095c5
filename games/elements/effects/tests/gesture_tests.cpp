/*
 * Feeds made-up touches to the shared window and checks what the swipe, drag and controller code
 * reports back. A test presses, moves or releases at a pixel and lets a frame pass, in which a
 * detector or the controller reads the touches and calls its listeners. The fixture itself
 * supplies the camera and the threshold that the detectors are built with. A press reads as new
 * only until its frame ends, so the order of touch, update and step decides what a test sees.
 */
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/elements/effects/followed_pointer.hpp"
#include "games/elements/effects/input_controller.hpp"
#include "games/elements/effects/swipe_detector.hpp"
#include "games/elements/effects/touch_detector.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace games::effects {
namespace {

class GestureTest : public games::testing::DrawnSceneTest, public ISwipeDetectorData, public ITouchDetectionData {
public:
    const engine::SceneCamera& Camera() const override { return *camera; }
    float SwipeThreshold() const override { return 0.2f; }

protected:
    // One frame: the detector reads the window's touches as they stand, then the frame ends.
    template <class Detector>
    void Frame(Detector& detector) {
        // The update has to come before the step: once the frame has ended, a fresh press reads as
        // Held and no longer as Down.
        detector.Update();
        Step();
    }
    static void PressPixel(glm::vec2 pixel, engine::TouchId id = engine::MouseTouchId) {
        // The window counts y from the opposite edge to the tests: on the 360 pixel high screen,
        // pixel (100, 50) is pressed at y 310, and the followed pointer gives it back as (100,
        // 50).
        SharedWindow().Touches().Press(id, {pixel.x, float(ScreenSize.y) - pixel.y});
    }
    static void MovePixel(glm::vec2 pixel, engine::TouchId id = engine::MouseTouchId) {
        SharedWindow().Touches().Move(id, {pixel.x, float(ScreenSize.y) - pixel.y});
    }
    static void ReleasePixel(glm::vec2 pixel, engine::TouchId id = engine::MouseTouchId) {
        SharedWindow().Touches().Release(id, {pixel.x, float(ScreenSize.y) - pixel.y});
    }
};

// The pointer a one-finger gesture follows: on a device the only finger, which a second finger or
// its lift stops; with a mouse button 0, which nothing but its own touch moves and whose release
// stops nothing.
TEST_F(GestureTest, TheFollowedPointerIsTheOnlyFingerOrTheMouseButton) {
    using PointerStep = FollowedPointer::Step;
    const auto& window = SharedWindow();
    EXPECT_EQ(DeviceFinger(window).step, PointerStep::Stop);
    EXPECT_EQ(MouseButton(window).step, PointerStep::None);

    PressPixel({100, 50});
    for (const FollowedPointer& pointer : {DeviceFinger(window), MouseButton(window)}) {
        EXPECT_EQ(pointer.step, PointerStep::Down);
        EXPECT_EQ(pointer.pixels, glm::vec2(100, 50));
    }
    Step();
    MovePixel({120, 60});
    for (const FollowedPointer& pointer : {DeviceFinger(window), MouseButton(window)}) {
        EXPECT_EQ(pointer.step, PointerStep::Held);
        EXPECT_EQ(pointer.pixels, glm::vec2(120, 60));
    }
    Step();
    EXPECT_EQ(DeviceFinger(window).step, PointerStep::Held) << "a finger at rest is still followed";

    // A second finger lands while the first still rests at (120, 60), so there is no longer an
    // only finger to follow, but button 0 is untouched.
    PressPixel({300, 200}, 1);
    EXPECT_EQ(DeviceFinger(window).step, PointerStep::Stop);
    EXPECT_EQ(MouseButton(window).step, PointerStep::Held);
    Step();
    ReleasePixel({300, 200}, 1);
    Step();

    // The second finger's lift gets a frame of its own above, so the Stop seen here comes from the
    // first finger's release alone.
    ReleasePixel({120, 60});
    EXPECT_EQ(DeviceFinger(window).step, PointerStep::Stop);
    EXPECT_EQ(MouseButton(window).step, PointerStep::None);
    Step();
}

// On a 640 by 360 screen with a threshold of 0.2: 96 pixels right is 0.15, 160 pixels is 0.25.
TEST_F(GestureTest, ASwipeIsReportedOnceWhenTheFingerPassesTheThreshold) {
    DeviceSwipeDetector detector(*this, SharedWindow());
    std::vector<glm::vec2> swipes;
    detector.SwipeDetected.Add([&](glm::vec2 swipe) { swipes.push_back(swipe); });
    PressPixel({100, 100});
    Frame(detector);
    MovePixel({196, 100});
    Frame(detector);
    EXPECT_TRUE(swipes.empty());
    MovePixel({260, 100});
    Frame(detector);
    ASSERT_EQ(swipes.size(), 1u);
    EXPECT_NEAR(swipes[0].x, 0.25f, 1e-5f);
    EXPECT_NEAR(swipes[0].y, 0.0f, 1e-5f);
    // The finger is now 300 pixels from its press, or 0.47 of the width, and still adds nothing:
    // one press gives at most one swipe.
    MovePixel({400, 100});
    Frame(detector);
    EXPECT_EQ(swipes.size(), 1u);
    ReleasePixel({400, 100});
    Frame(detector);

    PressPixel({100, 100});
    Frame(detector);
    // A new press may swipe again, here along y: 200 pixels pass the threshold whether measured
    // against the height (0.56) or the width (0.31).
    MovePixel({100, 300});
    Frame(detector);
    EXPECT_EQ(swipes.size(), 2u);
}

TEST_F(GestureTest, ASecondFingerCancelsTheWatchedSwipe) {
    DeviceSwipeDetector detector(*this, SharedWindow());
    int swipes = 0;
    detector.SwipeDetected.Add([&](glm::vec2) { ++swipes; });
    PressPixel({100, 100});
    Frame(detector);
    PressPixel({300, 200}, 1);
    Frame(detector);
    EXPECT_FALSE(detector.IsSwipeAllow());
    ReleasePixel({300, 200}, 1);
    // The move of 300 pixels would be 0.47, well past the threshold, but it belongs to a press
    // that the second finger has already cancelled.
    MovePixel({400, 100});
    Frame(detector);
    EXPECT_EQ(swipes, 0);
}

TEST_F(GestureTest, TheMouseSwipeWatchesOnAfterTheButtonIsReleased) {
    MouseSwipeDetector detector(*this, SharedWindow());
    int swipes = 0;
    detector.SwipeDetected.Add([&](glm::vec2) { ++swipes; });
    PressPixel({100, 100});
    Frame(detector);
    ReleasePixel({100, 100});
    Frame(detector);
    // The release took the finger nowhere, so no swipe was due; what counts is that the detector
    // still allows one, where a device detector stops.
    EXPECT_TRUE(detector.IsSwipeAllow());
}

TEST_F(GestureTest, ADragReportsEachStepAndNotOneStartedOnTheUi) {
    auto& canvas = AddOverlayCanvas();
    auto& panel = Create("Panel", &canvas.Owner());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // Anchors and pivot in the corner put the 100 by 100 panel under the press at (50, 50) and
    // clear of the one at (320, 180).
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta({100, 100});
    panel.AddComponent<engine::UiImage>();
    Step();

    DeviceTouchDetector detector(*this, SharedWindow());
    std::vector<glm::vec2> steps;
    detector.DragDetected.Add([&](glm::vec2 step) { steps.push_back(step); });
    PressPixel({50, 50});
    Frame(detector);
    // The finger leaves the panel, yet no step is reported: where the press began decides, not
    // where the finger is now.
    MovePixel({200, 50});
    Frame(detector);
    EXPECT_TRUE(steps.empty());
    ReleasePixel({200, 50});
    Frame(detector);

    PressPixel({320, 180});
    Frame(detector);
    MovePixel({384, 180});
    Frame(detector);
    // A second frame without a move tells steps from totals: 64 of 640 pixels give 0.1 first, then
    // (0, 0), where a distance from the press would give 0.1 again.
    Frame(detector);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0].x, 0.1f, 1e-5f);
    EXPECT_EQ(steps[1], glm::vec2(0, 0));
}

TEST_F(GestureTest, TheInputControllerReportsNothingWhileLocked) {
    auto& controller = Create("Input").AddComponent<InputController>();
    controller.SetCamera(*camera);
    controller.SetWindow(SharedWindow());
    int drags = 0;
    controller.DragDetected.Add([&](glm::vec3) { ++drags; });
    PressPixel({320, 180});
    Step();
    MovePixel({380, 180});
    Step();
    EXPECT_EQ(drags, 0);
    // Nothing has locked the controller by a call, so this also pins that a new one starts locked
    // until Activate.
    EXPECT_TRUE(controller.IsInputLocked());
    ReleasePixel({380, 180});
    Step();

    controller.Activate();
    PressPixel({320, 180});
    Step();
    MovePixel({380, 180});
    Step();
    EXPECT_EQ(drags, 1);
    controller.Deactivate();
    // The finger is still down and moves 40 pixels more, so Deactivate has to silence a drag
    // already under way, not just the next one.
    MovePixel({420, 180});
    Step();
    EXPECT_EQ(drags, 1);
}

}  // namespace
}  // namespace games::effects
