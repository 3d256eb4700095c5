/*
 * Checks which log lines, state changes and damaged-file reports reach an exception analytics
 * service, using doubles that keep what they are given in memory. One path runs from a DevLog or
 * engine log call through LogsForwarder to the double; the other runs from authentication,
 * analytics events and storage reports through ApplicationLogsReporterCrashlytics. Forwarding is
 * switched by Initialize: enabling settings start it and std::nullopt ends it. Statistic,
 * StorageReports and the engine log sink are shared by the whole process, so they are reset or put
 * back around their use.
 */
#include "core/initiators/logs_reporter.hpp"
#include "core/initiators/testing/settable_authentication.hpp"
#include "engine/core/log.hpp"
#include "engine/storage/storage_reports.hpp"
#include "integrations/analytics/reserved_events_analytic.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/testing/service_test.hpp"

namespace core::initiators {
namespace {

// Turns calls into text lines in arrival order, so one list shows both what came and when. Custom
// data goes to a map instead, where a later value replaces an earlier one.
class RecordingReporter final : public integrations::IExceptionAnalytics {
public:
    void SetUserId(const std::string& id) override { calls.push_back("user " + id); }
    // The kind EngineLogError with the message "engine broke" becomes "exception EngineLogError:
    // engine broke", and " +stack" is added when a stack trace came along. Has compares whole
    // lines, so an expectation without that ending also demands an empty trace.
    void LogException(const integrations::ReportedException& e) override {
        calls.push_back("exception " + e.Kind + ": " + e.Message + (e.StackTrace.empty() ? "" : " +stack"));
    }
    void SetCustomData(const std::string& key, const std::string& value) override { keys[key] = value; }
    void LogMessage(const std::string& text) override { calls.push_back("log " + text); }
    bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
    std::vector<std::string> calls;
    std::map<std::string, std::string> keys;
};

class LogsReporterTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        recorder = std::make_shared<RecordingReporter>();
    }
    void TearDown() override {
        // Services added by a test are held statically and would still hear the events of the next
        // test.
        integrations::Statistic::Reset();
        ServiceTest::TearDown();
    }
    std::shared_ptr<RecordingReporter> recorder;
};

TEST_F(LogsReporterTest, ForwardsOnlyTheChosenLogTypesOnceSubscribed) {
    integrations::LogsForwarder forwarder(recorder);
    auto settings = [](const char* json) {
        return nlohmann::ordered_json::parse(json).get<integrations::LogsReporterSettings>();
    };
    forwarder.Initialize(settings(R"({"Enable":true,"ReportLogTypes":["Error"]})"));
    // Repeating Initialize must not subscribe twice. With two subscriptions, the two errors below
    // would give four exceptions instead of two.
    forwarder.Initialize(settings(R"({"Enable":true,"ReportLogTypes":["Error"]})"));
    foundation::DevLog::LogWarning("Tag", "a warning");
    foundation::DevLog::LogError("Tag", "an error");
    engine::Log::Error("engine broke");
    // An error with empty text is not forwarded. The expected count of 2 is made up of "an error"
    // from DevLog and "engine broke" from the engine log.
    engine::Log::Write(engine::LogLevel::Error, "");
    auto exceptions = std::count_if(recorder->calls.begin(), recorder->calls.end(),
                                    [](const std::string& call) { return call.rfind("exception", 0) == 0; });
    EXPECT_EQ(exceptions, 2) << fmt::format("{}", fmt::join(recorder->calls, " | "));
    EXPECT_TRUE(recorder->Has("exception EngineLogError: engine broke"));
    EXPECT_FALSE(std::any_of(recorder->calls.begin(), recorder->calls.end(),
                             [](const std::string& call) { return call.find("a warning") != std::string::npos; }));

    // Absent settings end the subscription, so the error logged next leaves the count at 2.
    forwarder.Initialize(std::nullopt);
    EXPECT_FALSE(forwarder.IsSubscribed());
    foundation::DevLog::LogError("Tag", "after");
    EXPECT_EQ(std::count_if(recorder->calls.begin(), recorder->calls.end(),
                            [](const std::string& call) { return call.rfind("exception", 0) == 0; }),
              2);
    // An unknown log type name fails while the JSON is converted, before a forwarder sees the
    // settings.
    EXPECT_THROW(settings(R"({"ReportLogTypes":["Loud"]})"), std::invalid_argument);
}

