// The consistency checks over small settings sources: a sound source passes every check, and each
// kind of fault is reported by the check that asserts it, with its text.
#include "engine/container/container.hpp"
#include "foundation/log/dev_log.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "screens/config_checks/settings_keys.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace screens::config_checks {
namespace {

using Json = ConfigJson;
using services::remote_configs::DefaultConfigsSource;

Json Condition(std::string id) { return {{"Id", std::move(id)}}; }

// Every record the checks read, consistent with each other.
Json SoundSettings() {
    // Records refer to each other by id: flows name a condition and a view, groups name flows, the
    // survey names the condition "plain", and the printables mapping names the pack "letters". The
    // fault cases below also index by position, so order matters: flow 0 is the age flow and flow
    // 1 the greeting, while view 0 is the greeting and view 1 the age page; group 0 is "welcome"
    // and group 1 "child". Reordering entries changes which ids the expected texts must name.
    return {
        {"OnBoardingConditionSettings", Json::array({Condition("onboarding_always")})},
        {"SurveyConditionsSettings",
         Json::array(
             {{{"Id", "after_play"}, {"NextWindows", Json::array({{{"Key", "GameSelection"}}})}}, {{"Id", "plain"}}})},
        {"SurveyFlowSettings",
         Json::array({{{"Id", "parents"}, {"Survey", Json::array({{{"Id", "s"}, {"ConditionId", "plain"}}})}}})},
        {"GameSelectionViewSettings",
         Json::array({{{"Id", "base"},
                       {"CategoriesSettings", Json::array({{{"CategorySettings", Json::array({Json::object()})}}})}}})},
        {"OnBoardingFlowSettings",
         {{"Flows", Json::array({{{"Id", "[flow_onboarding_age_v1.0]"},
                                  {"ConditionId", "onboarding_always"},
                                  {"ViewId", "onboarding_age_v1.0"}},
                                 {{"Id", "[flow_onboarding_greeting_v1.0]"},
                                  {"ConditionId", "onboarding_always"},
                                  {"ViewId", "onboarding_greeting_v1.0"}}})}}},
        {"OnBoardingSettings",
         {{"FlowGroups",
           Json::array(
               {{{"GroupId", "welcome"}, {"FlowIds", {"[flow_onboarding_greeting_v1.0]"}}},
                {{"GroupId", "child"}, {"FlowIds", {"[flow_onboarding_age_v1.0]"}}, {"GroupsToSkip", {"welcome"}}}})},
          {"SplitGroup", nullptr},
          {"SplitName", nullptr}}},
        {"OnBoardingViewsSettings",
         {{"Engine", Json::array({{{"Id", "onboarding_greeting_v1.0"},
                                   {"PrefabId", "onboarding_greeting"},
                                   {"PageType", "Greeting"},
                                   {"Data", {{"IsBackAvailable", false}, {"IsAuthEnabled", true}, {"Extra", 1}}}},
                                  {{"Id", "onboarding_age_v1.0"},
                                   {"PrefabId", "onboarding_age"},
                                   {"PageType", "Age"},
                                   {"Data", {{"IsBackAvailable", true}}}}})}}},
        {"PrintablesSettings",
         {{"PrintablesPacks",
           Json::array(
               {{{"PackId", "letters"}, {"Languages", {"English", "Spanish"}}, {"PrintablesIds", {"a", "b"}}}})},
          {"PrintablesPacksEndpoint", {{"Url", "https://example.org/printables"}}},
          {"PrintablesContentIdToPackId", Json::array({{{"ContentId", "trace_letters"}, {"PackId", "letters"}}})}}},
    };
}

// Every key read as plain JSON: the records' own checks are the other groups'.
SettingsKeyTable AnyJsonTable() {
    // Gives each key a non-null type, so the key table's first check passes, and plain JSON as
    // that type, so the second adds no failure to cases about other groups.
    SettingsKeyTable table;
    for (auto key : SettingsKeys::All())
        table.push_back({key, &services::remote_configs::ConfigTypeOf<services::remote_configs::ConfigJson>()});
    return table;
}

// Sends the settings through text and back, so the source parses them as it would a real document.
// The table is taken by value and moved into the invoker, and the default one is built anew for
// each call. Failures are returned as a copy because the invoker ends with this function.
std::vector<CheckFailure> RunChecks(const Json& settings, SettingsKeyTable table = AnyJsonTable()) {
    auto source = std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(settings.dump()), "Test");
    ConfigsTestsInvoker invoker({{"[Configs][Test]", source}}, std::move(table));
    invoker.Run();
    return invoker.Report().Failures();
}

