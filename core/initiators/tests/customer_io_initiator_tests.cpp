/*
 * Starts the customer service step against a bridge that writes down its calls as short strings,
 * then compares those lists. The fixture's Start builds a new initiator from JSON settings and
 * empties the list, so that a comparison covers one start. Notification events are raised by hand
 * to check what is passed on. The bridge, the notification events and the statistics are static
 * and are reset after a test.
 */
#include "core/initiators/customer_io_initiator.hpp"
#include "integrations/accounts/tests/accounts_fixture.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/remote_configs/default_configs_source.hpp"

namespace core::initiators {
namespace {

using integrations::CustomerIO;
using integrations::NotificationSystem;

// Records calls in order. Device attributes and token deletion are not written down, so a list
// that matches says nothing about them.
class RecordingBridge final : public integrations::ICustomerBridge {
public:
    void Initialize(const std::string&, const std::string&, integrations::RegionType, bool, bool) override {
        calls.push_back("initialize");
    }
    void Identify(const std::string&, const std::optional<integrations::CustomerAttributes>&) override {
        calls.push_back("identify");
    }
    void ClearIdentify() override { calls.push_back("clear"); }
    void TrackEvent(const std::string& name, const std::optional<integrations::CustomerAttributes>&) override {
        calls.push_back("event " + name);
    }
    void SetDeviceAttributes(const integrations::CustomerAttributes&) override {}
    void SetProfileAttributes(const integrations::CustomerAttributes& attributes) override {
        calls.push_back("profile");
        profile = attributes;
    }
    void RegisterDeviceToken(const std::string&) override { calls.push_back("token"); }
    void DeleteDeviceToken() override {}
    void TrackPushMetric(const std::string& id, integrations::PushEventType event, const std::string&) override {
        calls.push_back("metric " + id + " " + engine::EnumName(event));
    }
    // Notes the call and returns the number the test put in check, in a finished task.
    engine::Task<int> CheckIsUserExistAsync(std::string, std::string) override {
        calls.push_back("check");
        return engine::Task<int>::FromResult(check);
    }
    std::vector<std::string> calls;
    // Holds the attributes of the latest profile call, since each one overwrites the last.
    integrations::CustomerAttributes profile;
    // The tests use 403 for a user the step carries on with and 404 for one it treats as
    // forgotten.
    int check = 403;
};

class CustomerIOTest : public integrations::testing::AccountsFixture {
protected:
    void SetUp() override {
        AccountsFixture::SetUp();
        bridge = std::make_shared<RecordingBridge>();
        // Set before a test calls Start, so that even the first start lands in the recorder.
        CustomerIO::SetBridge(bridge);
    }
    void TearDown() override {
        // The initiator goes first, while the static services it was started with are still in
        // place.
        initiator.reset();
        CustomerIO::Reset();
        NotificationSystem::Reset();
        integrations::Statistic::Reset();
        AccountsFixture::TearDown();
    }
    // Each call makes a fresh initiator, so whatever one start remembers for the next must be kept
    // outside it. The doubled braces in the JSON are fmt escapes for single ones, and enabled
    // prints as true or false.
    startup::ServiceStatus Start(bool enabled = true) {
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        configs->RegisterSource(
            std::make_shared<services::remote_configs::DefaultConfigsSource>(
                services::remote_configs::DefaultConfigsSource::ParseObject(fmt::format(
                    R"({{"CustomerIOSettings":{{"IsEnabled":{},"SiteId":"s","ApiKey":"a","RestApiKey":"r"}}}})",
                    enabled)),
                "Default"),
            1);
        initiator = std::make_unique<CustomerIOInitiator>(device, configs, connection);
        // Cleared after construction and before the run, so the list holds the calls of this start
        // alone.
        bridge->calls.clear();
        return Run(initiator->InitializeAsync());
    }
    std::shared_ptr<RecordingBridge> bridge;
    std::unique_ptr<CustomerIOInitiator> initiator;
};

TEST_F(CustomerIOTest, TheProfileIsMadeOnceOnlineAndAForgottenUserLeavesTheServiceUnstarted) {
    EXPECT_EQ(Start(false), startup::ServiceStatus::Disabled);
    // First start offline: built and sent, but made again next time.
    connection->reachable = false;
    EXPECT_EQ(Start(), startup::ServiceStatus::Success);
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"initialize", "identify", "profile", "event new_app_user"}));
    EXPECT_EQ(bridge->profile["source"], "app");
    EXPECT_TRUE(bridge->profile["install_date"].is_number_integer());
    initiator->Dispose();
    connection->reachable = true;
    EXPECT_EQ(Start(), startup::ServiceStatus::Success);
    // The offline start had already sent this event, yet it is sent again, because that start did
    // not count as having made the profile.
    EXPECT_EQ(bridge->calls.back(), "event new_app_user");
    initiator->Dispose();
    // Later starts check the user first; one the service forgot stops the step.
    EXPECT_EQ(Start(), startup::ServiceStatus::Success);
    // The profile now counts as made: a check comes before initialize, and there is no identify,
    // profile or new_app_user event.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"check", "initialize"}));
    initiator->Dispose();
    bridge->check = 404;
    EXPECT_EQ(Start(), startup::ServiceStatus::Disconnected);
    // With 404 the user is cleared and initialize is never reached, which is why the status is
    // Disconnected.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"check", "clear"}));
}

TEST_F(CustomerIOTest, PushesTokensAndTheFirstGrantedPermissionReachTheService) {
    EXPECT_EQ(Start(), startup::ServiceStatus::Success);
    // Drops the calls made by the start itself, so the list below holds only what the raised
    // events cause.
    bridge->calls.clear();
    NotificationSystem::OnTokenReceived().Raise("t");
    // A clicked push becomes an Opened metric under its delivery id d1. The next one, d2, was not
    // clicked and must leave no call.
    NotificationSystem::OnNotificationReceived().Raise(
        {{"is_push_clicked", true}, {"CIO-Delivery-ID", "d1"}, {"CIO-Delivery-Token", "k"}});
    NotificationSystem::OnNotificationReceived().Raise({{"is_push_clicked", false}, {"CIO-Delivery-ID", "d2"}});
    // Authorized is raised twice, but the expected list has one new_app_push_contact, so a
    // repeated grant must not send it again.
    NotificationSystem::OnPermissionStatusChanged().Raise(integrations::PermissionStatus::Authorized);
    NotificationSystem::OnPermissionStatusChanged().Raise(integrations::PermissionStatus::Authorized);
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"token", "metric d1 Opened", "event new_app_push_contact"}));
}

TEST_F(CustomerIOTest, TheInstallTimeIsReadWithItsOffset) {
    // 13:45:01 at two hours ahead of UTC is 11:45:01 UTC, which is 1714563901 in Unix seconds. The
    // offset is accepted with or without a colon.
    EXPECT_EQ(CustomerIOInitiator::InstallTime("2024-05-01_134501+0200"), 1714563901);
    EXPECT_EQ(CustomerIOInitiator::InstallTime("2024-05-01_134501+02:00"), 1714563901);
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    // Compared with the current time, with 5 s of slack because the two sides read the clock at
    // different moments.
    EXPECT_NEAR(static_cast<double>(CustomerIOInitiator::InstallTime("")), static_cast<double>(now.count()), 5);
}

}  // namespace
}  // namespace core::initiators
