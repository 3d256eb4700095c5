/*
 * Checks the way from JSON settings to the game-selection view that is shown. The string helpers
 * build the text from the inside out: games go into a category, categories into a view.
 * GameSelectionSettingsReader turns that text into records, CategoriesProvider filters and orders
 * a view's categories, and GameSelectionProvider picks the view through its flow. The two fixtures
 * share fakes and stored profile data, which a test changes between calls before comparing
 * results.
 */
#include "core/conditions/conditions_counter_register.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/json_data.hpp"
#include "foundation/app_state/app_state.hpp"
#include "menu/game_selection/categories_provider.hpp"
#include "menu/game_selection/game_selection_provider.hpp"
#include "menu/game_selection/testing/selection_fakes.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"

#include <gtest/gtest.h>

namespace menu::game_selection {
namespace {

using testing::FakeConditions;
using testing::FakeMilestones;
using testing::FakeProfiles;

engine::DataValue Json(const std::string& text) { return engine::JsonData::Parse(text); }

// The id goes in unescaped, so it must contain no quote or backslash. Game("a") gives
// {"GameId":"a","GameLocalizationKey":"t_a"}.
std::string Game(const std::string& id) {
    return R"({"GameId":")" + id + R"(","GameLocalizationKey":"t_)" + id + R"("})";
}

// The extra text lands after the GameViewSettings array, inside the category object, so it must
// start with a comma. An empty games list gives an empty array, not a missing property.
std::string Sequenced(const std::string& type, const std::vector<std::string>& games, const std::string& extra = "") {
    std::string list;
    for (const auto& game : games) list += (list.empty() ? "" : ",") + Game(game);
    return R"({"CategoryViewSettings":{"CategoryType":")" + type + R"(","CategoryLocalizationKey":"k_)" + type +
           R"(","CategoryViewKey":"row"},"GameViewSettings":[)" + list + "]" + extra + "}";
}

// Unlike in Sequenced, the extra text lands inside CategoryViewSettings, where a badge is read
// from. The map is raw JSON: an object from milestone keys to arrays of games.
std::string Milestone(const std::string& type, const std::string& map, const std::string& sorting,
                      const std::string& extra = "") {
    return R"({"CategoryViewSettings":{"CategoryType":")" + type + R"(","CategoryLocalizationKey":"k_)" + type +
           R"(","CategoryViewKey":"row")" + extra + R"(},"MilestoneSortingType":")" + sorting +
           R"(","MilestoneSettings":[{"MilestoneType":"ABC","MilestoneMap":)" + map + "}]}";
}

// Returns one object without array brackets. ReadViewSettings takes an array, so callers add the
// brackets, and a comma between two views.
std::string View(const std::vector<std::string>& categories, const std::string& sorting = "None",
                 const std::string& id = "main") {
    std::string list;
    for (const auto& category : categories) list += (list.empty() ? "" : ",") + category;
    return R"({"Id":")" + id + R"(","CategoriesSettings":[{"CategorySettings":[)" + list +
           R"(]}],"GamesBadgesSettings":[],"GamesSortingType":")" + sorting +
           R"(","ViewId":"screen","SelectorsId":"selector","HeaderViewSettings":{"ViewId":"header",)"
           R"("IsWorksheetsEnabled":false,"IsParentZoneEnabled":true,"IsProfileEnabled":true,"IsLanguageEnabled":false}})";
}

