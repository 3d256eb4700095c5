/*
 * Checks the task and deferred-call helpers against a runtime whose clock moves only when a test
 * steps a frame. Work is queued or a promise is settled, then Run steps the loop and the test
 * looks at which callbacks ran and what was logged. The fixture collects DevLog messages in feed
 * and the engine's own log in engineLog, so a test can also tell which of the two a failure
 * reached. Tests that never call Run show what happens at once, without a frame.
 */
#include "engine/core/log.hpp"
#include "engine/runtime/application_events.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/completion_source.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "foundation/tasks/on_event_action.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace foundation {
namespace {

// Ten frames come to about 0.167 s, so Run(10) is enough to pass the 0.1 s delays used below.
constexpr float Frame = 1.0f / 60.0f;

struct Line {
    LogType level;
    std::string text;
};

class TasksTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::ResetCounts();
        // SetSink hands back the sink it replaces. This one captures the fixture, so it has to be
        // swapped out before the fixture is destroyed.
        _previous =
            engine::Log::SetSink([this](engine::LogLevel, std::string_view text) { engineLog.emplace_back(text); });
        DevLog::Reset();
        DevLog::AddUnhandledLogReceived([this](const LoggedMessage& m, const std::string&, LogType level) {
            // A message that carries an exception is stored as the exception's text, so tests can
            // compare plain strings in either case.
            feed.push_back({level, m.exception ? DevLog::ExceptionText(m.exception) : m.text});
        });
        runtime.emplace(engine::New<engine::SteppedClock>());
    }
    void TearDown() override {
        // Calls still queued are dropped while the runtime exists. The release queue is drained
        // after the runtime is destroyed, so it also covers what that destruction put there.
        NextFrameCall::Reset();
        MainThreadDispatcher::Reset();
        runtime.reset();
        engine::ReleaseQueue::Drain();
        ApplicationQuitCancellationToken::Reset();
        engine::ApplicationEvents::Reset();
        DevLog::Reset();
        // Put back last: lines logged by the steps above still go to engineLog, which is alive
        // until the fixture itself is destroyed.
        engine::Log::SetSink(std::move(_previous));
    }
    void Run(int frames = 1) {
        for (int i = 0; i < frames; ++i) runtime->Step(Frame);
    }

    std::optional<engine::Runtime> runtime;
    std::vector<Line> feed;
    std::vector<std::string> engineLog;

private:
    engine::Log::Sink _previous;
};

// Tally of the callbacks a task made. The counts let a test check that one path ran and also that
// the others did not.
struct Outcome {
    int success = 0, errors = 0, cancels = 0;
    std::string error;
    int value = 0;
};

TEST_F(TasksTest, SystemTasksReportOnTheMainThread) {
    Outcome o;
    std::promise<int> promise;
    const auto mainThread = std::this_thread::get_id();
    TaskExtensions::Run<int>(
        promise.get_future(),
        [&](int v) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            ++o.success, o.value = v;
        },
        [&](std::exception_ptr) { ++o.errors; }, [&] { ++o.cancels; });
    std::thread worker([&] { promise.set_value(7); });
    // After the join the value is certainly set, so a success count of 0 can only mean that the
    // report waits for a frame.
    worker.join();
    EXPECT_EQ(o.success, 0);  // reported by the frame loop, not by the worker
    Run();
    EXPECT_EQ(o.success, 1);
    EXPECT_EQ(o.value, 7);
}

