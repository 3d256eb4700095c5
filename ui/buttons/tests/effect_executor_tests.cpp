/*
 * Checks which trigger runs an executor's effects, when a loop repeats them, and what hiding,
 * resetting and destroying do to them. A counting effect stands in for real ones and measures its
 * playing time in scheduler frames, so the tests can say on which frame a loop may run again. The
 * last two tests cover the older delayed effect and the animations tied to a screen's showing.
 */
#include "engine/scene/scene_object.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "ui/buttons/effect_executor.hpp"

#include <gtest/gtest.h>

namespace ui::buttons {
namespace {

// Counts its runs and resets; plays for `frames` frames.
class Counter final : public IEffect, public IPlayableEffect {
public:
    explicit Counter(int frames = 0) : _frames(frames) {}
    int runs = 0, resets = 0;
    void Execute() override {
        ++runs;
        // The first frame on which it no longer plays: run at frame 7 for 10 frames, it plays up
        // to frame 16. With 0 frames it does not report playing at all.
        _until = engine::Scheduler::Current().Time().frame + _frames;
    }
    void Reset() override {
        ++resets;
        _until = 0;
    }
    bool IsPlaying() const override { return engine::Scheduler::Current().Time().frame < _until; }

private:
    int _frames;
    int64_t _until = 0;
};

class EffectExecutorTest : public engine::testing::TweenSceneTest {
protected:
    EffectExecutor& Executor(ExecuteAt at, bool looping, std::shared_ptr<Counter> counter) {
        auto& object = Create("Executor");
        // The fields have to be set while the object is inactive. An executor set to `OnEnable`
        // would otherwise meet its first showing before it had its trigger and effects.
        object.SetActive(false);
        auto& executor = object.AddComponent<EffectExecutor>();
        executor._executeAt = at;
        executor._isLooping = looping;
        executor._effects = {counter};
        object.SetActive(true);
        return executor;
    }
};

TEST_F(EffectExecutorTest, EachTriggerRunsOnlyWhenItIsTheExecutorsOwn) {
    auto atStart = std::make_shared<Counter>();
    auto& start = Executor(ExecuteAt::Start, false, atStart);
    Frames(1);
    start.Execute();  // not set to run on call
    Frames(1);
    EXPECT_EQ(atStart->runs, 1);

    auto atShow = std::make_shared<Counter>();
    auto& shown = Executor(ExecuteAt::OnEnable, false, atShow);
    shown.Owner().SetActive(false);
    shown.Owner().SetActive(true);
    // One run comes from the activation in `Executor`, the other from the hiding and showing here.
    EXPECT_EQ(atShow->runs, 2);
    auto nothing = shown.ExecuteAsync();  // neither on call nor looping: completes, runs nothing
    EXPECT_TRUE(nothing.IsDone());
    EXPECT_EQ(atShow->runs, 2);

    auto onCall = std::make_shared<Counter>();
    auto& called = Executor(ExecuteAt::Function, false, onCall);
    called.Execute();
    EXPECT_EQ(onCall->runs, 1);
}

TEST_F(EffectExecutorTest, ALoopRunsAgainOnlyWhenItsEffectsStoppedAndAResetEndsIt) {
    auto counter = std::make_shared<Counter>(10);
    auto& executor = Executor(ExecuteAt::Start, true, counter);
    Frames(1);
    EXPECT_EQ(counter->runs, 1);
    Frames(5);
    EXPECT_EQ(counter->runs, 1);  // still playing
    // 15 frames after the first run its 10 are over, and the second run is still playing, so the
    // count is exactly 2.
    Frames(10);
    EXPECT_EQ(counter->runs, 2);
    executor.Reset();
    EXPECT_FALSE(executor.IsRunning());
    EXPECT_EQ(counter->resets, 1);
    // Long enough for several runs of 10 frames, had the loop survived the reset.
    Frames(40);
    EXPECT_EQ(counter->runs, 2);

    // A showing restarts the loop of an executor set to run when shown.
    auto shown = std::make_shared<Counter>(100);
    // At 100 frames a run the loop cannot come round by itself within this test, so the second run
    // has to come from the second showing.
    auto& again = Executor(ExecuteAt::OnEnable, true, shown);
    again.Owner().SetActive(false);
    again.Owner().SetActive(true);
    Frames(1);
    EXPECT_EQ(shown->runs, 2);
    again.Owner().Destroy();
    Frames(1);
    // A single reset after a hiding and a destruction: the hiding did not cause one.
    EXPECT_EQ(shown->resets, 1);
}

TEST_F(EffectExecutorTest, TheOlderDelayedEffectPlaysUntilItsFirstDelayAndAResetDoesNotCancelIt) {
    auto inner = std::make_shared<Counter>();
    auto delayed = std::make_shared<animation::DelayedEffect>();
    delayed->_delay = 0.25f;
    delayed->_effect = inner;
    EXPECT_TRUE(delayed->IsPlaying());  // never executed
    delayed->Execute();
    Frames(5);
    delayed->Reset();
    EXPECT_EQ(inner->resets, 1);
    // The delay of 0.25 s is 15 frames; with the 5 before the reset, 20 have passed.
    Frames(15);
    EXPECT_EQ(inner->runs, 1);  // ran when the delay ended all the same
    EXPECT_FALSE(delayed->IsPlaying());
}

TEST_F(EffectExecutorTest, TheShownManagerRestartsItsAnimationsAtEveryShowing) {
    struct Recorder final : IAnimation {
        std::vector<std::string>* log;
        engine::Task<> PlayAsync() override {
            log->push_back("play");
            return engine::Task<>::Completed();
        }
        void Stop() override { log->push_back("stop"); }
    };
    std::vector<std::string> log;
    auto recorder = std::make_shared<Recorder>();
    recorder->log = &log;
    auto& object = Create("Screen");
    object.SetActive(false);
    // The null entry has to be passed over without disturbing the recorder beside it.
    object.AddComponent<ScreenShownAnimationsManager>()._animations = {recorder, nullptr};
    object.SetActive(true);
    object.SetActive(true);
    object.SetActive(false);
    object.SetActive(true);
    // Each showing stops before it plays, and the hiding stops once more. The second
    // `SetActive(true)` changes nothing and adds no entry.
    EXPECT_EQ(log, (std::vector<std::string>{"stop", "play", "stop", "stop", "play"}));
    object.DestroyImmediate();
    EXPECT_EQ(log.back(), "stop");

    StateMachineAnimation missing;  // without its animator: logged, nothing else
    EXPECT_TRUE(missing.PlayAsync().IsDone());
    missing.Stop();
}

}  // namespace
}  // namespace ui::buttons