TEST(GameSelectionSettings, RecordsKeepTheirPresenceRulesAndRefuseUnknownNames) {
    struct Case {
        const char* name;
        std::string json;
        bool reads;
    };
    // Goes last in the object and so has no trailing comma, while base ends with one. A row's own
    // property fits between the two and brings its own comma.
    std::string header = R"("HeaderViewSettings":{"ViewId":"h","IsWorksheetsEnabled":true,"IsParentZoneEnabled":true,)"
                         R"("IsProfileEnabled":true,"IsLanguageEnabled":true})";
    std::string base = R"("Id":"v","CategoriesSettings":[],"GamesBadgesSettings":[],"ViewId":"s","SelectorsId":"x",)";
    std::vector<Case> cases{
        {"sorting missing reads as None", "[{" + base + header + "}]", true},
        {"sorting null fails", "[{" + base + R"("GamesSortingType":null,)" + header + "}]", false},
        {"sorting by number", "[{" + base + R"("GamesSortingType":2,)" + header + "}]", true},
        {"unknown sorting name", "[{" + base + R"("GamesSortingType":"Shuffle",)" + header + "}]", false},
        {"undeclared property", "[{" + base + R"("Colour":"red",)" + header + "}]", false},
        {"header lacks a required bool",
         "[{" + base +
             R"("HeaderViewSettings":{"ViewId":"h","IsWorksheetsEnabled":true,"IsParentZoneEnabled":true,"IsProfileEnabled":true}})",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reads) {
            auto views = GameSelectionSettingsReader::ReadViewSettings(Json(c.json));
            ASSERT_EQ(views.size(), 1u);
        } else {
            EXPECT_THROW(GameSelectionSettingsReader::ReadViewSettings(Json(c.json)), engine::DataError);
        }
    }
    // The table shows only that the number 2 is accepted; this read checks which sorting it
    // becomes.
    auto views =
        GameSelectionSettingsReader::ReadViewSettings(Json("[{" + base + R"("GamesSortingType":2,)" + header + "}]"));
    EXPECT_EQ(views[0]->GamesSortingType, GamesSortingType::RandomLifetime);
}

// The record type depends on which property names are present, not on their values:
// MilestoneSortingType makes a milestone category, and DailyIconIds a daily entry.
TEST(GameSelectionSettings, CategoryAndEntryKindsFollowTheNamesPresent) {
    // A milestone name alone makes a milestone category, whose required list then fails the read.
    EXPECT_THROW(
        GameSelectionSettingsReader::ReadCategory(Json(
            R"({"CategoryViewSettings":{"CategoryType":"a","CategoryLocalizationKey":"k","CategoryViewKey":"r"},"MilestoneSortingType":"IncreaseOnly"})")),
        engine::DataError);
    // MilestoneSettings is present but null here, and fails just as when it is missing.
    EXPECT_THROW(
        GameSelectionSettingsReader::ReadCategory(Json(
            R"({"CategoryViewSettings":{"CategoryType":"a","CategoryLocalizationKey":"k","CategoryViewKey":"r"},"MilestoneSettings":null,"MilestoneSortingType":"IncreaseOnly"})")),
        engine::DataError);
    // A milestone category carrying entries of the other kind reads; the entries are ignored.
    auto milestone = GameSelectionSettingsReader::ReadCategory(
        Json(Milestone("m", R"({"1":[)" + Game("a") + "]}", "IncreaseOnly").insert(1, R"("GameViewSettings":[],)")));
    // The other kind's property was inserted at offset 1, right after the opening brace, which is
    // why its text ends in a comma. The cast shows that the milestone names win when both kinds
    // are present.
    ASSERT_TRUE(dynamic_cast<MilestoneCategorySettings*>(milestone.get()));

    // A missing ContentType and a null one differ: the first becomes "Games", the second leaves
    // the optional empty, so it must be checked before it is dereferenced.
    auto plain = GameSelectionSettingsReader::ReadGameView(Json(Game("a")));
    EXPECT_FALSE(plain->IsVideo());
    EXPECT_EQ(*plain->ContentType, "Games");
    auto video = GameSelectionSettingsReader::ReadGameView(
        Json(R"({"GameId":"v","GameLocalizationKey":"t","ContentType":"Video"})"));
    EXPECT_TRUE(video->IsVideo());
    auto noType = GameSelectionSettingsReader::ReadGameView(
        Json(R"({"GameId":"v","GameLocalizationKey":"t","ContentType":null})"));
    EXPECT_FALSE(noType->ContentType);

    // An empty list still counts as present, so the entry is a daily one. With no icon to choose,
    // the icon id falls back to the GameId, "g".
    auto emptyDaily = GameSelectionSettingsReader::ReadGameView(
        Json(R"({"GameId":"g","GameLocalizationKey":"t","DailyIconIds":[]})"));
    auto* daily = dynamic_cast<DailyGameViewSettings*>(emptyDaily.get());
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->GetDailyIconId(4), "g");
    auto three = std::static_pointer_cast<DailyGameViewSettings>(GameSelectionSettingsReader::ReadGameView(
        Json(R"({"GameId":"g","GameLocalizationKey":"t","DailyIconIds":["one","two","three"]})")));
    // Days count from 1 and wrap around. With three icons, day 4 gives index (4 - 1) % 3 = 0,
    // "one", and day 5 gives index 1, "two".
    EXPECT_EQ(three->GetDailyIconId(1), "one");
    EXPECT_EQ(three->GetDailyIconId(3), "three");
    EXPECT_EQ(three->GetDailyIconId(4), "one");
    EXPECT_EQ(three->GetDailyIconId(5), "two");
}

