/*
 * Drives a TouchInput by hand, with no window or events behind it, and checks what it reports
 * within a frame and after NextFrame. The tests read both records of a frame: the touch list,
 * where a touch has one current phase, and the change list, which keeps the steps in order.
 */
#include "engine/window/touch_input.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(TouchInput, PhasesFollowPressMoveReleaseAcrossFrames) {
    TouchInput input;
    input.Press(0, {10, 20});
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);

    input.NextFrame();
    EXPECT_EQ(input.Find(0)->phase, TouchPhase::Stationary);
    input.Move(0, {15, 20});
    input.Move(0, {18, 22});
    EXPECT_EQ(input.Find(0)->phase, TouchPhase::Moved);
    // The moves add up since NextFrame: (5, 0) and then (3, 2) make (8, 2). The start stays where
    // the press was.
    EXPECT_EQ(input.Find(0)->delta, glm::vec2(8, 2));
    EXPECT_EQ(input.Find(0)->startPosition, glm::vec2(10, 20));

    input.NextFrame();
    input.Release(0, {18, 22});
    EXPECT_EQ(input.Find(0)->phase, TouchPhase::Ended);
    // The ended touch could still be found during its last frame; advancing drops it.
    input.NextFrame();
    EXPECT_TRUE(input.Touches().empty());
    EXPECT_EQ(input.Find(0), nullptr);
}

TEST(TouchInput, TapWithinOneFrameKeepsBothChanges) {
    TouchInput input;
    input.Press(0, {5, 5});
    input.Release(0, {5, 5});
    ASSERT_EQ(input.Changes().size(), 2u);
    EXPECT_EQ(input.Changes()[0].phase, TouchPhase::Began);
    EXPECT_EQ(input.Changes()[1].phase, TouchPhase::Ended);
    EXPECT_EQ(input.Find(0)->phase, TouchPhase::Ended);
    EXPECT_FALSE(input.IsDown(0));
}

TEST(TouchInput, SeveralFingersAreIndependentAndCancelAllEndsThem) {
    TouchInput input;
    input.Press(0, {1, 1});
    input.Press(1, {2, 2});
    input.Press(2, {3, 3});
    input.NextFrame();
    input.Release(1, {2, 2});
    EXPECT_EQ(input.Find(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(input.Find(1)->phase, TouchPhase::Ended);
    input.CancelAll();
    EXPECT_EQ(input.Find(0)->phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.Find(1)->phase, TouchPhase::Ended);  // already over: not cancelled again
    EXPECT_EQ(input.Find(2)->phase, TouchPhase::Cancelled);
    input.NextFrame();
    EXPECT_TRUE(input.Touches().empty());
}

TEST(TouchInput, StrayAndRepeatedEventsStaySane) {
    TouchInput input;
    input.Move(3, {1, 1});
    input.Release(3, {1, 1});
    EXPECT_TRUE(input.Touches().empty());
    EXPECT_TRUE(input.Changes().empty());

    // A second press of a held id means its release was lost: the old touch is cancelled.
    input.Press(0, {1, 1});
    input.NextFrame();
    input.Press(0, {9, 9});
    // The first press left the list with NextFrame, so the two changes are the cancel and the new
    // press. Find passes over the cancelled entry for the live one.
    ASSERT_EQ(input.Changes().size(), 2u);
    EXPECT_EQ(input.Changes()[0].phase, TouchPhase::Cancelled);
    EXPECT_EQ(input.Find(0)->phase, TouchPhase::Began);
    EXPECT_EQ(input.Find(0)->position, glm::vec2(9, 9));
}

TEST(TouchInput, TopLeftPixelsConvertToBottomLeft) {
    EXPECT_EQ(TouchInput::ToBottomLeft({10, 0}, 720), glm::vec2(10, 720));
    // Only y is flipped: 720 - 700 = 20.
    EXPECT_EQ(TouchInput::ToBottomLeft({10, 700}, 720), glm::vec2(10, 20));
}

}  // namespace
}  // namespace engine
