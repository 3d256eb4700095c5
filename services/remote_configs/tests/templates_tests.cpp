/*
 * Checks the editor bridge from the inside out: how versions compare, how whole expressions are
 * matched to a device, and how a fetched template resolves for one language. The bridge tests
 * serve a fixed template from a local server, and the request count together with a stepped clock
 * shows whether the cache or the network answered.
 */
#include "services/remote_configs/remote_config_templates.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

namespace services::remote_configs {
namespace {

using Parser = RemoteConfigTemplatesConditionsParser;

TEST(TemplateConditionsTest, VersionsCompareAsTheServiceDoes) {
    auto version = [](const char* text) { return *Parser::TryToParseVersion(text); };
    struct Case {
        const char* app;
        const char* value;
        const char* operation;
        bool fits;
    };
    // Parts compare as numbers, so 1.10 is above 1.2. A missing build counts as -1, which puts
    // 1.2.0 above 1.2, while a missing second number is 0, so 2 equals 2.0.
    Case cases[] = {
        {"1.2.0", "1.2", ">=", true},        {"1.10", "1.2", ">=", true},
        {"1.1.9", "1.2", ">=", false},       {"2.0", "2", "==", true},
        {"1.0", "1.", "==", true},           {"1.7.3", "^1.*", "matches", true},
        {"2.0.1", "^1.*", "matches", false}, {"1.3.5", "1.3*", "matches", true},
        {"1.4.0", "1.3*", "matches", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parser::IsFitVersion(version(c.app), c.value, c.operation), c.fits) << c.app << c.value;
    EXPECT_THROW(Parser::IsFitVersion(version("1.0"), "1.0", "~"), std::logic_error);
    EXPECT_FALSE(Parser::TryToParseVersion("1.a").has_value());
}

TEST(TemplateConditionsTest, ConditionsTestEveryKeyTheyName) {
    // The list says DE and the device says de, so this also pins that letter case is ignored.
    RemoteConfigCondition german{"german", "device.language in ['en', 'DE']"};
    RemoteConfigCondition newer{"newer", "app.id == 'org.pello.app' && app.version >= '1.2'"};
    EXPECT_TRUE(Parser::TryToFitCondition(german, "org.pello.app", "1.0", "1", "de"));
    EXPECT_FALSE(Parser::TryToFitCondition(german, "org.pello.app", "1.0", "1", "fr"));
    std::vector<RemoteConfigCondition> fit;
    EXPECT_TRUE(Parser::TryToGetFitConditions({german, newer}, "org.pello.app", "1.3", "1", "en", fit));
    ASSERT_EQ(fit.size(), 2u);
    EXPECT_EQ(fit[1].Name, "newer");
    // An app version that can't be parsed throws instead of just failing the condition.
    EXPECT_THROW(Parser::TryToFitCondition({"x", "app.version >= '1.0'"}, "a", "bad", "1", "en"),
                 std::invalid_argument);
}

class EditorBridgeTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
        // Size sits in a parameter group and Greeting at the top level, yet both are read by their
        // plain key.
        server.SetAnswer("GET", "/template/org.pello.app", 200,
                         R"({"conditions":[{"name":"de","expression":"device.language in ['de']"}],
                             "parameters":{"Greeting":{"defaultValue":{"value":"Hi"},"conditionalValues":{"de":{"value":"Hallo"}}}},
                             "parameterGroups":{"g":{"parameters":{"Size":{"defaultValue":{"value":"3"}}}}},
                             "version":{"versionNumber":"7","updateUser":{"email":"a@b.c"}}})");
    }
    void TearDown() override {
        ServiceTest::TearDown();
        server.Stop();
    }
    engine::Ref<FirebaseRemoteConfigsLoadingBridgeEditor> Bridge(const char* language) {
        // The {0} in the url takes the package identifier, which gives the path answered above;
        // 300 is the delay in seconds before a new fetch.
        return engine::New<FirebaseRemoteConfigsLoadingBridgeEditor>(
            "cache", "org.pello.app", std::make_shared<web::Endpoint>(server.Url() + "/template/{0}"), 300.0f, "1.0",
            "1", language);
    }
    backend::BackendServer server;
};

TEST_F(EditorBridgeTest, TheTemplateAnswersForThisDeviceAndIsCached) {
    auto bridge = Bridge("de");
    Await(bridge->FetchAsync());
    EXPECT_TRUE(bridge->IsFetchSuccess());
    EXPECT_EQ(bridge->GetConfigValue("Greeting"), "Hallo");
    EXPECT_EQ(bridge->GetConfigValue("Size"), "3");
    EXPECT_TRUE(Logged("Key: Greeting placed from condition: de"));
    auto again = Bridge("en");
    Await(again->FetchAsync());
    EXPECT_TRUE(Logged("Set from previously loaded configs data"));
    EXPECT_EQ(server.CountRequests("/template"), 1);
    // One second past the delay, so a second request goes out. The de condition doesn't fit en,
    // and Greeting answers its default.
    clock->Advance(301);
    auto later = Bridge("en");
    Await(later->FetchAsync());
    EXPECT_EQ(later->GetConfigValue("Greeting"), "Hi");
    EXPECT_EQ(server.CountRequests("/template"), 2);
}

}  // namespace
}  // namespace services::remote_configs
