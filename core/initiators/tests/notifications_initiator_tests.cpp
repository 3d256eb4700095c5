/*
 * Runs NotificationsInitiator against a local backend, a permission set by the test and a
 * recording analytics service. Settings registers the messaging configuration and builds the
 * initiator, InitializeAsync starts it, and the tests then look at the bodies posted to the
 * backend and the providers held by NotificationSystem. A decided permission lets the providers
 * start at once, while an undecided one delays them until a change is raised. Posts are not
 * awaited by the initiator, so tests must step frames until the bodies have arrived.
 */
#include "core/initiators/notifications_initiator.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/analytics/tests/analytics_fixture.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"
#include "tools/backend/backend_server.hpp"

#include <algorithm>

namespace core::initiators {
namespace {

using namespace integrations;

// The data of each event of that name, as JSON text.
std::vector<std::string> Named(const integrations::testing::RecordingService& recorder, std::string_view name) {
    std::vector<std::string> found;
    for (const auto& [event, data] : recorder.events)
        if (event == name) found.push_back(data.dump());
    return found;
}

// A permission the test decides, undecided at first.
class TestPermission final : public INotificationsPermissionProvider {
public:
    // An undecided permission counts as granted here; Denied is the one status that does not.
    bool IsGranted() override { return status != integrations::PermissionStatus::Denied; }
    integrations::PermissionStatus PermissionStatus() override { return status; }
    void Initialize() override {}
    void OpenNotificationSettings() override {}
    // Counts the request and completes at once without touching the status, so a test has to call
    // Change to simulate the user's answer.
    engine::Task<> RequestPermissionAsync() override {
        ++requests;
        return engine::Task<>::Completed();
    }
    void Change(integrations::PermissionStatus next) {
        // The status is stored before the event is raised, because listeners that ask for it in
        // their handler must read the new value.
        status = next;
        PermissionStatusChanged.Raise();
    }
    integrations::PermissionStatus status = integrations::PermissionStatus::NotDetermined;
    int requests = 0;
};

class NotificationsInitiatorTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        recorder = std::make_shared<integrations::testing::RecordingService>();
        Statistic::AddAnalyticService(recorder);
        // The server has to run before Enabled is called, since that puts its address into the
        // settings.
        server.Start();
        configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        permission = std::make_shared<TestPermission>();
        transporter = std::make_shared<NotificationTokenTransporter>(
            std::make_shared<services::device_data::DefaultDeviceData>());
        provider = std::make_shared<BaseFirebaseNotificationsProvider>();
    }
    void TearDown() override {
        // The initiator goes first, while the static hubs it works with and the server it posts to
        // still exist. The server stops last.
        initiator.reset();
        NotificationSystem::Reset();
        LocalPushMessaging::Reset();
        Statistic::Reset();
        ServiceTest::TearDown();
        server.Stop();
    }
    // An empty string leaves the MessagingSettings section out altogether, while
    // {"IsEnable":false} becomes {"MessagingSettings":{"IsEnable":false}}. Each call also replaces
    // the initiator, so it must come before InitializeAsync.
    void Settings(const std::string& messaging) {
        configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                    services::remote_configs::DefaultConfigsSource::ParseObject(
                                        messaging.empty() ? "{}" : R"({"MessagingSettings":)" + messaging + "}"),
                                    "Default"),
                                1);
        initiator = std::make_unique<NotificationsInitiator>(
            configs, permission, transporter, std::vector<std::shared_ptr<INotificationsProvider>>{provider});
    }
    std::string Enabled(bool autoRequest) const {
        // Doubled braces are literal ones to fmt; the three single pairs take the flag, printed as
        // true or false and so valid JSON, and the server address twice.
        return fmt::format(
            R"({{"IsEnable":true,"IsAutoRequestPermission":{},"SendTokenEndpoint":{{"Production":{{"Url":"{}/push-tokens"}},"Development":{{"Url":"{}/push-tokens"}}}}}})",
            autoRequest, server.Url(), server.Url());
    }
    // Waits for at least this many posts, so callers that need an exact number still check it
    // themselves.
    void WaitForBodies(size_t count) {
        RunUntil([&] { return server.Accounts().PushTokens().size() >= count; }, 2000);
    }

    // Declared first and therefore destroyed last, after the initiator and the transporter.
    backend::BackendServer server;
    std::shared_ptr<services::remote_configs::ConfigsProvider> configs;
    std::shared_ptr<TestPermission> permission;
    std::shared_ptr<NotificationTokenTransporter> transporter;
    std::shared_ptr<BaseFirebaseNotificationsProvider> provider;
    std::shared_ptr<integrations::testing::RecordingService> recorder;
    std::unique_ptr<NotificationsInitiator> initiator;
};

