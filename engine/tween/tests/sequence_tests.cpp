/*
 * Plays sequences on the fixture's stepped time and compares the boxes they drive with values
 * worked out from the timeline. The first tests cover where steps are placed, when they read their
 * start values, and how nesting, easing and looping bend time. The later ones cover endings:
 * completion, killing, destroyed targets, refused steps and callbacks. The expected numbers assume
 * that the fixture's tweens run linearly from the value a box has when its step starts.
 */
#include "engine/tasks/task.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/tween/tests/tween_fixture.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

// Counts how often an awaiting task resumes. The sequence is taken by value, so the coroutine
// holds its own reference while suspended; the counter must outlive the task.
Task<> AwaitSequence(Ref<Sequence> sequence, int* resumed) {
    co_await sequence;
    ++*resumed;
}

TEST_F(TweenTest, AppendJoinIntervalAndInsertPlaceStepsOnOneTimeline) {
    auto a = New<Box>(), b = New<Box>(), c = New<Box>(), d = New<Box>();
    auto sequence = New<Sequence>();
    // The steps lie at a 0 to 1, d 0.5 to 1, b 1 to 2 and c 2 to 3. The pause ends at 1.5, but b,
    // joined to it, runs until 2, so c is appended there.
    sequence->Append(Value(*a, 1, 1))
        .Join(Position(*a, glm::vec3(2, 0, 0), 1))  // with the last step: from 0
        .AppendInterval(0.5f)
        .Join(Value(*b, 1, 1))    // with the interval: from 1
        .Append(Value(*c, 1, 1))  // after everything: from 2
        .Insert(0.5f, Value(*d, 1, 0.5f));
    EXPECT_FLOAT_EQ(sequence->Duration(), 3);
    EXPECT_EQ(sequence->StepCount(), 5u);
    EXPECT_EQ(Tweens().ActiveCount(), 1u) << "the steps belong to the sequence";
    // At 0.75 d is 0.25 s into its 0.5 s, hence half way, and b has not begun.
    Step(0.75f);
    EXPECT_FLOAT_EQ(a->value, 0.75f);
    EXPECT_FLOAT_EQ(a->position.x, 1.5f);
    EXPECT_FLOAT_EQ(d->value, 0.5f);
    EXPECT_FLOAT_EQ(b->value, 0);
    Step(0.75f);
    EXPECT_FLOAT_EQ(a->value, 1);
    EXPECT_FLOAT_EQ(d->value, 1);
    EXPECT_FLOAT_EQ(b->value, 0.5f);
    EXPECT_FLOAT_EQ(c->value, 0);
    Step(1);
    EXPECT_FLOAT_EQ(c->value, 0.5f);
    EXPECT_TRUE(sequence->IsActive());
    Step(0.5f);
    EXPECT_FLOAT_EQ(c->value, 1);
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(TweenTest, EachStepReadsItsStartWhenItStarts) {
    auto box = New<Box>();
    auto sequence = New<Sequence>();
    sequence->Append(Value(*box, 1, 1)).Append(Value(*box, 3, 1));
    // Start values read at Append would be 0 for both steps, giving 0.5 and then 1.5 below instead
    // of 0 and 2.
    box->value = -1;  // before the sequence starts: the first step starts from here
    Step(0.5f);
    EXPECT_FLOAT_EQ(box->value, 0);
    Step(1);
    EXPECT_FLOAT_EQ(box->value, 2) << "the second step starts from 1, where the first one ended";
}

TEST_F(TweenTest, ANestedSequencePlaysUnderTheOuterEase) {
    auto box = New<Box>();
    auto inner = New<Sequence>();
    inner->Append(Value(*box, 1, 1)).Append(Value(*box, 2, 1));
    auto outer = New<Sequence>();
    outer->Append(inner);
    // The outer timeline is 2 s long. At 1 s the ease gives 0.5² * 2 = 0.5, inside the first inner
    // step; at 1.5 s it gives 0.75² * 2 = 1.125, which is 0.125 into the second.
    outer->SetEase(Ease::InQuad);
    Step(1);
    EXPECT_FLOAT_EQ(box->value, 0.5f) << "half the time is a quarter of the timeline";
    Step(0.5f);
    EXPECT_FLOAT_EQ(box->value, 1.125f);
    Step(0.5f);
    EXPECT_FLOAT_EQ(box->value, 2);
    EXPECT_TRUE(inner->IsComplete());
    EXPECT_TRUE(outer->IsComplete());
}

TEST_F(TweenTest, SequencesLoopByRestartOrYoyo) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    // One loop lasts 2 s. At 2.5 a restart is 0.5 into its second loop, while a yoyo has come back
    // from 2 to 1.5; at 4 the restart rests at the end and the yoyo at the start.
    const Case cases[] = {
        {LoopType::Restart, 2.5f, 0.5f}, {LoopType::Restart, 4, 2}, {LoopType::Yoyo, 2.5f, 1.5f},
        {LoopType::Yoyo, 3.5f, 0.5f},    {LoopType::Yoyo, 4, 0},
    };
    for (const Case& c : cases) {
        auto box = New<Box>();
        int stepCompletions = 0;
        auto sequence = New<Sequence>();
        sequence->Append(Value(*box, 1, 1)).Append(Value(*box, 2, 1)->OnComplete([&] { ++stepCompletions; }));
        sequence->SetLoops(2, c.type);
        Step(c.at);
        EXPECT_NEAR(box->value, c.expected, 1e-4) << static_cast<int>(c.type) << " at " << c.at;
        EXPECT_EQ(sequence->IsComplete(), c.at >= 4);
        // The second step completes at the end of loop one in every case. Only a restart reaches
        // that end again, at 4 s; a yoyo's second loop runs backwards and completes nothing.
        int loopsEndingForwards = c.type == LoopType::Restart && c.at >= 4 ? 2 : 1;
        EXPECT_EQ(stepCompletions, loopsEndingForwards) << "a step completes each time it plays to its end";
        // An unfinished sequence would play on into the next case, with a callback that refers to
        // this case's counter.
        sequence->Kill();
    }
    auto sequence = New<Sequence>();
    EXPECT_THROW(sequence->SetLoops(2, LoopType::Incremental), std::invalid_argument);
}

