/*
 * Runs RetenoInitiator with a recording IReteno, a local backend that answers the country lookup,
 * and settings given as JSON. A first start initializes the service, sets the user id, sends the
 * attributes and logs the new user; a later start in the same test finds that user created and
 * does just the first of these. After that, events raised on the static NotificationSystem hub
 * carry tokens and received pushes to the service. The recorded call order is part of what is
 * checked.
 */
#include "core/development/development.hpp"
#include "core/initiators/reteno_initiator.hpp"
#include "integrations/accounts/authentication_service.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"
#include "services/web/ip_tools.hpp"
#include "tools/backend/backend_server.hpp"

namespace core::initiators {
namespace {

using integrations::NotificationSystem;

class RecordingReteno final : public integrations::IReteno {
public:
    // The key is not recorded, but a debug start is told apart from a normal one, so expecting
    // "init" also checks that debug is off.
    void Initialize(const std::string&, bool debug) override { calls.push_back(debug ? "init debug" : "init"); }
    void RegisterForRemoteNotifications() override {}
    void LogEvent(const std::string& key, const integrations::RetenoParameters&) override {
        calls.push_back("event " + key);
    }
    void SetExternalUserId(const std::string&) override { calls.push_back("user"); }
    void UpdateUserAttributes(const integrations::UserAttributes& attributes, const integrations::OptionalNames&,
                              const integrations::OptionalNames& include, const integrations::OptionalNames&) override {
        // Reads the first included name without a check, so an update that has no include list or
        // an empty one must not reach this double. The fields of the latest update replace earlier
        // ones.
        calls.push_back("attributes " + include->front());
        fields = attributes.Fields;
    }
    void UpdateNotificationInteractionStatus(const std::string& id, integrations::InteractionStatus status) override {
        calls.push_back("status " + id + " " + engine::EnumName(status));
    }
    void ProcessRemoteNotificationsToken(const std::string&) override { calls.push_back("token"); }
    std::vector<std::string> calls;
    std::vector<std::pair<std::string, std::string>> fields;
};

// Authorized from the start, so handing it to the hub counts as a push contact without a change
// event.
class Permission final : public integrations::INotificationsPermissionProvider {
public:
    bool IsGranted() override { return true; }
    integrations::PermissionStatus PermissionStatus() override { return integrations::PermissionStatus::Authorized; }
    void Initialize() override {}
    void OpenNotificationSettings() override {}
    engine::Task<> RequestPermissionAsync() override { return engine::Task<>::Completed(); }
};

class RetenoInitiatorTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        server.Start();
        // The lookup is pointed at the local server, which must be running for its address to be
        // used.
        services::web::IpTools::SetService(server.Url(), "lookup-key-0123");
    }
    void TearDown() override {
        // The initiator is dropped before the hub and the lookup settings are reset, and the
        // server stops after everything that may call it.
        initiator.reset();
        NotificationSystem::Reset();
        integrations::Statistic::Reset();
        services::web::IpTools::Reset();
        ServiceTest::TearDown();
        server.Stop();
    }
    // Creates a new recorder for each start, so the calls seen afterwards belong to that start
    // alone. It waits for the end of initialization, which is why the hanging lookup test builds
    // its second initiator by hand.
    startup::ServiceStatus Start(const std::string& settings) {
        reteno = std::make_shared<RecordingReteno>();
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                    services::remote_configs::DefaultConfigsSource::ParseObject(settings), "Default"),
                                1);
        initiator = std::make_unique<RetenoInitiator>(
            reteno, std::make_shared<services::device_data::DefaultDeviceData>(), configs);
        return Await(initiator->InitializeAsync());
    }
    // Gives "(none)" for a field that was not sent, which keeps it apart from one sent with an
    // empty value.
    std::string Field(const std::string& name) const {
        for (const auto& [key, value] : reteno->fields)
            if (key == name) return value;
        return "(none)";
    }
    backend::BackendServer server;
    std::shared_ptr<RecordingReteno> reteno;
    std::unique_ptr<RetenoInitiator> initiator;
};

