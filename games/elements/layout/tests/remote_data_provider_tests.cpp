/*
 * Runs data providers against a local server and a hand-switched connection, and checks what they
 * serve, when they download and how they fail. The fixture starts the server, scripts its answer
 * for one path and counts the requests, while two counters record the initialized and failed
 * events of the providers it makes. Tests step time or run until a condition holds, because
 * downloads finish later; a cached record, by contrast, is served inside Initialize.
 */
#include "foundation/app_state/app_state.hpp"
#include "games/elements/layout/session_remote_data_provider.hpp"
#include "games/elements/layout/tests/manual_connection_checker.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

#include <nlohmann/json.hpp>

namespace games::layout {
namespace {

struct Record {
    std::string name;
    int count = 0;
};
// Generates the JSON conversions, and must stand in the namespace of Record to be found. Reading
// requires both fields, so an object lacking one is an error.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Record, name, count)

class RemoteDataProviderTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
        checker = engine::New<ManualConnectionChecker>();
    }
    void TearDown() override {
        // Providers are disposed while the services and the server still run, so no download is
        // left waiting on a stopped server.
        for (auto& provider : providers) provider->Dispose();
        providers.clear();
        ServiceTest::TearDown();
        server.Stop();
    }
    std::string Url() const { return server.Url() + "/record"; }
    void Answer(int status, std::string body) { server.SetAnswer("GET", "/record", status, std::move(body)); }

    template <class P = RemoteDataProvider<Record>>
    engine::Ref<P> Make(int timeOut = 5, bool cache = true) {
        engine::Ref<P> provider;
        // Chosen at compile time because the two constructors differ: the session provider takes
        // no cache flag, so the cache argument has no effect for it.
        if constexpr (std::is_same_v<P, SessionRemoteDataProvider<Record>>)
            provider = engine::New<P>(checker, services::web::Endpoint(Url()), "records", timeOut);
        else
            provider = engine::New<P>(checker, services::web::Endpoint(Url()), cache, "records", timeOut);
        // Subscribed before the provider is returned, because Initialize can announce a cached
        // record before it comes back.
        provider->OnInitialized().Add([this] { ++initialized; });
        provider->OnFailed().Add([this] { ++failed; });
        providers.push_back(provider);
        return provider;
    }
    // Fills the store as an earlier run would have.
    void StoreEarlierRecord(const std::string& name) {
        Answer(200, nlohmann::json(Record{name, 1}).dump());
        auto earlier = Make();
        earlier->Initialize();
        RunUntil([&] { return earlier->IsInitialized(); });
        earlier->Dispose();
        // The earlier provider raised this counter as well, so it goes back to zero. Its request
        // stays counted, though: tests that call this helper start with Requests() at 1.
        initialized = 0;
    }
    int Requests() const { return server.CountRequests("/record"); }

    backend::BackendServer server;
    engine::Ref<ManualConnectionChecker> checker;
    std::vector<engine::Ref<RemoteDataProvider<Record>>> providers;
    int initialized = 0;
    int failed = 0;
};

TEST_F(RemoteDataProviderTest, ACachedRecordIsServedAtOnceAndThenRefreshed) {
    StoreEarlierRecord("old");
    Answer(200, nlohmann::json(Record{"new", 2}).dump());
    auto provider = Make();
    provider->Initialize();
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(provider->IsInitialized());
    EXPECT_EQ(provider->Data()->name, "old");
    EXPECT_TRUE(Logged("Data loaded from cache"));
    RunUntil([&] { return initialized == 2; });
    EXPECT_EQ(provider->Data()->name, "new");
    EXPECT_TRUE(Logged("Data loaded"));

    // A served provider ignores a second Initialize; the fresh record is what the store now holds.
    provider->Initialize();
    StepFor(0.5f);
    // One request filled the store and one refreshed it; the second Initialize added none.
    EXPECT_EQ(Requests(), 2);
    // A provider that was never initialized can already read the stored record.
    EXPECT_EQ(Make()->Data()->name, "new");
}

TEST_F(RemoteDataProviderTest, OfflineTheCachedRecordIsReadableButFailsAfterTheTimeOut) {
    StoreEarlierRecord("old");
    checker->SetReachable(false);
    auto provider = Make(3);
    provider->Initialize();
    StepFor(2.9f);
    EXPECT_EQ(failed, 0);
    // Brings the total to 3.1 seconds, just past the time out of 3, after 2.9 seconds without a
    // failure.
    StepFor(0.2f);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(initialized, 0);
    EXPECT_TRUE(Logged("Loading time out"));
    EXPECT_EQ(provider->Data()->name, "old");
    // Having failed it no longer listens: coming online starts nothing until Initialize again.
    EXPECT_EQ(checker->ListenerCount(), 0u);
    checker->SetReachable(true);
    EXPECT_EQ(Requests(), 1);
    provider->Initialize();
    // Two events again: the cached record at once, then the downloaded one.
    RunUntil([&] { return initialized == 2; });
    EXPECT_EQ(Requests(), 2);
}