// The failures as "check: message" lines.
std::vector<std::string> Lines(const std::vector<CheckFailure>& failures) {
    // Keeps the order of the report and drops the source tag, which is the same for every failure
    // of a single-source run. Comparing these lines therefore also pins the order in which checks
    // run.
    std::vector<std::string> lines;
    for (const auto& failure : failures) lines.push_back(failure.check + ": " + failure.message);
    return lines;
}

// The baseline for the fault cases: since the untouched settings yield no failure, whatever a case
// reports comes from its own edit.
TEST(ConfigChecks, SoundSettingsPassEveryCheck) {
    EXPECT_EQ(Lines(RunChecks(SoundSettings())), std::vector<std::string>{});
}

// One edit to the sound settings and the complete list of failures it must cause, in report order.
// An empty list means that the edit must be accepted.
struct Breakage {
    // Becomes part of the test's name, so it must be unique among the cases and hold just
    // characters that GoogleTest allows there.
    const char* name;
    std::function<void(Json&)> breakSettings;
    std::vector<std::string> expected;
};

// GoogleTest finds this by argument lookup when it describes a parameter; without it, it would
// dump the bytes of the struct.
void PrintTo(const Breakage& breakage, std::ostream* out) { *out << breakage.name; }

class ConfigCheckFires : public testing::TestWithParam<Breakage> {};

TEST_P(ConfigCheckFires, OnTheFaultItAsserts) {
    // Each case edits its own fresh copy, so no edit leaks into the next case.
    auto settings = SoundSettings();
    GetParam().breakSettings(settings);
    // The whole list is compared, so a side effect on another check fails the case just as a
    // missing failure does.
    EXPECT_EQ(Lines(RunChecks(settings)), GetParam().expected);
}

// These shortcuts return references into the settings, so edits through them change the case's
// copy. They look the record up again on each use, which matters because adding to an array can
// move its elements and leave a kept element reference dangling.
Json& Flows(Json& s) { return s["OnBoardingFlowSettings"]["Flows"]; }
Json& Groups(Json& s) { return s["OnBoardingSettings"]["FlowGroups"]; }
Json& Views(Json& s) { return s["OnBoardingViewsSettings"]["Engine"]; }
Json& Printables(Json& s) { return s["PrintablesSettings"]; }

