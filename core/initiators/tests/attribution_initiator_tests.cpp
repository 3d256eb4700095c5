/*
 * Runs the attribution start-up step on settings given as JSON text and checks that it is
 * disabled, throws or succeeds accordingly. After a success it follows an event from Statistic
 * into the outbox file, and a link from the callbacks object to DeepLinkReceiver. Both ends are
 * reached through static calls, so the fixture resets them after a test.
 */
#include "core/initiators/attribution_initiator.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/outbox/outbox.hpp"
#include "services/device_data/default_device_data.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"

#include <fstream>

namespace core::initiators {
namespace {

class AttributionInitiatorTest : public services::testing::ServiceTest {
protected:
    void TearDown() override {
        integrations::Statistic::Reset();
        integrations::DeepLinkReceiver::Reset();
        ServiceTest::TearDown();
    }
    // Replaces the bridge, endpoints and initiator on each call. They are kept as members because
    // the test goes on using the endpoints after the start.
    startup::ServiceStatus Run(const std::string& settings) {
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                    services::remote_configs::DefaultConfigsSource::ParseObject(settings), "Default"),
                                1);
        bridge = std::make_shared<integrations::AppsFlyerBridge>();
        endpoints = std::make_shared<integrations::AppsFlyerEndpoints>(
            bridge, std::make_shared<services::device_data::DefaultDeviceData>());
        initiator = std::make_unique<AppsFlyerAnalyticsInitiators>(bridge, endpoints, configs);
        return initiator->Initialize();
    }
    std::shared_ptr<integrations::AppsFlyerBridge> bridge;
    std::shared_ptr<integrations::AppsFlyerEndpoints> endpoints;
    std::unique_ptr<AppsFlyerAnalyticsInitiators> initiator;
};

TEST_F(AttributionInitiatorTest, StartsFromItsSettingsForwardsReservedEventsAndFollowsAppOpenLinks) {
    EXPECT_EQ(Run("{}"), startup::ServiceStatus::Disabled);
    // Settings that are present but not acceptable throw out of Run instead of reading as
    // Disabled.
    EXPECT_THROW(Run(R"({"AppsFlyerSettings":{"DevKey":"","AppID":"a"}})"), std::invalid_argument);

    EXPECT_EQ(Run(R"({"AppsFlyerSettings":{"DevKey":"k","AppID":"a","EnableDeepLinkTracking":true,
                     "ReservedEvents":["level_won"]}})"),
              startup::ServiceStatus::Success);
    // Only level_won is among the ReservedEvents, so it reaches the outbox and tapped does not.
    // The number 2 is written there as the text "2".
    integrations::Statistic::Send("level_won", {{"level", 2}});
    integrations::Statistic::Send("tapped", {{"x", 1}});
    std::ifstream outbox(integrations::Outbox("attribution").Path());
    std::string text(std::istreambuf_iterator<char>(outbox), {});
    EXPECT_NE(text.find(R"("eventName":"level_won","eventValues":{"level":"2"})"), std::string::npos);
    EXPECT_EQ(text.find("tapped"), std::string::npos);

    // The callback gets a JSON object, and just its link value ends up in the receiver.
    endpoints->CallbacksHandlerObject()->onAppOpenAttribution(R"({"link":"pello://open?screen_type=Parents"})");
    EXPECT_EQ(integrations::DeepLinkReceiver::Url(), "pello://open?screen_type=Parents");
    // Moves time on by 0.1 s before the flag is read, so the test does not demand that it is set
    // within the callback.
    StepFor(0.1f);
    EXPECT_TRUE(endpoints->IsConversionDataReceived());
}

}  // namespace
}  // namespace core::initiators