// A reporter that cannot write its report logs that it could not (a full disk): that line is not
// forwarded to it again, where the forwarder took its own lock a second time and the app hung.
TEST_F(LogsReporterTest, ALineTheReporterLogsWhileReportingIsNotForwardedAgain) {
    // Logs through both routes from inside LogException, so a forwarder that did not guard against
    // re-entry would be called again from its own callback.
    class FailingReporter final : public integrations::IExceptionAnalytics {
    public:
        void SetUserId(const std::string&) override {}
        void LogException(const integrations::ReportedException& e) override {
            kinds.push_back(e.Kind);
            foundation::DevLog::LogError("Outbox", "cannot write the report: No space left on device");
            engine::Log::Error("the report's file is not written");
        }
        void SetCustomData(const std::string&, const std::string&) override {}
        void LogMessage(const std::string&) override {}
        std::vector<std::string> kinds;
    };
    auto failing = std::make_shared<FailingReporter>();
    integrations::LogsForwarder forwarder(failing);
    forwarder.Initialize(nlohmann::ordered_json::parse(R"({"Enable":true,"ReportLogTypes":["Error"]})")
                             .get<integrations::LogsReporterSettings>());
    foundation::DevLog::LogError("Saving", "cannot save the house: No space left on device");
    engine::Log::Error("engine broke");
    // One kind for each outer error means the four nested lines were dropped. The second entry
    // also shows that forwarding resumes after a report ends, rather than staying blocked.
    EXPECT_EQ(failing->kinds, (std::vector<std::string>{"DevLogError", "EngineLogError"}));
    forwarder.Initialize(std::nullopt);
}

TEST_F(LogsReporterTest, StateKeysAndTheRecordedEvents) {
    auto authentication = engine::New<testing::SettableAuthentication>();
    ApplicationLogsReporterCrashlytics reporter(
        {.authenticationService = authentication, .exceptionAnalytics = recorder});
    authentication->SignIn("Web");
    EXPECT_EQ(recorder->keys["UserType"], "Web");
    // Signing out logs the new state as False and moves the UserType key from Web back to App.
    authentication->SignOut();
    EXPECT_TRUE(recorder->Has("log AuthenticationStateChanged:False"));
    EXPECT_EQ(recorder->keys["UserType"], "App");
    EXPECT_EQ(recorder->keys["ApplicationHasFocus"], "True");
    EXPECT_EQ(recorder->keys["ApplicationHasPause"], "False");
    EXPECT_EQ(recorder->keys["Environment"], "Production");
    EXPECT_TRUE(recorder->Has("log ApplicationFocusChanged: True"));
    reporter.SetUserId("device-1");
    EXPECT_TRUE(recorder->Has("user device-1"));

    // The list names the events to be reported as exceptions. Of the two events sent below,
    // purchase_failed is on it and arrives with the kind RecordedException, while tapped is not
    // and leaves no exception.
    integrations::Statistic::AddAnalyticService(std::make_shared<integrations::ReservedEventsAnalytic>(
        reporter.RecordedExceptionAnalytics(), std::vector<std::string>{"purchase_failed"},
        foundation::LogTag("Crashlytics")));
    integrations::Statistic::Send("purchase_failed", {{"code", 3}});
    integrations::Statistic::Send("tapped");
    EXPECT_TRUE(recorder->Has("exception RecordedException: purchase_failed"));
    EXPECT_FALSE(recorder->Has("exception RecordedException: tapped"));
}

// A file set aside or left unread reaches the crash reports whatever the forwarding settings say,
// the ones found before the reporter started too; a later reporter hears nothing from an earlier one.
TEST_F(LogsReporterTest, DamagedFilesReachTheCrashReports) {
    // Reports are kept statically until a reporter takes them, so leftovers of earlier tests have
    // to go first.
    engine::StorageReports::Reset();
    auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // Reported while no reporter exists; the one constructed below must still pass it on.
    engine::StorageReports::Report("progress_system is damaged; set aside as progress_system.damaged-1");
    {
        ApplicationLogsReporterCrashlytics reporter({.exceptionAnalytics = recorder});
        engine::StorageReports::Report("secrets.key cannot be read; it is left as it is");
    }
    // The reporter's scope has ended, so this report must not reach the recorder, which is itself
    // still alive.
    engine::StorageReports::Report("after");
    engine::Log::SetSink(previous);
    engine::StorageReports::Reset();
    EXPECT_TRUE(
        recorder->Has("exception DamagedFile: progress_system is damaged; set aside as progress_system.damaged-1"));
    EXPECT_TRUE(recorder->Has("exception DamagedFile: secrets.key cannot be read; it is left as it is"));
    EXPECT_FALSE(recorder->Has("exception DamagedFile: after"));
}

}  // namespace
}  // namespace core::initiators