// Expected texts come in two shapes. Checks that collect ids end each one with a newline, as in
// "gone\ngone\n", and produce one failure for the whole list; the others give a sentence,
// sometimes one failure per offending element.
const Breakage Breakages[] = {
    // Conditions.
    {"DuplicatedConditionAcrossSources",
     [](Json& s) { s["RateMeSettings"] = {{"Settings", Json::array({{{"Condition", Condition("after_play")}}})}}; },
     {"Conditions_does_not_contain_elements_with_duplicated_ConditionId: after_play\n"}},
    {"NullAndBlankConditions",
     [](Json& s) {
         s["OnBoardingConditionSettings"].push_back(nullptr);
         // A lone space shows that whitespace counts as no id at all.
         s["OnBoardingConditionSettings"].push_back(Condition(" "));
     },
     {"Conditions_does_not_contain_null_elements: Conditions contains null elements",
      "Conditions_does_not_contain_elements_with_null_or_whitespace_ConditionId: An condition contain element with "
      "null conditionId"}},
    {"NoOnboardingConditions",
     [](Json& s) {
         // Emptying the conditions alone would leave both flows naming a missing condition, and
         // emptying the flows would leave the groups naming missing flows. Clearing all three
         // keeps the expected list to the three "empty" failures.
         s["OnBoardingConditionSettings"] = Json::array();
         s["OnBoardingFlowSettings"]["Flows"] = Json::array();
         Groups(s) = Json::array();
     },
     {"OnBoardingConditions_not_null_or_empty: OnBoarding Conditions is empty",
      "Flows_is_not_null_or_empty: Is null or empty", "FlowGroups_list_is_not_null_or_empty: Is null or empty"}},
    {"ZeroCountStatesOfAPopup",
     [](Json& s) {
         // Both entries carry a zero, one as an included range from 0 to 0 and one as an excluded
         // count, and the owning condition's id is expected twice.
         s["SurveyConditionsSettings"][0]["NextWindows"] =
             Json::array({{{"Key", "GameSelection"}, {"IncludeRange", {{"Min", 0}, {"Max", 0}}}},
                          {{"Key", "Popup"}, {"ExcludeCounts", {0}}}});
     },
     {"CounterStates_of_NextWindows_does_not_contain_0_value_for_popup_conditions: after_play\nafter_play\n"}},
    {"PreviousConditionsNamingPlainOrMissingIds",
     [](Json& s) {
         // Existing is not enough to pass: "plain" is a real condition but holds nothing besides
         // its id, and it is reported, while "after_play", which has NextWindows, passes even when
         // repeated. The missing "gone" is named once per occurrence, giving "plain", "gone",
         // "gone".
         s["OnBoardingConditionSettings"][0]["IncludePreviousConditions"] = {"after_play", "after_play", "plain",
                                                                             "gone", "gone"};
         s["OnBoardingConditionSettings"][0]["ProcessedConditionStates"] = Json::array({{{"Key", "gone"}}});
     },
     {"Ids_from_IncludePreviousConditions_exists_in_any_condition: plain\ngone\ngone\n",
      "Ids_from_ProcessedConditionStates_exists_in_any_condition: gone\n"}},
    {"WindowKeysThatNameNoScreen",
     [](Json& s) {
         // Matching is case-sensitive: "gameSelection" is refused, though "GameSelection" passes
         // in the sound settings. The numeric text "17" is accepted as a key.
         s["SurveyConditionsSettings"][0]["PreviousWindows"] =
             Json::array({{{"Key", "Banner"}}, {{"Key", "gameSelection"}}, {{"Key", "17"}}});
     },
     {"Keys_from_PreviousWindows_is_parsed_to_ScreenType_or_ViewType: gameSelection\n"}},
    {"SurveyNamingNoCondition",
     [](Json& s) { s["SurveyFlowSettings"][0]["Survey"][0]["ConditionId"] = "nowhere"; },
     {"Each_ConditionId_from_SurveyFlow_exist_in_SurveyConditions: nowhere\n"}},
    // Onboarding flows.
    {"FlowIdsOfWrongForm",
     [](Json& s) {
         // A version needs at least two numbers: "v1" fails the suffix check, while "v1.2.3" below
         // passes it.
         Flows(s)[0]["Id"] = "[flow_onboarding_age_v1]";
         // Without its opening bracket the id fails the prefix check, yet its "v1.0]" ending still
         // satisfies the suffix check.
         Flows(s)[1]["Id"] = "flow_onboarding_greeting_v1.0]";
         // An id that ends in a second bracketed part, with no version, is accepted by the suffix
         // check. Its condition "x" and view "y" do not exist, and the next flow names "y" too,
         // hence one "x" and two "y" in the expected lists.
         Flows(s).push_back({{"Id", "[flow_onboarding_parents][web]"}, {"ConditionId", "x"}, {"ViewId", "y"}});
         Flows(s).push_back(
             {{"Id", "[flow_onboarding_parents_v1.2.3]"}, {"ConditionId", "onboarding_always"}, {"ViewId", "y"}});
         // The two renamed flows no longer match what the sound groups name, so the groups are
         // replaced by one that names a flow still present.
         Groups(s) = Json::array({{{"GroupId", "g"}, {"FlowIds", {"[flow_onboarding_parents][web]"}}}});
     },
     {"ConditionId_from_each_OnBoardingFlow_in_Flows_exist_in_OnBoardingConditionsSettings: x\n",
      "ViewId_from_each_OnBoardingFlow_in_Flows_exist_in_OnBoardingViewsSettings: y\ny\n",
      "Flows_ids_must_contain_flow_onboarding_prefix: flow_onboarding_greeting_v1.0]\n",
      "FlowIds_must_end_with_version_suffix_inside_brackets: [flow_onboarding_age_v1]\n"}},
    {"FlowsRepeatingIdsAndPairs",
     [](Json& s) {
         // Two copies of flow 0 are added at index 2 and 3; the lines below then change one part
         // of each, so that one repeats the pair of condition and view and the other repeats the
         // id.
         Flows(s).push_back(Flows(s)[0]);
         Flows(s).push_back(Flows(s)[0]);
         Flows(s)[2]["Id"] = "[flow_onboarding_other_v1.0]";
         // The unknown member "Unused" causes no failure of its own. This flow is reported just
         // because its condition and view repeat those of the greeting flow.
         Flows(s).push_back({{"Id", "[flow_onboarding_x_v1.0]"},
                             {"ConditionId", "onboarding_always"},
                             {"ViewId", "onboarding_greeting_v1.0"},
                             {"Unused", 1}});
         // All five flows share one condition, so the view decides the pair. The age view is used
         // by flows 0 and 2, the greeting view by 1, 3 and 4. The first holder of a pair is not
         // reported, which leaves flows 2, 3 and 4, in that order. Flow 3 still has the id of flow
         // 0, so that id is the one duplicate.
         Flows(s)[3]["ViewId"] = "onboarding_greeting_v1.0";
     },
     {"Flows_does_not_contain_elements_with_duplicated_FlowId: [flow_onboarding_age_v1.0]\n",
      "Each_OnBoardingFlow_in_Flows_has_unique_combination_of_ConditionId_and_ViewId: "
      "[flow_onboarding_other_v1.0]\n[flow_onboarding_age_v1.0]\n[flow_onboarding_x_v1.0]\n"}},
    {"FlowsWithNullAndBlankParts",
     [](Json& s) {
         Flows(s).push_back(nullptr);
         // One flow trips three checks: its ViewId is absent and its ConditionId is a space. The
         // space is not also reported as naming a missing condition, so blank ids stay out of the
         // existence checks.
         Flows(s).push_back({{"Id", ""}, {"ConditionId", " "}});
     },
     {"Flows_does_not_contain_null_elements: Contains null element",
      "Flows_does_not_contain_elements_with_null_or_whitespace_FlowId: Contain flow with empty id",
      "Flows_does_not_contain_elements_with_null_or_whitespace_ConditionId: Contain condition with empty id",
      "Flows_does_not_contain_elements_with_null_or_whitespace_ViewId: Contain view with empty id"}},
    // Onboarding groups.
    {"GroupsOfWrongForm",
     [](Json& s) {
         // An empty list differs from an absent one: group 0 passes when it has no GroupsToSkip
         // and fails when it has an empty one.
         Groups(s)[0]["GroupsToSkip"] = Json::array();
         Groups(s)[1]["GroupsToSkip"] = {"welcome", "nobody"};
         // Repeats the id "child" and also a flow that the first "child" group holds, so flow ids
         // must be unique across groups, not just inside one.
         Groups(s).push_back({{"GroupId", "child"}, {"FlowIds", {"[flow_onboarding_age_v1.0]", "[missing_v1.0]"}}});
         // This group has no FlowIds either, yet the missing-flows check is not expected to name
         // it; the next case covers that check with a group that has a proper id.
         Groups(s).push_back({{"GroupId", ""}});
     },
     {"FlowGroups_does_not_contain_elements_with_null_or_whitespace_GroupId: Contain element with null or empty "
      "group id",
      "FlowGroups_does_not_contain_elements_with_duplicates_GroupId: child\n",
      "FlowIds_in_FlowGroups_does_not_contain_duplicated_FlowId: [flow_onboarding_age_v1.0]\n",
      "FlowId_from_each_FlowIds_in_FlowGroups_exist_in_OnBoardingFlowSettings: [missing_v1.0]\n",
      "FlowGroups_only_contains_elements_with_null_and_not_empty_GroupsToSkip: welcome\n",
      "Group_id_from_each_GroupsToSkip_in_FlowGroups_exist_in_FlowGroups_GroupId: nobody\n"}},
    {"GroupWithoutFlows",
     [](Json& s) { Groups(s).push_back({{"GroupId", "empty"}}); },
     {"FlowGroups_does_not_contain_elements_with_null_or_empty_FlowId: empty\n"}},
    {"SplitGroupBlankAndSplitNameAbsent",
     [](Json& s) {
         s["OnBoardingSettings"]["SplitGroup"] = "";
         // SplitName is removed instead of set to null, which shows that an absent member counts
         // as null. With SplitGroup present, the pair is half set, and that gives the second
         // failure.
         s["OnBoardingSettings"].erase("SplitName");
     },
     {"SplitGroup_is_null_or_not_whitespace: Is not null or contain whitespace",
      "Both_SplitGroup_and_SplitName_is_null_or_neither_is_null: Is not null or neither null"}},
    {"SplitGroupAndNameTheSameWord",
     [](Json& s) {
         // The rule asks just that both are set or neither is; equal values are accepted, so
         // nothing is expected.
         s["OnBoardingSettings"]["SplitGroup"] = "a";
         s["OnBoardingSettings"]["SplitName"] = "a";
     },
     {}},
    // Onboarding views.
    {"ViewIdsOfWrongForm",
     [](Json& s) {
         // Each added view breaks one id rule and satisfies the others, so each id appears in one
         // list. They share a PageType, lack a PrefabId and have empty Data, none of which is
         // reported.
         Views(s).push_back({{"Id", "onboarding_age_page_v1.0"}, {"PageType", "Age"}, {"Data", Json::object()}});
         Views(s).push_back({{"Id", "onboarding_age_v1"}, {"PageType", "Age"}, {"Data", Json::object()}});
         Views(s).push_back({{"Id", "age_v1.0"}, {"PageType", "Age"}, {"Data", Json::object()}});
         // The version must close the id: "v1.0" followed by "_copy" fails the suffix check, as
         // "v1" does for lacking its second number.
         Views(s).push_back({{"Id", "onboarding_age_v1.0_copy"}, {"PageType", "Age"}, {"Data", Json::object()}});
     },
     {"Settings_does_not_contain_ids_with_page_prefix: onboarding_age_page_v1.0\n",
      "Settings_contains_only_ids_with_onboarding_prefix: age_v1.0\n",
      "Settings_contains_only_ids_with_proper_version_suffix: onboarding_age_v1\nonboarding_age_v1.0_copy\n"}},
    {"ViewsWithoutTypeOrDataOrWithBadData",
     [](Json& s) {
         // Data must be an object, so a text is invalid; the next line shows that an object is
         // invalid too when a flag holds a text instead of a boolean.
         Views(s)[0]["Data"] = "a text";
         Views(s)[1]["Data"] = {{"IsBackAvailable", "yes"}};
         // Absent Data is reported as null Data and not as invalid Data, so this view appears in
         // one of those two lists.
         Views(s).push_back({{"Id", "onboarding_none_v1.0"}, {"PageType", "None"}});
         // Copied after its Data was spoiled, so the copy is invalid as well: the greeting id is
         // expected once as a duplicate and twice as invalid, before and after the age view.
         Views(s).push_back(Views(s)[0]);
         Views(s).push_back(nullptr);
         // Lacks both Id and Data, but is expected under the empty-id check alone.
         Views(s).push_back({{"PageType", "Age"}});
     },
     {"Settings_does_not_contain_null_elements: Contains null element",
      "Settings_does_not_contain_elements_with_null_or_white_space_Id: Contain settings with empty id",
      "Settings_does_not_contain_elements_with_None_PageType: onboarding_none_v1.0\n",
      "Settings_does_not_contain_elements_with_null_Data: onboarding_none_v1.0\n",
      "Settings_does_not_contain_elements_with_duplicated_Id: onboarding_greeting_v1.0\n",
      "Settings_does_not_contain_elements_with_invalid_Data: ViewSetting with Id onboarding_greeting_v1.0 has invalid "
      "data",
      "Settings_does_not_contain_elements_with_invalid_Data: ViewSetting with Id onboarding_age_v1.0 has invalid data",
      "Settings_does_not_contain_elements_with_invalid_Data: ViewSetting with Id onboarding_greeting_v1.0 has invalid "
      "data"}},
    // Printables.
    {"PacksRepeatingLanguagesAndInvalidOnes",
     [](Json& s) {
         // Uniqueness applies to the pair of pack and language. "letters" with English now occurs
         // three times, once in the sound pack and twice here, yet the pair is named once. The
         // number 99 is read as a language value and then refused as no known one.
         Printables(s)["PrintablesPacks"].push_back(
             {{"PackId", "letters"}, {"Languages", {"English", "English", 99}}, {"PrintablesIds", {"c", ""}}});
     },
     {"PrintablesPacks_does_not_contain_duplicated_PackId_per_Language: PrintablesPacks contains duplicated "
      "PackId+Language pairs: letters/English",
      "Each_pack_has_convertable_Languages_to_enum: Pack 'letters' contains invalid Language values: 99",
      "Each_pack_PrintablesIds_does_not_contain_null_or_empty_elements: Pack 'letters' contains a null or empty "
      "printable ID"}},
    {"PacksWithoutParts",
     [](Json& s) {
         Printables(s)["PrintablesPacks"].push_back(nullptr);
         // One pack with a blank id and nothing else fails three checks, and the later two quote
         // the blank id as ' '.
         Printables(s)["PrintablesPacks"].push_back({{"PackId", " "}});
     },
     {"PrintablesPacks_does_not_contain_null_elements: PrintablesPacks contains a null element",
      "Each_pack_has_not_null_or_empty_PackId: A pack has null or empty PackId",
      "Each_pack_has_not_empty_Languages: Pack ' ' has null or empty Languages",
      "Each_pack_PrintablesIds_is_not_null_or_empty: Pack ' ' has null or empty PrintablesIds"}},
    {"EndpointWithEmptyUrl",
     [](Json& s) { Printables(s)["PrintablesPacksEndpoint"]["Url"] = ""; },
     {"PrintablesPacksEndpoint_Url_is_not_null_or_empty: PrintablesPacksEndpoint Url is null or empty"}},
    {"NoEndpointNoPacksNoMappings",
     [](Json& s) {
         // Removing the endpoint fails two checks, since the Url check also treats a missing
         // endpoint as an empty Url.
         Printables(s).erase("PrintablesPacksEndpoint");
         Printables(s)["PrintablesPacks"] = Json::array();
         // Null here and an empty array on the line above are reported in the same way. With no
         // mappings left, the emptied packs cause no failure about unknown pack ids.
         Printables(s)["PrintablesContentIdToPackId"] = nullptr;
     },
     {"PrintablesPacks_is_not_null_or_empty: PrintablesPacks is null or empty",
      "PrintablesPacksEndpoint_is_not_null: PrintablesPacksEndpoint is null",
      "PrintablesPacksEndpoint_Url_is_not_null_or_empty: PrintablesPacksEndpoint Url is null or empty",
      "PrintablesContentIdToPackId_is_not_null_or_empty: PrintablesContentIdToPackId is null or empty"}},
    {"MappingsOfWrongForm",
     [](Json& s) {
         // Refers to the array itself, not to an element, so it stays valid while the pushes below
         // make the array grow.
         auto& mappings = Printables(s)["PrintablesContentIdToPackId"];
         // Fails twice: "trace_letters" is already mapped, and no pack is called "numbers". The
         // next mapping has a new ContentId, so just its unknown pack is reported.
         mappings.push_back({{"ContentId", "trace_letters"}, {"PackId", "numbers"}});
         mappings.push_back({{"ContentId", "b"}, {"PackId", "shapes"}});
         mappings.push_back({{"PackId", "letters"}});
         // A mapping without a PackId is reported for that alone, not also as naming a pack that
         // does not exist.
         mappings.push_back({{"ContentId", "c"}});
         mappings.push_back(nullptr);
     },
     {"PrintablesContentIdToPackId_does_not_contain_null_elements: PrintablesContentIdToPackId contains a null "
      "element",
      "PrintablesContentIdToPackId_does_not_contain_duplicated_ContentId: PrintablesContentIdToPackId contains "
      "duplicated ContentIds: trace_letters",
      "Each_ContentIdToPackId_has_not_null_or_empty_ContentId: ContentIdToPackId mapping with PackId 'letters' has "
      "null or empty ContentId",
      "Each_ContentIdToPackId_has_not_null_or_empty_PackId: ContentIdToPackId mapping with ContentId 'c' has null "
      "or empty PackId",
      "Each_ContentIdToPackId_PackId_exists_in_PrintablesPacks: ContentId 'trace_letters' maps to PackId 'numbers' "
      "which does not exist in PrintablesPacks",
      "Each_ContentIdToPackId_PackId_exists_in_PrintablesPacks: ContentId 'b' maps to PackId 'shapes' which does "
      "not exist in PrintablesPacks"}},
    // A record the source holds but cannot read fails its group's first check, never passes.
    {"UnreadableRecords",
     [](Json& s) {
         // The broken text is stored as a JSON string, so the settings as a whole still parse and
         // just this record cannot be read.
         s["OnBoardingFlowSettings"] = "{ not json";
         s["OnBoardingSettings"] = "[1, 2";
         // An erased record gives the same failure as an unreadable one. Four records are lost in
         // this case and four failures are expected, with nothing added by the checks that compare
         // them.
         s.erase("OnBoardingViewsSettings");
         s["PrintablesSettings"] = "{\"PrintablesPacks\": }";
     },
     {"Config_is_not_null: Is null", "Config_is_not_null: Is null", "Config_is_not_null: Is null",
      "Config_is_not_null: PrintablesSettings is null"}},
};

