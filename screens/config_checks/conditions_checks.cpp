/*
 * Gathers the display conditions of the onboarding, surveys, rate-me popups and game selection
 * into one list, then checks their ids, their window counts and the references between them. The
 * gathered list gives the set of known ids, and the conditions' references to each other are
 * looked up in that set. Popup conditions are gathered a second time on their own, because a zero
 * count is a failure for them alone. Survey flows are checked last, against the survey conditions
 * only. Results go to the shared report, at most one failure per check name in a run.
 */
#include "screens/config_checks/check_json.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "screens/survey/survey_popup.hpp"
#include "ui/core/screen_type.hpp"

#include <algorithm>
#include <array>
#include <set>
#include <stdexcept>

namespace screens::config_checks {

using namespace detail;

namespace {

// One of these keys is enough to make a window condition. Only the key's presence counts, so a key
// that holds null or an empty list counts too.
constexpr std::array ConditionWindowKeys{"PreviousWindows", "NextWindows", "WindowsShowCounters",
                                         "AllowEmptyPreviousWindow"};

// The kinds as the condition reader tells them: a trigger condition has triggers, a window
// condition any window key.
bool IsWindowCondition(const Json& condition) {
    return condition.is_object() && std::any_of(ConditionWindowKeys.begin(), ConditionWindowKeys.end(),
                                                [&](const char* key) { return condition.contains(key); });
}
// The two kinds don't exclude each other: a survey condition with both "Triggers" and
// "NextWindows" answers true to both tests, and one with neither kind of key answers true to none.
bool IsTriggerCondition(const Json& condition) { return condition.is_object() && condition.contains("Triggers"); }

// The list itself, or the list of a record that holds it under "Conditions".
const Json& ConditionList(const Json& record) {
    // Static, because the function returns a reference and a local array would be gone by the time
    // the caller reads it. For the same reason a caller must keep `record` alive while it uses the
    // list.
    static const Json empty = Json::array();
    if (record.is_array()) return record;
    if (record.is_object()) return ListAt(record, "Conditions");
    return empty;
}

// Copies the conditions out of the views, first those of a view's category groups, then those of
// its single categories. The result holds copies because `views` ends with this function.
std::vector<Json> GameSelectionConditions(IConfigSource& source) {
    auto views = ReadRecord(source, "GameSelectionViewSettings");
    // The one record here whose absence ends the run: an exception instead of a reported failure.
    if (!views.is_array() || views.empty())
        throw std::runtime_error("GameSelectionViewSettings is missing in configs source");
    std::vector<Json> result;
    std::set<std::string> taken;
    for (const auto& view : views) {
        // Pointers into `views`, which stays unchanged until the function returns; the copy is
        // made only for a condition that is kept.
        std::vector<const Json*> conditions;
        for (const auto& categories : ListAt(view, "CategoriesSettings"))
            if (categories.is_object() && categories.contains("Condition") && !categories["Condition"].is_null())
                conditions.push_back(&categories["Condition"]);
        for (const auto& categories : ListAt(view, "CategoriesSettings"))
            for (const auto& category : ListAt(categories, "CategorySettings"))
                if (category.is_object() && category.contains("Condition") && !category["Condition"].is_null())
                    conditions.push_back(&category["Condition"]);
        // A view's own repeated ids all count; a condition that an earlier view gave counts once.
        std::set<std::string> ofThisView;
        // With a first view giving x, x and a second giving x, y, the first x is new and kept, and
        // the next x is a repeat within its view and kept as well. In the second view x is already
        // taken and skipped, and y is kept. The result x, x, y lets the duplicate check see the
        // repeat inside the first view without counting the sharing between views.
        for (const auto* condition : conditions) {
            auto id = TextAt(*condition, "Id");
            if (ofThisView.insert(id).second) {
                if (taken.contains(id)) continue;
                taken.insert(id);
            }
            result.push_back(*condition);
        }
    }
    return result;
}

// A count state that a popup would never pass: a count of 0 asked for or ruled out.
bool IsZeroCountState(const Json& state) {
    // Compares with the number 0, so a count written as the string "0" doesn't match.
    auto holdsZero = [&](const char* key) {
        const auto& counts = ListAt(state, key);
        return std::any_of(counts.begin(), counts.end(), [](const Json& count) { return count == 0; });
    };
    // Only the upper end decides: a range from 0 to 3 is accepted, one from 0 to 0 is not. A range
    // without "Max", or one that is no object, doesn't count as zero.
    auto rangeEndsAtZero = [&](const char* key) {
        if (!state.is_object() || !state.contains(key) || !state[key].is_object()) return false;
        const auto& range = state[key];
        return range.contains("Max") && range["Max"] == 0;
    };
    return holdsZero("IncludeCounts") || rangeEndsAtZero("IncludeRange") || holdsZero("ExcludeCounts") ||
           rangeEndsAtZero("ExcludeRange");
}

// Accepts a window key written as a number or as the name of a screen type or survey proposal view
// type.
bool IsScreenKey(const std::string& key) {
    // A number passes by its form alone, without a lookup of its value, so "999" is accepted. The
    // test for an empty key is needed because all_of is true for an empty range.
    if (!key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
    return engine::TableOfEnum<ui::core::ScreenType>().ValueOf(key).has_value() ||
           engine::TableOfEnum<screens::survey::ProposalViewType>().ValueOf(key).has_value();
}

std::set<std::string> ConditionIds(const std::vector<Json>& conditions) {
    std::set<std::string> ids;
    for (const auto& condition : conditions)
        if (condition.is_object()) ids.insert(TextAt(condition, "Id"));
    return ids;
}

}  // namespace

// The order is onboarding, survey windows, survey triggers, rate-me, game selection. Null
// onboarding entries are kept for the null check, while survey entries that are no objects match
// neither kind and drop out. Throws when the game selection views are missing.
std::vector<ConfigJson> ConfigsConditionsTests::GetAllConfigsConditions() const {
    std::vector<Json> all;
    // Each record is held in a variable of its own, since ConditionList returns a reference into
    // it that the loop goes on using.
    auto onboarding = ReadRecord(_source, "OnBoardingConditionSettings");
    for (const auto& condition : ConditionList(onboarding)) all.push_back(condition);
    auto survey = ReadRecord(_source, "SurveyConditionsSettings");
    for (const auto& condition : ConditionList(survey))
        if (IsWindowCondition(condition)) all.push_back(condition);
    for (const auto& condition : ConditionList(survey))
        if (IsTriggerCondition(condition)) all.push_back(condition);
    auto rateMe = ReadRecord(_source, "RateMeSettings");
    // A rate-me entry without a condition becomes a null element, so that the check for null
    // conditions reports it.
    for (const auto& entry : ListAt(rateMe, "Settings"))
        all.push_back(entry.is_object() && entry.contains("Condition") ? entry["Condition"] : Json());
    for (auto& condition : GameSelectionConditions(_source)) all.push_back(std::move(condition));
    return all;
}

// Unlike the full list, this one leaves out a rate-me entry that lacks the "Condition" key instead
// of adding null for it.
std::vector<ConfigJson> ConfigsConditionsTests::GetPopupsConfigsConditions() const {
    std::vector<Json> popups;
    auto survey = ReadRecord(_source, "SurveyConditionsSettings");
    for (const auto& condition : ConditionList(survey))
        if (IsWindowCondition(condition)) popups.push_back(condition);
    auto rateMe = ReadRecord(_source, "RateMeSettings");
    for (const auto& entry : ListAt(rateMe, "Settings"))
        if (entry.is_object() && entry.contains("Condition")) popups.push_back(entry["Condition"]);
    return popups;
}

void ConfigsConditionsTests::CallAllTests() {
    // Gathering comes before the first report, so when the game selection views are missing the
    // exception leaves this group without a single failure written.
    auto all = GetAllConfigsConditions();
    if (std::any_of(all.begin(), all.end(), [](const Json& condition) { return condition.is_null(); }))
        _report.Fail("Conditions_does_not_contain_null_elements", "Conditions contains null elements");

    // Blank ids stay out of this list, so that several of them aren't taken for duplicates; the
    // check after this one reports them.
    std::vector<std::string> ids;
    for (const auto& condition : all)
        if (!IsBlankAt(condition, "Id")) ids.push_back(TextAt(condition, "Id"));
    _report.FailList("Conditions_does_not_contain_elements_with_duplicated_ConditionId", Repeated(ids));

    // Null conditions are passed over here because the first check has already reported them.
    if (std::any_of(all.begin(), all.end(),
                    [](const Json& condition) { return !condition.is_null() && IsBlankAt(condition, "Id"); }))
        _report.Fail("Conditions_does_not_contain_elements_with_null_or_whitespace_ConditionId",
                     "An condition contain element with null conditionId");

    if (ConditionList(ReadRecord(_source, "OnBoardingConditionSettings")).empty())
        _report.Fail("OnBoardingConditions_not_null_or_empty", "OnBoarding Conditions is empty");

    auto popups = GetPopupsConfigsConditions();
    for (const auto& [windows, check] :
         {std::pair{"NextWindows", "CounterStates_of_NextWindows_does_not_contain_0_value_for_popup_conditions"},
          std::pair{"PreviousWindows",
                    "CounterStates_of_PreviousWindows_does_not_contain_0_value_for_popup_conditions"}}) {
        // An id is added once per offending state, so a condition with two zero states appears
        // twice in the message.
        std::vector<std::string> zero;
        for (const auto& condition : popups)
            for (const auto& state : ListAt(condition, windows))
                if (IsZeroCountState(state)) zero.push_back(TextAt(condition, "Id"));
        _report.FailList(check, zero);
    }

    // Taken from the conditions of every area, so an onboarding condition may refer to a survey
    // condition.
    auto known = ConditionIds(all);
    for (const auto& [list, check] :
         {std::pair{"ExcludePreviousConditions", "Ids_from_ExcludePreviousConditions_exists_in_any_condition"},
          std::pair{"IncludePreviousConditions", "Ids_from_IncludePreviousConditions_exists_in_any_condition"}}) {
        std::vector<std::string> missing;
        // An id that is no string can't match and is listed as its JSON text: the number 5 as "5",
        // a null as "null".
        for (const auto& condition : all)
            for (const auto& id : ListAt(condition, list))
                if (!id.is_string() || !known.contains(id.get<std::string>()))
                    missing.push_back(id.is_string() ? id.get<std::string>() : id.dump());
        _report.FailList(check, missing);
    }
    std::vector<std::string> missingProcessed;
    for (const auto& condition : all)
        for (const auto& state : ListAt(condition, "ProcessedConditionStates"))
            if (!known.contains(TextAt(state, "Key"))) missingProcessed.push_back(TextAt(state, "Key"));
    _report.FailList("Ids_from_ProcessedConditionStates_exists_in_any_condition", missingProcessed);

    for (const auto& [windows, check] :
         {std::pair{"NextWindows", "Keys_from_NextWindows_is_parsed_to_ScreenType_or_ViewType"},
          std::pair{"PreviousWindows", "Keys_from_PreviousWindows_is_parsed_to_ScreenType_or_ViewType"},
          std::pair{"WindowsShowCounters", "Keys_from_WindowsShowCounters_is_parsed_to_ScreenType_or_ViewType"}}) {
        std::vector<std::string> unparsed;
        for (const auto& condition : all)
            if (IsWindowCondition(condition))
                for (const auto& state : ListAt(condition, windows))
                    if (!IsScreenKey(TextAt(state, "Key"))) unparsed.push_back(TextAt(state, "Key"));
        _report.FailList(check, unparsed);
    }

    auto flows = ReadRecord(_source, "SurveyFlowSettings");
    // Without a survey flow record there is nothing to compare and the check is passed over. A
    // record that isn't a list is treated as an empty one.
    if (!flows.is_null()) {
        auto survey = ReadRecord(_source, "SurveyConditionsSettings");
        const auto& list = ConditionList(survey);
        // Narrower than `known`: a flow has to name a survey condition, so an id found only among
        // the onboarding conditions is reported. Survey conditions of neither kind count here, as
        // the list isn't filtered.
        auto surveyConditions = ConditionIds(std::vector<Json>(list.begin(), list.end()));
        std::vector<std::string> missing;
        for (const auto& flow : flows.is_array() ? flows : Json::array())
            for (const auto& survey : ListAt(flow, "Survey"))
                if (!surveyConditions.contains(TextAt(survey, "ConditionId")))
                    missing.push_back(TextAt(survey, "ConditionId"));
        _report.FailList("Each_ConditionId_from_SurveyFlow_exist_in_SurveyConditions", missing);
    }
}

}  // namespace screens::config_checks