TEST_F(NotificationsInitiatorTest, WithoutSettingsOrSwitchedOffNothingIsPostedButThePermissionIsRecorded) {
    for (const std::string& settings : {std::string(), std::string(R"({"IsEnable":false})")}) {
        // The second pass needs an empty hub, or IsInitialized would be true from the first pass.
        // The new ConfigsProvider likewise keeps the two sources apart.
        NotificationSystem::Reset();
        configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        Settings(settings);
        EXPECT_EQ(Await(initiator->InitializeAsync()), startup::ServiceStatus::Disabled);
        EXPECT_TRUE(NotificationSystem::IsInitialized());
        EXPECT_TRUE(NotificationSystem::NotificationProviders().empty());
        // Disabled leaves it free to run again.
        EXPECT_EQ(Await(initiator->InitializeAsync()), startup::ServiceStatus::Disabled);
    }
    EXPECT_FALSE(Named(*recorder, "push_notification_settings_changed").empty());
    // Frames run for a while first, since a post sent by mistake would not have arrived yet.
    StepFor(0.2f);
    EXPECT_TRUE(server.Accounts().PushTokens().empty());
}

TEST_F(NotificationsInitiatorTest, EveryStartPostsTheInstallAndPermissionBodiesThenTheToken) {
    permission->status = PermissionStatus::Authorized;
    Settings(Enabled(false));
    EXPECT_EQ(Await(initiator->InitializeAsync()), startup::ServiceStatus::Success);
    EXPECT_TRUE(initiator->ProvidersStarted());
    // One request is made although the permission is already decided and the automatic request is
    // off. The undecided test below expects none with the same settings.
    EXPECT_EQ(permission->requests, 1);
    WaitForBodies(3);
    // The posts are not awaited, so they may arrive in any order.
    auto bodies = server.Accounts().PushTokens();
    ASSERT_EQ(bodies.size(), 3u);
    // Size is the number of keys in a JSON object, here 0, 1 and 2, so sorting by it gives a fixed
    // order whatever the order of arrival.
    std::sort(bodies.begin(), bodies.end(), [](const auto& a, const auto& b) { return a.size() < b.size(); });
    EXPECT_EQ(bodies[0], nlohmann::json::object());
    EXPECT_EQ(bodies[1], (nlohmann::json{{"device_notify_permission", true}}));
    EXPECT_EQ(bodies[2].at("device_notify_permission"), true);
    auto token = bodies[2].at("device_notify_token").get<std::string>();
    EXPECT_EQ(token.size(), 64u);
    // The push token must not show up in the log.
    EXPECT_FALSE(Logged(token));
    // After Success a second start is refused by an exception, unlike after Disabled, where it may
    // be repeated.
    EXPECT_THROW(Await(initiator->InitializeAsync()), std::logic_error);

    // A launch push reaches the hub once the provider listens.
    LocalPushMessaging::Deliver(PushMessage::FromJson(R"({"id":"p1","data":{"game_id":"x"},"opened":true})"));
    EXPECT_EQ(NotificationSystem::LastReceivedNotificationId(), "p1");

    // A permission change posts the permission body again.
    permission->Change(PermissionStatus::Denied);
    // The first three bodies are already in, so the fourth, at the back, can be checked without
    // sorting.
    WaitForBodies(4);
    EXPECT_EQ(server.Accounts().PushTokens().back(), (nlohmann::json{{"device_notify_permission", false}}));
    initiator->Dispose();
    // A repeated Dispose logs a message instead of throwing.
    initiator->Dispose();
    EXPECT_TRUE(Logged("NotificationsInitiator can not be disposed, because it was not initialized"));
}

TEST_F(NotificationsInitiatorTest, AnUndecidedPermissionDefersTheProvidersUntilItIsDecided) {
    Settings(Enabled(false));
    // Success does not mean that the providers run: with the permission undecided they are merely
    // deferred.
    EXPECT_EQ(Await(initiator->InitializeAsync()), startup::ServiceStatus::Success);
    EXPECT_FALSE(initiator->ProvidersStarted());
    EXPECT_EQ(permission->requests, 0);
    // A change event that still says NotDetermined must not start them.
    permission->Change(PermissionStatus::NotDetermined);
    EXPECT_FALSE(initiator->ProvidersStarted());
    // A refusal is a decision too, so the providers start without permission to show anything. The
    // start needs some frames to finish.
    permission->Change(PermissionStatus::Denied);
    RunUntil([&] { return initiator->ProvidersStarted(); }, 10);
    EXPECT_EQ(NotificationSystem::NotificationProviders().size(), 1u);
    // A later change must not start the providers again, which would register a second one.
    permission->Change(PermissionStatus::Authorized);
    EXPECT_EQ(NotificationSystem::NotificationProviders().size(), 1u);
}

TEST_F(NotificationsInitiatorTest, MissingArgumentsAreNamed) {
    try {
        // The constructor itself checks its arguments: an empty provider list is reported like a
        // missing one. FAIL is reached if it does not throw.
        NotificationsInitiator(configs, permission, transporter, {});
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "INotificationsProvider can't be null for NotificationsInitiator to work");
    }
    EXPECT_THROW(NotificationsInitiator(configs, nullptr, transporter, {provider}), std::invalid_argument);
}

}  // namespace
}  // namespace core::initiators
