/*
 * Tests how endpoints are built, copied, chosen by environment and read from JSON, and how request
 * bodies are put together. Most tests compare the resulting text exactly, because the order of
 * parameters and the wording of errors are part of what callers see. The environment test changes
 * global settings, the backend environment and the log sink, and puts the sink back itself.
 */
#include "engine/core/log.hpp"
#include "foundation/app_state/backend_config.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/endpoint.hpp"
#include "services/web/request_data.hpp"

namespace services::web {
namespace {

using foundation::BackendConfig;
using foundation::BackendEnvironmentType;

using EndpointTest = testing::ServiceTest;

TEST_F(EndpointTest, ConstructorsRefuseEmptyUrlsAndKeys) {
    EXPECT_THROW(
        {
            try {
                Endpoint("");
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Endpoint url can`t be empty!");
                // The inner catch checks the message, and the rethrow lets EXPECT_THROW check the
                // type.
                throw;
            }
        },
        std::invalid_argument);
    // A key may be left out, as in the next line, but one given explicitly must not be empty.
    EXPECT_THROW(Endpoint("http://a", ""), std::invalid_argument);
    EXPECT_EQ(Endpoint("http://a").TimeoutLimitation(), 7000);
    EXPECT_EQ(Endpoint("http://a", "k", 100).TimeoutLimitation(), 100);
}

TEST_F(EndpointTest, ClonesKeepKeyAndTimeOutButNotHeaders) {
    Endpoint keyed("http://a/x", "k", 1234);
    keyed.SetHeaders(std::vector<std::pair<std::string, std::string>>{{"H", "1"}});
    struct Case {
        Endpoint made;
        std::string url;
    };
    // Covers the joining sign, '?' for the first parameter and '&' when the address already has a
    // query, then filling a placeholder. The last case has an unclosed brace, for which the Try
    // form returns the address unchanged.
    Case cases[] = {
        {keyed.AddParameters({{"a", "1"}, {"b", "2"}}), "http://a/x?a=1&b=2"},
        {Endpoint("http://a/x?x=0").AddParameters({{"a", "1"}, {"b", "2"}}), "http://a/x?x=0&a=1&b=2"},
        {Endpoint("http://a/{0}/t").FormatUrl({int64_t{7}}), "http://a/7/t"},
        {Endpoint("http://a/{0/t").TryFormatUrlOrGetOriginal({int64_t{7}}), "http://a/{0/t"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.made.Url(), c.url);
    EXPECT_EQ(cases[0].made.Key(), "k");
    EXPECT_EQ(cases[0].made.TimeoutLimitation(), 1234);
    EXPECT_FALSE(cases[0].made.Headers().has_value());
    // The same unclosed brace makes FormatUrl throw, as does {1} when there is just one argument,
    // since placeholders count from 0.
    EXPECT_THROW(Endpoint("http://a/{0/t").FormatUrl({int64_t{7}}), std::invalid_argument);
    EXPECT_THROW(Endpoint("http://a/{1}").FormatUrl({int64_t{7}}), std::invalid_argument);
    // An empty argument list is refused as well. EXPECT_THROW also accepts derived types, so
    // std::invalid_argument would pass here too.
    EXPECT_THROW(Endpoint("http://a").FormatUrl({}), std::logic_error);
    EXPECT_THROW(Endpoint("http://a").AddParameters({}), std::logic_error);
}

// One endpoint object is read again after each change of environment, which shows that the choice
// is made at reading and not at construction. The third slot is left empty, so Odin falls back to
// production and logs that.
TEST_F(EndpointTest, EnvironmentEndpointsAnswerForTheEnvironmentOfEachRead) {
    std::vector<std::string> console;
    auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { console.emplace_back(line); });
    EnvironmentEndpoint endpoint(Endpoint("http://production", "pk"), Endpoint("http://development"), std::nullopt,
                                 Endpoint("http://thor"));
    EXPECT_EQ(endpoint.Url(), "http://production");  // None: the default, production
    BackendConfig::SetEnvironment(BackendEnvironmentType::Development);
    EXPECT_EQ(endpoint.Url(), "http://development");
    EXPECT_EQ(endpoint.Key(), "");
    BackendConfig::SetEnvironment(BackendEnvironmentType::Thor);
    EXPECT_EQ(endpoint.Url(), "http://thor");
    // Environments that have an endpoint of their own, and the default, must log nothing.
    EXPECT_TRUE(console.empty());
    BackendConfig::SetEnvironment(BackendEnvironmentType::Odin);
    EXPECT_EQ(endpoint.Url(), "http://production");
    EXPECT_EQ(endpoint.Key(), "pk");
    // The sink is restored before the assertions: a failing ASSERT_EQ leaves the test at once, and
    // the sink refers to the local console.
    engine::Log::SetSink(previous);
    // Two reads were made under Odin, yet one line is expected, so the message must not repeat for
    // each read.
    ASSERT_EQ(console.size(), 1u);
    EXPECT_NE(console[0].find("Endpoint for backend environment: Odin is not set up! Will be use default: "
                              "http://production"),
              std::string::npos);
}

// Headers stand beside the environments in the JSON and are seen through the chosen one. The {0}
// placeholder is kept as written until the address is formatted.
TEST_F(EndpointTest, EndpointsReadFromAuthoredJson) {
    auto endpoint = EnvironmentEndpoint::FromJson(
        R"({"Production":{"Url":"http://p/{0}","Key":"k","TimeoutLimitation":500},"Development":{"Url":"http://d"},
            "Headers":{"X-App":"pello"}})");
    EXPECT_EQ(endpoint.Url(), "http://p/{0}");
    EXPECT_EQ(endpoint.TimeoutLimitation(), 500);
    EXPECT_EQ(endpoint.Headers()->at(0).second, "pello");
    EXPECT_THROW(Endpoint::FromJson("[1"), std::invalid_argument);
}

// Makes the protected AddRequestParameter public so that the test can call it directly.
class SignInData final : public BaseRequestData {
public:
    using BaseRequestData::AddRequestParameter;
    using BaseRequestData::BaseRequestData;
};

TEST_F(EndpointTest, BodiesPutDeviceDataFirstAndKeepFirstKeyPositions) {
    SignInData body(std::make_shared<device_data::DefaultDeviceData>());
    body.AddRequestParameter("email", std::string("a@b.c"));
    body.AddRequestParameter("password", std::string("pw"));
    // Setting "email" again replaces its value in place, so it still comes before "password" in
    // the text expected below.
    body.AddRequestParameter("email", std::string("d@e.f"));
    body.AddRequestParameter("remember", true);
    std::string text = body.Serialize();
    EXPECT_TRUE(text.starts_with(R"({"device_data":{"uid":")")) << text;
    EXPECT_NE(text.find(R"("email":"d@e.f","password":"pw","remember":true})"), std::string::npos) << text;

    EXPECT_THROW(body.AddRequestParameter("", std::string("x")), std::invalid_argument);
    try {
        body.AddRequestParameter("age", std::monostate{});
        // Fails the test if nothing was thrown; without it a missing exception would pass
        // unnoticed.
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Request parameter 'age' value can not be null");
    }
    // Neither refused call may leave a trace in the body.
    EXPECT_EQ(body.Serialize(), text);
}

}  // namespace
}  // namespace services::web
