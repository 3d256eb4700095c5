#include "app/reflected_types.hpp"
#include "core/conditions/questions_register.hpp"
#include "core/conditions/survey_register.hpp"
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
                          "Pello.Core.ConditionsBuffer.Reset", "Pello.Core.ConditionsCounterRegister.Reset",
                          "Pello.Core.SurveyRegister.Reset", "Pello.Core.QuestionsRegister.Reset",
                          "Pello.Core.ConditionConverter.Reset", "Pello.Menu.MenuContextsListeners.Reset"}));

    // From a receiver no earlier test has made, which reads the launch link as it is made.
    foundation::StaticContextUtils::ResetStaticValues();
    integrations::EngineDeepLinkSource::SetLaunchUrl("pello://game/cards?level=2");
    integrations::DeepLinkReceiver::AddDeepLinkSource(std::make_shared<integrations::EngineDeepLinkSource>());
    ASSERT_EQ(integrations::DeepLinkReceiver::Url(), "pello://game/cards?level=2");
    integrations::EngineDeepLinkSource::SetLaunchUrl("");
    foundation::StaticContextUtils::ResetStaticValues();
    EXPECT_EQ(integrations::DeepLinkReceiver::Url(), "");
    foundation::ReflectionRegistry::Reset();
}

// The registers forget what they read, so that a later app reads its own folder, but what was
// stored stays: a status changed behind the register reads anew, and the answers are still there.
TEST_F(ReflectedTypesTest, TheStaticResetLetsTheRegistersReadAgainAndKeepsWhatTheyStored) {
    using namespace core::conditions;
    DescribeReflectedTypes();
    SurveyRegister::SetSurveyStatus("content", SurveyStatus::Closed);
    QuestionsRegister::SetAnswers("goal", {"letters"});
    preferences->SetString("content_survey_status", "None");
    ASSERT_EQ(SurveyRegister::GetSurveyStatus("content"), SurveyStatus::Closed) << "read once, then cached";
    foundation::StaticContextUtils::ResetStaticValues();
    EXPECT_EQ(SurveyRegister::GetSurveyStatus("content"), SurveyStatus::None);
    EXPECT_EQ(QuestionsRegister::GetAnswers("goal"), std::vector<std::string>{"letters"});
    foundation::StaticContextUtils::ResetStaticValues();
    foundation::ReflectionRegistry::Reset();
}

}  // namespace
}  // namespace app
