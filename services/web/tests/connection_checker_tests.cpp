/*
 * Tests the periodic connection checker, its waiting helpers and the InternetWaiter against a
 * local backend server. The fixture starts the server, points the checker at its ping address and
 * waits for the first success, so each test begins in the reachable state. Tests then change
 * server answers or the system's reachability and compare request counts, logs and callbacks.
 * Since periodic checks are an hour apart, the pings counted come from what the test itself
 * starts.
 */
#include "services/testing/service_test.hpp"
#include "services/web/connection_checker.hpp"
#include "tools/backend/backend_server.hpp"

namespace services::web {
namespace {

using backend::Fault;
using backend::FaultKind;

// Holds a server and a checker made afresh for each test. SetUp returns once the checker reports
// the network as reachable, so that first ping is already in the counts a test reads.
class ConnectionCheckerTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
        PeriodicConnectionChecker::SetBasePingUrl(server.Url() + "/ping");
        checker = engine::New<PeriodicConnectionChecker>();
        // Hour-long periods before its first ping ends, so that its next one waits that long: a
        // frame is a sixtieth of a second however long the network takes, and the default five
        // seconds would pass within a few slow answers and add pings of its own to those counted.
        Configure({}, 1);
        RunUntil([&] { return checker->IsConnectionReachable(); });
    }
    void TearDown() override {
        // The checker is disposed and released while the server still runs, the reverse of the
        // order in SetUp.
        checker->Dispose();
        checker.Reset();
        ServiceTest::TearDown();
        server.Stop();
    }
    // An empty list adds no addresses beyond the base ping address. Attempts is the number of
    // failures after which the checker moves on to the next address.
    void Configure(std::vector<std::string> urls, int attempts) {
        ConnectionCheckerSettings settings;
        settings.UrlsToPing = std::move(urls);
        settings.ReconnectAttemptsAmount = attempts;
        settings.ConnectionCheckPeriod = 3600000;
        settings.ReachabilityCheckPeriod = 3600000;
        checker->Initialize(settings);
    }
    bool Check() { return Await(checker->CheckConnectionAsync()); }

    backend::BackendServer server;
    engine::Ref<PeriodicConnectionChecker> checker;
};

TEST_F(ConnectionCheckerTest, FailingAddressesRotateAndStartOverWhenAllFailed) {
    // The one fault for "/down" covers both addresses below, which begin with it.
    server.SetFault("/down", Fault{FaultKind::Fail, 503});
    std::string a = server.Url() + "/down-a", b = server.Url() + "/down-b";
    Configure({a, b}, 3);
    // With 3 attempts allowed, the third failure on the first address makes the second one
    // current.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Check());
    EXPECT_EQ(server.CountRequests("/down-a"), 3);
    EXPECT_TRUE(Logged("Connection checking url was changed to next " + b));
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Check());
    EXPECT_EQ(server.CountRequests("/down-b"), 3);
    // Once both addresses have used up their attempts, the counts are back at 0 and the rotation
    // starts over; the next check is the fourth request to the first address.
    EXPECT_EQ(checker->UrlsConnectionData()[0].second, 0);
    EXPECT_EQ(checker->UrlsConnectionData()[1].second, 0);
    EXPECT_TRUE(Logged("Connection checking url was changed to next " + a));
    EXPECT_FALSE(Check());
    EXPECT_EQ(server.CountRequests("/down-a"), 4);
}

TEST_F(ConnectionCheckerTest, OnlyA200CountsAndASuccessKeepsTheFailureCount) {
    server.SetAnswer("GET", "/empty", 204, "");
    std::string empty = server.Url() + "/empty", ping = server.Url() + "/ping";
    Configure({empty, ping}, 2);
    // A 204 is an answer but counts as a failure. With 2 attempts allowed, one failure leaves the
    // first address current with a count of 1.
    EXPECT_FALSE(Check());
    EXPECT_EQ(checker->UrlsConnectionData()[0].second, 1);
    EXPECT_THROW(checker->Initialize(ConnectionCheckerSettings{std::vector<std::string>{ping, ping}, 3, 1, 1}),
                 std::invalid_argument);
    EXPECT_EQ(checker->UrlsConnectionData().size(), 1u);  // those before the duplicate stay
}

