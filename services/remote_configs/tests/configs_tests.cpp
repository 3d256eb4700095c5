/*
 * Exercises config lookup from the priority-ordered provider down to the remote source. The first
 * tests build sources from inline JSON and from the development file on disk; the later ones run
 * the remote source against a local backend server, whose answers, faults and delays are set
 * before the fetch. Many tests give two sources the same key with different numbers, so the number
 * that comes back tells which source answered. Where a value can't be converted, the lower source
 * is expected to answer.
 */
#include "foundation/app_state/app_info.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/configs_sources_factory.hpp"
#include "services/remote_configs/development_configs_source.hpp"
#include "services/remote_configs/remote_config_templates.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/endpoint.hpp"
#include "tools/backend/backend_server.hpp"

#include <fstream>

namespace services::remote_configs {
namespace {

struct Sample {
    int a = 0;
    std::string b;
};
void from_json(const ConfigJson& json, Sample& sample) {
    // Throws when "a" is missing, which is what makes {"b":"no a"} a misfit below; a missing "b"
    // only gives empty text.
    sample.a = json.at("a").get<int>();
    sample.b = json.value("b", std::string());
}

// Refers to another config by key: the JSON gives only childKey, and the child is looked up in the
// source handed to InitializeNestedValues. The counter tells how often that step ran.
struct Nested final : INestedConfig {
    std::string childKey;
    std::shared_ptr<Sample> child;
    int initialized = 0;
    void InitializeNestedValues(IConfigSource& source) override {
        ++initialized;
        source.TryGetConfig(childKey, child);
    }
};
void from_json(const ConfigJson& json, Nested& nested) { nested.childKey = json.at("child").get<std::string>(); }

std::shared_ptr<DefaultConfigsSource> Source(const std::string& json) {
    return std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(json), "Test");
}

using ConfigsTest = testing::ServiceTest;

TEST_F(ConfigsTest, HigherPrioritiesAnswerFirstAndPrioritiesAreUnique) {
    ConfigsProvider provider;
    provider.RegisterSource(Source(R"({"k":{"a":1},"low":{"a":3}})"), 1);
    provider.RegisterSource(Source(R"({"k":{"a":2}})"), 2);
    // The priority is what clashes, not the key, as k is already in both sources. The refused
    // source has no effect: the next lookup gives 2, not 9.
    EXPECT_THROW(provider.RegisterSource(Source(R"({"k":{"a":9}})"), 2), std::invalid_argument);
    EXPECT_EQ(provider.GetConfig<Sample>("k")->a, 2);
    EXPECT_EQ(provider.GetConfig<Sample>("low")->a, 3);
    try {
        provider.GetConfig<Sample>("none");
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "There is no config for key none");
    }
}

TEST_F(ConfigsTest, StoredValuesConvertThroughJsonAndMisfitsFallThrough) {
    ConfigsProvider provider;
    // The keys take different routes: n and text convert directly, json is text that holds an
    // object and is parsed in turn, and the last three yield no Sample, so priority 1 answers them
    // with 7, 8 and 9.
    provider.RegisterSource(Source(R"({"n":5,"text":"plain","json":"{\"a\":4}","empty":"","quotes":"\"\"",
                                       "wrong":{"b":"no a"}})"),
                            2);
    provider.RegisterSource(Source(R"({"empty":{"a":7},"quotes":{"a":8},"wrong":{"a":9}})"), 1);
    EXPECT_EQ(*provider.GetConfig<int>("n"), 5);
    EXPECT_EQ(*provider.GetConfig<std::string>("text"), "plain");
    EXPECT_EQ(provider.GetConfig<Sample>("json")->a, 4);
    EXPECT_EQ(provider.GetConfig<Sample>("empty")->a, 7);
    EXPECT_EQ(provider.GetConfig<Sample>("quotes")->a, 8);
    EXPECT_EQ(provider.GetConfig<Sample>("wrong")->a, 9);
    EXPECT_EQ(CountLogged("Parsing config with key :wrong failed"), 1);
    EXPECT_TRUE(Logged("Target type: services::remote_configs::(anonymous namespace)::Sample"))
        << "the record's type reads as the code names it";
}