TEST_F(TweenTest, ASequenceHoldsAnEndlessStepUntilCompletedOrKilled) {
    auto box = New<Box>(), other = New<Box>();
    auto endless = Value(*box, 1, 1);
    endless->SetLoops(Tween::EndlessLoops, LoopType::Yoyo);
    auto sequence = New<Sequence>();
    sequence->Append(endless).Join(Value(*other, 1, 0.5f));
    EXPECT_TRUE(std::isinf(sequence->Duration()));
    // Ten whole loops leave 0.25 s of the eleventh, which runs forwards, so the box is at 0.25 and
    // completing takes it to 1.
    Step(10.25f);
    EXPECT_NEAR(box->value, 0.25f, 1e-3);
    EXPECT_FLOAT_EQ(other->value, 1);
    EXPECT_TRUE(sequence->IsActive());
    sequence->Complete();
    EXPECT_NEAR(box->value, 1, 1e-5) << "the endless step ends its current loop";
    EXPECT_TRUE(endless->IsComplete());
    EXPECT_TRUE(sequence->IsComplete());

    int killed = 0;
    auto again = Value(*box, 0, 1);
    again->SetLoops(Tween::EndlessLoops).OnKill([&] { ++killed; });
    auto held = New<Sequence>();
    held->Append(again);
    Step(5);
    // An endless step can't outlive its sequence: the kill reaches it, runs its OnKill once and
    // leaves no active tween.
    held->Kill();
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(again->Status(), TweenStatus::Killed);
    EXPECT_EQ(Tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, StepsAddedAfterTheStartPlayInTurn) {
    auto a = New<Box>(), b = New<Box>();
    auto sequence = New<Sequence>();
    sequence->Append(Value(*a, 1, 1));
    Step(0.5f);
    // The sequence is at 0.5, but the new step goes to the end of the timeline at 1, so at 1.25 it
    // has played 0.25 s.
    sequence->Append(Value(*b, 1, 1));
    Step(0.75f);
    EXPECT_FLOAT_EQ(a->value, 1);
    EXPECT_FLOAT_EQ(b->value, 0.25f);
    Step(0.75f);
    EXPECT_FLOAT_EQ(b->value, 1);
    EXPECT_TRUE(sequence->IsComplete());
}

TEST_F(TweenTest, EmptySequencesAndZeroDurationStepsComplete) {
    int resumed = 0;
    auto empty = New<Sequence>();
    auto waiter = AwaitSequence(empty, &resumed);
    auto a = New<Box>(), b = New<Box>();
    auto instant = New<Sequence>();
    // Both steps start at 0 and last no time, so one short frame has to start and finish them and
    // the sequence too.
    instant->Append(Value(*a, 1, 0)).Append(Value(*b, 2, 0));
    Step(0.01f);
    EXPECT_TRUE(empty->IsComplete());
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(instant->IsComplete());
    EXPECT_FLOAT_EQ(a->value, 1);
    EXPECT_FLOAT_EQ(b->value, 2);
}

TEST_F(TweenTest, KillingASequenceEndsItsStepsWithOrWithoutCompletion) {
    for (bool complete : {false, true}) {
        auto a = New<Box>(), b = New<Box>();
        int killed = 0;
        auto first = Value(*a, 1, 1);
        auto second = Value(*b, 1, 1);
        second->OnKill([&] { ++killed; });
        auto sequence = New<Sequence>();
        sequence->Append(first).Append(second);
        // Set before the second step has begun: a plain kill must leave this 0.5 alone, while
        // completion still takes the box to 1.
        b->value = 0.5f;
        Step(0.5f);
        sequence->Kill(complete);
        EXPECT_FLOAT_EQ(a->value, complete ? 1 : 0.5f);
        EXPECT_FLOAT_EQ(b->value, complete ? 1 : 0.5f) << "a step not started yet is not touched when killed";
        auto status = complete ? TweenStatus::Completed : TweenStatus::Killed;
        EXPECT_EQ(sequence->Status(), status);
        EXPECT_EQ(first->Status(), status);
        EXPECT_EQ(second->Status(), status);
        // OnKill runs once in both cases, so it marks the end of a tween even when that tween was
        // completed.
        EXPECT_EQ(killed, 1);
    }
}

TEST_F(TweenTest, AStepKilledOnItsOwnLeavesTheSequencePlaying) {
    auto a = New<Box>(), b = New<Box>();
    auto sequence = New<Sequence>();
    auto doomed = Value(*a, 1, 1);
    doomed->SetId("doomed");
    sequence->Append(doomed).Join(Value(*b, 1, 1));
    auto gone = New<Box>();
    sequence->Join(Value(*gone, 1, 1));
    Step(0.5f);
    // The id finds a tween inside a sequence, although ActiveCount does not count steps.
    EXPECT_EQ(Tweens().KillById("doomed"), 1);
    gone->Destroy();
    Step(0.25f);
    EXPECT_FLOAT_EQ(a->value, 0.5f);
    EXPECT_FLOAT_EQ(gone->value, 0.5f) << "a step whose target is destroyed stops";
    EXPECT_FLOAT_EQ(b->value, 0.75f);
    // The two stopped steps keep their places on the timeline, so the sequence still ends at 1 s.
    Step(0.25f);
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_EQ(doomed->Status(), TweenStatus::Killed) << "it stays killed when its sequence completes";
}

TEST_F(TweenTest, OnlyFreshTweensBecomeSteps) {
    auto box = New<Box>();
    auto sequence = New<Sequence>();
    auto played = Value(*box, 1, 1);
    auto held = Value(*box, 1, 1);
    sequence->Append(held);
    Step(0.1f);
    // Created after the frame above, so it is still fresh when outer takes it; the refused appends
    // leave it so.
    auto other = New<Sequence>();
    EXPECT_THROW(other->Append(played), std::logic_error) << "it has played";
    EXPECT_THROW(other->Append(held), std::logic_error) << "it is in a sequence";
    EXPECT_THROW(other->Append(*other), std::logic_error);
    auto outer = New<Sequence>();
    outer->Append(other);
    // other now has outer as its parent, so this would close a circle one level up, not just a
    // direct self-reference.
    EXPECT_THROW(other->Append(outer), std::logic_error) << "a sequence inside itself";
    sequence->Kill();
    EXPECT_THROW(sequence->Append(Value(*box, 1, 1)), std::logic_error) << "it has finished";
}

TEST_F(TweenTest, CallbacksRunWhenTheTimelinePassesThem) {
    auto box = New<Box>();
    std::vector<std::string> calls;
    auto sequence = New<Sequence>();
    // The first callback shares start 0 with the value step but was added before it, so it reads
    // 0. The one at 1 runs after the value step has reached its end and reads 1. "middle" was
    // added last, yet its start of 0.5 puts it second.
    sequence->AppendCallback([&] { calls.push_back("start " + std::to_string(box->value)); })
        .Join(Value(*box, 1, 1))  // together with the callback
        .AppendCallback([&] { calls.push_back("end " + std::to_string(box->value)); })
        .InsertCallback(0.5f, [&] { calls.push_back("middle"); });
    sequence->SetLoops(2, LoopType::Yoyo);
    Step(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"start 0.000000", "middle", "end 1.000000"}));
    EXPECT_FLOAT_EQ(box->value, 1);
    Step(1);
    EXPECT_EQ(calls.size(), 3u) << "playing backwards calls nothing";
    EXPECT_TRUE(sequence->IsComplete());
    sequence.Reset();

    auto killed = New<Sequence>();
    // The callback sits at 1 s and the kill comes at 0.5 s, so it is ended without being called.
    killed->AppendInterval(1).AppendCallback([&] { calls.push_back("never"); });
    Step(0.5f);
    killed->Kill();
    Step(1);
    EXPECT_EQ(calls.size(), 3u);
    EXPECT_THROW(killed->AppendCallback([] {}), std::logic_error);
    EXPECT_EQ(Tweens().ActiveCount(), 0u) << "a refused callback leaves no tween behind";
}

}  // namespace
}  // namespace engine
