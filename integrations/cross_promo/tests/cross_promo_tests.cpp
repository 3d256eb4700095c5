/*
 * Checks, by reading the outbox files, that a pick opens nothing before a valid Initialize, then
 * the plain link, then the attribution call.
 */
#include "integrations/cross_promo/cross_promo.hpp"
#include "integrations/outbox/outbox.hpp"
#include "services/testing/service_test.hpp"

#include <fstream>

namespace integrations {
namespace {

class CrossPromoTest : public services::testing::ServiceTest {
protected:
    // A file that does not exist reads as empty text, so "" also proves that nothing was written.
    static std::string Outbox(const std::string& name) {
        std::ifstream file(integrations::Outbox(name).Path());
        return {std::istreambuf_iterator<char>(file), {}};
    }
};

TEST_F(CrossPromoTest, APickGoesThroughAttributionOrThePlainLinkAndNothingBeforeItems) {
    CrossPromoItem item{"numbers", "com.maker.numbers", "https://example.org/numbers"};
    CrossPromoController controller;
    controller.ShowCrossPromo(item);
    EXPECT_TRUE(controller.CrossPromoItems().empty());
    EXPECT_THROW(controller.Initialize(std::make_shared<CrossPromoInvoker>(), {}), std::invalid_argument);
    EXPECT_THROW(controller.Initialize(nullptr, {item}), std::invalid_argument);
    // Covers the early pick and both refused Initialize calls at once.
    EXPECT_EQ(Outbox("opened_links"), "");

    controller.Initialize(std::make_shared<CrossPromoInvoker>(), {item});
    controller.ShowCrossPromo(item);
    EXPECT_NE(Outbox("opened_links").find("https://example.org/numbers"), std::string::npos);

    auto bridge = std::make_shared<AppsFlyerBridge>();
    // A second Initialize replaces the invoker, so the same item now goes to attribution, where
    // the company name shows up as the campaign.
    controller.Initialize(std::make_shared<AppsFlyerCrossPromoInvoker>("Maker", bridge), {item});
    controller.ShowCrossPromo(item);
    auto attribution = Outbox("attribution");
    EXPECT_NE(attribution.find(R"("appID":"com.maker.numbers","campaign":"Maker")"), std::string::npos) << attribution;
}

}  // namespace
}  // namespace integrations