TEST_F(ConfigsTest, ANumberTooLargeForTheAskedTypeFallsThrough) {
    ConfigsProvider provider;
    // 4e300 and -3e9 lie outside a 32-bit int and 1e300 outside a float, so those lookups go down
    // to priority 1. The same 1e300 fits a double and is answered from priority 2, while 2.5 asked
    // for as an int loses its fraction and gives 2.
    provider.RegisterSource(Source(R"({"count":4e300,"small":-3e9,"scale":1e300,"fine":2.5})"), 2);
    provider.RegisterSource(Source(R"({"count":3,"small":-3,"scale":0.5})"), 1);
    EXPECT_EQ(*provider.GetConfig<int>("count"), 3);
    EXPECT_EQ(*provider.GetConfig<int>("small"), -3);
    EXPECT_EQ(*provider.GetConfig<float>("scale"), 0.5f);
    EXPECT_EQ(*provider.GetConfig<double>("scale"), 1e300);
    EXPECT_EQ(*provider.GetConfig<int>("fine"), 2);
}

TEST_F(ConfigsTest, TheDevelopmentFileRefusesInvalidTextAndSurvivesDamage) {
    DevelopmentConfigsSource source{std::string(DevelopmentConfigsSource::DefaultName)};
    source.SaveData(R"({"k":"{\"a\":1}"})");
    std::shared_ptr<Sample> sample;
    ASSERT_TRUE(source.TryGetConfig("k", sample));
    EXPECT_EQ(sample->a, 1);
    try {
        source.SaveData("");
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Data is null or empty.");
    }
    // Being valid JSON is not enough: the top level has to be an object, so an array is refused
    // like broken text.
    EXPECT_THROW(source.SaveData(R"({"k": broken)"), std::invalid_argument);
    EXPECT_THROW(source.SaveData(R"(["not", "an object"])"), std::invalid_argument);
    // Nothing invalid reached the file, so the next start reads the last good values.
    EXPECT_TRUE(DevelopmentConfigsSource("DevelopmentConfigsSource").TryGetConfig("k", sample));

    // Written straight to the file, since SaveData refuses such text. The next object built on it
    // starts empty and logs the damage.
    std::ofstream(source.SourcePath()) << "{ damaged";
    DevelopmentConfigsSource damaged("DevelopmentConfigsSource");
    EXPECT_TRUE(damaged.GetData().empty());
    EXPECT_TRUE(Logged("is unreadable"));

    source.DeleteData();
    // Deleting leaves a file of zero bytes instead of removing it, and such a file reads as no
    // values.
    EXPECT_TRUE(std::filesystem::exists(source.SourcePath()));
    EXPECT_EQ(std::filesystem::file_size(source.SourcePath()), 0u);
    EXPECT_TRUE(DevelopmentConfigsSource("DevelopmentConfigsSource").GetData().empty());
}

TEST_F(ConfigsTest, SavesAddToTheOverridesAlreadyInTheFileAndKeepThemAcrossARestart) {
    // This temporary object is gone before the next one is built, so its value can reach the later
    // ones only through the file.
    DevelopmentConfigsSource({std::string(DevelopmentConfigsSource::DefaultName)}).SaveData(R"({"first":"{\"a\":1}"})");
    DevelopmentConfigsSource source{std::string(DevelopmentConfigsSource::DefaultName)};
    source.SaveData(R"({"second":"{\"a\":2}"})");
    // A save replaces the keys it names and keeps the others: after three saves the file holds
    // first with a=1 and second with a=3.
    source.SaveData(R"({"second":"{\"a\":3}"})");

    // The next start reads every override through the provider, above the remote values.
    ConfigsProvider provider;
    provider.RegisterSource(Source(R"({"first":{"a":9},"second":{"a":9}})"), 1);
    provider.RegisterSource(
        std::make_shared<DevelopmentConfigsSource>(std::string(DevelopmentConfigsSource::DefaultName)), 2);
    EXPECT_EQ(provider.GetConfig<Sample>("first")->a, 1);
    EXPECT_EQ(provider.GetConfig<Sample>("second")->a, 3);

    // A file damaged since it was read is reported by the next save and stays as it was.
    std::ofstream(source.SourcePath()) << "{ damaged";
    EXPECT_THROW(source.SaveData(R"({"third":"3"})"), std::runtime_error);
    std::ifstream file(source.SourcePath());
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "{ damaged");
    // Still first and second: the failed save did not add third to the values in memory either.
    EXPECT_EQ(source.GetData().size(), 2u) << "the values read stay in use";
}