// The future fails with "wrapper" around a nested "inner". The error callback and the log are both
// expected to give the inner message, and the log gets it once, at Error level.
TEST_F(TasksTest, FailuresAreUnwrappedLoggedAndHandedOn) {
    Outcome o;
    std::promise<void> promise;
    TaskExtensions::Run<void>(
        promise.get_future(), [&] { ++o.success; }, [&](std::exception_ptr e) { o.error = DevLog::ExceptionText(e); });
    try {
        try {
            throw std::runtime_error("inner");
        } catch (...) {
            // throw_with_nested stores the exception being handled at that moment, so it must be
            // called inside this catch block for "inner" to end up within "wrapper".
            std::throw_with_nested(std::logic_error("wrapper"));
        }
    } catch (...) {
        promise.set_exception(std::current_exception());
    }
    Run();
    EXPECT_EQ(o.error, "inner");
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].level, LogType::Error);
    EXPECT_TRUE(feed[0].text.starts_with("inner"));

    // A throwing callback is logged, not rethrown; with no callbacks a failure is still logged.
    std::promise<void> second, third;
    TaskExtensions::Run<void>(second.get_future(), {}, [](std::exception_ptr) { throw std::runtime_error("cb"); });
    TaskExtensions::Run<void>(third.get_future());
    second.set_exception(std::make_exception_ptr(std::runtime_error("a")));
    third.set_exception(std::make_exception_ptr(std::runtime_error("b")));
    Run();
    // One entry from the first part, then "a" and the callback's "cb" for the second promise and
    // "b" for the third: 1 + 2 + 1 = 4.
    EXPECT_EQ(feed.size(), 4u);
}

TEST_F(TasksTest, CancellationAndQuittingDecideFirst) {
    Outcome o;
    engine::CancellationSource source;
    std::promise<int> succeeded;
    TaskExtensions::Run<int>(
        succeeded.get_future(), [&](int) { ++o.success; }, {}, [&] { ++o.cancels; }, true, &source);
    // The source is cancelled and the value set before any frame runs, so the loop finds both at
    // once. Cancellation has to win over the finished result.
    source.Cancel();
    succeeded.set_value(1);
    std::promise<void> cancelled;
    TaskExtensions::Run<void>(cancelled.get_future(), [&] { ++o.success; }, {}, [&] { ++o.cancels; });
    // A future that fails with TaskCancelledError counts as cancelled: it calls the cancel
    // callback and leaves no log entry.
    cancelled.set_exception(std::make_exception_ptr(engine::TaskCancelledError()));
    Run();
    EXPECT_EQ(o.success, 0);
    EXPECT_EQ(o.cancels, 2);

    std::promise<void> late;
    TaskExtensions::Run<void>(
        late.get_future(), [&] { ++o.success; }, [&](std::exception_ptr) { ++o.errors; }, [&] { ++o.cancels; });
    // The quit comes while this task is still waiting. Its later failure then reaches no callback,
    // not even the cancel one, which is why cancels stays at 2, and nothing is logged.
    engine::ApplicationEvents::Quitting().Raise();
    EXPECT_TRUE(ApplicationQuitCancellationToken::Token().IsCancelled());
    late.set_exception(std::make_exception_ptr(std::runtime_error("after quit")));
    Run();
    EXPECT_EQ(o.errors + o.success, 0);
    EXPECT_EQ(o.cancels, 2);
    EXPECT_TRUE(feed.empty());
}

TEST_F(TasksTest, WithoutAFrameLoopTheErrorCallbackIsTold) {
    // With the runtime gone there is no loop to poll the future.
    runtime.reset();
    Outcome o;
    std::promise<void> promise;
    TaskExtensions::Run<void>(promise.get_future(), {}, [&](std::exception_ptr) { ++o.errors; });
    // The promise has not been settled, so this error comes from the missing loop and not from the
    // task. It is reported before Run returns and is not logged.
    EXPECT_EQ(o.errors, 1);
    EXPECT_TRUE(feed.empty());
    std::promise<int> done;
    std::thread worker([&] { done.set_value(4); });
    // Blocks the calling thread until the worker delivers the value. It needs no frames, and below
    // it rethrows a stored exception with its own type.
    EXPECT_EQ(TaskExtensions::RunAsyncMethodSynchronously(done.get_future()), 4);
    worker.join();
    std::promise<int> failing;
    failing.set_exception(std::make_exception_ptr(std::runtime_error("x")));
    EXPECT_THROW(TaskExtensions::RunAsyncMethodSynchronously(failing.get_future()), std::runtime_error);
}

// Takes the source by value, so the coroutine holds its own copy while suspended. Copies share one
// result: settling the caller's source resumes this one.
engine::Task<int> Pending(engine::CompletionSource<int> source) { co_return co_await source.GetTask(); }

