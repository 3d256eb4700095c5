// The tween core on the stepped frame loop: awaiters resolve when a tween or sequence completes,
// fails or is stopped, also by KillAll in the middle of a sequence.
#include "engine/tasks/waits.hpp"
#include "services/testing/service_test.hpp"
#include "ui/scripted_input/tweens.hpp"

#include <gtest/gtest.h>

namespace ui::scripted_input {
namespace {

// A gesture that takes a number of frames, counting its loops.
class FramesTween final : public Tween {
public:
    // The length of one loop, not of the whole tween.
    explicit FramesTween(int frames) : _frames(frames) {}
    int loopsDone = 0;

protected:
    engine::Task<> Process() override {
        co_await engine::Frames(_frames);
        // Counted after the wait, so a loop that is killed partway leaves the number as it was.
        ++loopsDone;
    }

private:
    int _frames;
};

// A gesture whose target cannot be found when it starts.
class MissingPathTween final : public Tween {
public:
    // Set only by Process; if it is still false after a failure, the tween stopped at Resolve.
    bool touched = false;

protected:
    void Resolve() override { throw std::runtime_error("No object has the path Menu/Missing"); }
    engine::Task<> Process() override {
        touched = true;
        co_return;
    }
};

// Works on CoroutineManager directly, with no Do::Init. Some tests end with tweens unfinished, so
// TearDown kills them while the base's frame loop still exists.
class TweensTest : public services::testing::ServiceTest {
protected:
    void TearDown() override {
        CoroutineManager::KillAll();
        ServiceTest::TearDown();
    }
};

TEST_F(TweensTest, ASequenceRunsItsStepsInOrderAndCompletesItsAwaiterOnce) {
    auto first = engine::New<FramesTween>(2);
    auto second = engine::New<FramesTween>(1);
    second->SetLoops(3).SetInterval(0.5f);
    int completed = 0;
    auto sequence = engine::New<Sequence>();
    // A negative delay must not fail or stall the sequence: the step after it still runs all three
    // of its loops.
    sequence->Append(first).AppendDelay(-1).Append(second).SetOnComplete([&] { ++completed; });
    sequence->Play();
    auto awaited = sequence->Completion();
    RunUntil([&] { return awaited.IsDone(); }, 600);
    ASSERT_EQ(awaited.Status(), engine::TaskStatus::Succeeded);
    EXPECT_TRUE(awaited.Result());
    EXPECT_EQ(first->loopsDone, 1);
    EXPECT_EQ(second->loopsDone, 3);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(sequence->IsCompleted());
    EXPECT_FALSE(CoroutineManager::IsRunning(*sequence));
    // Asked again after the end, Completion gives a finished result with no frame stepped.
    EXPECT_TRUE(sequence->Completion().Result());
}

TEST_F(TweensTest, AGestureThatCannotFindItsTargetFailsItsAwaiterAndItsSequenceAtOnce) {
    auto missing = engine::New<MissingPathTween>();
    auto awaited = missing->Completion();
    ASSERT_EQ(awaited.Status(), engine::TaskStatus::Failed);
    EXPECT_THROW(awaited.Result(), std::runtime_error);
    // A second request after the failure reports the same error.
    EXPECT_THROW(missing->Completion().Result(), std::runtime_error);
    EXPECT_FALSE(missing->touched);
    EXPECT_FALSE(CoroutineManager::IsRunning(*missing));

    auto sequence = engine::New<Sequence>();
    sequence->Append(engine::New<FramesTween>(1))
        .Append(engine::New<MissingPathTween>())
        .Append(engine::New<FramesTween>(50));
    auto ofSequence = sequence->Completion();
    // The limit of 10 is well below the 50 frames of the last step, so the sequence can only be
    // done in time if the failure ends it without running that step.
    RunUntil([&] { return ofSequence.IsDone(); }, 10);
    EXPECT_THROW(ofSequence.Result(), std::runtime_error);
    EXPECT_FALSE(CoroutineManager::IsRunning(*sequence));
}

TEST_F(TweensTest, KillAllInTheMiddleOfASequenceLeavesNothingWaiting) {
    auto running = engine::New<FramesTween>(100);
    auto later = engine::New<FramesTween>(1);
    auto sequence = engine::New<Sequence>();
    sequence->Append(engine::New<FramesTween>(1)).Append(running).Append(later);
    auto ofSequence = sequence->Completion();
    // This tween is awaited both by its sequence and from here, and the kill has to release both.
    auto ofRunning = running->Completion();
    auto alone = engine::New<FramesTween>(100);
    auto ofAlone = alone->Completion();
    // Five frames are enough to finish the first step of one frame and leave the second partway
    // through its 100.
    for (int frame = 0; frame < 5; ++frame) Step();
    ASSERT_TRUE(running->IsPlaying());

    CoroutineManager::KillAll();
    EXPECT_EQ(ofSequence.Status(), engine::TaskStatus::Cancelled);
    EXPECT_EQ(ofRunning.Status(), engine::TaskStatus::Cancelled);
    EXPECT_EQ(ofAlone.Status(), engine::TaskStatus::Cancelled);
    EXPECT_TRUE(sequence->IsKilled());
    EXPECT_TRUE(running->IsKilled());
    EXPECT_FALSE(CoroutineManager::IsRunning(*sequence) || CoroutineManager::IsRunning(*running) ||
                 CoroutineManager::IsRunning(*alone));
    EXPECT_EQ(sequence->Completion().Status(), engine::TaskStatus::Cancelled);
    // Twice the 100 frames the longest tween needs, so any wait that outlived the kill would have
    // raised loopsDone by now.
    for (int frame = 0; frame < 200; ++frame) Step();
    EXPECT_EQ(running->loopsDone, 0);
    EXPECT_FALSE(later->IsPlaying() || later->IsCompleted());
}

// Unlike KillAll, Kill on a sequence leaves the running step alone. The sequence's awaiter is
// cancelled at once, while the three-frame step goes on and succeeds for whoever awaits it.
TEST_F(TweensTest, KillingASequenceLetsItsCurrentTweenFinishButStopsTheRest) {
    auto current = engine::New<FramesTween>(3);
    auto next = engine::New<FramesTween>(1);
    auto sequence = engine::New<Sequence>();
    sequence->Append(current).Append(next);
    auto ofSequence = sequence->Completion();
    Step();
    sequence->Kill();
    EXPECT_EQ(ofSequence.Status(), engine::TaskStatus::Cancelled);
    auto ofCurrent = current->Completion();
    RunUntil([&] { return ofCurrent.IsDone(); }, 20);
    EXPECT_EQ(ofCurrent.Status(), engine::TaskStatus::Succeeded);
    // The next step needs one frame, so ten would have completed it had it been started.
    for (int frame = 0; frame < 10; ++frame) Step();
    EXPECT_FALSE(next->IsCompleted());
    // Killing a tween that has already completed does not take its completion back.
    current->Kill();
    EXPECT_TRUE(current->IsCompleted());
}

}  // namespace
}  // namespace ui::scripted_input