// Reading a category does not check its map's keys. MilestoneMap() converts them, so a bad key
// surfaces there as std::invalid_argument and not as a DataError from the reader.
TEST(GameSelectionSettings, MilestoneMapKeysAreIntegersBuiltOnFirstUse) {
    auto category = std::static_pointer_cast<MilestoneCategorySettings>(GameSelectionSettingsReader::ReadCategory(
        Json(Milestone("m", R"({"10":[)" + Game("a") + R"(],"2":[)" + Game("b") + "]}", "IncreaseOnly"))));
    const auto& map = category->MilestoneSettings[0]->MilestoneMap();
    ASSERT_EQ(map.size(), 2u);
    // The JSON lists 10 first, and as text "10" also sorts before "2", so only a numeric order
    // puts 2 in front.
    EXPECT_EQ(map.begin()->first, 2);
    EXPECT_EQ(&map, &category->MilestoneSettings[0]->MilestoneMap());

    // "5" and "05" are different JSON names but the same integer, and the duplicate is refused
    // instead of merged.
    for (const char* bad : {R"({"5":[],"05":[]})", R"({"five":[]})"}) {
        auto broken = std::static_pointer_cast<MilestoneCategorySettings>(
            GameSelectionSettingsReader::ReadCategory(Json(Milestone("m", bad, "IncreaseOnly"))));
        EXPECT_THROW(broken->MilestoneSettings[0]->MilestoneMap(), std::invalid_argument) << bad;
    }
}

TEST(GameSelectionSettings, AFlowOverrideTakesTheFlowsPlace) {
    auto settings = GameSelectionSettingsReader::ReadFlowSettings(Json(
        R"({"Flows":[{"Id":"first","ViewId":"a"},{"Id":"second","ViewId":"b"}],"SplitGroup":null,"SplitName":null})"));
    // Overrides are keyed by flow Id. The one for "second" replaces that flow at its own index,
    // which keeps the order of the flows; "first" has no override and stays as read.
    services::remote_configs::DefaultConfigsSource source(
        services::remote_configs::DefaultConfigsSource::ParseObject(R"({"second":{"Id":"second","ViewId":"c"}})"),
        "Test");
    settings->InitializeNestedValues(source);
    ASSERT_EQ(settings->Flows.size(), 2u);
    EXPECT_EQ(settings->Flows[0]->ViewId, "a");
    EXPECT_EQ(settings->Flows[1]->ViewId, "c");
    // SplitGroup and SplitName may be null, as above, but leaving both out fails the read.
    EXPECT_THROW(GameSelectionSettingsReader::ReadFlowSettings(Json(R"({"Flows":[]})")), engine::DataError);
}

// The fakes are members and so are new for each test, while AppState is global and has to be
// initialised and unloaded around each one.
class CategoriesProviderTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        foundation::AppState::Initialize();
        onBoarding = std::make_unique<core::onboarding::OnBoardingStorage>();
        provider = std::make_unique<CategoriesProvider>(conditions, profiles, milestones, *onBoarding);
    }
    // Undoes SetUp in reverse: the provider was built over *onBoarding, so it goes before the
    // storage.
    void TearDown() override {
        provider.reset();
        onBoarding.reset();
        foundation::AppState::Unload();
        ServiceTest::TearDown();
    }

    // Parses the view anew on each call, so what carries over between two calls is the fixture's
    // state and not a settings object.
    std::shared_ptr<const CategoriesSettings> Categories(const std::string& viewJson) {
        auto views = GameSelectionSettingsReader::ReadViewSettings(Json("[" + viewJson + "]"));
        return provider->GetCategories(*views[0]);
    }
    static std::vector<std::string> Types(const CategoriesSettings& settings) {
        std::vector<std::string> types;
        for (const auto& c : settings.CategorySettings) types.push_back(c->CategoryViewSettings->CategoryType);
        return types;
    }
    // The cast is by reference, so another category type throws std::bad_cast instead of giving an
    // empty list. Used on a milestone category's result, it also proves that the provider hands
    // that out as a SequencedCategorySettings.
    static std::vector<std::string> Games(const CategorySettings& category) {
        std::vector<std::string> ids;
        for (const auto& g : dynamic_cast<const SequencedCategorySettings&>(category).GameViewSettings)
            ids.push_back(g->GameId);
        return ids;
    }

    FakeConditions conditions;
    FakeProfiles profiles;
    FakeMilestones milestones;
    std::unique_ptr<core::onboarding::OnBoardingStorage> onBoarding;
    std::unique_ptr<CategoriesProvider> provider;
};