// No frame is stepped here: settling a source runs the waiting task and its callback before the
// TrySet call returns. Of the first three tasks only the failed one is logged, at Exception level
// rather than the Error level used for futures.
TEST_F(TasksTest, FrameTasksLogOnlyRealFailures) {
    engine::CompletionSource<int> cancelled, failed, succeeded;
    int completes = 0, results = 0;
    FrameTaskExtensions::Run(Pending(cancelled));
    FrameTaskExtensions::Run(Pending(failed));
    FrameTaskExtensions::Run<int>(Pending(succeeded), [&](int v) { results += v; });
    cancelled.TrySetCancelled();
    failed.TrySetException(std::make_exception_ptr(std::runtime_error("broke")));
    succeeded.TrySetResult(3);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].level, LogType::Exception);
    EXPECT_EQ(feed[0].text, "broke");
    EXPECT_EQ(results, 3);

    engine::CompletionSource<> a, b, c;
    // This callback takes no value and runs however the task ends, so success, cancellation and
    // failure add up to 3. The Run<int> callbacks need a value and run only on success.
    for (auto* source : {&a, &b, &c}) FrameTaskExtensions::Run(source->GetTask(), [&] { ++completes; });
    a.TrySetResult();
    b.TrySetCancelled();
    c.TrySetException(std::make_exception_ptr(std::runtime_error("c")));
    EXPECT_EQ(completes, 3);

    engine::CompletionSource<int> onlyFailure;
    FrameTaskExtensions::Run<int>(Pending(onlyFailure), [&](int) { ++results; });
    onlyFailure.TrySetCancelled();
    EXPECT_EQ(results, 3);
    engine::CompletionSource<int> throwing;
    // The task itself succeeds and its callback throws. The exception is logged and does not come
    // out of TrySetResult.
    FrameTaskExtensions::Run<int>(Pending(throwing), [](int) { throw std::runtime_error("in callback"); });
    throwing.TrySetResult(1);
    EXPECT_EQ(feed.back().text, "in callback");
}

TEST_F(TasksTest, AttachedTokensReleaseTheWaiterOnly) {
    engine::CancellationSource first, second;
    engine::CompletionSource<int> inner;
    auto attached = FrameTaskExtensions::AttachExternalCancellations(Pending(inner), {first.Token(), second.Token()});
    // Either token is enough. The attached task ends as cancelled although inner is still pending,
    // and inner can be settled normally afterwards.
    second.Cancel();
    EXPECT_EQ(attached.Status(), engine::TaskStatus::Cancelled);
    inner.TrySetResult(1);

    engine::CompletionSource<int> result;
    // The result type changes from Task<int> to Task<>: the value 5 is dropped and only the status
    // is passed on.
    engine::Task<> dropped = FrameTaskExtensions::AttachAppCancellation(Pending(result));
    result.TrySetResult(5);
    EXPECT_EQ(dropped.Status(), engine::TaskStatus::Succeeded);
    engine::CompletionSource<int> untilQuit;
    engine::Task<> quitting = FrameTaskExtensions::AttachAppCancellation(Pending(untilQuit));
    engine::ApplicationEvents::Quitting().Raise();
    EXPECT_EQ(quitting.Status(), engine::TaskStatus::Cancelled);
    // The quit ended only the outer wait, so the inner coroutine is still suspended until its
    // source is settled here.
    untilQuit.TrySetCancelled();
}