// Names each test after its case, for example
// Settings/ConfigCheckFires.OnTheFaultItAsserts/GroupsOfWrongForm, instead of by index, so a
// single case can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Settings, ConfigCheckFires, testing::ValuesIn(Breakages),
                         [](const auto& info) { return std::string(info.param.name); });

// A record read as a type it does not fit, and a key the table lacks, each fail the key table's
// checks by name; a key the source does not hold is passed over.
TEST(ConfigChecks, TheKeyTableNamesAKeyWithoutATypeAndARecordThatDoesNotReadAsIts) {
    struct Level {
        int level = 0;
    };
    // Static because the table rows keep a pointer to it.
    static const services::remote_configs::ConfigType levelType{
        typeid(Level), "Level", [](const Json& json) -> std::shared_ptr<void> {
            // at() throws when "level" is absent, and the test expects that to surface as a failed
            // read, not as an exception leaving the run.
            return std::make_shared<Level>(Level{json.at("level").get<int>()});
        }};
    auto table = AnyJsonTable();
    // Removing the row altogether is what makes this key count as missing from the table.
    std::erase_if(table, [](const SettingsKeyRow& row) { return row.key == SettingsKeys::TrustPilotSettingsKey; });
    for (auto& row : table)
        if (row.key == SettingsKeys::FeedbackSettingsKey || row.key == SettingsKeys::RetenoSettingsKey)
            row.type = &levelType;
    auto settings = SoundSettings();
    // Holds no "level", so it cannot be read as Level. The Reteno key has the same type but no
    // record in the source, which is why it is absent from the expected failures.
    settings["FeedbackSettings"] = {{"Endpoint", "https://example.org"}};
    EXPECT_EQ(Lines(RunChecks(settings, table)),
              (std::vector<std::string>{"All_configs_added_for_deserialization: TrustPilotSettings\n",
                                        "All_configs_deserialized_without_log_error: FeedbackSettings\n"}));
    // With no rows at all, the first failure lists the keys in the order of All(); checking its
    // beginning avoids repeating the whole list.
    EXPECT_TRUE(
        Lines(RunChecks(SoundSettings(), {}))
            .front()
            .starts_with("All_configs_added_for_deserialization: OnBoardingSettings\nOnBoardingConditionSettings\n"))
        << "without a table every key is reported";
}