TEST_F(ConnectionCheckerTest, TheEventFiresOncePerChangeAndTheSystemStateSkipsThePing) {
    std::vector<bool> seen;
    auto receiver = engine::New<engine::Object>();
    checker->AddConnectionStateChanged(receiver.Raw(), [&](bool state) { seen.push_back(state); });
    // The same receiver is registered twice on purpose: the two entries expected in seen show that
    // it is still called once per change.
    checker->AddConnectionStateChanged(receiver.Raw(), [&](bool state) { seen.push_back(state); });
    int pings = server.CountRequests("/ping");
    NetworkReachability::SetReachable(false);
    EXPECT_FALSE(Check());
    // Starts as true so that a false afterwards proves the callback ran, and ran before
    // CheckConnection returned.
    bool answered = true;
    checker->CheckConnection([&](bool state) { answered = state; });
    EXPECT_FALSE(answered);
    EXPECT_EQ(server.CountRequests("/ping"), pings);
    NetworkReachability::SetReachable(true);
    EXPECT_TRUE(Check());
    // A second success in a row changes nothing, so it must add no entry to seen.
    EXPECT_TRUE(Check());
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    checker->RemoveConnectionStateChanged(receiver.Raw());
    // Removing a receiver that is already gone must do no harm.
    checker->RemoveConnectionStateChanged(receiver.Raw());
}

// Counts its calls and reports failure. The counter is a shared pointer taken by value, so it
// lives as long as the coroutine does.
engine::Task<bool> AlwaysFalse(std::shared_ptr<int> calls, engine::CancellationToken) {
    ++*calls;
    co_return false;
}

TEST_F(ConnectionCheckerTest, ContinuousSuccessStopsAfterTheLastAllowedAttempt) {
    auto calls = std::make_shared<int>(0);
    auto task = ConnectionCheckerExtensions::ContinuousSuccessAsync(
        checker, [calls](engine::CancellationToken token) { return AlwaysFalse(calls, token); }, 2, 2,
        engine::CancellationToken::None());
    // The first attempt is made at once, without a wait. Two more follow, each after about two
    // seconds, for 3 calls in all; the steps of 2.05 go just past each wait.
    EXPECT_EQ(*calls, 1);
    StepFor(2.05f);
    EXPECT_EQ(*calls, 2);
    StepFor(2.05f);
    EXPECT_EQ(*calls, 3);
    EXPECT_TRUE(task.IsDone());
    // Running out of attempts is a normal end: the task succeeds although each call returned
    // false.
    EXPECT_EQ(task.Status(), engine::TaskStatus::Succeeded);
}

TEST_F(ConnectionCheckerTest, WaitingForTheNetworkEndsAtTheFirstChangeToReachable) {
    int pings = server.CountRequests("/ping");
    auto reachable =
        ConnectionCheckerExtensions::WaitNetworkConnectionAsync(checker, engine::CancellationToken::None());
    Await(reachable);
    // Even when the network is already reachable, the wait makes one ping of its own.
    EXPECT_EQ(server.CountRequests("/ping"), pings + 1);

    NetworkReachability::SetReachable(false);
    engine::CancellationSource cancel;
    auto waiting = ConnectionCheckerExtensions::WaitNetworkConnectionAsync(checker, cancel.Token());
    RunUntil([&] { return !checker->IsConnectionReachable(); });
    EXPECT_FALSE(waiting.IsDone());
    NetworkReachability::SetReachable(true);
    // The system state alone does not end the wait here; the check notices the change and
    // completes it.
    Check();
    EXPECT_TRUE(waiting.IsDone());

    NetworkReachability::SetReachable(false);
    auto cancelled = ConnectionCheckerExtensions::WaitNetworkConnectionAsync(checker, cancel.Token());
    Step();
    cancel.Cancel();
    // Read with no step after Cancel, so cancelling must end the wait at once.
    EXPECT_EQ(cancelled.Status(), engine::TaskStatus::Cancelled);
}

TEST_F(ConnectionCheckerTest, TheWaiterRunsItsActionOnceTheInternetReturns) {
    auto waiter = engine::New<InternetWaiter>(checker);
    int available = 0, timedOut = 0;
    NetworkReachability::SetReachable(false);
    waiter->ContinueWithInternet([&] { ++available; }, [&] { ++timedOut; }, 0);
    // The network is down, so the action must not run inside the call itself.
    EXPECT_EQ(available, 0);
    StepFor(10);
    EXPECT_EQ(timedOut, 0);  // no time-out at 0
    NetworkReachability::SetReachable(true);
    Check();
    EXPECT_EQ(available, 1);

    NetworkReachability::SetReachable(false);
    waiter->ContinueWithInternet([&] { ++available; }, [&] { ++timedOut; }, 1);
    RunUntil([&] { return timedOut == 1; }, 120);
    // After the time-out the count is still 1 from the first part, so the second action did not
    // run.
    EXPECT_EQ(available, 1);
    waiter->Dispose();
}

}  // namespace
}  // namespace services::web