// The walk starts at the first key not below the milestone value and goes up; IncreaseThenDecrease
// then adds the lower keys going down. For 3 that is b and a, then c, and the a under key 1 is
// dropped as a repeat. For 6 no key is high enough, so IncreaseThenDecrease goes straight down: c,
// b, a.
TEST_F(CategoriesProviderTest, MilestoneValuesPickAndOrderTheEntries) {
    std::string map =
        R"({"1":[)" + Game("a") + R"(],"3":[)" + Game("b") + "," + Game("a") + R"(],"5":[)" + Game("c") + "]}";
    struct Case {
        float value;
        const char* sorting;
        std::vector<std::string> games;
    };
    std::vector<Case> cases{{3, "IncreaseThenDecrease", {"b", "a", "c"}},
                            {3, "IncreaseOnly", {"b", "a", "c"}},
                            {2.5f, "IncreaseOnly", {"b", "a", "c"}},
                            {-1, "IncreaseThenDecrease", {"a", "b", "c"}},
                            {-1, "IncreaseOnly", {"a", "b", "c"}},
                            {6, "IncreaseThenDecrease", {"c", "b", "a"}},
                            {4, "IncreaseOnly", {"c"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.value) + " " + c.sorting);
        // A negative value marks a row without a milestone value. The fake is emptied for it, or
        // the previous row's value would remain; both sortings then list the games by rising key.
        if (c.value >= 0)
            milestones.values[core::milestones::MilestoneType::ABC] = c.value;
        else
            milestones.values.clear();
        // The sequenced category in front gives the milestone one the fixed index 1.
        auto result = Categories(View({Sequenced("seq", {"x"}), Milestone("m", map, c.sorting)}));
        ASSERT_EQ(result->CategorySettings.size(), 2u);
        EXPECT_EQ(Games(*result->CategorySettings[1]), c.games);
    }
    // No key picked: the milestone category is not shown; an empty sequenced one is.
    milestones.values[core::milestones::MilestoneType::ABC] = 6;
    auto result = Categories(View({Sequenced("seq", {}), Milestone("m", map, "IncreaseOnly")}));
    EXPECT_EQ(Types(*result), (std::vector<std::string>{"seq"}));
}

TEST_F(CategoriesProviderTest, ConditionsFilterAndNothingFittingFails) {
    conditions.fitting = {"shown"};
    auto result = Categories(View({Sequenced("a", {"x"}, R"(,"Condition":{"Id":"shown"})"),
                                   Sequenced("b", {"y"}, R"(,"Condition":{"Id":"hidden"})")}));
    EXPECT_EQ(Types(*result), (std::vector<std::string>{"a"}));
    // Showing the category counted its condition once for the session.
    EXPECT_EQ(core::conditions::ConditionsCounterRegister::GetCounterPerSession("shown"), 1);
    // When the filter leaves no category, the call throws instead of returning an empty list.
    EXPECT_THROW(Categories(View({Sequenced("b", {"y"}, R"(,"Condition":{"Id":"hidden"})")})), std::invalid_argument);
}

