/*
 * Checks the onboarding flows, flow groups and view settings, each in a class of its own, and
 * follows the ids that link them: a flow names a condition and a view, a group names flows and
 * other groups. The constructors read the class's own record, and CallAllTests reads the linked
 * records when it needs them. When a class's own record is no object, one failure is written and
 * the rest of its checks are left out. Otherwise a failed check doesn't stop the ones after it.
 * Most checks first collect the offending ids and then report them together.
 */
#include "foundation/log/log_tag.hpp"
#include "foundation/regex/regex.hpp"
#include "screens/config_checks/check_json.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "screens/onboarding/onboarding_settings.hpp"

#include <algorithm>
#include <set>

namespace screens::config_checks {

using namespace detail;

namespace {

// Items in one of the two lists are enough; the views record fails only when both have none.
bool HasViewEntries(const Json& config) { return HasItems(config, "Engine") || HasItems(config, "Settings"); }

// Blank ids aren't filtered out here. The condition and view lookups skip blank references
// themselves before they ask this set.
std::set<std::string> IdsOf(const std::vector<Json>& entries, const char* key) {
    std::set<std::string> ids;
    for (const auto& entry : entries) ids.insert(TextAt(entry, key));
    return ids;
}

// Returns copies, so the argument may be part of a temporary record, as in the lookup of flows by
// the group checks. Anything but an array gives an empty list.
std::vector<Json> ListOf(const Json& list) {
    return list.is_array() ? std::vector<Json>(list.begin(), list.end()) : std::vector<Json>{};
}

// The last part of a view id after splitting it at each "_".
std::string LastIdPart(const std::string& id) {
    // "onboarding_intro_v1.2" gives "v1.2". An id without "_" is returned whole, so "v1.2" alone
    // gives "v1.2" too.
    auto at = id.rfind('_');
    return at == std::string::npos ? id : id.substr(at + 1);
}

}  // namespace

// Two endings are accepted: a version of two or three numbers closed by a bracket, such as
// "_v1.2]" or "_v1.2.3]", or one of the tags "[app]" and "[web]". "_v1]" fails for want of a
// second number, and "_v1.2" for want of the bracket. The pattern is static, so it is built once,
// on the first call.
bool IsFlowIdSuffixValid(std::string_view id) {
    static const foundation::Regex pattern(R"((_v\d+\.\d+(\.\d+)?\]|\[(app|web)\])$)");
    return pattern.IsMatch(id);
}

// Stricter than the flow rule: the last part has to be a version of exactly two numbers.
// "onboarding_intro_v1.2" passes; "onboarding_intro_v1.2.3" fails, and so does
// "onboarding_intro_v1_2", whose last part is just "2".
bool IsViewIdSuffixValid(std::string_view id) {
    static const foundation::Regex pattern(R"(^v\d+\.\d+$)");
    return pattern.IsMatch(LastIdPart(std::string(id)));
}

// The flows are read once, here. The source is kept as well, because the conditions and views that
// the flows name are read during the checks.
OnBoardingFlowsSettingsTests::OnBoardingFlowsSettingsTests(IConfigSource& source, CheckReport& report)
    : _source(source), _report(report), _config(ReadRecord(source, "OnBoardingFlowSettings")) {}

void OnBoardingFlowsSettingsTests::CallAllTests() {
    // An array or a plain value fails here just like null, with the same message. Returning keeps
    // the one cause from being followed by failures of the checks that depend on it.
    if (!_config.is_object()) {
        _report.Fail("Config_is_not_null", "Is null");
        return;
    }
    const auto& flows = ListAt(_config, "Flows");
    if (flows.empty()) _report.Fail("Flows_is_not_null_or_empty", "Is null or empty");
    if (std::any_of(flows.begin(), flows.end(), [](const Json& flow) { return flow.is_null(); }))
        _report.Fail("Flows_does_not_contain_null_elements", "Contains null element");
    // Null flows are left to the check above, so a null element isn't reported again as a flow
    // with blank ids.
    auto anyBlank = [&](const char* key) {
        return std::any_of(flows.begin(), flows.end(),
                           [&](const Json& flow) { return !flow.is_null() && IsBlankAt(flow, key); });
    };
    if (anyBlank("Id"))
        _report.Fail("Flows_does_not_contain_elements_with_null_or_whitespace_FlowId", "Contain flow with empty id");
    if (anyBlank("ConditionId"))
        _report.Fail("Flows_does_not_contain_elements_with_null_or_whitespace_ConditionId",
                     "Contain condition with empty id");
    if (anyBlank("ViewId"))
        _report.Fail("Flows_does_not_contain_elements_with_null_or_whitespace_ViewId", "Contain view with empty id");

    // The ids that aren't blank, used for the duplicate check here and again for the prefix and
    // suffix checks at the end.
    std::vector<std::string> ids;
    for (const auto& flow : flows)
        if (!IsBlankAt(flow, "Id")) ids.push_back(TextAt(flow, "Id"));
    _report.FailList("Flows_does_not_contain_elements_with_duplicated_FlowId", Repeated(ids));

    auto conditions = ReadRecord(_source, "OnBoardingConditionSettings");
    // The conditions record may be the list itself or an object that holds it under "Conditions";
    // both shapes are read.
    auto conditionIds = IdsOf(ListOf(conditions.is_object() ? ListAt(conditions, "Conditions") : conditions), "Id");
    std::vector<std::string> missingConditions;
    // A blank reference is skipped because the blank check has its own failure for it. What
    // remains is an id that is given but that no condition has.
    for (const auto& flow : flows)
        if (!IsBlankAt(flow, "ConditionId") && !conditionIds.contains(TextAt(flow, "ConditionId")))
            missingConditions.push_back(TextAt(flow, "ConditionId"));
    _report.FailList("ConditionId_from_each_OnBoardingFlow_in_Flows_exist_in_OnBoardingConditionsSettings",
                     missingConditions);

    auto viewIds = IdsOf(OnBoardingViewEntries(ReadRecord(_source, "OnBoardingViewsSettings")), "Id");
    std::vector<std::string> missingViews;
    for (const auto& flow : flows)
        if (!IsBlankAt(flow, "ViewId") && !viewIds.contains(TextAt(flow, "ViewId")))
            missingViews.push_back(TextAt(flow, "ViewId"));
    _report.FailList("ViewId_from_each_OnBoardingFlow_in_Flows_exist_in_OnBoardingViewsSettings", missingViews);

    // The first flow with a pair claims it, and later flows with the same pair are reported by
    // their own id. For f1 (c1, v1), f2 (c1, v2) and f3 (c1, v1), only f3 is listed: sharing just
    // the condition or just the view is allowed.
    std::set<std::pair<std::string, std::string>> accepted;
    std::vector<std::string> sharedPairs;
    for (const auto& flow : flows) {
        if (flow.is_null()) continue;
        if (!accepted.emplace(TextAt(flow, "ConditionId"), TextAt(flow, "ViewId")).second)
            sharedPairs.push_back(TextAt(flow, "Id"));
    }
    _report.FailList("Each_OnBoardingFlow_in_Flows_has_unique_combination_of_ConditionId_and_ViewId", sharedPairs);

    std::vector<std::string> withoutPrefix, withoutSuffix;
    for (const auto& id : ids) {
        // The prefix is looked for anywhere in the id, not only at its start, so text in front of
        // the bracket doesn't fail this check.
        if (id.find("[flow_onboarding") == std::string::npos) withoutPrefix.push_back(id);
        if (!IsFlowIdSuffixValid(id)) withoutSuffix.push_back(id);
    }
    _report.FailList("Flows_ids_must_contain_flow_onboarding_prefix", withoutPrefix);
    _report.FailList("FlowIds_must_end_with_version_suffix_inside_brackets", withoutSuffix);
}

OnBoardingSettingsTests::OnBoardingSettingsTests(IConfigSource& source, CheckReport& report)
    : _source(source), _report(report), _config(ReadRecord(source, "OnBoardingSettings")) {}

void OnBoardingSettingsTests::CallAllTests() {
    if (!_config.is_object()) {
        _report.Fail("Config_is_not_null", "Is null");
        return;
    }
    const auto& groups = ListAt(_config, "FlowGroups");
    if (groups.empty()) _report.Fail("FlowGroups_list_is_not_null_or_empty", "Is null or empty");
    if (std::any_of(groups.begin(), groups.end(), [](const Json& group) { return IsBlankAt(group, "GroupId"); }))
        _report.Fail("FlowGroups_does_not_contain_elements_with_null_or_whitespace_GroupId",
                     "Contain element with null or empty group id");

    // Filled while walking the groups and reported afterwards, so each check gives one failure
    // that lists its groups or flows.
    std::vector<std::string> groupIds, withoutFlows, flowIds, emptySkips;
    for (const auto& group : groups) {
        // The messages name a group by its id, so a group without one can't be listed here; the
        // blank check above covers it.
        if (IsBlankAt(group, "GroupId")) continue;
        groupIds.push_back(TextAt(group, "GroupId"));
        if (!HasItems(group, "FlowIds")) withoutFlows.push_back(TextAt(group, "GroupId"));
        // A missing or null "GroupsToSkip" is the proper way to skip nothing. A list that is there
        // but has no items is reported.
        if (group.contains("GroupsToSkip") && !group["GroupsToSkip"].is_null() && !HasItems(group, "GroupsToSkip"))
            emptySkips.push_back(TextAt(group, "GroupId"));
    }
    // A separate pass, because the flows of a group with a blank id have to count too, and the
    // loop above leaves such groups out.
    for (const auto& group : groups)
        for (const auto& flowId : ListAt(group, "FlowIds"))
            flowIds.push_back(flowId.is_string() ? flowId.get<std::string>() : flowId.dump());
    _report.FailList("FlowGroups_does_not_contain_elements_with_duplicates_GroupId", Repeated(groupIds));
    _report.FailList("FlowGroups_does_not_contain_elements_with_null_or_empty_FlowId", withoutFlows);
    // The flow ids of all groups are compared together. Groups listing a, b and b, c give a, b, b,
    // c, so b is reported although neither group repeats it.
    _report.FailList("FlowIds_in_FlowGroups_does_not_contain_duplicated_FlowId", Repeated(flowIds));

    // The temporary record lasts until the end of this statement, by which time IdsOf has copied
    // the ids out of it.
    auto flows = IdsOf(ListOf(ListAt(ReadRecord(_source, "OnBoardingFlowSettings"), "Flows")), "Id");
    std::vector<std::string> missingFlows;
    for (const auto& group : groups)
        for (const auto& flowId : ListAt(group, "FlowIds"))
            if (!flowId.is_string() || !flows.contains(flowId.get<std::string>()))
                missingFlows.push_back(flowId.is_string() ? flowId.get<std::string>() : flowId.dump());
    _report.FailList("FlowId_from_each_FlowIds_in_FlowGroups_exist_in_OnBoardingFlowSettings", missingFlows);

    _report.FailList("FlowGroups_only_contains_elements_with_null_and_not_empty_GroupsToSkip", emptySkips);
    // Complete before the lookup starts, so a group may skip one that comes later in the list.
    // Blank group ids aren't in it.
    std::set<std::string> known(groupIds.begin(), groupIds.end());
    std::vector<std::string> unknownSkips;
    for (const auto& group : groups)
        for (const auto& skipped : ListAt(group, "GroupsToSkip"))
            if (!skipped.is_string() || !known.contains(skipped.get<std::string>()))
                unknownSkips.push_back(skipped.is_string() ? skipped.get<std::string>() : skipped.dump());
    _report.FailList("Group_id_from_each_GroupsToSkip_in_FlowGroups_exist_in_FlowGroups_GroupId", unknownSkips);

    // Absent is null or a missing member; present is anything else.
    auto present = [&](const char* key) { return _config.contains(key) && !_config[key].is_null(); };
    // A missing or null value passes; a value that is there but empty or only spaces fails.
    auto blankWhenPresent = [&](const char* key) { return present(key) && foundation::IsBlank(TextAt(_config, key)); };
    if (blankWhenPresent("SplitGroup"))
        _report.Fail("SplitGroup_is_null_or_not_whitespace", "Is not null or contain whitespace");
    if (blankWhenPresent("SplitName"))
        _report.Fail("SplitName_is_null_or_not_whitespace", "Is not null or contain whitespace");
    // The two values go together: both given or both absent. A blank one counts as given, so a
    // blank "SplitGroup" without a "SplitName" fails here as well as in its own check.
    if (present("SplitGroup") != present("SplitName"))
        _report.Fail("Both_SplitGroup_and_SplitName_is_null_or_neither_is_null", "Is not null or neither null");
}

OnBoardingViewsSettingsTests::OnBoardingViewsSettingsTests(IConfigSource& source, CheckReport& report)
    : _report(report), _config(ReadRecord(source, "OnBoardingViewsSettings")) {}

void OnBoardingViewsSettingsTests::CallAllTests() {
    if (!_config.is_object()) {
        _report.Fail("Config_is_not_null", "Is null");
        return;
    }
    auto entries = OnBoardingViewEntries(_config);
    if (!HasViewEntries(_config)) _report.Fail("Settings_is_not_null_or_empty", "Is null or empty");
    if (std::any_of(entries.begin(), entries.end(), [](const Json& entry) { return entry.is_null(); }))
        _report.Fail("Settings_does_not_contain_null_elements", "Contains null element");
    if (std::any_of(entries.begin(), entries.end(),
                    [](const Json& entry) { return !entry.is_null() && IsBlankAt(entry, "Id"); }))
        _report.Fail("Settings_does_not_contain_elements_with_null_or_white_space_Id",
                     "Contain settings with empty id");

    std::vector<std::string> ids, withoutType, withoutData;
    // Entries without an id are left out because the failures below list ids; the checks above
    // report them.
    for (const auto& entry : entries) {
        if (entry.is_null() || IsBlankAt(entry, "Id")) continue;
        auto id = TextAt(entry, "Id");
        ids.push_back(id);
        auto type = entry.contains("PageType") ? entry["PageType"] : Json();
        // The page type may be written by name or by number, so "None" and 0 mean the same here,
        // as do a null and a missing member.
        bool none = type.is_null() || type == "None" || type == 0;
        if (none) withoutType.push_back(id);
        if (!entry.contains("Data") || entry["Data"].is_null()) withoutData.push_back(id);
    }
    _report.FailList("Settings_does_not_contain_elements_with_None_PageType", withoutType);
    _report.FailList("Settings_does_not_contain_elements_with_null_Data", withoutData);
    _report.FailList("Settings_does_not_contain_elements_with_duplicated_Id", Repeated(ids));

    // Walks the entries rather than `ids`, so the data of an entry with a blank id is tested too.
    // Missing or null data is passed over, as the null check deals with it.
    for (const auto& entry : entries) {
        if (entry.is_null() || !entry.contains("Data") || entry["Data"].is_null()) continue;
        // Rebuilt from its text as a plain nlohmann::json, the type handed to the settings readers
        // below.
        auto data = nlohmann::json::parse(entry["Data"].dump());
        bool greeting = entry.contains("PageType") && (entry["PageType"] == "Greeting" || entry["PageType"] == 1);
        // Data is valid when the reader for its page type accepts it; the settings read are thrown
        // away and only an exception counts. Data that is no object is thrown into the same
        // handler. Each invalid entry gets a failure of its own, and the loop goes on with the
        // next.
        try {
            if (!data.is_object()) throw std::invalid_argument("not an object");
            if (greeting)
                onboarding::ReadPageSettings<onboarding::GreetingsPageSettings>(data);
            else
                onboarding::ReadPageSettings<onboarding::PageSettings>(data);
        } catch (const std::exception&) {
            _report.Fail("Settings_does_not_contain_elements_with_invalid_Data",
                         "ViewSetting with Id " + TextAt(entry, "Id") + " has invalid data");
        }
    }

    std::vector<std::string> withPage, withoutPrefix, withoutVersion;
    // The rules are independent and case-sensitive. "onboarding_page_v1.0" fails only the first,
    // because "page" may not appear anywhere in the id; "onboarding_intro_v1" fails only the last,
    // because its version has one number.
    for (const auto& id : ids) {
        if (id.find("page") != std::string::npos) withPage.push_back(id);
        if (!id.starts_with("onboarding")) withoutPrefix.push_back(id);
        if (!IsViewIdSuffixValid(id)) withoutVersion.push_back(id);
    }
    _report.FailList("Settings_does_not_contain_ids_with_page_prefix", withPage);
    _report.FailList("Settings_contains_only_ids_with_onboarding_prefix", withoutPrefix);
    _report.FailList("Settings_contains_only_ids_with_proper_version_suffix", withoutVersion);
}

}  // namespace screens::config_checks