TEST_F(RetenoInitiatorTest, TheUserIsCreatedOnceWhileTheFrameLoopRunsOnThroughAHangingLookup) {
    // Without a RetenoSettings section the step is Disabled and creates no user, so the start
    // below is still the first.
    EXPECT_EQ(Start("{}"), startup::ServiceStatus::Disabled);
    // The delay of 60000 ms is far longer than 30 frames, so the lookup is certain to be pending
    // when the task is checked.
    server.SetFault("/json", {.kind = backend::FaultKind::Slow, .delay = std::chrono::milliseconds(60000)});
    reteno = std::make_shared<RecordingReteno>();
    auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
    configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                services::remote_configs::DefaultConfigsSource::ParseObject(
                                    R"({"RetenoSettings":{"IsEnabled":true,"ApiKey":"k"}})"),
                                "Default"),
                            1);
    initiator = std::make_unique<RetenoInitiator>(reteno, std::make_shared<services::device_data::DefaultDeviceData>(),
                                                  configs);
    auto task = initiator->InitializeAsync();
    // Frames go on while the lookup waits; the step is not done.
    for (int frame = 0; frame < 30; ++frame) Step();
    EXPECT_FALSE(task.IsDone());
    // Lets the held answer go, so that Await does not sit out the full minute.
    server.ReleaseSlow();
    server.ClearFaults();
    EXPECT_EQ(Await(task), startup::ServiceStatus::Success);
    // An exact list proves that the user is created once and that the waiting frames repeated none
    // of the four steps.
    EXPECT_EQ(reteno->calls,
              (std::vector<std::string>{"init", "user", "attributes app_user_prod", "event new_app_user"}));
    EXPECT_EQ(Field("PERSONAL.SOURCE"), "app");
    EXPECT_EQ(Field("PERSONAL.KID_NAME"), "None");
    // Ten characters is the length of a date such as 2026-03-04, without the time part.
    EXPECT_EQ(Field("PERSONAL.DATE_OF_BIRTH").size(), 10u);

    // The permission recorded later in this run counts as a new push contact.
    NotificationSystem::Initialize(std::make_shared<Permission>());
    EXPECT_EQ(reteno->calls.back(), "event new_app_push_contact");

    // A later start creates nobody and ignores tokens unless told to send them always.
    NotificationSystem::Reset();
    EXPECT_EQ(Start(R"({"RetenoSettings":{"IsEnabled":true,"ApiKey":"k"}})"), startup::ServiceStatus::Success);
    NotificationSystem::OnTokenReceived().Raise("t");
    // The token raised above leaves no call behind, because the user already exists and the
    // settings do not ask for tokens to be sent always.
    EXPECT_EQ(reteno->calls, std::vector<std::string>{"init"});
    EXPECT_EQ(Start(R"({"RetenoSettings":{"IsEnabled":true,"ApiKey":"k","IsAlwaysSendToken":true}})"),
              startup::ServiceStatus::Success);
    NotificationSystem::OnTokenReceived().Raise("t");
    EXPECT_EQ(reteno->calls, (std::vector<std::string>{"init", "token"}));
}

TEST_F(RetenoInitiatorTest, AnAnsweredLookupGivesTheCountryAndPushesReportTheirInteraction) {
    server.SetAnswer("GET", "/json", 200, R"({"countryCode":"FR"})");
    EXPECT_EQ(Start(R"({"RetenoSettings":{"IsEnabled":true,"ApiKey":"k"}})"), startup::ServiceStatus::Success);
    EXPECT_EQ(Field("PERSONAL.COUNTRYCODE"), "FR");
    // The click flag picks the status: true gives CLICKED for i1 and false gives DELIVERED for i2.
    // The third push has no interaction id and must be ignored.
    NotificationSystem::OnNotificationReceived().Raise({{"is_push_clicked", true}, {"es_interaction_id", "i1"}});
    NotificationSystem::OnNotificationReceived().Raise({{"is_push_clicked", false}, {"es_interaction_id", "i2"}});
    NotificationSystem::OnNotificationReceived().Raise({{"is_push_clicked", true}});
    // Looks at the last two calls, after those made by the start. A status sent for the push
    // without an id would push i1 out of this window and fail the test.
    EXPECT_EQ(std::vector<std::string>(reteno->calls.end() - 2, reteno->calls.end()),
              (std::vector<std::string>{"status i1 CLICKED", "status i2 DELIVERED"}));
}

TEST_F(RetenoInitiatorTest, TheBirthDateIsTheInstallDay) {
    // The date is cut from the install text as written, and the offset does not shift the day:
    // both +0100 and -05:30 give 2026-03-04. Text that is not a valid date comes back whole,
    // whether it is "someday" or has a month 13.
    for (auto [install, birth] : std::initializer_list<std::pair<const char*, const char*>>{
             {"2026-03-04_101112+0100", "2026-03-04"},
             {"2026-03-04_101112-05:30", "2026-03-04"},
             {"someday", "someday"},
             {"2026-13-04_101112+0100", "2026-13-04_101112+0100"}})
        EXPECT_EQ(RetenoInitiator::BirthDate(install), birth) << install;
}

}  // namespace
}  // namespace core::initiators
