// Scripted gestures through the entry point, as the window's touch queue receives them.
#include "services/testing/service_test.hpp"
#include "ui/scripted_input/scripted_input.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

namespace ui::scripted_input {
namespace {

using engine::TouchPhase;

// Plays touch and mouse gestures through Do and compares the exact touches that come out, written
// as text in the order they arrive. Most tests append gestures to a sequence, ask for its
// Completion and step frames until that is done; others call the executor directly or kill
// gestures halfway. Init and Dispose bracket each fixture test, so pressed fingers and the mouse
// position start afresh. Besides the list of touches, several tests look at the executor's own
// record of pressed fingers, which must agree with it.
class ScriptedInputTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        Do::Init([this](TouchPhase phase, engine::TouchId finger, glm::vec2 at) {
            static constexpr const char* Names[] = {"began", "moved", "stationary", "ended", "cancelled"};
            received.push_back(fmt::format("{} {} {:.0f},{:.0f}", Names[static_cast<int>(phase)], finger, at.x, at.y));
        });
    }
    void TearDown() override {
        // The callback writes into this fixture, so it must be gone before the fixture is.
        Do::Dispose();
        ServiceTest::TearDown();
    }
    std::vector<std::string> received;
};

TEST_F(ScriptedInputTest, ASequenceOfGesturesReachesTheWindowAsAFingersTouches) {
    auto begun = Do::TouchBegin({10, 10});
    auto sequence = Do::NewSequence();
    // The move is given the begin gesture, not a finger number, and so follows whichever finger
    // that gesture pressed. Its last argument, true, makes it lift the finger on arrival: "ended 0
    // 40,10" comes from the move, as no TouchEnd is appended.
    sequence->Append(begun)
        .Append(Do::TouchMove({40, 10}, 0, begun, true))
        .AppendDelay(0.1f)
        .Append(Do::TouchTap({5, 6}))
        .Append(Do::TouchSwipe({{0, 0}, {0, 30}}, 0));
    auto done = sequence->Completion();
    RunUntil([&] { return done.IsDone(); }, 100);
    ASSERT_EQ(done.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(received, (std::vector<std::string>{"began 0 10,10", "moved 0 40,10", "ended 0 40,10", "began 0 5,6",
                                                  "ended 0 5,6", "began 0 0,0", "moved 0 0,30", "ended 0 0,30"}));
    EXPECT_TRUE(Do::Executor().Touches().empty());
}

TEST_F(ScriptedInputTest, TwoFingersPressMoveAndLiftEachByItsOwnId) {
    auto first = Do::TouchBegin({0, 0});
    auto second = Do::TouchBegin({50, 50});
    auto sequence = Do::NewSequence();
    // Without the closing true the move leaves finger 1 pressed, so each finger needs its own
    // TouchEnd. That one lifts a finger where it last was: the second ends at 50,60, not at 50,50
    // where it began.
    sequence->Append(first).Append(second).Append(Do::TouchMove({50, 60}, 0, second)).Append(Do::TouchEnd(first));
    sequence->Append(Do::TouchEnd(second));
    auto done = sequence->Completion();
    RunUntil([&] { return done.IsDone(); }, 100);
    ASSERT_EQ(done.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(received, (std::vector<std::string>{"began 0 0,0", "began 1 50,50", "moved 1 50,60", "ended 0 0,0",
                                                  "ended 1 50,60"}));
    EXPECT_TRUE(Do::Executor().Touches().empty());
}

TEST_F(ScriptedInputTest, TheLowestFreeFingerIsTaken) {
    auto& executor = Do::Executor();
    EXPECT_EQ(executor.BeginTouch({1, 1}), 0);
    EXPECT_EQ(executor.BeginTouch({2, 2}), 1);
    EXPECT_EQ(executor.BeginTouch({3, 3}), 2);
    // Finger 1 counts as free once this wait is over. The next touch then takes 1, the gap between
    // 0 and 2, and the one after it takes 3.
    auto ended = executor.EndTouch(1);
    RunUntil([&] { return ended.IsDone(); }, 10);
    EXPECT_EQ(executor.BeginTouch({4, 4}), 1);
    EXPECT_EQ(executor.BeginTouch({5, 5}), 3);
}

TEST_F(ScriptedInputTest, AGestureAlongAMissingPathFailsItsAwaiterAtOnceAndTouchesNothing) {
    auto tap = Do::TouchTapOn("Menu/Nowhere");
    auto done = tap->Completion();
    // No frame has been stepped: the failure is already there when Completion returns.
    ASSERT_EQ(done.Status(), engine::TaskStatus::Failed);
    try {
        (void)done.Result();
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_TRUE(std::string(error.what()).starts_with("No object has the path Menu/Nowhere")) << error.what();
    }
    EXPECT_TRUE(received.empty());
    // Bad arguments throw from the call that makes the gesture, unlike a path that matches
    // nothing, which is only found out when the gesture starts.
    EXPECT_THROW(Do::TouchTapOn(""), std::invalid_argument);
    EXPECT_THROW(Do::TouchSwipe({{0, 0}}, -1), std::out_of_range);
}

TEST_F(ScriptedInputTest, KillAllMidSequenceLeavesNothingWaitingAndNoFingerPressed) {
    auto begun = Do::TouchBegin({0, 0});
    auto move = Do::TouchMove({100, 0}, 10, begun, true);
    auto sequence = Do::NewSequence();
    sequence->Append(begun).Append(move).Append(Do::TouchTap({1, 1}));
    auto done = sequence->Completion();
    auto moved = move->Completion();
    // Ten frames of a sixtieth of a second are about 0.17 s of a 10 s move, so the kill lands
    // while the finger is on its way.
    for (int frame = 0; frame < 10; ++frame) Step();
    ASSERT_TRUE(move->IsPlaying());

    Do::KillAll();
    EXPECT_EQ(done.Status(), engine::TaskStatus::Cancelled);
    EXPECT_EQ(moved.Status(), engine::TaskStatus::Cancelled);
    EXPECT_TRUE(Do::Executor().Touches().empty());
    ASSERT_FALSE(received.empty());
    // Only the start is compared, since the position depends on how far the move had come.
    EXPECT_TRUE(received.back().starts_with("cancelled 0 "));
    auto count = received.size();
    // Were the rest of the sequence still alive, its tap at 1,1 would add touches during these
    // frames.
    for (int frame = 0; frame < 100; ++frame) Step();
    EXPECT_EQ(received.size(), count);
}

TEST_F(ScriptedInputTest, AKilledGestureStopsTouchingWhereItStands) {
    auto begun = Do::TouchBegin({0, 0});
    auto move = Do::TouchMove({100, 0}, 10, begun);
    auto sequence = Do::NewSequence();
    sequence->Append(begun).Append(move);
    sequence->Play();
    for (int frame = 0; frame < 10; ++frame) Step();
    // Only the move is killed, not the sequence or the executor's touches, so no "ended" or
    // "cancelled" is sent for the finger.
    move->Kill();
    auto count = received.size();
    for (int frame = 0; frame < 100; ++frame) Step();
    EXPECT_EQ(received.size(), count);
    // The finger it had pressed stays pressed until KillAll lifts it.
    EXPECT_EQ(Do::Executor().Touches().size(), 1u);
}

TEST_F(ScriptedInputTest, TheMouseHoversThenIsTouchZeroWhileItsButtonIsDownAndTellsTheGameplayInput) {
    // A game's gameplay input, as far as the simulated mouse reaches it.
    struct GamePointer {
        std::vector<std::string> told;
        void Tell(const char* what, glm::vec2 at) { told.push_back(fmt::format("{} {:.0f},{:.0f}", what, at.x, at.y)); }
        // The struct has no base class, so Of can reach these three only by their names and
        // signatures.
        void GetMouseButtonDown(glm::vec2 at) { Tell("down", at); }
        void GetMouseButton(glm::vec2 at) { Tell("held", at); }
        void GetMouseButtonUp(glm::vec2 at) { Tell("up", at); }
    } pointer;
    auto& game = pointer.told;
    Do::InitInput(MouseSimulationInput::Of(pointer));
    auto sequence = Do::NewSequence();
    // The last move takes just under three frames, 0.049 s. After one frame it is 34% along, 10 +
    // 10.2, written as 20; after two 68%, written as 30; the third passes the end and stops at 40.
    // The missing 0.001 keeps rounding from calling for a fourth frame.
    sequence->Append(Do::MouseMove({10, 10}, 0))
        .Append(Do::MouseDown({10, 10}))
        .Append(Do::MouseMove({40, 10}, 3 / 60.0f - 0.001f))
        .Append(Do::MouseUp({40, 10}));
    auto done = sequence->Completion();
    RunUntil([&] { return done.IsDone(); }, 100);
    ASSERT_EQ(done.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(received, (std::vector<std::string>{"began 0 10,10", "moved 0 20,10", "moved 0 30,10", "moved 0 40,10",
                                                  "ended 0 40,10"}))
        << "the move before the press is a hover, no touch";
    EXPECT_EQ(game, (std::vector<std::string>{"down 10,10", "held 20,10", "held 30,10", "held 40,10", "up 40,10"}));
    EXPECT_THROW(Do::MouseMove({0, 0}, -1), std::out_of_range);

    // KillAll with the button down lifts it and puts the mouse back in the corner.
    auto press = Do::MouseDown({5, 5})->Completion();
    Do::KillAll();
    EXPECT_EQ(received.back(), "cancelled 0 5,5");
    EXPECT_EQ(Do::Executor().MousePosition(), glm::vec2(0));
    EXPECT_EQ(press.Status(), engine::TaskStatus::Cancelled);
}

TEST_F(ScriptedInputTest, TheLoopAndDelaySettersChainFromTheEntryPoint) {
    auto sequence = Do::NewSequence();
    // Three loops give three full taps, and a loop count of 0 still taps once. The delays are not
    // measured here; what counts is that they neither drop nor reorder touches.
    sequence->Append(Do::TouchTap({1, 2})->SetLoops(3).SetInterval(0.05f).SetBeforeDelay(0.05f).SetAfterDelay(0.1f))
        .Append(Do::TouchTap({3, 4})->SetLoops(0));
    auto done = sequence->Completion();
    RunUntil([&] { return done.IsDone(); }, 100);
    ASSERT_EQ(done.Status(), engine::TaskStatus::Succeeded);
    EXPECT_EQ(received, (std::vector<std::string>{"began 0 1,2", "ended 0 1,2", "began 0 1,2", "ended 0 1,2",
                                                  "began 0 1,2", "ended 0 1,2", "began 0 3,4", "ended 0 3,4"}));
}

// A plain TEST, because the fixture's SetUp would call Init. Run after the others in one process,
// it also relies on Dispose having undone their Init.
TEST(ScriptedInput, TheExecutorIsUnavailableBeforeInit) { EXPECT_THROW(Do::Executor(), std::logic_error); }

}  // namespace
}  // namespace ui::scripted_input
