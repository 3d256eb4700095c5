/*
 * Collects the split tests of the remote settings and reports them to analytics. GetTests looks up
 * each key of a fixed table and builds an ordered list of property names and tests, adding the
 * tests of a record's flows where the row has a prefix. SendSplitTestProperties takes that list
 * and sets or unsets one property per entry, then the list of test names. SendSplitTestEvent works
 * on a separate list given by its caller.
 */
#include "integrations/split_tests/split_tests_analytics.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <algorithm>

namespace integrations {

namespace {

const foundation::LogTag& Tag() {
    static const foundation::LogTag tag{foundation::LogTags::Analytics(), "SplitTests"};
    return tag;
}

struct Row {
    const char* key;
    const char* property;
    const char* flowPrefix;  // null for records without flows
};

// The order of the rows is also the order in which properties are sent and names are listed in
// ab_test_name.
constexpr Row Rows[] = {
    {"OnBoardingSettings", "ab_test_on_boarding", nullptr},
    {"RateMeSettings", "ab_test_rate_us_pop_up", nullptr},
    {"SurveySettings", "ab_test_survey", nullptr},
    {"GameSelectionFlowSettings", "ab_test_game_selection", "ab_test_game_selection_"},
    {"CrossPromoSettings", "ab_cross_promo", nullptr},
    {"AssetsSystemSettings", "ab_test_assets_system", nullptr},
    {"GameRateMeSettings", "ab_test_game_rate_me", nullptr},
    {"GamesHelpersSettings", "ab_test_games_helpers", nullptr},
    {"AuthenticationFlowSettings", "ab_test_authentication_flow", nullptr},
    {"MessagingSettings", "ab_test_messaging", nullptr},
    {"PrintablesViewSettings", "ab_test_printables", nullptr},
    {"TransitionsFlow", "ab_test_transitions_flow", "ab_test_transitions_"},
    {"SignInSuccessFlowSettings", "ab_test_sign_in_settings", "ab_test_sign_in_"},
    {"RewardSettings", "ab_test_reward_settings", nullptr},
};

// A missing member or one of another type reads as an empty string, so a malformed record counts
// as blank later instead of throwing here.
std::string Text(const nlohmann::ordered_json& json, const char* name) {
    auto found = json.find(name);
    return found != json.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

void from_json(const nlohmann::ordered_json& json, SplitTestRecord& record) {
    record._group = Text(json, "SplitGroup");
    record._name = Text(json, "SplitName");
    record.Flows.clear();
    if (auto flows = json.find("Flows"); flows != json.end() && flows->is_array())
        for (const auto& flow : *flows) {
            if (!flow.is_object()) {
                // A null flow keeps its place in the list with no test, and GetTests passes over
                // it.
                record.Flows.push_back({{}, nullptr});
                continue;
            }
            record.Flows.push_back({Text(flow, "Id"), std::make_shared<SplitTestRecord>(Text(flow, "SplitGroup"),
                                                                                        Text(flow, "SplitName"))});
        }
}

SplitTests SplitTestsConfiguration::GetTests(services::remote_configs::IConfigsProvider& provider) {
    SplitTests tests;
    auto has = [&](const std::string& name) {
        return std::any_of(tests.begin(), tests.end(), [&](const auto& entry) { return entry.first == name; });
    };
    for (const auto& row : Rows) {
        std::shared_ptr<SplitTestRecord> record;
        // A setting the provider does not have adds no entry, so its property is neither set nor
        // unset later.
        if (!provider.TryGetConfig(row.key, record)) continue;
        tests.emplace_back(row.property, record);
        if (!row.flowPrefix) continue;
        for (const auto& flow : record->Flows) {
            // An empty id would leave the bare prefix as a property name.
            if (!flow.Test || flow.Id.empty()) continue;
            auto name = row.flowPrefix + flow.Id;
            // The first flow with an id wins: a second flow "x" of the game selection record would
            // again give ab_test_game_selection_x, and is logged and dropped.
            if (has(name)) {
                foundation::DevLog::LogError(Tag(), "Duplicate split: " + name);
                continue;
            }
            tests.emplace_back(name, flow.Test);
        }
    }
    return tests;
}

void SplitTestsAnalytics::SendSplitTestProperties(const SplitTests* tests) {
    std::vector<std::string> names;
    if (tests)
        for (const auto& [property, test] : *tests) {
            // No test counts as both parts blank, so the property is unset without an error.
            bool blankGroup = !test || foundation::IsBlank(test->SplitGroup());
            bool blankName = !test || foundation::IsBlank(test->SplitName());
            if (!blankGroup && !blankName) {
                Statistic::SetUserProperty(property, test->SplitGroup());
                names.push_back(test->SplitName());
                continue;
            }
            // One blank part out of two is a broken setting and is logged; two blank parts just
            // mean no test. The property is unset either way, so an earlier group does not linger.
            if (blankGroup != blankName)
                foundation::DevLog::LogError(
                    Tag(), "splitGroup or splitName for AB test " + property + " is null or whitespace");
            Statistic::UnsetUserProperty(property);
        }
    static const foundation::LogTag propertiesTag{foundation::LogTags::Analytics(), "SplitTests", "UserProperty"};
    if (!names.empty()) {
        foundation::DevLog::LogMessage(propertiesTag, fmt::format("Set user properties, count: {}.", names.size()));
        Statistic::SetUserProperty("ab_test_name", names);
    } else {
        foundation::DevLog::LogMessage(propertiesTag, "Unset user properties.");
        Statistic::UnsetUserProperty("ab_test_name");
    }
}

void SplitTestsAnalytics::SendSplitTestEvent(const std::vector<std::shared_ptr<const ISplitTest>>* testConfigs) {
    if (!testConfigs) return;
    // Only the group decides: a test with a group and a blank name is still sent.
    auto found = std::find_if(testConfigs->begin(), testConfigs->end(),
                              [](const auto& test) { return test && !foundation::IsBlank(test->SplitGroup()); });
    if (found == testConfigs->end()) return;
    const auto& test = **found;
    foundation::DevLog::LogMessage(Tag(),
                                   "Send test event: Group: " + test.SplitGroup() + ", Name: " + test.SplitName());
    Statistic::Send("wkz_ab_tests", {{"split_group", test.SplitGroup()}, {"split_name", test.SplitName()}});
}

}  // namespace integrations
