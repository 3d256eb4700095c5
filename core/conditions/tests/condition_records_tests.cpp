/*
 * Checks how conditions are read from JSON, how count states accept or refuse numbers, and what
 * the builders produce. The JSON tests go through ReadJson and look at the exact type and members
 * of the result, or at the type of exception, which tells a malformed record from a mix of kinds
 * or a backward range. The count tests run small tables of accepted and rejected numbers.
 */
#include "core/common/testing/core_test.hpp"
#include "core/conditions/condition_builder.hpp"
#include "core/conditions/condition_converter.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/field_walker.hpp"

namespace core::conditions {
namespace {

// The game framework's hint condition, as it registers itself.
class HintCondition final : public TriggerCondition {
public:
    std::vector<int32_t> ActionStates;
    static void Fields(engine::FieldTable<HintCondition>& t) {
        // Taking over the trigger fields lets one JSON object hold "Triggers" and "ActionStates"
        // together.
        t.Inherit<TriggerCondition>();
        t.Add("ActionStates", &HintCondition::ActionStates);
    }
};

template <class T>
bool IsKind(const std::shared_ptr<Condition>& condition) {
    // Through a reference to a polymorphic object, typeid gives the type actually created. The
    // match is exact, so a HintCondition does not pass as a TriggerCondition, as it would with
    // dynamic_cast. The pointer must not be null.
    const Condition& held = *condition;
    return typeid(held) == typeid(T);
}

class ConditionJson : public ::testing::Test {
protected:
    // The registered kind is static and outlives a test; without this, the check that an
    // unregistered kind is refused would depend on the order of the tests.
    void TearDown() override { ConditionConverter::Reset(); }
};

TEST_F(ConditionJson, TheKindIsChosenByTheKeysPresentWhateverTheirValues) {
    auto plain = ConditionConverter::ReadJson(R"({"Id":"popup"})");
    EXPECT_TRUE(IsKind<Condition>(plain));
    EXPECT_EQ(plain->Id, "popup");
    EXPECT_FALSE(plain->SessionState);

    // An empty list is enough to select the window kind.
    auto window = ConditionConverter::ReadJson(R"({"Id":"w","NextWindows":[]})");
    EXPECT_TRUE(IsKind<WindowCondition>(window));

    auto trigger = ConditionConverter::ReadJson(R"({"Id":"t","Triggers":[{"Key":"level_won","Count":2}]})");
    ASSERT_TRUE(IsKind<TriggerCondition>(trigger));
    EXPECT_EQ(static_cast<TriggerCondition&>(*trigger).Triggers[0].Count, 2);

    EXPECT_EQ(ConditionConverter::ReadJson("null"), nullptr);
    // The null under "PreviousWindows" still counts as a window key, so this is a mix with
    // "Triggers".
    EXPECT_THROW(ConditionConverter::ReadJson(R"({"Id":"x","Triggers":[],"PreviousWindows":null})"),
                 ConditionUncertaintyException);
}

TEST_F(ConditionJson, GameHintConditionsAreTheRegisteredKind) {
    // Nothing is registered yet, but the default keys recognise "ActionStates". As the game kind
    // is tested before the trigger kind, this throws and does not fall back to a trigger
    // condition.
    EXPECT_THROW(ConditionConverter::ReadJson(R"({"Id":"h","Triggers":[],"ActionStates":[]})"), std::invalid_argument);
    ConditionConverter::RegisterGameCondition(
        {{"AvailableDifficulties", "ActionStates"}, [](const engine::DataValue& data) {
             auto hint = std::make_shared<HintCondition>();
             engine::RecordReader().Read(*hint, data);
             return std::static_pointer_cast<Condition>(hint);
         }});
    auto hint = ConditionConverter::ReadJson(R"({"Id":"h","Triggers":[{"Key":"idle"}],"ActionStates":[]})");
    EXPECT_TRUE(IsKind<HintCondition>(hint));
    // The mix is refused before the registered reader is called.
    EXPECT_THROW(ConditionConverter::ReadJson(R"({"Id":"h","ActionStates":[],"NextWindows":[]})"),
                 ConditionUncertaintyException);
}

TEST_F(ConditionJson, MembersAreReadByTheirOwnRulesAndBadInputIsRefused) {
    auto condition = ConditionConverter::ReadJson(R"({"Id":"c","ScreenOrientation":"Landscape",
        "SuitableLanguages":["German",8],"ChildNameState":{"ExcludeChildNamesLocalizationKeys":["your_kid"]},
        "ProgressStates":[{"ProgressType":"LevelEnded","IncludeRange":{"Min":1,"Max":3}}]})");
    // Landscape is an alias of LandscapeLeft, both 3, so the two names read as the same value.
    EXPECT_EQ(condition->ScreenOrientation, ScreenOrientation::LandscapeLeft);
    // Enumerations can be given by name or by number. The 8 is looked up in Language, where it is
    // Arabic; in SystemLanguage the same number is Danish.
    EXPECT_EQ(condition->SuitableLanguages, (std::vector<Language>{Language::German, Language::Arabic}));
    EXPECT_EQ(condition->ChildNameState->ExcludedChildNamesLocalizationKeys, std::vector<std::string>{"your_kid"});
    EXPECT_EQ(condition->ProgressStates[0].ProgressType, progress::ProgressType::LevelEnded);

