#include "app/reflected_types.hpp"
#include "foundation/reflection/reflection.hpp"
#include "integrations/deep_links/deep_link_receiver.hpp"
#include "services/testing/service_test.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

// The routines read and write the preferences the fixture binds.
using ReflectedTypesTest = services::testing::ServiceTest;

TEST_F(ReflectedTypesTest, TheStaticResetReachesEveryMarkedClassAndPutsItsStateBack) {
    DescribeReflectedTypes();
    std::vector<std::string> marked;
    for (const auto& type : foundation::ReflectionRegistry::Types())
        for (const auto& member : type->Members())
            if (member.resetable) marked.push_back(type->FullName() + "." + member.name);
    EXPECT_EQ(marked, (std::vector<std::string>{
                          "Pello.Tools.AppState.Reset", "Pello.Tools.ScreenUtils.Reset",
                          "Pello.Analytics.Statistic.Reset", "Pello.DeepLinks.DeepLinkReceiver.Reset",
                          "Pello.Core.ConditionsBuffer.Reset", "Pello.Core.ConditionsCounterRegister.Reset"}));

    integrations::EngineDeepLinkSource::SetLaunchUrl("pello://game/cards?level=2");
    integrations::DeepLinkReceiver::AddDeepLinkSource(std::make_shared<integrations::EngineDeepLinkSource>());
    ASSERT_EQ(integrations::DeepLinkReceiver::Url(), "pello://game/cards?level=2");
    integrations::EngineDeepLinkSource::SetLaunchUrl("");
    foundation::StaticContextUtils::ResetStaticValues();
    EXPECT_EQ(integrations::DeepLinkReceiver::Url(), "");
    foundation::ReflectionRegistry::Reset();
}

}  // namespace
}  // namespace app
