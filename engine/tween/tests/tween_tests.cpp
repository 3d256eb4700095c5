/*
 * Tests the tween core: values, easing, delays, loops, killing, awaiting, time scale, rotations,
 * paths and the rate at which tweens step. Most tests use the fixture, whose stepped clock makes
 * values exact: a test starts a tween, lets time pass with Step and compares the property with a
 * hand-computed number. The last three build their own runtime and system, two of them on a clock
 * moved by hand, because they check when frames are due or what happens without a system. Those
 * also check the live object count themselves, after the system and runtime are gone.
 */
#include "engine/core/testing/hand_moved_clock.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tween/property_tweens.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tests/tween_fixture.hpp"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace engine {
namespace {

// The tween is taken by value, so the coroutine's frame holds a reference while it waits. The
// counter is a plain pointer and must outlive the task.
Task<> AwaitTween(Ref<Tween> tween, int* resumed) {
    co_await tween;
    ++*resumed;
}

Task<> AwaitCompletion(Ref<Tween> tween, int* resumed) {
    co_await tween->AwaitCompletion();
    ++*resumed;
}

// When the token is cancelled the await does not return normally, so the increment is skipped and
// the counter tells a cancelled wait from a finished one.
Task<> AwaitWithToken(Ref<Tween> tween, CancellationToken token, int* resumed) {
    co_await tween->AwaitCompletion(token);
    ++*resumed;
}

// The angle (degrees, 0..360) that `rotation` turns the x axis to, about z.
float TurnAboutZ(const glm::quat& rotation) {
    glm::vec3 x = rotation * glm::vec3(1, 0, 0);
    float degrees = glm::degrees(std::atan2(x.y, x.x));
    // atan2 gives -180 to 180, so a turn of 270 arrives as -90 and is lifted to 270. The small
    // margin keeps a rounding error just below zero from reading as almost 360.
    return degrees < -1e-3f ? degrees + 360 : degrees;
}

// Linear easing would give 5 at half time; the default gives 1 - 0.5 * 0.5 = 0.75 of the way, so
// 7.5.
TEST_F(TweenTest, AValueTweenEasesOutQuadByDefaultAndCompletesOnce) {
    auto box = New<Box>();
    int completed = 0, killed = 0, updates = 0;
    std::string order;
    Box* b = box.Raw();
    auto tween = Tween::To([b] { return b->value; }, [b](float v) { b->value = v; }, 10.0f, 1);
    tween->OnComplete([&] { ++completed, order += "complete "; })
        .OnKill([&] { ++killed, order += "kill"; })
        .OnUpdate([&] { ++updates; });
    EXPECT_EQ(Tweens().ActiveCount(), 1u);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box->value, 7.5f);
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0.5f);
    EXPECT_TRUE(tween->IsPlaying());
    // Step splits 0.5 s into two frames and 0.6 s into three of 0.2, five in all. The last one
    // reaches 1.1 s, past the end, and the value must still stop at 10.
    Step(0.6f);
    EXPECT_FLOAT_EQ(box->value, 10) << "the last frame lands exactly on the end";
    EXPECT_TRUE(tween->IsComplete());
    EXPECT_FALSE(tween->IsActive());
    EXPECT_EQ(order, "complete kill");
    EXPECT_EQ(updates, 5) << "one a frame";
    Step(0.5f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// The setters write to locals by reference, so the tweens have to finish before the test returns;
// the two half-second steps see to that.
TEST_F(TweenTest, AnyValueTypeMovesBetweenItsEnds) {
    float f = 0;
    double d = 0;
    int i = 0;
    glm::vec2 v2(0);
    glm::vec4 v4(0);
    glm::quat q(1, 0, 0, 0);
    glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
    Tween::To([&] { return f; }, [&](float v) { f = v; }, 2.0f, 1)->SetEase(Ease::Linear);
    float fromWhole = 0;
    // The end is an int literal while the getter returns float. Had the literal decided, the value
    // would be rounded to a whole number at half time instead of being 1.5.
    Tween::To([&] { return fromWhole; }, [&](float v) { fromWhole = v; }, 3, 1)->SetEase(Ease::Linear);
    Tween::To([&] { return d; }, [&](double v) { d = v; }, 2.0, 1)->SetEase(Ease::Linear);
    Tween::To([&] { return i; }, [&](int v) { i = v; }, 5, 1)->SetEase(Ease::Linear);
    Tween::To([&] { return v2; }, [&](const glm::vec2& v) { v2 = v; }, glm::vec2(2, 4), 1)->SetEase(Ease::Linear);
    Tween::To([&] { return v4; }, [&](const glm::vec4& v) { v4 = v; }, glm::vec4(1, 0.5f, 0, 1), 1)
        ->SetEase(Ease::Linear);
    Tween::To([&] { return q; }, [&](const glm::quat& v) { q = v; }, quarter, 1)->SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_FLOAT_EQ(f, 1);
    EXPECT_FLOAT_EQ(fromWhole, 1.5f) << "the getter's type decides, not the literal's";
    EXPECT_DOUBLE_EQ(d, 1);
    EXPECT_EQ(i, 2) << "2.5 rounds half to even";
    EXPECT_EQ(v2, glm::vec2(1, 2));
    EXPECT_EQ(v4, glm::vec4(0.5f, 0.25f, 0, 0.5f));
    EXPECT_NEAR(TurnAboutZ(q), 45, 1e-3);
    Step(0.5f);
    EXPECT_EQ(i, 5);
    EXPECT_NEAR(TurnAboutZ(q), 90, 1e-3);
}

// The box is written twice after the tween is made, and only the value present when the delay ends
// may count: from 4 to 10, half way is 7. A start read at creation would give 5.
TEST_F(TweenTest, StartValuesAreReadWhenTheDelayEnds) {
    auto box = New<Box>();
    auto tween = Value(*box, 10, 1);
    tween->SetDelay(0.5f);
    box->value = 5;
    Step(0.25f);
    EXPECT_FLOAT_EQ(box->value, 5) << "nothing is touched during the delay";
    EXPECT_FLOAT_EQ(tween->Elapsed(), 0);
    box->value = 4;
    Step(0.25f);
    EXPECT_FLOAT_EQ(box->value, 4) << "it started now, from what it read now";
    Step(0.5f);
    EXPECT_FLOAT_EQ(box->value, 7);
}

TEST_F(TweenTest, LoopsRestartTurnBackOrAddUp) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    const Case cases[] = {
        {LoopType::Restart, 1.25f, 2.5f},  {LoopType::Restart, 2.0f, 10}, {LoopType::Yoyo, 0.5f, 5},
        {LoopType::Yoyo, 1.25f, 7.5f},     {LoopType::Yoyo, 2.0f, 0},     {LoopType::Incremental, 1.5f, 15},
        {LoopType::Incremental, 2.0f, 20},
    };
    for (const Case& c : cases) {
        auto box = New<Box>();
        auto tween = Value(*box, 10, 1);
        tween->SetLoops(2, c.type);
        // The times are multiples of 0.25, so the division is exact and the cast drops nothing:
        // 1.25 s is five frames.
        Steps(static_cast<int>(c.at / 0.25f), 0.25f);
        EXPECT_NEAR(box->value, c.expected, 1e-4) << "loop type " << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(tween->IsComplete(), c.at >= 2) << static_cast<int>(c.type);
        // Several cases stop before the second loop ends, so their tween is ended here and not
        // carried into the next case.
        tween->Kill();
    }
}