TEST_F(RemoteDataProviderTest, WithoutTimeOutItWaitsForConnectivityForever) {
    Answer(200, nlohmann::json(Record{"fresh", 3}).dump());
    checker->SetReachable(false);
    auto provider = Make(0);
    provider->Initialize();
    StepFor(60.0f);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Requests(), 0);
    // Tells the listeners once more that there is no connection, which must not start a download.
    checker->SetReachable(false);
    EXPECT_EQ(Requests(), 0);
    checker->SetReachable(true);
    RunUntil([&] { return provider->IsInitialized(); });
    EXPECT_EQ(provider->Data()->name, "fresh");
    EXPECT_EQ(initialized, 1);
}

TEST_F(RemoteDataProviderTest, BadAnswersAreFailuresRetriedAtTheNextReconnection) {
    struct Case {
        int status;
        std::string body;
    };
    // An empty body and an empty record with nothing served before are no data, whatever the status;
    // so is a record nested too deep to read back.
    const std::string deep =
        R"({"name":"deep","count":1,"more":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    for (const auto& [status, body] :
         {Case{500, "{}"}, Case{200, ""}, Case{200, "null"}, Case{200, "not json"}, Case{200, deep}}) {
        SCOPED_TRACE(status);
        SCOPED_TRACE(body);
        initialized = failed = 0;
        Answer(status, body);
        auto provider = Make(0, false);
        const int before = Requests();
        // A bad answer may be logged in either of two ways, so both are counted. Messages pile up
        // over the cases, hence the wait for exactly one more than before.
        auto refusals = [&] {
            return CountLogged("Unable to download data: " + Url()) + CountLogged("nothing to serve");
        };
        const int refused = refusals();
        provider->Initialize();
        RunUntil([&] { return refusals() == refused + 1; });
        EXPECT_FALSE(provider->IsInitialized());
        EXPECT_EQ(initialized, 0);
        EXPECT_FALSE(provider->Data());
        // Time alone brings no retry: after five seconds there is still one request for this
        // provider.
        StepFor(5.0f);
        EXPECT_EQ(Requests(), before + 1);

        Answer(200, nlohmann::json(Record{"good", 4}).dump());
        // The provider listens for changes, so connectivity has to go and come back to trigger the
        // retry.
        checker->SetReachable(false);
        checker->SetReachable(true);
        RunUntil([&] { return provider->IsInitialized(); });
        ASSERT_TRUE(provider->Data());
        EXPECT_EQ(provider->Data()->name, "good");
        EXPECT_EQ(initialized, 1);
        // The checker is shared by all the cases; a provider left alive could react to the next
        // case's reconnection.
        provider->Dispose();
    }
}

TEST_F(RemoteDataProviderTest, AnEmptyRecordAfterAServedOneKeepsTheOldOne) {
    StoreEarlierRecord("old");
    Answer(200, "null");
    auto provider = Make();
    provider->Initialize();
    // The empty answer still raises the second event, but the data stays that of the cached
    // record.
    RunUntil([&] { return initialized == 2; });
    EXPECT_TRUE(Logged("Data loaded with errors"));
    EXPECT_EQ(provider->Data()->name, "old");
}

TEST_F(RemoteDataProviderTest, ASecondInitializeBeforeAnythingWasServedRestartsTheDownload) {
    // Holds the answer back for a minute, so the second Initialize surely comes before anything
    // was served.
    server.SetFault("/record", backend::Fault{backend::FaultKind::Slow, 200, std::chrono::milliseconds(60000)});
    Answer(200, nlohmann::json(Record{"late", 5}).dump());
    auto provider = Make(0, false);
    provider->Initialize();
    RunUntil([&] { return Requests() == 1; });
    provider->Initialize();
    RunUntil([&] { return Requests() == 2; });
    server.ClearFaults();
    server.ReleaseSlow();
    RunUntil([&] { return provider->IsInitialized(); });
    // Leaves time for the abandoned first download to show up as a second event, which it must
    // not.
    StepFor(0.5f);
    EXPECT_EQ(initialized, 1);
}

TEST_F(RemoteDataProviderTest, ASessionRecordIsGoneInTheNextSessionEvenOffline) {
    Answer(200, nlohmann::json(Record{"this session", 6}).dump());
    auto first = Make<SessionRemoteDataProvider<Record>>();
    first->Initialize();
    RunUntil([&] { return first->IsInitialized(); });
    first->Dispose();
    EXPECT_EQ(Make<SessionRemoteDataProvider<Record>>()->Data()->name, "this session");

    foundation::AppState::Unload();
    checker->SetReachable(false);
    auto next = Make<SessionRemoteDataProvider<Record>>();
    EXPECT_FALSE(next->Data());
    // The ordinary provider reads under the same name and finds nothing either, so the record has
    // left the store.
    EXPECT_FALSE(Make()->Data());
    EXPECT_EQ(Requests(), 1);
}

}  // namespace
}  // namespace games::layout