    EXPECT_THROW(ConditionConverter::ReadJson(R"({"SessionState":{}})"), engine::DataError);
    // This key belongs inside "ChildNameState", so at the top level it is unknown.
    EXPECT_THROW(ConditionConverter::ReadJson(R"({"Id":"c","ExcludeChildNamesLocalizationKeys":[]})"),
                 engine::DataError);
    // Refused because "ProgressType" is required in each progress state.
    EXPECT_THROW(ConditionConverter::ReadJson(R"({"Id":"c","ProgressStates":[{"Key":"memory"}]})"), engine::DataError);
    // Both bounds are present and well typed, so the record reads without a DataError and it is
    // validation that throws.
    EXPECT_THROW(ConditionConverter::ReadJson(R"({"Id":"c","SessionState":{"IncludeRange":{"Min":5,"Max":2}}})"),
                 std::invalid_argument);
}

TEST(CountStateTest, EachPartNarrowsTheCountersAccepted) {
    struct Case {
        const char* name;
        CountState state;
        std::vector<int32_t> accepted;
        std::vector<int32_t> rejected;
    };
    CountState includeRangeAndCount;
    // Both parts must hold: 2, 4 and 5 lie in the range but fail Count, and 6 fails the range
    // already.
    includeRangeAndCount.IncludeRange = RangeInt(2, 5);
    includeRangeAndCount.Count = 3;
    CountState excludeRange;
    excludeRange.ExcludeRange = RangeInt(2, 5);
    CountState lists;
    // 2 is on both lists and is rejected, since passing the include list does not spare a number
    // from the exclude list; 4 and 0 fail the include list.
    lists.IncludeCounts = {1, 2, 3};
    lists.ExcludeCounts = {2};
    std::vector<Case> cases{
        {"empty", CountState{}, {0, 1, -4, 1000}, {}},
        {"range and count", includeRangeAndCount, {3}, {2, 4, 5, 6}},
        {"exclude range", excludeRange, {1, 6}, {2, 3, 5}},
        {"include and exclude lists", lists, {1, 3}, {2, 4, 0}},
    };
    for (auto& c : cases) {
        for (int32_t n : c.accepted) EXPECT_TRUE(c.state.IsCountStateFit(n)) << c.name << " " << n;
        for (int32_t n : c.rejected) EXPECT_FALSE(c.state.IsCountStateFit(n)) << c.name << " " << n;
    }
    // An empty state accepts every number yet reports no values, and KeyCountStateChecker relies
    // on that difference to refuse a key never counted.
    EXPECT_FALSE(CountState{}.IsAnyCountStateValueExist());
    EXPECT_TRUE(excludeRange.IsAnyCountStateValueExist());
    EXPECT_THROW(RangeInt(3, 2), std::invalid_argument);
}

TEST(ConditionBuilderTest, BuildsTheRecordOfItsKind) {
    EXPECT_THROW(Condition::Builder(""), std::invalid_argument);
    // The builder converts implicitly to a shared pointer to the condition.
    std::shared_ptr<Condition> plain = Condition::Builder("plain");
    EXPECT_EQ(plain->Id, "plain");

    KeyCountState games;
    games.Key = "GameSelection";
    WindowCondition::Builder window("w");
    // The return value is ignored on purpose: the setter has to change the builder itself, which
    // the AllowConditionLoop check below confirms.
    window.SetAllowConditionLoop(true);
    auto record = window.SetPreviousWindows({games}).GetWindowCondition();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->PreviousWindows[0].Key, "GameSelection");
    EXPECT_EQ(record->AllowConditionLoop, true);
    EXPECT_TRUE(TriggerCondition::Builder("t").SetTriggers({games}).GetTriggerCondition());
}

}  // namespace
}  // namespace core::conditions