TEST_F(TweenTest, EndlessLoopsRunUntilStopped) {
    auto box = New<Box>();
    auto tween = Value(*box, 10, 1);
    tween->SetLoops(Tween::EndlessLoops, LoopType::Incremental);
    // 41 frames of 0.25 s make 10.25 s: ten whole loops add 100 and the quarter loop 2.5.
    Steps(41, 0.25f);
    EXPECT_NEAR(box->value, 102.5f, 1e-3);
    EXPECT_EQ(tween->CompletedLoops(), 10);
    EXPECT_TRUE(tween->IsActive());
    tween->Complete();
    EXPECT_NEAR(box->value, 110, 1e-3) << "completing ends the current loop";
    EXPECT_TRUE(tween->IsComplete());
    // A count of zero is rejected even though this tween has already finished.
    EXPECT_THROW(tween->SetLoops(0), std::invalid_argument);
}

// With no duration there is no progress to divide by, so one short frame has to settle every loop.
// A yoyo of two loops ends on its start value, 3, and not on its end value, 8.
TEST_F(TweenTest, ZeroDurationsCompleteAtTheFirstUpdate) {
    auto box = New<Box>();
    auto once = Value(*box, 10, 0);
    float yoyoValue = 3;
    auto yoyo = Tween::To([&] { return yoyoValue; }, [&](float v) { yoyoValue = v; }, 8.0f, 0);
    yoyo->SetLoops(2, LoopType::Yoyo);
    float endlessValue = 0;
    auto endless = Tween::To([&] { return endlessValue; }, [&](float v) { endlessValue = v; }, 1.0f, 0);
    endless->SetLoops(Tween::EndlessLoops);
    Step(0.01f);
    EXPECT_TRUE(once->IsComplete());
    EXPECT_FLOAT_EQ(box->value, 10);
    EXPECT_TRUE(yoyo->IsComplete());
    EXPECT_FLOAT_EQ(yoyoValue, 3) << "there and back";
    EXPECT_TRUE(endless->IsComplete()) << "an empty loop cannot repeat";
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

// Runs the three ways of killing, each with and without completion. Completing moves the value to
// its end and calls OnComplete before the tween ends; a plain kill leaves the value where it was,
// 5 at half time. OnKill runs once either way.
TEST_F(TweenTest, KillByHandleIdOrTargetWithOrWithoutCompletion) {
    enum class By { Handle, Id, Target };
    for (By by : {By::Handle, By::Id, By::Target}) {
        for (bool complete : {false, true}) {
            auto box = New<Box>();
            auto other = New<Box>();
            int completed = 0, killed = 0;
            auto tween = Value(*box, 10, 1);
            tween->SetId("fade").OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
            // Has no id and another target, so it shows that the kills by id and by target pick
            // out their own tween and leave others playing.
            auto bystander = Value(*other, 10, 1);
            Step(0.5f);
            // Stays 1 for a kill through the handle, where no count is taken, so that one check
            // serves all three ways.
            int ended = 1;
            if (by == By::Handle) tween->Kill(complete);
            if (by == By::Id) ended = Tweens().KillById("fade", complete);
            if (by == By::Target) ended = Tweens().KillTarget(*box, complete);
            std::string what = "by " + std::to_string(static_cast<int>(by)) + (complete ? " completing" : "");
            EXPECT_EQ(ended, 1) << what;
            EXPECT_FLOAT_EQ(box->value, complete ? 10 : 5) << what;
            EXPECT_EQ(tween->Status(), complete ? TweenStatus::Completed : TweenStatus::Killed) << what;
            EXPECT_EQ(completed, complete ? 1 : 0) << what;
            EXPECT_EQ(killed, 1) << what;
            EXPECT_TRUE(bystander->IsActive()) << what;
            bystander->Kill();
            tween->Kill(true);
            EXPECT_EQ(killed, 1) << "a finished tween is killed again without effect";
        }
    }
}

// A wait on a tween ends in success whether the tween completed or was killed; a caller that needs
// to know which must look at the tween's status.
TEST_F(TweenTest, AwaitingResumesNormallyWhenKilledOrCompleted) {
    auto box = New<Box>();
    int resumed = 0;
    auto killed = Value(*box, 10, 1);
    auto completing = Value(*box, 10, 0.5f);
    auto onKilled = AwaitTween(killed, &resumed);
    auto onCompleted = AwaitCompletion(completing, &resumed);
    Step(0.25f);
    killed->Kill();
    // No Step lies between the kill and this check, so the waiter has to be resumed within the
    // Kill call itself.
    EXPECT_EQ(onKilled.Status(), TaskStatus::Succeeded) << "resumed inside Kill, without an exception";
    Step(0.25f);
    EXPECT_EQ(onCompleted.Status(), TaskStatus::Succeeded);
    auto late = AwaitTween(killed, &resumed);
    EXPECT_TRUE(late.IsDone()) << "a finished tween is awaited at once";
    // One for the killed tween, one for the completed one and one for the late wait.
    EXPECT_EQ(resumed, 3);
}

// Unlike a plain kill, a cancelled token ends the waiting task as cancelled. The tween is killed
// without completion, so the value stays at 5 and does not jump to 10.
TEST_F(TweenTest, ACancelledTokenKillsTheAwaitedTweenAndCancelsTheWaiter) {
    auto box = New<Box>();
    int resumed = 0;
    CancellationSource game;
    auto tween = Value(*box, 10, 1);
    auto waiter = AwaitWithToken(tween, game.Token(), &resumed);
    Step(0.5f);
    game.Cancel();
    EXPECT_EQ(tween->Status(), TweenStatus::Killed);
    EXPECT_FLOAT_EQ(box->value, 5);
    EXPECT_EQ(waiter.Status(), TaskStatus::Cancelled);
    auto late = AwaitWithToken(Value(*box, 0, 1), game.Token(), &resumed);
    EXPECT_EQ(late.Status(), TaskStatus::Cancelled) << "an already cancelled token kills at once";
    EXPECT_EQ(Tweens().ActiveCount(), 0u);

    CancellationSource calm;
    auto finishing = AwaitWithToken(Value(*box, 1, 0.25f), calm.Token(), &resumed);
    Step(0.25f);
    EXPECT_EQ(finishing.Status(), TaskStatus::Succeeded);
    // Only the wait with the token that was never cancelled got past its await.
    EXPECT_EQ(resumed, 1);
}

// Destroying a target ends its tweens without completing them. The handle must not keep the box
// alive, so it reads as empty once the box is freed.
TEST_F(TweenTest, ADestroyedTargetKillsItsTweenAndTheCountsReturn) {
    int64_t objectsBefore = Object::LiveCount();
    int completed = 0, killed = 0;
    // The inner scope drops the test's own reference to the box before the step, leaving nothing
    // in the test that would hold it in the live count.
    Handle<Box> watched;
    {
        auto box = New<Box>();
        watched = box;
        Value(*box, 10, 1)->OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
        DoColor(*box, glm::vec4(0), 1);
        Step(0.5f);
        EXPECT_EQ(Tweens().ActiveCount(), 2u);
        box->Destroy();
        EXPECT_FLOAT_EQ(box->value, 5);
    }
    Step(0.1f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
    EXPECT_FALSE(watched);
    EXPECT_EQ(Object::LiveCount(), objectsBefore) << "tweens and their target are freed at the end of the frame";
}

// At a time scale of 0.25 half a second counts as 0.125 s, so the scaled tween reaches 1.25 while
// the unscaled one reaches 5. SetUpdate(true) chooses unscaled time.
TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    auto box = New<Box>();
    auto other = New<Box>();
    Value(*box, 10, 1);
    Value(*other, 10, 1)->SetUpdate(true);
    Loop().SetTimeScale(0.25f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box->value, 1.25f);
    EXPECT_FLOAT_EQ(other->value, 5);
    Loop().SetTimeScale(0);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box->value, 1.25f) << "a paused game pauses scaled tweens";
    EXPECT_FLOAT_EQ(other->value, 10);
}

