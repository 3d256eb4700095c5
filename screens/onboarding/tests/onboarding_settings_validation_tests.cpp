/*
 * Runs the onboarding configuration check against a small configuration that passes and against
 * copies with something broken, then looks at the faults that come back. Fixture parses four
 * settings objects that refer to each other by id, and Check passes pointers to them into the
 * validator. A test therefore edits the fixture's members first and calls Check afterwards. Every
 * case starts from a new Fixture, so one edit cannot reach the next case.
 */
#include "screens/onboarding/onboarding_settings_validation.hpp"

#include <gtest/gtest.h>

namespace screens::onboarding {
namespace {

using Ordered = nlohmann::ordered_json;

// The ids form a chain: group intro lists the greeting flow and skips group child, each flow names
// the condition "always" and one view id, and both view ids appear under Engine. Renaming an id
// here means renaming it wherever another member refers to it.
struct Fixture {
    OnBoardingSettings settings = Ordered::parse(R"({"FlowGroups": [
        {"GroupId": "intro", "FlowIds": ["[flow_onboarding_greeting_v1.0]"], "GroupsToSkip": ["child"]},
        {"GroupId": "child", "FlowIds": ["[flow_onboarding_name][app]"]}], "SplitGroup": null, "SplitName": null})")
                                      .get<OnBoardingSettings>();
    OnBoardingFlowSettings flows = Ordered::parse(R"({"Flows": [
        {"Id": "[flow_onboarding_greeting_v1.0]", "ConditionId": "always", "ViewId": "onboarding_greeting_v1.0"},
        {"Id": "[flow_onboarding_name][app]", "ConditionId": "always", "ViewId": "onboarding_name_v1.0"}]})")
                                       .get<OnBoardingFlowSettings>();
    OnBoardingViewsSettings views = Ordered::parse(R"({"Engine": [
        {"Id": "onboarding_greeting_v1.0", "PrefabId": "Greeting", "PageType": "Greeting", "Data": {"IsAuthEnabled": false}},
        {"Id": "onboarding_name_v1.0", "PrefabId": "Name", "PageType": "Name", "Data": {}}]})")
                                        .get<OnBoardingViewsSettings>();
    OnBoardingConditionSettings conditions = Ordered::parse(R"([{"Id": "always"}])").get<OnBoardingConditionSettings>();

    // The validator gets the addresses of the members, so it reads whatever the test has changed
    // up to this call. By default `assets` is an empty function, which means no lookup of view
    // assets is supplied.
    std::vector<std::string> Check(std::function<bool(const std::string&)> assets = {}) {
        return ValidateOnboardingConfiguration({&settings, &flows, &views, &conditions, std::move(assets)});
    }
};

