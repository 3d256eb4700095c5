/*
 * Drives tasks frame by frame on a stepped clock and checks how waits, cancellation, failures,
 * handles and scopes end them. Coroutines run at once up to their first wait; a test then calls
 * Run to let frames resume them, and reads the status or result. Teardown destroys the runtime,
 * drains the queued releases and compares the count of live objects, so a task that keeps an
 * object alive fails its test. The last tests use objects that name a task scope, whose end
 * cancels the work started under it.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/tasks/completion_source.hpp"
#include "engine/tasks/task.hpp"
#include "engine/tasks/waits.hpp"
#include "engine/tasks/when.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float Frame60 = 1.0f / 60.0f;

class Actor;
Task<> CountUnscaled(Ref<Actor> actor);
Task<> RecordPhases(std::vector<std::string>* out);
Task<int> AwaitWithToken(Task<> task, CancellationToken token);
Task<int> FailNextFrame();
Task<std::string> CatchFailure(Task<int> inner);
Task<> PokeNextFrame(Handle<Actor> target);

class TaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the runtime is made, so the runtime's own objects must be gone by
        // teardown too.
        _live = Object::LiveCount();
        Log::ResetCounts();
        _runtime.emplace(New<SteppedClock>());
    }
    void TearDown() override {
        // The order matters: the runtime's end cancels the tasks still waiting, the drain then
        // frees what they let go, and only after both can the count be compared.
        _runtime.reset();
        ReleaseQueue::Drain();
        EXPECT_EQ(Object::LiveCount(), _live) << "everything a test started is gone after shutdown";
    }
    // Sixty frames make a second of unscaled time, so Run(30) is about half a second.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) _runtime->Step(Frame60);
    }
    Runtime& Loop() { return *_runtime; }

private:
    int64_t _live = 0;
    // Optional so that TearDown can destroy it before comparing the counts.
    std::optional<Runtime> _runtime;
};

// A scene-object stand-in: destroyed by hand, runs member coroutines.
class Actor final : public Object {
public:
    void Destroy() { MarkDestroyed(); }

    // Only a finished wait is counted: a cancelled one unwinds past the increment.
    Task<> WaitAndCount(float seconds) {
        co_await Delay(seconds);
        ++steps;
    }
    Task<> WaitFor(Task<> other) {
        co_await other;
        ++steps;
    }
    Task<> WaitOnSource(CompletionSource<> source) {
        // Lives in the coroutine's frame, so its destructor counts the unwinding whether the wait
        // finishes or is cancelled.
        Guard guard{this};
        co_await source.GetTask();
        ++steps;
    }
    Task<> ReplaceSelf(Ref<Actor>* slot) {
        slot->Reset();  // the last outside Ref goes in mid-call
        co_await NextFrame();
        ++steps;
    }

    // Writes through a plain pointer, so the actor must still be alive when the coroutine's locals
    // are destroyed.
    struct Guard {
        Actor* owner;
        ~Guard() { ++owner->unwound; }
    };
    int steps = 0;
    int unwound = 0;
};

// A free function has no object of its own to keep alive: the Ref parameter, held in the frame,
// keeps the actor over the wait.
Task<> CountUnscaled(Ref<Actor> actor) {
    co_await DelayUnscaled(0.5f);
    ++actor->steps;
}

// The entries record the order in which the waits resume. The vector is reached through a plain
// pointer and must outlive the task.
Task<> RecordPhases(std::vector<std::string>* out) {
    co_await NextFrame();
    out->push_back("update");
    co_await EndOfFrame();
    out->push_back("end");
    co_await FixedStep();
    out->push_back("fixed");
    co_await Frames(0);
    out->push_back("immediate");
}

// The token covers this await alone: cancelling it ends this coroutine, while the task passed in
// goes on.
Task<int> AwaitWithToken(Task<> task, CancellationToken token) {
    co_await task.WithCancellation(token);
    co_return 1;
}

// Waits first, so that the throw comes in a later frame and not inside the call.
Task<int> FailNextFrame() {
    co_await NextFrame();
    throw std::runtime_error("broken");
}

// The inner task's failure is thrown again at the co_await, where an ordinary catch turns it into
// this task's result.
Task<std::string> CatchFailure(Task<int> inner) {
    try {
        co_await inner;
    } catch (const std::runtime_error& error) {
        co_return std::string(error.what());
    }
    co_return std::string();
}

// The handle is followed only after the wait, so the target may have been destroyed since the
// call. That ends the task as cancelled; a handle never set ends it as failed.
Task<> PokeNextFrame(Handle<Actor> target) {
    co_await NextFrame();
    target->steps++;
}

TEST_F(TaskTest, DelaysFramesAndTimeScaleAdvanceWithTheSteppedClock) {
    auto actor = New<Actor>();
    auto scaled = actor->WaitAndCount(0.5f);
    auto unscaledTask = CountUnscaled(actor);
    Loop().SetTimeScale(0.5f);
    // The scale was set after both waits began and still applies: 31 frames are about 0.517 s of
    // real time but 0.258 s scaled. The 61 frames in all give about 0.508 s scaled, just past the
    // delay.
    Run(31);
    EXPECT_FALSE(scaled.IsDone()) << "half speed: 0.5 s of scaled time takes a second";
    EXPECT_TRUE(unscaledTask.IsDone());
    Run(30);
    EXPECT_TRUE(scaled.IsDone());
    EXPECT_EQ(actor->steps, 2);
}

TEST_F(TaskTest, PhasesRunInFrameOrder) {
    std::vector<std::string> order;
    auto task = RecordPhases(&order);
    Run(3);
    EXPECT_EQ(order, (std::vector<std::string>{"update", "end", "fixed", "immediate"}));
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, DestroyedOwnerEndsItsWaitingTasksAsCancelled) {
    // The owner is destroyed while its task waits on a delay, on another task and on a source that
    // will never complete: each ends as cancelled, unwinds its frame and frees the owner.
    Handle<Actor> watched;
    Task<> onDelay, onTask, onSource;
    CompletionSource<> never;
    {
        auto actor = New<Actor>();
        watched = actor;
        onDelay = actor->WaitAndCount(10);
        // The inner delay belongs to the same actor, so the waiter and what it waits for both lose
        // their owner.
        onTask = actor->WaitFor(actor->WaitAndCount(10));
        onSource = actor->WaitOnSource(never);
        Run(2);
        actor->Destroy();
    }
    Run(1);
    EXPECT_EQ(onDelay.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(onTask.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(onSource.Status(), TaskStatus::Cancelled);
    EXPECT_FALSE(watched);
}

TEST_F(TaskTest, AMemberCoroutineKeepsItsObjectAliveWhenDroppedInMidCall) {
    Ref<Actor> slot = New<Actor>();
    Handle<Actor> watched = slot;
    // Given the address of slot, the coroutine drops the last outside Ref while still inside this
    // call; from then on only the task holds the actor.
    auto task = slot->ReplaceSelf(&slot);
    EXPECT_TRUE(watched) << "the running task keeps the actor alive";
    Run(1);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(watched) << "and lets it go at the end of the frame the task ended in";
}

TEST_F(TaskTest, CancelResumesInsideTheCallAndReachesWaiters) {
    auto actor = New<Actor>();
    CompletionSource<> never;
    auto inner = actor->WaitOnSource(never);
    auto outer = actor->WaitFor(inner);
    // No frame runs in this test: Cancel itself unwinds inner, whose guard counts 1, and then
    // outer. Neither reaches its increment.
    inner.Cancel();
    EXPECT_EQ(inner.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(outer.Status(), TaskStatus::Cancelled) << "the waiter was resumed by the cancel call";
    EXPECT_EQ(actor->unwound, 1);
    EXPECT_EQ(actor->steps, 0);
}

TEST_F(TaskTest, ATokenReleasesTheWaiterOnlyAndTheInnerTaskRunsOn) {
    auto actor = New<Actor>();
    CancellationSource game;
    auto inner = actor->WaitAndCount(0.1f);
    auto waiter = AwaitWithToken(inner, game.Token());
    game.Cancel();
    EXPECT_EQ(waiter.Status(), TaskStatus::Cancelled);
    EXPECT_FALSE(inner.IsDone());
    // Ten frames are about 0.167 s, past the inner delay of 0.1 s.
    Run(10);
    EXPECT_EQ(inner.Status(), TaskStatus::Succeeded);
}

TEST_F(TaskTest, LinkedSourcesCancelWithAnyParent) {
    CancellationSource app, game;
    auto linked = CancellationSource::Linked({app.Token(), game.Token()});
    int calls = 0;
    auto registration = linked.Token().Register([&] { ++calls; });
    game.Cancel();
    EXPECT_TRUE(linked.IsCancelled());
    EXPECT_FALSE(app.IsCancelled());
    // The linked source was already cancelled through game, so this second parent does not call
    // the callback again.
    app.Cancel();
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(linked.Token().ThrowIfCancelled(), TaskCancelledError);
}

TEST_F(TaskTest, ADroppedSourceCancelsItsTask) {
    // Declared outside the block so that the task outlives its source.
    Task<int> task;
    {
        CompletionSource<int> source;
        task = source.GetTask();
    }
    Run(1);
    EXPECT_EQ(task.Status(), TaskStatus::Cancelled);

    CompletionSource<int> kept;
    EXPECT_TRUE(kept.TrySetResult(4));
    // The first result stands: the second attempt returns false and the 4 is kept.
    EXPECT_FALSE(kept.TrySetResult(5));
    EXPECT_EQ(kept.GetTask().Result(), 4);
}

TEST_F(TaskTest, WhenAllAndWhenAny) {
    auto actor = New<Actor>();
    std::vector<Ref<Actor>> crowd{New<Actor>(), New<Actor>(), New<Actor>()};
    auto all = WhenAll(crowd, &Actor::WaitAndCount, 0.2f);
    // The result is the index of the task that finished first, here 1 for the delay of 0.1 s.
    auto any = WhenAny({actor->WaitAndCount(1), actor->WaitAndCount(0.1f)});
    // About 0.167 s: past the 0.1 s delay but short of the crowd's 0.2 s, which the five frames
    // below pass at 0.25 s.
    Run(10);
    EXPECT_FALSE(all.IsDone());
    EXPECT_EQ(any.Result(), 1u);
    Run(5);
    EXPECT_TRUE(all.IsDone());
    for (auto& member : crowd) EXPECT_EQ(member->steps, 1);
    EXPECT_EQ(WhenAll(std::vector<Task<>>{}).Status(), TaskStatus::Succeeded) << "nothing to wait for";
}

TEST_F(TaskTest, FailuresPropagateAndAForgottenFailureIsLoggedButACancellationIsNot) {
    auto awaited = CatchFailure(FailNextFrame());
    Run(2);
    EXPECT_EQ(awaited.Result(), "broken");
    EXPECT_EQ(Log::ErrorCount(), 0);

    // Nobody awaits this failure, so it is the one error logged; the caught one above left the
    // count at 0.
    FailNextFrame().Forget();
    CompletionSource<> never;
    auto actor = New<Actor>();
    auto cancelled = actor->WaitOnSource(never);
    cancelled.Cancel();
    Run(2);
    EXPECT_EQ(Log::ErrorCount(), 1);
    Log::ResetCounts();
}

TEST_F(TaskTest, MeetingADestroyedHandleCancelsButAnUnsetOneFails) {
    auto actor = New<Actor>();
    auto onDestroyed = PokeNextFrame(actor);
    auto onUnset = PokeNextFrame(Handle<Actor>());
    // Both tasks are already waiting for the next frame and have not yet followed their handles.
    actor->Destroy();
    Run(1);
    EXPECT_EQ(onDestroyed.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(onUnset.Status(), TaskStatus::Failed);
    EXPECT_THROW(onUnset.Result(), UnsetReferenceError);
}

TEST_F(TaskTest, UntilChecksEachFrameAndTimesOut) {
    int counter = 0;
    auto reached = UntilOrTimeout([&] { return counter >= 3; }, 1.0f);
    auto timedOut = UntilOrTimeout([] { return false; }, 0.1f);
    // The counter reaches 3 well within the first wait's second, while ten frames, about 0.167 s,
    // outlast the second wait's 0.1 s.
    for (int i = 0; i < 10; ++i) {
        ++counter;
        Run(1);
    }
    EXPECT_TRUE(reached.Result());
    EXPECT_FALSE(timedOut.Result());
}

TEST_F(TaskTest, ShutdownCancelsEveryWaitingTask) {
    auto actor = New<Actor>();
    CompletionSource<> never;
    auto waiting = actor->WaitOnSource(never);
    auto sleeping = actor->WaitAndCount(100);
    Run(1);
    // A wait on a source counts as well as one on time.
    EXPECT_EQ(Loop().Tasks().WaitingCount(), 2u);
    // The fixture's TearDown destroys the runtime and checks that nothing is left alive.
}

TEST_F(TaskTest, ResultsFromOtherThreadsArriveThroughTheMainThreadQueue) {
    CompletionSource<int> source;
    auto task = source.GetTask();
    // Counts are not atomic: the source only moves on the worker, it is never copied there.
    std::thread worker([&queue = Loop().MainThread(), source]() mutable {
        // The result is set when the main thread runs this closure in its next frame, so the task
        // is still unfinished after the join.
        queue.Post([source = std::move(source)]() mutable { source.TrySetResult(9); });
    });
    worker.join();
    EXPECT_FALSE(task.IsDone());
    Run(1);
    EXPECT_EQ(task.Result(), 9);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A scene object of a game's scene: names the game's scope.
class SceneMember final : public Object {
public:
    explicit SceneMember(Ref<TaskScope> scope) : _scope(std::move(scope)) {}
    // This object's coroutines run under the scope named here, so they stop with the game although
    // the object itself is not destroyed.
    TaskScope* OwnTaskScope() const noexcept override { return _scope.Raw(); }
    Task<> Animate(std::vector<std::string>* log) {
        co_await Delay(1.0f);
        log->push_back("animated");
    }

private:
    Ref<TaskScope> _scope;
};

// A game stand-in: names its own scope.
class ScopedActor final : public Object {
public:
    ScopedActor() : scope(New<TaskScope>()) {}
    TaskScope* OwnTaskScope() const noexcept override { return scope.Raw(); }

    // Starts work on a scene object, a free function and a service, and waits for them.
    Task<> Play(Ref<SceneMember> member, Ref<Actor> service, std::vector<std::string>* log) {
        log->push_back("start");
        // A static function has no object to name a scope, so its task falls under the one current
        // here, this actor's.
        auto free = FreeStep(log);
        auto served = service->WaitAndCount(1.5f);
        // All three delays are started before the first suspension and so overlap: 1, 1.5 and 2 s
        // finish after about 2 s, not 4.5.
        co_await member->Animate(log);
        co_await free;
        co_await served;
        log->push_back("all done");
    }
    // Leaves the scope from inside its own coroutine, then starts what must outlive it.
    Task<> LeaveAndLoad(std::vector<std::string>* log) {
        co_await NextFrame();
        // The coroutine is running, not waiting, so End does not unwind it here; it stops at its
        // next co_await.
        scope->End();
        {
            // While this lives, new tasks stay out of the ended scope; without it LoadNext would
            // stop at its first wait.
            TaskScope::Outside outside;
            LoadNext(log).Forget();
        }
        log->push_back("still running until the next wait");
        co_await NextFrame();
        log->push_back("never");
    }
    static Task<> FreeStep(std::vector<std::string>* log) {
        co_await Delay(2.0f);
        log->push_back("free done");
    }
    static Task<> LoadNext(std::vector<std::string>* log) {
        co_await Delay(0.5f);
        log->push_back("loaded");
    }
    Ref<TaskScope> scope;
};

TEST_F(TaskTest, EndingAScopeStopsItsTasksWhateverTheyAwaitAndServicesRunOn) {
    auto actor = New<ScopedActor>();
    auto member = New<SceneMember>(actor->scope);
    auto service = New<Actor>();
    std::vector<std::string> log;
    auto play = actor->Play(member, service, &log);
    EXPECT_EQ(TaskScope::Current(), nullptr) << "a scope is current only while its coroutines run";
    // Half a second, so even the shortest delay, Animate's 1 s, is still pending when the scope
    // ends.
    Run(30);
    actor->scope->End();
    EXPECT_EQ(play.Status(), TaskStatus::Cancelled);
    // Over 3 s: enough for the service's 1.5 s, and for the cancelled delays to have logged had
    // they gone on.
    Run(200);
    EXPECT_EQ(log, std::vector<std::string>{"start"}) << "the scene object's and the free function's waits ended";
    EXPECT_EQ(service->steps, 1) << "a service's own work runs to its end";

    // A task started after the end stops at its first wait.
    auto late = actor->Play(member, service, &log);
    // No frame has run since the call: the task was already cancelled when Play returned.
    EXPECT_EQ(late.Status(), TaskStatus::Cancelled);
}

TEST_F(TaskTest, AScopeUntouchedLetsItsTasksFinishAndOutsideWorkOutlivesIt) {
    auto actor = New<ScopedActor>();
    auto member = New<SceneMember>(actor->scope);
    auto service = New<Actor>();
    std::vector<std::string> log;
    auto play = actor->Play(member, service, &log);
    // About 2.17 s, just past the longest delay, the 2 s of FreeStep.
    Run(130);
    EXPECT_EQ(play.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "animated", "free done", "all done"}));

    log.clear();
    auto leave = actor->LeaveAndLoad(&log);
    // One second covers the wait for the next frame and the 0.5 s load started after it.
    Run(60);
    EXPECT_EQ(leave.Status(), TaskStatus::Cancelled);
    EXPECT_EQ(log, (std::vector<std::string>{"still running until the next wait", "loaded"}));
    EXPECT_TRUE(actor->scope->Token().IsCancelled());
}

}  // namespace
}  // namespace engine