TEST_F(TweenTest, PauseHoldsAndRestartRewinds) {
    auto box = New<Box>();
    auto tween = Value(*box, 10, 1);
    tween->SetDelay(0.5f);
    // Half of this second is delay, so the tween is half way.
    Step(1);
    EXPECT_FLOAT_EQ(box->value, 5);
    tween->Pause();
    Step(0.25f);
    EXPECT_FLOAT_EQ(box->value, 5);
    EXPECT_TRUE(tween->IsActive());
    EXPECT_FALSE(tween->IsPlaying());
    // Restart also lifts the pause, so no separate call is needed to play on.
    tween->Restart();
    EXPECT_FLOAT_EQ(box->value, 0) << "back at the start at once";
    EXPECT_TRUE(tween->IsPlaying());
    Step(0.25f);
    EXPECT_FLOAT_EQ(box->value, 0) << "the delay runs again";
    // 0.75 s after the restart, less the 0.5 s delay, leaves a quarter of the duration: 2.5.
    Step(0.5f);
    EXPECT_FLOAT_EQ(box->value, 2.5f);
    Step(1);
    tween->Restart();
    EXPECT_TRUE(tween->IsComplete()) << "a finished tween stays finished";
}

// An exception from a callback is logged and ends that tween, while the loop goes on to the
// others. A throwing OnKill must not stop the rest of the ending either, or the task waiting on
// the tween would hang.
TEST_F(TweenTest, AThrowingCallbackKillsOnlyItsTween) {
    auto box = New<Box>();
    auto other = New<Box>();
    auto broken = Value(*box, 10, 1);
    broken->OnUpdate([] { throw std::runtime_error("broken"); });
    Value(*other, 10, 1);
    Step(0.5f);
    EXPECT_EQ(broken->Status(), TweenStatus::Killed);
    EXPECT_FLOAT_EQ(other->value, 5);

    // One error from the throwing OnUpdate above and one from the OnKill below. TearDown compares
    // the log's count with this number exactly, so another throwing callback here needs it raised.
    _expectedErrors = 2;
    auto doomed = New<Box>();
    int resumed = 0;
    auto noisy = Value(*doomed, 1, 1);
    noisy->OnKill([] { throw std::runtime_error("noisy"); });
    auto waiter = AwaitTween(noisy, &resumed);
    doomed->Destroy();
    Step(0.1f);
    EXPECT_EQ(waiter.Status(), TaskStatus::Succeeded) << "the waiter is resumed though the callback failed";
    EXPECT_EQ(Log::ErrorCount(), 2);
    EXPECT_THROW(Value(*box, 1, -1), std::invalid_argument);
}

