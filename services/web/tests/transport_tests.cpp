/*
 * Runs the web transporters against a backend server owned by the fixture and pins down how one
 * outcome looks through the blocking client, the awaited client and the request form. A test
 * scripts the server with SetFault or SetAnswer, sends calls through RestAPI, IpTools or
 * HttpClient, and then checks the response, the requests the server recorded or the lines that
 * were logged. RestAPI, IpTools and Log are reached through static calls, so what a test sets
 * there is not part of the fixture.
 */
#include "engine/core/log.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/data_transporter.hpp"
#include "services/web/debug_web_transporter.hpp"
#include "services/web/http_client.hpp"
#include "services/web/ip_tools.hpp"
#include "services/web/null_web_transporter.hpp"
#include "services/web/rest_api.hpp"
#include "services/web/web_request_awaiter.hpp"
#include "tools/backend/backend_server.hpp"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace services::web {
namespace {

using backend::Fault;
using backend::FaultKind;

// GoogleTest builds a new fixture for each test, so faults and answers scripted in one test stay
// with that test's own server object.
class TransportTest : public testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
    }
    void TearDown() override {
        // Comes before the base teardown and Stop: tests here script delays of 30 seconds, and a
        // slow answer may still be pending when the test body ends.
        server.ReleaseSlow();
        ServiceTest::TearDown();
        server.Stop();
    }
    std::shared_ptr<Endpoint> At(const std::string& path, uint16_t timeout = Endpoint::DefaultTimeoutLimitation) {
        return std::make_shared<Endpoint>(server.Url() + path, timeout);
    }
    WebResponse RunRoutine(const engine::Ref<WebRoutine>& routine, WebResponse& received) {
        Await(routine->Run());
        return received;
    }
    // The three roads to one address: blocking client, awaited client, request.
    struct Answers {
        WebResponse blocking, awaited, request;
    };
    // Makes the calls one after another, so the server sees two GETs and then a POST with the body
    // {}. A path that is only known for GET therefore answers the third call differently.
    Answers AllRoads(const std::shared_ptr<Endpoint>& endpoint) {
        Answers answers;
        answers.blocking = RestAPI::Get(*endpoint);
        answers.awaited = Await(RestAPI::GetAsync(endpoint));
        answers.request = Await(RestAPI::PostAsync(endpoint, "{}"));
        return answers;
    }
    backend::BackendServer server;
};

TEST_F(TransportTest, AnAnswerOf200IsCleanOnEveryRoad) {
    auto answers = AllRoads(At("/ping"));
    for (const auto& response : {answers.blocking, answers.awaited}) {
        EXPECT_EQ(response->StatusCode(), 200);
        EXPECT_EQ(response->Data(), "pong");
        EXPECT_EQ(response->Error(), "");
        EXPECT_EQ(response->Url(), server.Url() + "/ping");
    }
    // /ping has no POST route: the request road reads 404 with the server's body in Error.
    EXPECT_EQ(answers.request->StatusCode(), 404);
}

TEST_F(TransportTest, AFailingBackendGivesEachRoadItsOwnFailureShape) {
    // The fault is set on /accounts while the calls go to /accounts/sign-in: the expectations rely
    // on a fault covering the paths beneath its own.
    server.SetFault("/accounts", Fault{FaultKind::Fail, 500});
    auto answers = AllRoads(At("/accounts/sign-in"));

    // The blocking client reports status 0 although the server did answer; the 500 survives only
    // in the text of Error. The awaited client keeps it in both places.
    EXPECT_EQ(answers.blocking->StatusCode(), 0);
    EXPECT_NE(answers.blocking->Error().find("(500)"), std::string::npos);
    EXPECT_EQ(answers.awaited->StatusCode(), 500);
    EXPECT_NE(answers.awaited->Error().find("(500)"), std::string::npos);
    EXPECT_EQ(answers.request->StatusCode(), 500);
    EXPECT_EQ(answers.request->Error(), R"({"error":"the backend failed on purpose"})");
    // The error body must not turn up in Data as well, where a caller could read it as an answer.
    EXPECT_EQ(answers.request->Data(), "");
    // Logged on the blocking and request roads, not on the awaited one.
    EXPECT_EQ(CountLogged("(500)"), 1);
    // The count of "(500)" belongs to the blocking call and this one to the request call. Had the
    // awaited call logged its error too, the count above would be 2.
    EXPECT_EQ(CountLogged("failed on purpose"), 1);
}