TEST_F(CategoriesProviderTest, LearningExpectationsLeadAndPriorityBadgesGoToMilestoneCategories) {
    onBoarding->SetParameter("LearningExpectation", std::vector<std::string>{"PracticeBasicMath"});
    auto result = Categories(View({Sequenced("A", {"a"}), Sequenced("B", {"b"}), Sequenced("C", {"c"}),
                                   Sequenced("PracticeBasicMath", {"m"}), Sequenced("D", {"d"})}));
    // The category named like the expectation moves from fourth to third place, ahead of C and D.
    // A and B stay in front, and the others keep their order.
    EXPECT_EQ(Types(*result), (std::vector<std::string>{"A", "B", "PracticeBasicMath", "C", "D"}));

    onBoarding->SetParameter("LearningExpectation",
                             std::vector<std::string>{"EnhanceFineMotorSkills", "ImproveSpeech"});
    std::string map = R"({"1":[)" + Game("g") + "]}";
    result =
        Categories(View({Milestone("C", map, "IncreaseOnly"), Sequenced("A", {"a"}), Sequenced("B", {"b"}),
                         Milestone("E", map, "IncreaseOnly",
                                   R"(,"BadgeViewSettings":{"BadgeLocalizationKey":"new","BadgeType":"Cloud"})")}));
    // The stand-in answer becomes C, then A joins: C and A lead, then the other sequenced, then E.
    EXPECT_EQ(Types(*result), (std::vector<std::string>{"C", "A", "B", "E"}));
    // C had no badge in its JSON, so the provider added this one. A leads as well, but it is a
    // sequenced category and gets none.
    EXPECT_EQ(result->CategorySettings[0]->CategoryViewSettings->BadgeViewSettings->BadgeLocalizationKey,
              "priority_skill");
    EXPECT_FALSE(result->CategorySettings[1]->CategoryViewSettings->BadgeViewSettings);

    // Two categories: ordered, but no badges.
    result = Categories(View({Milestone("C", map, "IncreaseOnly"), Sequenced("A", {"a"})}));
    EXPECT_FALSE(result->CategorySettings[0]->CategoryViewSettings->BadgeViewSettings);
    EXPECT_TRUE(Logged("Not enough categories to add priority badges"));
}

TEST_F(CategoriesProviderTest, RandomOrdersAreKeptPerSessionOrForGood) {
    // Eight games have 8! = 40320 orders, so two separate shuffles would hardly ever agree; an
    // equal order on the second call means that the saved one was used.
    std::vector<std::string> many{"a", "b", "c", "d", "e", "f", "g", "h"};
    auto first = Categories(View({Sequenced("A", many)}, "RandomInSession"));
    EXPECT_EQ(Games(*Categories(View({Sequenced("A", many)}, "RandomInSession"))->CategorySettings[0]),
              Games(*first->CategorySettings[0]));
    // Fetched once and read again after later calls, so the checks also rely on the provider
    // updating the profile's GamesData in place.
    auto saved = profiles.CurrentProfile()->GetData<core::profiles::GamesData>();
    EXPECT_EQ(saved->SortingSession(), foundation::AppState::SessionNumber());

    // The next app start reshuffles and saves the new session.
    foundation::AppState::Unload();
    foundation::AppState::Initialize();
    Categories(View({Sequenced("A", many)}, "RandomInSession"));
    // Session numbers are compared and not the orders, because a new shuffle may by chance repeat
    // the old order.
    EXPECT_EQ(saved->SortingSession(), foundation::AppState::SessionNumber());

    // For good: the order stays across sessions and a new game joins it.
    foundation::AppState::Unload();
    foundation::AppState::Initialize();
    auto lifetime = Games(*Categories(View({Sequenced("A", many)}, "RandomLifetime"))->CategorySettings[0]);
    EXPECT_EQ(saved->SortingSession(), CategoriesProvider::LifetimeSession);
    foundation::AppState::Unload();
    foundation::AppState::Initialize();
    auto more = many;
    more.push_back("new");
    auto blended = Games(*Categories(View({Sequenced("A", more)}, "RandomLifetime"))->CategorySettings[0]);
    // The new game may land anywhere, so it is taken out before the comparison; what is left must
    // be the old order.
    auto withoutNew = blended;
    std::erase(withoutNew, "new");
    EXPECT_EQ(withoutNew, lifetime);
    EXPECT_EQ(blended.size(), more.size());
    EXPECT_EQ(saved->CategoriesOrder()[0].OrderedGameIds, blended);

    // Another profile has no order of its own yet and gets one.
    profiles.SetCurrentProfile(profiles.Add("Profile_2"));
    // GamesData belongs to a profile, so this call has to create it for Profile_2.
    Categories(View({Sequenced("A", many)}, "RandomLifetime"));
    EXPECT_TRUE(profiles.CurrentProfile()->GetData<core::profiles::GamesData>());
}

