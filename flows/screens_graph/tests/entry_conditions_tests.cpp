/*
 * Tests the conditions that decide where a flow starts, and their JSON form. The fixture binds
 * fakes for activities, progress, profiles and language in a container, and each condition looks
 * up its facts there when it is evaluated. The tests change a fake and evaluate again, so they
 * cover both outcomes without rebuilding the condition. The JSON test works on the converters
 * alone: it checks how a kind is recognised, what is refused and that a list survives a round
 * trip.
 */
#include "core/activity_report/activity_report.hpp"
#include "core/common/testing/core_test.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "core/progress/progress_system.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "flows/screens_graph/entry_conditions.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

namespace flows::graph {
namespace {

using core::progress::ProgressKey;
using core::progress::ProgressType;

// Only total can be set; the remaining answers are fixed because the conditions tested here
// compare just the number of completed activities.
class Activities final : public core::activity_report::IActivityReportProvider {
public:
    int32_t total = 0;
    int32_t GetTotalActivitiesCompleted() override { return total; }
    std::vector<std::pair<core::activity_report::SkillType, int32_t>> GetCompletedSkillTypes() override { return {}; }
    core::activity_report::SkillType GetMostUsedSkillType() override { return {}; }
    core::activity_report::SubjectType GetMostPlayedSubjectType() override { return {}; }
    void Dispose() override {}
};

// Tests fill counts directly. Registering progress does nothing, so evaluating a condition cannot
// alter the numbers under test.
class Progress final : public core::progress::IProgressSystem {
public:
    core::progress::ProgressCounts counts;
    void RegisterProgress(const ProgressKey&) override {}
    core::progress::ProgressCounts GetProgresses() const override { return counts; }
    void SetTimestamp(const ProgressKey&) override {}
    std::optional<foundation::DateTime> GetTimestamp(const ProgressKey&) const override { return std::nullopt; }
};

class EntryConditionsTest : public ::core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        container = engine::New<engine::Container>();
        // Each fake is bound under its interface type, the type by which it is looked up. The
        // fixture keeps its own pointer to the same object, so a later change reaches conditions
        // evaluated through the container.
        container->Bind<std::shared_ptr<core::activity_report::IActivityReportProvider>>().FromInstance(activities);
        container->Bind<std::shared_ptr<core::progress::IProgressSystem>>().FromInstance(progress);
        container->Bind<std::shared_ptr<core::profiles::IProfilesManager>>().FromInstance(profiles);
        container->Bind<std::shared_ptr<services::localization::ILocalizationSystem>>().FromInstance(texts);
    }
    // The flag switches the range on; the two limits alone would not show that a range is wanted.
    // Both limits belong to the range.
    static SerializableCountState Range(int min, int max) {
        SerializableCountState state;
        state._hasIncludeRange = true;
        state._includeRangeMin = min;
        state._includeRangeMax = max;
        return state;
    }
    bool Holds(const IEntryCondition& condition) { return condition.Evaluate(*container); }

    std::shared_ptr<Activities> activities = std::make_shared<Activities>();
    std::shared_ptr<Progress> progress = std::make_shared<Progress>();
    std::shared_ptr<core::profiles::testing::OneProfile> profiles =
        std::make_shared<core::profiles::testing::OneProfile>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    engine::Ref<engine::Container> container;
};

TEST_F(EntryConditionsTest, UnsetPartsHoldOrNeverHoldAsEachConditionSays) {
    // A count state with nothing switched on sets no limit, so even 12345 fits.
    EXPECT_TRUE(SerializableCountState().ToCountState().IsCountStateFit(12345));
    EXPECT_TRUE(Holds(ActivitiesEntryCondition()));
    EXPECT_TRUE(Holds(ProgressEntryCondition()));
    // With no languages listed there is nothing to match, so unlike the count conditions above
    // this one fails.
    EXPECT_FALSE(Holds(LanguageEntryCondition()));
    EXPECT_FALSE(Holds(PlayerPrefsStringEntryCondition()));
    // This must run before a child is set below. An age condition with no limits still needs a
    // current child, and afterwards the same condition holds.
    EXPECT_FALSE(Holds(ProfileAgeEntryCondition()));  // no current child
    profiles->Child("Mia", 5);
    EXPECT_TRUE(Holds(ProfileAgeEntryCondition()));
    EXPECT_TRUE(Holds(PlayerPrefsStringEntryCondition("never_stored", "")));
    EXPECT_FALSE(Holds(PlayerPrefsStringEntryCondition("never_stored", "x")));
}

TEST_F(EntryConditionsTest, EachConditionTestsItsFactAgainstItsCount) {
    ActivitiesEntryCondition activitiesCondition;
    activitiesCondition._countState = Range(3, 10);
    // The values sit on either side of the lower limit: 2 is outside 3 to 10, and 3 is just
    // inside.
    activities->total = 2;
    EXPECT_FALSE(Holds(activitiesCondition));
    activities->total = 3;
    EXPECT_TRUE(Holds(activitiesCondition));

    LanguageEntryCondition language;
    language.Languages = {services::localization::Language::Arabic, services::localization::Language::Spanish};
    // The fake starts in a language that is not on the list. Matching one of the two listed is
    // enough, as the next check shows.
    EXPECT_FALSE(Holds(language));
    texts->language = services::localization::Language::Arabic;
    EXPECT_TRUE(Holds(language));

    ProfileAgeEntryCondition age;
    age._age = Range(4, 6);
    // Seven is above the range of 4 to 6. The second call replaces the current child with one aged
    // 4, which is the lower limit itself.
    profiles->Child("Mia", 7);
    EXPECT_FALSE(Holds(age));
    profiles->Child("Mia", 4);
    EXPECT_TRUE(Holds(age));
    // Assigning the reversed limits raises nothing; the exception comes from Evaluate, so a badly
    // set condition shows up only when it is used.
    age._age = Range(6, 4);  // set backwards: refused when evaluated
    EXPECT_THROW(Holds(age), std::invalid_argument);

    foundation::PlayerPrefs::Store().SetString("seen_intro", "yes");
    EXPECT_TRUE(Holds(PlayerPrefsStringEntryCondition("seen_intro", "yes")));
    // The comparison is case-sensitive.
    EXPECT_FALSE(Holds(PlayerPrefsStringEntryCondition("seen_intro", "Yes")));
}