TEST_F(TasksTest, DelayedCallsFollowTheirTimeBase) {
    std::vector<std::string> ran;
    // A zero delay runs the action inside Invoke itself, on either time base, so no frame is
    // needed before the check.
    CoroutineRunner::Invoke(0, [&] { ran.push_back("now"); }).Forget();
    CoroutineRunner::Invoke(0, [&] { ran.push_back("now real"); }, true).Forget();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "now real"}));

    // At scale 0 scaled time stands still. Ten frames add about 0.167 s of real time, which passes
    // 0.1 s for the real call only. The scaled one needs ten more frames at scale 1.
    runtime->SetTimeScale(0);
    CoroutineRunner::Invoke(0.1f, [&] { ran.push_back("scaled"); }).Forget();
    CoroutineRunner::Invoke(0.1f, [&] { ran.push_back("real"); }, true).Forget();
    Run(10);
    EXPECT_EQ(ran.back(), "real");
    runtime->SetTimeScale(1);
    Run(10);
    EXPECT_EQ(ran.back(), "scaled");

    auto stopped = CoroutineRunner::Invoke(0.1f, [&] { ran.push_back("stopped"); });
    // Due at 0.05 s, before the 0.06 s call, which must still run after this one throws.
    CoroutineRunner::Invoke(0.05f, [] { throw std::runtime_error("action failed"); }).Forget();
    CoroutineRunner::Invoke(0.06f, [&] { ran.push_back("after failure"); }).Forget();
    CoroutineRunner::StopInvoke(stopped);
    Run(10);
    EXPECT_EQ(ran.back(), "after failure");
    EXPECT_EQ(std::count(ran.begin(), ran.end(), "stopped"), 0);
    ASSERT_EQ(feed.size(), 1u);
    EXPECT_EQ(feed[0].text, "action failed");

    bool open = false;
    // The condition means "keep waiting while true", so the action runs in the first frame that
    // finds open set.
    CoroutineRunner::Invoke([&] { return !open; }, [&] { ran.push_back("opened"); }).Forget();
    Run(3);
    open = true;
    Run();
    EXPECT_EQ(ran.back(), "opened");
}

TEST_F(TasksTest, NextFrameCallsRunInOrderAndSameDrainAdditions) {
    NextFrameCall::Initialize();
    std::vector<int> ran;
    NextFrameCall::Add([&] { ran.push_back(1); });
    NextFrameCall::Add([&] {
        ran.push_back(2);
        // Added while the queue is being drained. It goes behind the calls already waiting and
        // runs in the same step, hence 4 after 3 with a single Run.
        NextFrameCall::Add([&] { ran.push_back(4); });
    });
    NextFrameCall::Add([&] { throw std::runtime_error("third fails"); });
    NextFrameCall::Add([&] { ran.push_back(3); });
    EXPECT_TRUE(ran.empty());
    Run();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(feed.size(), 1u);
}

TEST_F(TasksTest, DispatcherRunsWorkFromOtherThreadsAndSurvivesFailures) {
    auto& dispatcher = MainThreadDispatcher::Instance();
    std::vector<int> ran;
    std::thread worker([&] {
        dispatcher.Enqueue([] { throw std::runtime_error("first"); });
        // A default thread::id stands for no thread, so a running thread takes the 2 branch.
        dispatcher.Enqueue([&] { ran.push_back(std::this_thread::get_id() == std::thread::id() ? 0 : 2); });
    });
    worker.join();
    Run();
    EXPECT_EQ(ran, std::vector<int>{2});
    // The dispatcher reports to the engine's log, not to DevLog, and the action queued behind the
    // failing one still runs.
    ASSERT_EQ(engineLog.size(), 1u);
    EXPECT_EQ(engineLog[0], "[MainThreadDispatcher] Exception in enqueued action:\nfirst");
    engine::Log::ResetCounts();
}

TEST_F(TasksTest, OnEventActionRunsAtItsChosenMoments) {
    // The counters outlive the scenes, whose teardown still disables (and so calls) the actions.
    int calls = 0;
    int quits = 0;
    engine::SceneManager scenes(*runtime);
    auto& object = scenes.ActiveScene().CreateObject("Host");
    // 10 is 8 + 2, two event bits in one mask. Switching the object off and on again below
    // therefore makes two calls.
    auto& action = object.AddComponent<OnEventAction>(static_cast<uint8_t>(10));  // enabled + disabled
    action.Action().Add([&] { ++calls; });
    Run();
    EXPECT_EQ(calls, 0);  // the listener came after creation and the first enable
    object.SetActive(false);
    EXPECT_EQ(calls, 1);
    object.SetActive(true);
    EXPECT_EQ(calls, 2);

    // A second component of the same type on the same object, with its own mask and listeners, so
    // the quit is counted apart from the enable and disable calls.
    auto& quit = object.AddComponent<OnEventAction>(static_cast<uint8_t>(OnEventAction::Events::OnQuit));
    quit.Action().Add([&] { ++quits; });
    engine::ApplicationEvents::Quitting().Raise();
    EXPECT_EQ(quits, 1);
}

}  // namespace
}  // namespace foundation