TEST(ConfigChecks, ARunStopsAtASourceWithoutGameSelectionViews) {
    auto sound =
        std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(SoundSettings().dump()), "Firebase");
    // The second source lacks the record that stops the run and also has an empty flows record,
    // which would be a fault if its checks got that far.
    auto few = SoundSettings();
    few.erase("GameSelectionViewSettings");
    few["OnBoardingFlowSettings"] = "{}";
    auto development =
        std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(few.dump()), "Development");
    ConfigsTestsInvoker invoker({{"[Configs][Firebase]", sound}, {"[Configs][Development]", development}},
                                AnyJsonTable());
    EXPECT_THROW(
        {
            try {
                invoker.Run();
            } catch (const std::runtime_error& error) {
                // The text is compared here and the exception thrown again, because EXPECT_THROW
                // sees just the type and needs the exception to leave the block.
                EXPECT_STREQ(error.what(), "GameSelectionViewSettings is missing in configs source");
                throw;
            }
        },
        std::runtime_error);
    // The first source is sound, and the run stopped before recording anything about the second,
    // so the report stays empty.
    EXPECT_TRUE(invoker.Report().Failures().empty());
}

TEST(ConfigChecks, TheProvidersSourcesRunLowestPriorityFirstByTheirTags) {
    auto provider = std::make_shared<services::remote_configs::ConfigsProvider>();
    auto broken = SoundSettings();
    // SplitGroup stays null, so setting SplitName alone breaks the pair rule once per source, two
    // failures in total.
    broken["OnBoardingSettings"]["SplitName"] = "b";
    // Registered first but with the higher number; the expected order below therefore comes from
    // the priorities 1 and 2, not from the order of registration.
    provider->RegisterSource(
        std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(broken.dump()), "Development"), 2);
    provider->RegisterSource(
        std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(broken.dump()), "Firebase"), 1);
    ConfigsTestsInvoker invoker(AnyJsonTable());
    invoker.Construct(provider);
    invoker.Run();
    // An ASSERT, so that a shorter list ends the test here instead of being indexed past its end
    // below.
    ASSERT_EQ(invoker.Report().Failures().size(), 2u);
    EXPECT_EQ(invoker.Report().Failures()[0].source, "[Configs][Firebase]");
    EXPECT_EQ(invoker.Report().Failures()[1].source, "[Configs][Development]");
    EXPECT_EQ(invoker.Report().Failures()[1].check, "Both_SplitGroup_and_SplitName_is_null_or_neither_is_null");
}