TEST(OnboardingSettingsValidation, AValidConfigurationPassesAndEachBrokenRuleIsNamed) {
    EXPECT_TRUE(Fixture().Check().empty());

    struct Case {
        const char* what;
        std::function<void(Fixture&)> breakIt;
    };
    const Case cases[] = {
        {"group skips an unknown group",
         [](Fixture& f) {
             // The vector holds one element, "nowhere", which matches neither "intro" nor "child".
             f.settings.FlowGroups[1].GroupsToSkip = std::make_shared<std::vector<std::string>>(1, "nowhere");
         }},
        {"flow in two groups", [](Fixture& f) { f.settings.FlowGroups[1].FlowIds = f.settings.FlowGroups[0].FlowIds; }},
        {"split name without group", [](Fixture& f) { f.settings.SetSplitName("test"); }},
        {"flow id without version",
         [](Fixture& f) {
             // The flow is copied, renamed and put back into its slot, so nothing is written
             // through the stored pointer.
             auto flow = std::make_shared<OnBoardingFlow>(*f.flows.Flows[1]);
             flow->Id = "[flow_onboarding_name]";
             f.flows.Flows[1] = flow;
         }},
        {"flow names no condition", [](Fixture& f) { f.conditions.Conditions.clear(); }},
        {"view id with page",
         [](Fixture& f) {
             f.views.Engine[1] = std::make_shared<OnBoardingEngineViewSettings>(
                 "onboarding_name_page_v1.0", "Name", PageType::Name, std::map<std::string, std::string>{},
                 nlohmann::json::object());
         }},
        {"view without data",
         [](Fixture& f) {
             // The nullptr becomes a JSON null, which differs from the empty object that the
             // passing configuration holds for the same view.
             f.views.Engine[1] = std::make_shared<OnBoardingEngineViewSettings>(
                 "onboarding_name_v1.0", "Name", PageType::Name, std::map<std::string, std::string>{}, nullptr);
         }},
    };
    for (const auto& c : cases) {
        Fixture fixture;
        c.breakIt(fixture);
        // Any fault is enough here; `c.what` only tells which case failed.
        EXPECT_FALSE(fixture.Check().empty()) << c.what;
    }
    // The lookup refuses the prefab "Name" and accepts all others, so the Greeting view adds no
    // fault and exactly one is left. The size is asserted first because the next line indexes the
    // vector.
    auto missing = Fixture().Check([](const std::string& prefab) { return prefab != "Name"; });
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0], "View onboarding_name_v1.0 names no view asset Name");
}

// The version closes the id: a line break after it, or a digit of another script in it, breaks the rule.
TEST(OnboardingSettingsValidation, NamingRulesReadTheWholeIdInAsciiDigits) {
    struct Case {
        const char* flowId;
        const char* viewId;
        const char* fault;  // nullptr: the id follows the rule
    };
    const Case cases[] = {
        {"[flow_onboarding_name_v2.10.3]", "onboarding_name_v2.10", nullptr},
        {"[flow_onboarding_name][web]", "onboarding_name_v1.0", nullptr},
        {"[flow_onboarding_name][app]\n", "onboarding_name_v1.0",
         "Flow id [flow_onboarding_name][app]\n does not follow the naming rule"},
        {"[flow_onboarding_name_v1.0]\n", "onboarding_name_v1.0",
         "Flow id [flow_onboarding_name_v1.0]\n does not follow the naming rule"},
        {"[flow_onboarding_name_v\u0661.0]", "onboarding_name_v1.0",
         "Flow id [flow_onboarding_name_v\u0661.0] does not follow the naming rule"},
        {"[flow_onboarding_name][app]", "onboarding_name_v1.0\n",
         "View id onboarding_name_v1.0\n does not follow the naming rule"},
        {"[flow_onboarding_name][app]", "onboarding_name_v\u0661.0",
         "View id onboarding_name_v\u0661.0 does not follow the naming rule"},
    };
    for (const auto& c : cases) {
        Fixture f;
        // The tested ids go into the group, the flow and the view together. The references stay
        // whole that way, and only the naming rule can add a fault.
        f.settings.FlowGroups[1].FlowIds = {c.flowId};
        auto flow = std::make_shared<OnBoardingFlow>(*f.flows.Flows[1]);
        flow->Id = c.flowId;
        flow->ViewId = c.viewId;
        f.flows.Flows[1] = flow;
        f.views.Engine[1] = std::make_shared<OnBoardingEngineViewSettings>(
            c.viewId, "Name", PageType::Name, std::map<std::string, std::string>{}, nlohmann::json::object());
        auto faults = f.Check();
        if (c.fault) {
            // The whole list is compared, so an extra fault about anything else fails the case
            // too.
            EXPECT_EQ(faults, std::vector<std::string>{c.fault}) << c.flowId << " " << c.viewId;
        } else {
            // The message is evaluated only when the expectation fails, so `front()` is not called
            // on an empty list.
            EXPECT_TRUE(faults.empty()) << c.flowId << " " << c.viewId << ": " << faults.front();
        }
    }
}

}  // namespace
}  // namespace screens::onboarding
