/*
 * Drives the start-up recorder with a manually advanced clock and a fake connection, and collects
 * what it fires on a real signal bus. One test follows the time or marker reported for each
 * service, the other the final verdict and the list it shares. The fixture rebuilds the container,
 * bus and handler for each test, so no results carry over.
 */
#include "core/common/testing/core_test.hpp"
#include "core/startup/services_initialization_handler.hpp"
#include "core/startup/testing/startup_fakes.hpp"
#include "engine/container/container.hpp"
#include "foundation/time_tracking/time_tracker.hpp"

namespace core::startup {
namespace {

using core::startup::testing::FixedConnection;

// Both subscriptions copy each signal into a vector, letting tests compare the whole sequence in
// firing order.
class StartupReportTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Trackers read the test's clock, so measured times are exactly the amounts a test
        // advances.
        foundation::TimeTrackingService::SetClock(clock);
        container = engine::New<engine::Container>("Project");
        bus = engine::SignalBus::Install(*container);
        bus->DeclareSignal<ServiceResult>();
        bus->DeclareSignal<ServicesResult>();
        bus->Subscribe<ServiceResult>([this](const ServiceResult& result) { fired.push_back(result); });
        bus->Subscribe<ServicesResult>([this](const ServicesResult& result) { verdicts.push_back(result); });
        handler = engine::New<ServicesInitializationHandler>();
        handler->Construct(bus, engine::New<FixedConnection>());
    }
    void TearDown() override {
        // The tracker service is process-wide: without this reset, trackers left by failed
        // services and the test's clock would reach the next test. The handler, bus and container
        // are then released in reverse order of creation, before the base fixture goes.
        foundation::TimeTrackingService::Reset();
        handler.Reset();
        bus.Reset();
        container.Reset();
        CoreTest::TearDown();
    }

    engine::Ref<engine::Container> container;
    engine::Ref<engine::SignalBus> bus;
    engine::Ref<ServicesInitializationHandler> handler;
    std::vector<ServiceResult> fired;
    std::vector<ServicesResult> verdicts;
};

TEST_F(StartupReportTest, EachReportCarriesItsOwnTimeOrAMarker) {
    // Time that passes before any service starts must not show up in a service's result.
    clock->Advance(2.5);
    handler->ServicesInitializationStarted();
    handler->ServiceInitializationStarted(ServiceName::Localization);
    clock->Advance(1.5);
    handler->ServiceInitializationCompleted(ServiceName::Localization, ServiceStatus::Success);
    // Analytics never reported a start, so its success carries 0 seconds.
    handler->ServiceInitializationCompleted(ServiceName::Analytics, ServiceStatus::Success);
    // A second start of the same service measures afresh: the next result is 0.5, not 1.5 + 0.5 =
    // 2.
    handler->ServiceInitializationStarted(ServiceName::Localization);
    clock->Advance(0.5);
    handler->ServiceInitializationCompleted(ServiceName::Localization, ServiceStatus::Success);
    handler->ServiceInitializationStarted(ServiceName::Reteno);
    handler->ServiceInitializationCompleted(ServiceName::Reteno, ServiceStatus::Failed);
    // A failure reports its marker without stopping the tracker, which therefore still exists.
    EXPECT_TRUE(foundation::TimeTrackingService::IsTrackerExist("Reteno"));
    handler->ServiceInitializationCompleted(ServiceName::Printables, ServiceStatus::Disabled);
    handler->ServiceInitializationCompleted(ServiceName::FirebaseConfigsSource, ServiceStatus::Disconnected);

    // The times compare exactly because 1.5, 0.5 and the whole-number markers have exact float
    // representations.
    std::vector<ServiceResult> expected{{ServiceName::Localization, ServiceStatus::Success, 1.5f},
                                        {ServiceName::Analytics, ServiceStatus::Success, 0.0f},
                                        {ServiceName::Localization, ServiceStatus::Success, 0.5f},
                                        {ServiceName::Reteno, ServiceStatus::Failed, -1.0f},
                                        {ServiceName::Printables, ServiceStatus::Disabled, -2.0f},
                                        {ServiceName::FirebaseConfigsSource, ServiceStatus::Disconnected, -3.0f}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(handler->Results(), expected);
    EXPECT_TRUE(FeedHas("Initialization: "));
}

TEST_F(StartupReportTest, TheVerdictSharesTheListThatLaterReportsJoin) {
    clock->Advance(3);
    handler->ServicesInitializationStarted();
    handler->ServiceInitializationCompleted(ServiceName::Authentication, ServiceStatus::Failed);
    handler->ServicesInitializationCompleted(false, true);
    // Asserted, not merely expected, because the next line indexes the first verdict.
    ASSERT_EQ(verdicts.size(), 1u);
    const auto& verdict = verdicts[0];
    EXPECT_FALSE(verdict.Success);
    EXPECT_TRUE(verdict.AlternativeSceneRequested);
    EXPECT_TRUE(verdict.LaunchInternetReachable);
    EXPECT_FLOAT_EQ(verdict.LaunchTimeSeconds, 3.0f);
    // Reported after the verdict was fired. The collected verdict is a copy, but its list pointer
    // is shared, so the size grows from 1 to 2.
    handler->ServiceInitializationCompleted(ServiceName::IpData, ServiceStatus::Success);
    ASSERT_EQ(verdict.ServicesResults->size(), 2u);
    EXPECT_EQ(verdict.ServicesResults->back().Service, ServiceName::IpData);
}

}  // namespace
}  // namespace core::startup