// The modes differ in the way travelled: Shortest takes the smaller arc to the angle, Beyond360
// turns by the full amount given, and Additive turns on from the start rotation.
TEST_F(TweenTest, RotationsTurnTheShortestWayBeyond360OrOnTop) {
    auto box = New<Box>();
    Box* b = box.Raw();
    auto get = [b] { return b->rotation; };
    auto set = [b](const glm::quat& q) { b->rotation = q; };
    auto run = [&](float startZ, float z, RotateMode mode, float at) {
        // The start is set before the tween is made, because the tween reads it through the
        // getter.
        b->rotation = glm::angleAxis(glm::radians(startZ), glm::vec3(0, 0, 1));
        auto tween = Tween::Rotate(get, set, glm::vec3(0, 0, z), 1, mode);
        tween->SetEase(Ease::Linear);
        Step(at);
        float turn = TurnAboutZ(b->rotation);
        // Ends a tween stopped part way, which would otherwise write the same rotation during the
        // next run.
        tween->Kill();
        return turn;
    };
    // From 0 to 270 the short way is -90, so half way is -45, which TurnAboutZ reports as 315.
    EXPECT_NEAR(run(0, 270, RotateMode::Shortest, 0.5f), 315, 1e-2) << "270 is reached backwards";
    EXPECT_NEAR(run(0, 720, RotateMode::Beyond360, 0.125f), 90, 1e-2);
    // 720 * 0.375 = 270. Blending straight between two quaternions could not show this, since a
    // turn of 720 ends on the rotation it started from.
    EXPECT_NEAR(run(0, 720, RotateMode::Beyond360, 0.375f), 270, 1e-2) << "past the half turn, still forwards";
    EXPECT_NEAR(run(90, 90, RotateMode::Additive, 1), 180, 1e-2);
    EXPECT_NEAR(run(90, 360, RotateMode::Additive, 0.5f), 270, 1e-2);
}