TEST(ConfigChecks, TheConsoleOptionTakesTheProviderAndLogsARunThatStops) {
    auto provider = std::make_shared<services::remote_configs::ConfigsProvider>();
    auto few = SoundSettings();
    few.erase("GameSelectionViewSettings");
    provider->RegisterSource(
        std::make_shared<DefaultConfigsSource>(DefaultConfigsSource::ParseObject(few.dump()), "Firebase"), 1);
    engine::Container container;
    // The container is keyed by the interface pointer type, so the concrete provider is converted
    // to it before it is bound.
    container.Bind<std::shared_ptr<services::remote_configs::IConfigsProvider>>().FromInstance(
        std::shared_ptr<services::remote_configs::IConfigsProvider>(provider));
    std::vector<std::string> exceptions;
    // The listener writes to the local list by reference, so it has to be removed before that list
    // goes out of scope. Messages of other levels are ignored.
    auto listener = foundation::DevLog::AddUnhandledLogReceived(
        [&](const foundation::LoggedMessage& message, const std::string&, foundation::LogType level) {
            if (level == foundation::LogType::Exception)
                exceptions.push_back(foundation::DevLog::ExceptionText(message.exception));
        });
    ConfigsTestsInvoker invoker(AnyJsonTable());
    invoker.Construct(container);
    // Run lets the same exception out, as the earlier test shows; Invoke must catch it and log it,
    // which the collected text then confirms.
    EXPECT_NO_THROW(invoker.Invoke());
    foundation::DevLog::RemoveUnhandledLogReceived(listener);
    EXPECT_EQ(exceptions, std::vector<std::string>{"GameSelectionViewSettings is missing in configs source"});
}

}  // namespace
}  // namespace screens::config_checks