class GameSelectionProviderTest : public CategoriesProviderTest {
protected:
    // Makes the provider without initialising it, so that a test can set off the first refresh
    // itself and expect it to throw. The change listener is added before that, which is why the
    // first refresh is counted too.
    void Make(const std::string& flows, const std::string& views) {
        configs.RegisterSource(
            std::make_shared<services::remote_configs::DefaultConfigsSource>(
                services::remote_configs::DefaultConfigsSource::ParseObject(
                    R"({"GameSelectionFlowSettings":)" + flows + R"(,"GameSelectionViewSettings":)" + views + "}"),
                "Test"),
            0);
        GameSelectionProviderServices s;
        s.conditionChecker = &conditions;
        s.configsProvider = &configs;
        s.profilesManager = &profiles;
        s.milestonesSystem = &milestones;
        s.onBoardingStorage = onBoarding.get();
        s.localizationSystem = &localization;
        s.categoriesProvider = provider.get();
        selection = engine::New<GameSelectionProvider>(s);
        selection->GameSelectionViewSettingsChanged().Add([this] { ++changes; });
    }
    // The selection goes first, because the base TearDown frees provider and onBoarding, to which
    // it was given raw pointers.
    void TearDown() override {
        selection.Reset();
        CategoriesProviderTest::TearDown();
    }

    services::remote_configs::ConfigsProvider configs;
    services::localization::LocalizationSystem localization;
    engine::Ref<GameSelectionProvider> selection;
    int changes = 0;
};

// Flow A's condition does not fit and B has none, so B is taken. C would fit as well but comes
// later; asked holding just "a" proves that its condition was not looked at.
TEST_F(GameSelectionProviderTest, TheFirstFittingFlowChoosesTheView) {
    conditions.fitting = {"c"};
    Make(R"({"Flows":[{"Id":"A","ViewId":"va","Condition":{"Id":"a"}},{"Id":"B","ViewId":"vb"},)"
         R"({"Id":"C","ViewId":"va","Condition":{"Id":"c"}}],"SplitGroup":null,"SplitName":null})",
         "[" + View({Sequenced("x", {"1"})}, "None", "va") + "," + View({Sequenced("y", {"2"})}, "None", "vb") + "]");
    selection->Initialize();
    EXPECT_EQ(selection->ActiveFlow()->Id, "B");
    EXPECT_EQ(conditions.asked, (std::vector<std::string>{"a"}));
    ASSERT_EQ(selection->ViewSettings()->CategoriesSettings.size(), 1u);
    EXPECT_EQ(Types(*selection->ViewSettings()->CategoriesSettings[0]), (std::vector<std::string>{"y"}));
    EXPECT_EQ(changes, 1);

    // Every outside change refreshes at once, also when nothing changed.
    profiles.CreateProfile(engine::New<core::profiles::UserData>());
    milestones.SetMilestoneValue("", core::milestones::MilestoneType::Math, 2);
    localization.LanguageChanged().Raise();
    // One change from Initialize, then one each from the new profile, the milestone value and the
    // language: 1 + 3 = 4.
    EXPECT_EQ(changes, 4);
    selection->Dispose();
    localization.LanguageChanged().Raise();
    EXPECT_EQ(changes, 4);
}

TEST_F(GameSelectionProviderTest, MissingFlowsAndViewsFailTheRefresh) {
    conditions.fitting = {};
    Make(R"({"Flows":[{"Id":"A","ViewId":"va","Condition":{"Id":"a"}}],"SplitGroup":null,"SplitName":null})",
         "[" + View({Sequenced("x", {"1"})}, "None", "va") + "]");
    // The only flow's condition does not fit, so there is no flow to use, and Initialize lets the
    // exception through to its caller.
    EXPECT_THROW(selection->Initialize(), std::logic_error);
    conditions.fitting = {"a"};
    // The selection holds a pointer to configs, so it is released before configs is replaced. The
    // new ConfigsProvider drops the first source, which leaves the next Make's settings as the
    // only ones.
    selection.Reset();
    configs = services::remote_configs::ConfigsProvider();
    Make(R"({"Flows":[{"Id":"A","ViewId":"missing"}],"SplitGroup":null,"SplitName":null})",
         "[" + View({Sequenced("x", {"1"})}, "None", "va") + "]");
    // EXPECT_THROW checks only the type, and here the message must name the missing view id.
    // FAIL() covers the case in which nothing is thrown.
    try {
        selection->Initialize();
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "View settings with ID 'missing' not found.");
    }
}

}  // namespace
}  // namespace menu::game_selection