TEST_F(TweenTest, JumpsPunchesAndShakesEndWhereTheyShould) {
    auto box = New<Box>();
    Box* b = box.Raw();
    auto get = [b] { return b->position; };
    auto set = [b](const glm::vec3& v) { b->position = v; };

    // Two hops of height 2 share one second, so each lasts 0.5 s: the tops are at 0.25 and 0.75
    // and the object touches down at 0.5, while x runs evenly to 4.
    Tween::Jump(get, set, glm::vec3(4, 0, 0), 2, 2, 1)->SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_NEAR(b->position.x, 1, 1e-4);
    EXPECT_NEAR(b->position.y, 2, 1e-4) << "the top of the first hop";
    Step(0.25f);
    EXPECT_NEAR(b->position.y, 0, 1e-4) << "landed between the hops";
    Step(0.5f);
    EXPECT_EQ(b->position, glm::vec3(4, 0, 0));

    b->position = glm::vec3(0);
    // The last argument is the elasticity. At 0 the swings go out and back on the side of the
    // punch, so x stays at or above the start.
    auto punch = Tween::Punch(get, set, glm::vec3(1, 0, 0), 1, 4, 0);
    punch->SetEase(Ease::Linear);
    float least = 0, most = 0;
    for (int i = 0; i < 20; ++i) {
        Step(0.05f);
        least = std::min(least, b->position.x);
        most = std::max(most, b->position.x);
    }
    EXPECT_GT(most, 0.5f) << "the blow moves towards the punch";
    EXPECT_GE(least, 0) << "no elasticity: it never swings behind the start";
    EXPECT_NEAR(b->position.x, 0, 1e-5) << "and it ends on the start";

    // Twenty steps of 0.05 s cover the whole shake, so the last point recorded is the resting
    // place. The seed is set before the tween is made, so that both runs draw the same random
    // numbers.
    auto shakeOnce = [&](uint32_t seed) {
        Tweens().SetSeed(seed);
        b->position = glm::vec3(1, 1, 5);
        std::vector<glm::vec3> path;
        Tween::Shake(get, set, glm::vec3(0.5f, 0.25f, 0), 1, 8, 90)->SetEase(Ease::Linear);
        for (int i = 0; i < 20; ++i) {
            Step(0.05f);
            path.push_back(b->position);
        }
        return path;
    };
    auto first = shakeOnce(7);
    bool moved = false;
    for (auto& p : first) {
        // Strength bounds each axis about the start, here 1; the small margin allows for float
        // rounding.
        EXPECT_LE(std::abs(p.x - 1), 0.5f + 1e-5);
        EXPECT_LE(std::abs(p.y - 1), 0.25f + 1e-5);
        EXPECT_EQ(p.z, 5) << "an axis of no strength stays still";
        moved = moved || glm::length(p - glm::vec3(1, 1, 5)) > 0.1f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(first.back(), glm::vec3(1, 1, 5)) << "the shake fades out onto the start";
    EXPECT_EQ(shakeOnce(7), first) << "the same seed shakes the same way";

    // Without fading out, the last shakes reach as far as the first.
    auto lateReach = [&](bool fadeOut) {
        // Both calls use the same seed, so the fade is the only difference between them.
        Tweens().SetSeed(7);
        b->position = glm::vec3(0);
        Tween::Shake(get, set, glm::vec3(1, 1, 0), 1, 10, 90, fadeOut)->SetEase(Ease::Linear);
        float reach = 0;
        for (int i = 0; i < 20; ++i) {
            Step(0.05f);
            // Samples 13 to 17 fall at 0.70 to 0.90 s: late enough for a fade to have taken hold,
            // but before the end, where both kinds return to the start.
            if (i >= 13 && i < 18) reach = std::max(reach, glm::length(b->position));
        }
        EXPECT_EQ(b->position, glm::vec3(0)) << "it ends on the start all the same";
        return reach;
    };
    EXPECT_GT(lateReach(false), 0.8f);
    EXPECT_LT(lateReach(true), 0.5f);
}

// The path begins at the current position, so its legs are 3 and 1 long, 4 in all. Half the time
// covers a length of 2, which is (2, 0, 0); sharing the time evenly between points would give (3,
// 0, 0).
TEST_F(TweenTest, PathsRunAtConstantSpeedThroughTheirPoints) {
    auto box = New<Box>();
    Box* b = box.Raw();
    auto get = [b] { return b->position; };
    auto set = [b](const glm::vec3& v) { b->position = v; };
    Tween::Path(get, set, {{3, 0, 0}, {3, 1, 0}}, 1)->SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(glm::length(b->position - glm::vec3(2, 0, 0)), 0, 1e-4) << "half the length, not half the points";
    // 0.875 of a length of 4 is 3.5, half way up the second leg.
    Step(0.375f);
    EXPECT_NEAR(glm::length(b->position - glm::vec3(3, 0.5f, 0)), 0, 1e-4);
    Step(0.125f);

    b->position = glm::vec3(0);
    Tween::Path(get, set, {{1, 1, 0}, {2, 0, 0}}, 1, PathType::CatmullRom)->SetEase(Ease::Linear);
    float nearestToMiddle = 10, highest = 0;
    // The curve is a little longer than its two chords, 2.83 together, so samples lie about 0.03
    // apart and the nearest should fall within about 0.015 of the middle point.
    for (int i = 0; i < 100; ++i) {
        Step(0.01f);
        nearestToMiddle = std::min(nearestToMiddle, glm::length(b->position - glm::vec3(1, 1, 0)));
        highest = std::max(highest, b->position.y);
    }
    EXPECT_LT(nearestToMiddle, 0.02f) << "the curve passes through its points";
    EXPECT_LT(highest, 1.2f);
    EXPECT_EQ(b->position, glm::vec3(2, 0, 0));
}

// DoFade writes alpha and leaves the other channels, so red stays 1 while alpha halves.
TEST_F(TweenTest, ColourFadeAndSizeShortcutsTargetTheirObject) {
    auto box = New<Box>();
    box->colour = glm::vec4(1, 0, 0, 1);
    auto fade = DoFade(*box, 0, 1);
    fade->SetEase(Ease::Linear);
    DoSize(*box, glm::vec2(4, 2), 1)->SetEase(Ease::Linear);
    EXPECT_EQ(fade->Target().Raw(), box.Raw());
    Step(0.5f);
    EXPECT_EQ(box->colour, glm::vec4(1, 0, 0, 0.5f));
    EXPECT_EQ(box->size, glm::vec2(2, 1));
    Step(0.5f);
    // Starts from the colour the fade left, red with alpha 0, so half way each changing channel is
    // at 0.5.
    DoColor(*box, glm::vec4(0, 0, 1, 1), 0.5f)->SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(box->colour, glm::vec4(0.5f, 0, 0.5f, 0.5f));
}

// On the system's clock a fade steps 30 times a second, every other frame at 60, the frames between
// it changing nothing and asking for none, while a move steps every frame; both end on time.
TEST(TweenSystemTest, AFadeStepsThirtyTimesASecondAndAMoveEveryFrame) {
    int64_t live = Object::LiveCount();
    {
        // The declaration order matters: the system is destroyed before the runtime it was built
        // on.
        auto clock = New<engine::testing::HandMovedClock>(50);
        Runtime runtime(clock);
        TweenSystem system(runtime);
        auto faded = New<Box>(), moved = New<Box>();
        DoFade(*faded, 0, 1)->SetEase(Ease::Linear);
        Box* target = moved.Raw();
        Tween::To([target] { return target->position; }, [target](const glm::vec3& v) { target->position = v; },
                  glm::vec3(1, 0, 0), 1)
            ->SetEase(Ease::Linear)
            .SetTarget(*target);
        int fadeSteps = 0, moveSteps = 0;
        float alpha = 1, x = 0;
        // 66 frames at 60 a second are 1.1 s, past the one-second duration, so both tweens end
        // inside the loop.
        for (int frame = 0; frame < 66; ++frame) {
            clock->seconds += 1.0 / 60;
            runtime.Frame();
            // A step is counted by its effect, a value that differs from the previous frame's.
            if (faded->colour.a != alpha) ++fadeSteps;
            if (moved->position.x != x) ++moveSteps;
            alpha = faded->colour.a;
            x = moved->position.x;
        }
        EXPECT_NEAR(fadeSteps, 30, 1);
        EXPECT_NEAR(moveSteps, 60, 1);
        EXPECT_EQ(faded->colour.a, 0);
        EXPECT_EQ(moved->position.x, 1);
        // Left alone with the fade playing, the loop sleeps until its next step is due.
        DoFade(*faded, 1, 1);
        runtime.Frame();
        clock->seconds += 1.0 / 60;
        runtime.Frame();
        runtime.SetScreenStill(true);
        // A frame at 60 a second would be 0.0167 s away; the loop has to wait for the fade, not
        // ask for another frame at once.
        EXPECT_GT(runtime.NextFrameDue() - clock->seconds, 0.01);
    }
    ReleaseQueue::Drain();
    EXPECT_EQ(Object::LiveCount(), live);
}
TEST(TweenSystemTest, AnIdleLoopStepsAtItsOwnRateAndAMoveAtEveryFrame) {
    // An endless loop of half a second or more (a sun breathing, a flag swaying) looks the same at 30
    // steps a second, and the frames between, where nothing else moves, draw nothing; a move played
    // once (a piece flying to its place) changes every frame.
    int64_t live = Object::LiveCount();
    {
        auto clock = New<engine::testing::HandMovedClock>(20);
        Runtime runtime(clock);
        TweenSystem system(runtime);
        float idle = 0;
        float move = 0;
        Tween::To([&] { return idle; }, [&](float v) { idle = v; }, 1.0f, 2)
            ->SetEase(Ease::Linear)
            .SetLoops(Tween::EndlessLoops, LoopType::Yoyo);
        int idleSteps = 0;
        int moveSteps = 0;
        for (int frame = 0; frame < 60; ++frame) {
            // The move is added half way, so the first 30 frames show the loop by itself and the
            // other 30 show both.
            if (frame == 30) Tween::To([&] { return move; }, [&](float v) { move = v; }, 1.0f, 1);
            float idleBefore = idle;
            float moveBefore = move;
            clock->seconds += 1.0 / 60;
            runtime.Frame();
            idleSteps += idle != idleBefore;
            moveSteps += move != moveBefore;
            if (frame < 29 && idle == idleBefore) {
                // The loop alone plays: the screen, still in this frame, sleeps until its next step.
                runtime.SetScreenStill(true);
                EXPECT_GT(runtime.NextFrameDue() - clock->seconds, 1.0 / 60 - 1e-6) << frame;
            }
        }
        EXPECT_LE(idleSteps, 31);
        EXPECT_GE(idleSteps, 29);
        EXPECT_EQ(moveSteps, 30);
        // No time is lost to the steps between: the loop is where it would be.
        EXPECT_NEAR(idle, 0.5f, 1.0f / 30 + 1e-4f);
    }
    ReleaseQueue::Drain();
    EXPECT_EQ(Object::LiveCount(), live);
}

// A tween cannot be made before a system exists, and one still playing when the system goes is
// killed, not completed: the value stays at 1 - 0.75 * 0.75 = 0.4375 instead of jumping to 1.
TEST(TweenSystemTest, ATweenNeedsASystemAndTheSystemEndsWhatIsLeft) {
    int64_t live = Object::LiveCount();
    // Held by pointer so that it can be destroyed before the queue is drained and the live objects
    // are counted.
    auto runtime = std::make_unique<Runtime>(New<SteppedClock>());
    float value = 0;
    auto make = [&] { return Tween::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1); };
    EXPECT_THROW(make(), std::logic_error);
    int killed = 0;
    {
        TweenSystem system(*runtime);
        // The returned reference is dropped at once; the system keeps the tween playing.
        make()->OnKill([&] { ++killed; });
        runtime->Step(0.25f);
    }
    EXPECT_EQ(killed, 1);
    EXPECT_FLOAT_EQ(value, 0.4375f);
    EXPECT_FALSE(TweenSystem::Exists());
    runtime.reset();
    ReleaseQueue::Drain();
    EXPECT_EQ(Object::LiveCount(), live);
}

}  // namespace
}  // namespace engine