TEST_F(TransportTest, ASlowBackendTimesOutOnEveryRoadWithNoStatus) {
    // The delay of 30 seconds lies far beyond the endpoint's 300 ms, so the calls end by their
    // time limit and not by a late answer.
    server.SetFault("/slow", Fault{FaultKind::Slow, 200, std::chrono::seconds(30)});
    auto endpoint = At("/slow", 300);
    auto blocking = RestAPI::Get(*endpoint);
    auto awaited = Await(RestAPI::GetAsync(endpoint));
    for (const auto& response : {blocking, awaited}) {
        EXPECT_EQ(response->StatusCode(), 0);
        // Leaving out the first letter lets this match both "Timed out" and "timed out".
        EXPECT_NE(response->Error().find("imed out"), std::string::npos) << response->Error();
    }
    // The request road counts whole seconds: 300 ms becomes one second.
    EXPECT_EQ(DataTransporter::RequestTimeout(300), std::chrono::seconds(1));
    // Rounding goes upwards, so the limit is not shorter than asked: 7000 ms stays 7 seconds, and
    // a single millisecond more makes 8.
    EXPECT_EQ(DataTransporter::RequestTimeout(7000), std::chrono::seconds(7));
    EXPECT_EQ(DataTransporter::RequestTimeout(7001), std::chrono::seconds(8));
    auto request = Await(RestAPI::PostAsync(endpoint, "{}"));
    EXPECT_EQ(request->StatusCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(TransportTest, NoServerAnsweringIsAWarningOnEveryRoad) {
    // Nothing listens on the discard port: an offline phone meets this every day.
    int errors = engine::Log::ErrorCount();
    auto answers = AllRoads(std::make_shared<Endpoint>("http://127.0.0.1:9/ping"));
    for (const auto& response : {answers.blocking, answers.awaited, answers.request}) {
        EXPECT_EQ(response->StatusCode(), 0);
        EXPECT_FALSE(response->Error().empty());
    }
    // The count taken before the calls must not have moved: three refused connections, one log
    // line for each, and none of them logged as an error.
    EXPECT_EQ(engine::Log::ErrorCount(), errors);
    EXPECT_EQ(CountLogged("127.0.0.1 port 9"), 3);
}

TEST_F(TransportTest, RubbishPassesTheTransportAndIsRefusedByItsReader) {
    server.SetFault("/json", Fault{FaultKind::Rubbish});
    auto response = Await(RestAPI::GetAsync(At("/json?key=123456789012345")));
    // The transport does not look into the body, so text that no JSON reader accepts still arrives
    // with status 200 and in Data.
    EXPECT_EQ(response->StatusCode(), 200);
    EXPECT_NE(response->Data().find("rubbish"), std::string::npos);

    IpTools::SetService(server.Url(), "123456789012345");
    auto data = Await(IpTools::GetIpDataAsync());
    // The reader does not throw on such a body: it logs the parse error and returns a record whose
    // members are empty.
    EXPECT_EQ(data.CountryCode(), "");
    EXPECT_EQ(data.Timezone(), "");
    EXPECT_TRUE(Logged("parse error"));
}

TEST_F(TransportTest, IpLookupReadsItsMembersAndMissingOnesDiffer) {
    IpTools::SetService(server.Url(), "123456789012345");
    auto data = Await(IpTools::GetIpDataAsync());
    EXPECT_EQ(data.CountryCode(), "GB");
    EXPECT_EQ(data.Timezone(), "Europe/London");

    // This answer has no timezone, and its zip is a number rather than a string; neither may keep
    // the country code from being read.
    server.SetAnswer("GET", "/json", 200, R"({"countryCode":"DE","zip":12345})");
    // The same missing member reads as "" through the whole record but as nullopt through the
    // single lookup.
    EXPECT_EQ(Await(IpTools::GetIpDataAsync()).Timezone(), "");
    EXPECT_EQ(Await(IpTools::GetTimezoneAsync()), std::nullopt);
    EXPECT_EQ(Await(IpTools::GetCountryCodeAsync()), "DE");

    server.SetFault("/json", Fault{FaultKind::Fail, 503});
    // A failed call yields an optional that holds "", so a caller can tell it from nullopt, which
    // stands for a good answer without the member.
    EXPECT_EQ(Await(IpTools::GetTimezoneAsync()), std::optional<std::string>(""));
}

TEST_F(TransportTest, HeadersCarryTheKeyOnlyWhenThereIsOneAndJsonOnGetsToo) {
    auto keyed = std::make_shared<Endpoint>(server.Url() + "/ping", "secret-key");
    keyed->SetHeaders(std::vector<std::pair<std::string, std::string>>{{"X-First", "1"}, {"X-Second", "2"}});
    // Three calls with a key, one on each road, and then one without: the indexes 0 to 3 used
    // below follow this order.
    RestAPI::Get(*keyed);
    Await(RestAPI::GetAsync(keyed));
    Await(RestAPI::PostAsync(keyed, R"({"a":1})"));
    RestAPI::Get(*At("/ping"));
    auto requests = server.Requests();
    // Must be an ASSERT: the lines below index into requests, so a different count has to end the
    // test here.
    ASSERT_EQ(requests.size(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(requests[i].headers.find("x-api-key")->second, "secret-key");
        EXPECT_EQ(requests[i].headers.find("Content-Type")->second, "application/json");
        EXPECT_EQ(requests[i].headers.find("X-First")->second, "1");
    }
    EXPECT_EQ(requests[2].body, R"({"a":1})");
    EXPECT_EQ(requests[3].headers.count("x-api-key"), 0u);
    EXPECT_EQ(requests[3].headers.find("Content-Type")->second, "application/json");
}

TEST_F(TransportTest, A201CarriesItsDescriptionOnTheClientRoadsOnly) {
    server.SetAnswer("GET", "/made", 201, R"({"id":1})");
    server.SetAnswer("POST", "/made", 201, R"({"id":1})");
    auto endpoint = At("/made");
    // "Created" is only the description of status 201, so on the client roads a text in Error does
    // not by itself mean that the call failed.
    EXPECT_EQ(RestAPI::Get(*endpoint)->Error(), "Created");
    EXPECT_EQ(Await(RestAPI::GetAsync(endpoint))->Error(), "Created");
    auto request = Await(RestAPI::PostAsync(endpoint, "{}"));
    EXPECT_EQ(request->StatusCode(), 201);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Data(), R"({"id":1})");
    // The body is plain ASCII, so its raw bytes and its text have the same length.
    EXPECT_EQ(request->DownloadedBytes().size(), request->Data().size());
}

TEST_F(TransportTest, AnUnbuildableRequestCallsBackBeforeReturningNoRoutine) {
    auto endpoint = std::make_shared<Endpoint>("not an address");
    WebResponse received;
    // The lambda writes to a local by reference, which works because the callback runs inside this
    // call when no request can be built.
    auto routine = RestAPI::PostRoutine(endpoint, "{}", [&](WebResponse response) { received = response; });
    EXPECT_FALSE(routine);
    // Must be an ASSERT, as the next line dereferences received.
    ASSERT_TRUE(received);
    EXPECT_NE(received->Error().find("Invalid URI"), std::string::npos);
    // The other two roads report the same failure as a response with status 0 and a message, not
    // as an exception.
    EXPECT_EQ(Await(RestAPI::GetAsync(endpoint))->StatusCode(), 0);
    EXPECT_NE(RestAPI::Get(*endpoint)->Error().find("Invalid URI"), std::string::npos);
    // A routine without a callback still runs.
    auto quiet = RestAPI::GetRoutine(At("/ping"), nullptr);
    Await(quiet->Run());
    EXPECT_EQ(server.CountRequests("/ping"), 1);
}

TEST_F(TransportTest, LoggingSwitchesTransporterOnlyOnAChange) {
    // Only the address is kept. Comparing it later shows that switching off what is already off
    // changes nothing, and that ending the logging leads back to the same transporter.
    IWebTransporter* plain = &RestAPI::Transporter();
    RestAPI::SetLogEnabled(false);
    EXPECT_EQ(&RestAPI::Transporter(), plain);
    RestAPI::SetLogEnabled(true);
    EXPECT_NE(dynamic_cast<DebugWebTransporter*>(&RestAPI::Transporter()), nullptr);
    RestAPI::SetLogEnabled(false);
    EXPECT_EQ(&RestAPI::Transporter(), plain);
}

TEST_F(TransportTest, TheRequestLogNeverShowsKeysPasswordsOrTokens) {
    std::string log;
    // Collects each logged line in a local string and keeps the sink that was set before, so that
    // it can be put back.
    auto previous =
        engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { log += std::string(line) + "\n"; });
    foundation::DevLog::SetEnabled(true);
    RestAPI::SetLogEnabled(true);
    server.SetAnswer("POST", "/accounts/sign-in", 200, R"({"user":{"token":"tok-123","name":"Ann"}})");
    auto endpoint = std::make_shared<Endpoint>(server.Url() + "/accounts/sign-in?token=url-tok&lang=en", "api-key-1");
    endpoint->SetHeaders(std::vector<std::pair<std::string, std::string>>{{"Authorization", "Bearer hdr-tok"}});
    Await(RestAPI::PostAsync(endpoint, R"({"email":"a@b.c","password":"pw-1","deep":{"reset_password_token":"r-1"}})"));
    // The lambda refers to the local log, so it has to be replaced before this function ends, and
    // doing it here also keeps the checks below out of the text they search.
    engine::Log::SetSink(previous);
    // Six places can carry a secret: the endpoint's key, a body member, a nested body member, a
    // member of the answer, a query parameter and a header.
    for (const char* secret : {"api-key-1", "pw-1", "r-1", "tok-123", "url-tok", "hdr-tok"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret << " leaked into\n" << log;
    // These checks show that something was logged at all; the loop above would also pass on an
    // empty log. They also hold the masking to the secret members, as their neighbours must stay
    // readable.
    EXPECT_NE(log.find("a@b.c"), std::string::npos);
    EXPECT_NE(log.find("lang=en"), std::string::npos);
    EXPECT_NE(log.find("\"name\":\"Ann\""), std::string::npos);
    EXPECT_NE(log.find("ApiKey: ***"), std::string::npos);
}

TEST_F(TransportTest, LoggedDataIsCutAtTenThousandCharacters) {
    auto endpoint = At("/ping");
    for (size_t size : {10000u, 10001u}) {
        // The text is size - 1 letters and one é, which is a single character in two UTF-8 bytes,
        // so 10000 characters take 10001 bytes.
        auto response = std::make_shared<TransporterResponse>("", std::string(size - 1, 'a') + "\xc3\xa9",
                                                              std::vector<uint8_t>{}, "", 200);
        std::string entry = DebugWebTransporter::ResponseEntry(*endpoint, "Get", response);
        // 7 is the length of "\nData: ", counting the line break; the next line then cuts the
        // entry off where the data line ends.
        std::string data = entry.substr(entry.find("\nData: ") + 7);
        data = data.substr(0, data.find('\n'));
        // With 10000 characters nothing is cut, which leaves 9999 + 2 = 10001 bytes. With 10001
        // the é is the one too many, which leaves 10000 letters in 10000 bytes.
        EXPECT_EQ(data.size(), size == 10000u ? 10001u : 10000u);  // the last character is two bytes
    }
}

TEST_F(TransportTest, TheNullTransporterAnswersAtOnce) {
    auto transporter = engine::New<NullWebTransporter>();
    auto endpoint = At("/ping");
    auto task = transporter->GetAsync(endpoint);
    // Asked before anything is awaited, so the task must have been complete when it was returned.
    ASSERT_TRUE(task.IsDone());
    EXPECT_EQ(task.Result()->Error(), "Null Web Response");
    WebResponse received;
    auto routine = transporter->PostRoutine(endpoint, "", [&](WebResponse r) { received = r; });
    EXPECT_TRUE(routine->Run().IsDone());
    EXPECT_EQ(received->StatusCode(), 0);
    // The endpoint names the running server, so a count of zero shows that neither call went out.
    EXPECT_EQ(server.CountRequests("/"), 0);
}

TEST_F(TransportTest, AnAwaitedRequestIsSentOnceAndOnlyWhenAwaited) {
    HttpRequest request;
    request.url = server.Url() + "/ping";
    auto awaiter = engine::New<WebRequestAwaiter>(request);
    // Building the awaiter must not send anything: there is no result yet, asking for one throws,
    // and the server has seen no request.
    EXPECT_FALSE(awaiter->IsCompleted());
    EXPECT_THROW(awaiter->GetResult(), std::logic_error);
    EXPECT_EQ(server.CountRequests("/ping"), 0);
    EXPECT_EQ(Await(awaiter->SendAsync()).status, 200);
    EXPECT_TRUE(awaiter->IsCompleted());
    // The second call is served from the stored answer: its task is done at once and the request
    // count stays at 1.
    EXPECT_TRUE(awaiter->SendAsync().IsDone());
    EXPECT_EQ(server.CountRequests("/ping"), 1);
}

// A request is unanswered until the frame loop has handed its answer over, also once its worker
// is done with it: what waits for the web to settle must not stop in between.
TEST_F(TransportTest, ARequestIsUnansweredUntilItsAnswerIsDelivered) {
    HttpRequest request;
    request.url = server.Url() + "/ping";
    auto answer = HttpClient::PerformAsync(request);
    EXPECT_EQ(HttpClient::Unanswered(), 1u);
    // Waits for the worker to finish without running a frame, for at most 5000 tries of 2 ms, or
    // about 10 seconds.
    for (int tries = 0; tries < 5000 && HttpClient::Running() > 0; ++tries)
        HttpClient::WaitForPosted(std::chrono::milliseconds(2));
    ASSERT_EQ(HttpClient::Running(), 0u);
    EXPECT_FALSE(answer.IsDone());
    EXPECT_EQ(HttpClient::Unanswered(), 1u) << "the answer waits for the main thread";
    // This frame is what delivers the answer: before it the task is open and the request counts as
    // unanswered, after it both have changed.
    Step();
    ASSERT_TRUE(answer.IsDone());
    EXPECT_EQ(answer.Result().status, 200);
    EXPECT_EQ(HttpClient::Unanswered(), 0u);
}

// Xlib ends the process by exit() when the X server goes away, with requests under way: their
// threads are stopped and joined as the statics end, and the process ends with its own status.
TEST_F(TransportTest, AnExitWithARequestUnderWayEndsWithItsOwnStatus) {
    server.SetFault("/slow", Fault{FaultKind::Slow, 200, std::chrono::seconds(30)});
    // In this style the child process starts the test program anew and runs this test up to the
    // statement below. A bare fork would carry over only the calling thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child exits with 3 only when the server has seen the request and it is still running; 4
    // means that this state was not reached within about a second (100 times 10 ms), so a failed
    // start cannot pass for success.
    EXPECT_EXIT(
        {
            HttpRequest request;
            request.url = server.Url() + "/slow";
            auto answer = HttpClient::PerformAsync(request);
            for (int tries = 0; tries < 100 && server.CountRequests("/slow") == 0; ++tries)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            std::exit(server.CountRequests("/slow") > 0 && HttpClient::Running() == 1 ? 3 : 4);
        },
        ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace services::web