// Reading back a value nested this deep walks it recursively: a start once overflowed the stack on
// such a file in the data folder.
TEST_F(ConfigsTest, EveryReaderRefusesDeeplyNestedText) {
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    const std::string deepObject = R"({"k":)" + deep + "}";

    std::ofstream(DevelopmentConfigsSource("DevelopmentConfigsSource").SourcePath()) << deepObject;
    EXPECT_TRUE(DevelopmentConfigsSource("DevelopmentConfigsSource").GetData().empty());
    EXPECT_TRUE(Logged("is unreadable and is ignored"));
    EXPECT_THROW(DefaultConfigsSource::ParseObject(deepObject), std::invalid_argument);

    // A value kept as text is read when it is asked for.
    ConfigsProvider provider;
    // Brackets need no escaping inside a JSON string, so the outer text stays shallow and
    // ParseObject accepts it. The depth is met only when the text is parsed for a Sample, and the
    // lookup then falls through to priority 1.
    provider.RegisterSource(Source(R"({"k":")" + deep + R"("})"), 2);
    provider.RegisterSource(Source(R"({"k":{"a":3}})"), 1);
    EXPECT_EQ(provider.GetConfig<Sample>("k")->a, 3);
    EXPECT_TRUE(Logged("JSON nests deeper than 64 levels"));

    EXPECT_THROW(RemoteConfigTemplates::Parse(R"({"parameters":{"p":)" + deep + "}}"), std::invalid_argument);
}

// Runs the client against a local server, which has to be started before the endpoint takes its
// url. MakeSource adds the listener before a fetch begins, so that results misses no outcome.
class RemoteSourceTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
        endpoint = std::make_shared<web::Endpoint>(server.Url() + "/remote-settings");
    }
    void TearDown() override {
        // An answer may still be held back when a test ends, so it is let go before the base
        // fixture and the server are torn down.
        server.ReleaseSlow();
        ServiceTest::TearDown();
        server.Stop();
    }
    std::shared_ptr<FirebaseRemoteConfigsSource> MakeSource(bool enabled, int timeOutSeconds = 5) {
        bridge = engine::New<FirebaseRemoteConfigsLoadingBridgeSDK>(engine::New<RemoteSettingsService>(endpoint),
                                                                    std::chrono::seconds(0),
                                                                    std::chrono::seconds(timeOutSeconds));
        auto source = std::make_shared<FirebaseRemoteConfigsSource>(
            Source(R"({"shipped":{"a":1},"nested":{"child":"shipped"},"blank":{"a":2}})"), bridge, enabled);
        source->OnFetchCompleted().Add([this](const FetchResult& result) { results.push_back(result); });
        return source;
    }
    backend::BackendServer server;
    std::shared_ptr<web::Endpoint> endpoint;
    engine::Ref<FirebaseRemoteConfigsLoadingBridgeSDK> bridge;
    std::vector<FetchResult> results;
};

TEST_F(RemoteSourceTest, AFetchedValueWinsOverTheDefaultsAndIsResolvedOnce) {
    server.SetRemoteSettings(R"({"values":{"shipped":"{\"a\":10}","nested":"{\"child\":\"shipped\"}","blank":""}})");
    auto source = MakeSource(true);
    Await(source->InitializeAsync());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].FetchStatus, "Success");
    EXPECT_FALSE(results[0].IsTimeOut);
    EXPECT_TRUE(source->IsFetchSuccess());
    std::shared_ptr<Sample> sample;
    ASSERT_TRUE(source->TryGetConfig("shipped", sample));
    EXPECT_EQ(sample->a, 10);
    std::shared_ptr<Nested> nested, again;
    ASSERT_TRUE(source->TryGetConfig("nested", nested));
    ASSERT_TRUE(source->TryGetConfig("nested", again));
    // Compares pointers: the second lookup hands out the same object, which is why initialization
    // ran once. The child is looked up in the remote source too, so it has the fetched 10 instead
    // of the shipped 1.
    EXPECT_EQ(nested, again);
    EXPECT_EQ(nested->initialized, 1);
    EXPECT_EQ(nested->child->a, 10);
    ASSERT_TRUE(source->TryGetConfig("blank", sample));
    EXPECT_EQ(sample->a, 2);  // an empty service value falls back to the shipped one
}

