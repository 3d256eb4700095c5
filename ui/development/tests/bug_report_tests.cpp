// The bug report as the loopback backend receives it: what the app knows is in it, and no secret
// that passed through the console's log.
#include "integrations/accounts/authentication_service.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/web/connection_checker.hpp"
#include "tools/backend/backend_server.hpp"
#include "ui/development/bug_report.hpp"
#include "ui/development/tests/development_fixture.hpp"

#include <nlohmann/json.hpp>

namespace ui::development {
namespace {

class BugReportTest : public testing::DevelopmentUiTest {
protected:
    void SetUp() override {
        DevelopmentUiTest::SetUp();
        backend.Start();
        // Reachability is a static setting shared by the tests, and one of them turns it off, so
        // each test starts by turning it on.
        services::web::NetworkReachability::SetReachable(true);
    }
    void TearDown() override {
        DevelopmentUiTest::TearDown();
        backend.Stop();
    }
    // The service posts to the local backend's own address. The last two arguments are left null,
    // and the report is still built; its localization language is expected to be null.
    EndpointBugReportService Service() {
        return EndpointBugReportService(std::make_shared<const services::web::Endpoint>(backend.Url() + "/bug-report"),
                                        std::make_shared<services::device_data::DefaultDeviceData>(), nullptr, nullptr);
    }
    backend::BackendServer backend;
};

TEST_F(BugReportTest, TheReportCarriesTheLogButNoSecretThatPassedThroughIt) {
    ConsoleLog log;
    // The entry hides secrets in four forms: a query parameter, a JSON field, a field of a nested
    // object and a bearer header.
    log.Add(foundation::LogType::Log,
            R"(Post: http://127.0.0.1/accounts/sign-in?api_key=K3Y
Data: {"email":"parent@example.org","password":"hunter2secret","nested":{"access_token":"t0ken-abc"}}
Headers: Authorization: Bearer t0ken-abc, Accept: json)");
    log.Add(foundation::LogType::Warning, "secretString=let-me-in&device=1");
    // The same line is added twice on purpose: the report is to hold it once, with a count.
    log.Add(foundation::LogType::Warning, "secretString=let-me-in&device=1");
    log.Add(foundation::LogType::Error, "the game ended early");
    auto report = std::make_shared<BugReport>();
    report->email = "tester@example.org";
    report->description = "The cards did not turn";
    report->console = log.Entries();
    std::optional<BugReportResult> result;
    std::vector<float> progress;
    auto service = Service();
    service.Submit(report, [&](BugReportResult r) { result = r; }, [&](float p) { progress.push_back(p); });
    std::optional<BugReportResult> second;
    // The first report is still on its way, so this one is refused before Submit returns, which is
    // why no frames are run before the check.
    service.Submit(report, [&](BugReportResult r) { second = r; });
    ASSERT_TRUE(second);
    EXPECT_EQ(second->error, EndpointBugReportService::BusyError);
    RunUntil([&] { return result.has_value(); });
    ASSERT_TRUE(result->success) << result->error;
    EXPECT_EQ(progress, (std::vector<float>{0, 1}));

    auto received = backend.BugReports();
    // The refused report never reached the backend.
    ASSERT_EQ(received.size(), 1u);
    const auto& body = received.front();
    // The raw body is searched rather than single fields, so a secret fails the test wherever it
    // turns up.
    for (auto secret : {"hunter2secret", "t0ken-abc", "K3Y", "let-me-in"})
        EXPECT_EQ(body.find(secret), std::string::npos) << secret << " in " << body;
    auto json = nlohmann::json::parse(body);
    EXPECT_EQ(json["corvane_user_email"], "tester@example.org");
    EXPECT_EQ(json["user_description"], "The cards did not turn");
    // Four entries were added and three arrive, as the repeated warning is one row. A row has four
    // columns, and a fifth with the count only when the entry was repeated, here "2".
    ASSERT_EQ(json["console"].size(), 3u);
    EXPECT_EQ(json["console"][0][0], "0");
    EXPECT_EQ(json["console"][0].size(), 4u);
    EXPECT_EQ(json["console"][1], (nlohmann::json{"1", "Warning", "secretString=***&device=1", "", "2"}));
    // Masking is limited to secrets: the email from the same JSON stays readable.
    EXPECT_NE(json["console"][0][2].get<std::string>().find("parent@example.org"), std::string::npos);
    // No picture was set, so the key is left out rather than sent empty.
    EXPECT_FALSE(json.contains("screenshot"));
    EXPECT_TRUE(json["services_information"]["localization_language"].is_null());
    EXPECT_TRUE(json["device_data"].contains("uid"));
}

TEST_F(BugReportTest, OfflineOrWithoutAnAnswerTheReportFailsAndTheServiceIsFreeAgain) {
    auto service = Service();
    auto report = std::make_shared<BugReport>();
    report->screenshot = std::vector<uint8_t>{1, 2, 3};
    EXPECT_NE(service.BuildJsonReport(*report).find(R"("screenshot":"AQID")"), std::string::npos);
    services::web::NetworkReachability::SetReachable(false);
    std::optional<BugReportResult> result;
    service.Submit(report, [&](BugReportResult r) { result = r; });
    // Offline, the answer comes within Submit itself, with no frames run.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->error, EndpointBugReportService::OfflineError);

    services::web::NetworkReachability::SetReachable(true);
    backend.SetFault("/bug-report", backend::Fault{backend::FaultKind::Fail, 500});
    // The old answer must be cleared, or RunUntil would stop at once on the offline result.
    result.reset();
    service.Submit(report, [&](BugReportResult r) { result = r; });
    RunUntil([&] { return result.has_value(); });
    EXPECT_FALSE(result->success);
    // A failed report must free the service, or each later one would be refused as busy.
    EXPECT_FALSE(service.IsBusy());
    // A missing report is a caller's mistake and throws, whereas a failed delivery is told through
    // the callback.
    EXPECT_THROW(service.Submit(nullptr, [](BugReportResult) {}), std::invalid_argument);
    EXPECT_THROW(EndpointBugReportService(nullptr, nullptr, nullptr, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace ui::development