// GameAttended adds up to 7 over both games and both sources. The LevelEnded entry of 9 must stay
// out of the sum, or the total would be 16.
TEST_F(EntryConditionsTest, ProgressSumsItsTypeOverGamesAndSourcesAndItsOwnStatesWinOverTheAuthored) {
    progress->counts = {{ProgressKey("cards", ProgressType::GameAttended, "menu"), 2},
                        {ProgressKey("cards", ProgressType::GameAttended, "push"), 1},
                        {ProgressKey("jigsaw", ProgressType::GameAttended, "menu"), 4},
                        {ProgressKey("jigsaw", ProgressType::LevelEnded, "menu"), 9}};
    ProgressStateEntry everything;
    everything._progressType = ProgressType::GameAttended;
    SerializableCountState seven;
    seven._hasCount = true;
    seven._count = 7;
    everything._countState = seven;
    ProgressEntryCondition condition;
    condition._states = {everything};
    EXPECT_TRUE(Holds(condition));  // 2 + 1 + 4 over every game and source

    core::conditions::ProgressKeyCountState cardsFromMenu;
    cardsFromMenu.ProgressType = ProgressType::GameAttended;
    cardsFromMenu.Key = "cards";
    cardsFromMenu.Source = "menu";
    // Three is what cards would reach if the source were ignored, 2 from the menu plus 1 from
    // push. The check below fails as expected only if push is left out.
    cardsFromMenu.Count = 3;
    // The authored state of 7 is still set and would hold by itself, so a false result shows that
    // it is no longer consulted.
    condition.ProgressStates = {cardsFromMenu};
    EXPECT_FALSE(Holds(condition));  // the given states win: cards from the menu is 2
    cardsFromMenu.Count = 2;
    // The list holds its own copy of the state, so the new count has to be assigned again.
    condition.ProgressStates = {cardsFromMenu};
    EXPECT_TRUE(Holds(condition));
}

TEST_F(EntryConditionsTest, JsonPicksTheKindByItsPropertiesAndWritesItBack) {
    auto read = [](std::string_view json) { return EntryConditionConverter::ReadJson(engine::JsonData::Parse(json)); };
    EXPECT_NE(std::dynamic_pointer_cast<ProfileAgeEntryCondition>(read(R"({"MinAge": 3})")), nullptr);
    // When properties of two kinds appear together, Languages decides and Key does not.
    auto both = std::dynamic_pointer_cast<LanguageEntryCondition>(read(R"({"Languages": ["Arabic"], "Key": "k"})"));
    // An assertion rather than an expectation, since the next line dereferences the pointer.
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->Languages, std::vector{services::localization::Language::Arabic});
    EXPECT_NE(std::dynamic_pointer_cast<PlayerPrefsStringEntryCondition>(read(R"({"Value": "v"})")), nullptr);
    EXPECT_NE(
        std::dynamic_pointer_cast<ActivitiesEntryCondition>(read(R"({"CountState": {"hasCount": true, "count": 2}})")),
        nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ProgressEntryCondition>(
                  read(R"({"ProgressStates": [{"ProgressType": "LevelEnded", "Key": "jigsaw", "Count": 9}]})")),
              nullptr);
    // The exception is caught by hand so that its text can be checked as well as its type. The
    // search accepts other text around the expected part.
    try {
        read(R"({"Colour": "red"})");
        FAIL();
    } catch (const engine::DataError& error) {
        EXPECT_NE(std::string(error.what()).find(R"(Unknown condition type for properties: {"Colour":"red"})"),
                  std::string::npos)
            << error.what();
    }

    // A null entry is kept as a null pointer in its place, so the list has three elements and is
    // written back with null first.
    auto list = EntryConditionsConverter::ReadJson(
        engine::JsonData::Parse(R"([null, {"Key": "seen_intro", "Value": "yes"}, {"Languages": ["Spanish"]}])"));
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], nullptr);
    auto written = engine::JsonData::Write(EntryConditionsConverter::WriteJson(list));
    EXPECT_EQ(written, R"([null,{"Key":"seen_intro","Value":"yes"},{"Languages":["Spanish"]}])");
    // A null value reads as an empty list, while an empty list is written as [] and not as null.
    EXPECT_TRUE(EntryConditionsConverter::ReadJson(nullptr).empty());
    EXPECT_EQ(engine::JsonData::Write(EntryConditionsConverter::WriteJson({})), "[]");

    // A condition the converter does not know can be evaluated but has no JSON form, so writing it
    // must raise an error rather than drop it silently.
    struct Foreign final : IEntryCondition {
        bool Evaluate(engine::Container&) const override { return true; }
    } foreign;
    EXPECT_THROW(EntryConditionConverter::WriteJson(&foreign), engine::DataError);
}

}  // namespace
}  // namespace flows::graph