TEST_F(RemoteSourceTest, AFailedFetchIsReportedAsAFailure) {
    // RemoteSettingsService turns a status other than 200 and 429 into a failure with the reason
    // Error, and 500 takes that path.
    server.SetFault("/remote-settings", backend::Fault{backend::FaultKind::Fail, 500});
    auto source = MakeSource(true);
    Await(source->InitializeAsync());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].FetchStatus, "Failure");
    EXPECT_EQ(results[0].FetchFailureReason, "Error");
    EXPECT_FALSE(source->IsFetchSuccess());
    EXPECT_FALSE(Logged("completed with: <color=#008000>Success"));
    std::shared_ptr<Sample> sample;
    ASSERT_TRUE(source->TryGetConfig("shipped", sample));
    EXPECT_EQ(sample->a, 1);
}

TEST_F(RemoteSourceTest, RubbishFromTheServiceIsAFailureToo) {
    server.SetFault("/remote-settings", backend::Fault{backend::FaultKind::Rubbish});
    auto source = MakeSource(true);
    Await(source->InitializeAsync());
    EXPECT_EQ(results.at(0).FetchStatus, "Failure");
    EXPECT_FALSE(source->IsFetchSuccess());
}

TEST_F(RemoteSourceTest, ThrottlingTimeIsMeasuredInUniversalTimeOnly) {
    // A zone two hours ahead must not move the result by two hours.
    clock = engine::New<engine::SteppedClock>(std::chrono::system_clock::time_point(std::chrono::seconds(1767000000)),
                                              std::chrono::minutes(120));
    foundation::AppInfo::SetClock(clock);
    server.SetAnswer("GET", "/remote-settings", 429, "{}");
    auto source = MakeSource(true);
    Await(source->InitializeAsync());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].FetchFailureReason, "Throttled");
    // The 60 seconds are the default throttle, as the answer set above names no Retry-After. The
    // fetch ends that long before the throttling does, hence the minus sign; mixing in local time
    // would shift the result by 7200.
    EXPECT_NEAR(results[0].LeftThrottlingTime, -60.0, 1.0);
}

TEST_F(RemoteSourceTest, AFetchThatOutlastsTheWaitIsNotActivated) {
    // The answer is held back for up to 30 seconds against a wait of 1, so InitializeAsync ends
    // first.
    server.SetFault("/remote-settings", backend::Fault{backend::FaultKind::Slow, 200, std::chrono::seconds(30)});
    server.SetRemoteSettings(R"({"values":{"shipped":"{\"a\":10}"}})");
    auto source = MakeSource(true, 1);
    auto start = runtime->Time().unscaledTime;
    Await(source->InitializeAsync());
    EXPECT_GE(runtime->Time().unscaledTime - start, 1.0);
    EXPECT_TRUE(Logged("Fetched time out reached"));
    // The time-out itself reports no outcome; the event comes with the late answer and is marked
    // IsTimeOut.
    EXPECT_TRUE(results.empty());
    server.ReleaseSlow();
    RunUntil([&] { return !results.empty(); });
    EXPECT_TRUE(results[0].IsTimeOut);
    std::shared_ptr<Sample> sample;
    ASSERT_TRUE(source->TryGetConfig("shipped", sample));
    EXPECT_EQ(sample->a, 1);  // fetched, but active only from the next start
}

TEST_F(RemoteSourceTest, FetchingSwitchedOffReportsDisabledWithoutACall) {
    auto source = MakeSource(false);
    Await(source->InitializeAsync());
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], (FetchResult{0, 0, false, "Disabled", "fetch_disabled_in_settings", 0}));
    EXPECT_FALSE(source->IsFetchSuccess());
    EXPECT_EQ(server.CountRequests("/remote-settings"), 0);
    // The shipped defaults are required, because lookups fall back on them.
    EXPECT_THROW(FirebaseRemoteConfigsSource(nullptr, bridge, true), std::invalid_argument);
}

}  // namespace
}  // namespace services::remote_configs
