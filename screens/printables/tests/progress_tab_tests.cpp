// The printables programme over views built from recipes: the welcome that opens the first pack,
// the new pack that lets the parent choose a category, the ladder of weeks with its countdown, and
// what settings changed since a pack was opened leave of it.
#include "core/printables/printables_progress.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/text/font_library.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/printables/progress_tab.hpp"
#include "services/testing/service_test.hpp"
#include "ui/buttons/ui_button.hpp"
#include "ui/core/testing/test_assets.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/state_button.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>

namespace screens::printables {
namespace {

using core::printables::PackSettings;
using core::printables::PrintablesProgressManager;
using services::localization::Language;

// Three worksheets in every pack but "gone", which the provider does not know either.
struct ThreeSheets final : core::printables::IPrintablesProvider {
    // The three sheet ids are what a week's "3 worksheets" line counts. The throw lets a test hold
    // an opened pack that cannot be looked up at all, rather than one that is merely empty.
    std::shared_ptr<const core::printables::IPrintablesPack> GetPack(const std::string& packId) override {
        if (packId == "gone") throw std::runtime_error("Pack for: gone, not found");
        return std::make_shared<core::printables::PrintablesPack>(packId, std::vector<Language>{Language::English},
                                                                  std::vector<std::string>{"s1", "s2", "s3"});
    }
    Language GetPackLanguage(const std::string&) override { return Language::English; }
};

// Keeps each event as its name, a space and its JSON, for example `printables_screen
// {"type":...}`. `Sent` compares whole lines, so the order of the keys and the form of a number (1
// against 1.0) are part of what a test checks.
struct ProgrammeEvents final : integrations::IAnalyticService {
    std::vector<std::string> lines;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        lines.push_back(name + " " + data.dump());
    }
    std::string TypeName() const override { return "ProgrammeEvents"; }
};

// Supplies the name that fills {0} in "Hello {0}". It does not follow the profile: a test that
// renames the child changes which greeting is shown, not this parameter.
struct NoFormatParameters final : core::formatting::IFormatParametersProvider {
    core::formatting::FormatParameters GetParameters() override { return {std::string("Mia")}; }
};

// Makes each view the screens ask for from a recipe, on an object of its own.
class RecipeViews final : public ui::core::IViewFactory {
public:
    std::map<std::string, std::function<engine::Component&(engine::SceneObject&)>> recipes;
    // Keys in the order they were asked for. The two pack-opened screens share a recipe and a view
    // type, so the last key is how a test tells the welcome from the new pack.
    std::vector<std::string> asked;
    void Dispose() override {}

protected:
    // The parent and the lookup are ignored: the view lands at the top of the active scene with a
    // canvas of its own. The key is noted before the recipe is looked up, and a key without a
    // recipe throws std::out_of_range from `at`.
    engine::Component* CreateView(const std::string& key, engine::SceneObject*, const ui::core::ViewLookup&) override {
        asked.push_back(key);
        auto& object = engine::SceneManager::Current().ActiveScene().CreateObject(key);
        object.AddComponent<engine::Canvas>();
        return &recipes.at(key)(object);
    }
};

// Derives the icon and title keys from the id, so "l1" gets "icon_l1" and "title_l1". A test can
// then name the title it expects from the id alone.
PackSettings Pack(const std::string& id) {
    PackSettings pack;
    pack.PackId = id;
    pack.PackIconId = "icon_" + id;
    pack.PackLocalizationKey = "title_" + id;
    return pack;
}

// Each test starts with a tab over fresh progress, made in SetUp. A test that needs earlier packs
// calls `Opened` before `Activate`, which swaps in new progress and a new tab over the same view.
// StepsCount may be changed up to `Activate`, since the settings are shared and not copied here.
class ProgressTabTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // "title_a1" is the one pack title with a text. Other titles come back as their key in
        // brackets, as in "[title_l1]", which shows which pack a view was filled from. The hours
        // format is bare so that the clock stands alone in a week's title.
        texts->texts = {{"printables_week_pack_formatter", "Week {0}: {1}"},
                        {"printables_week_time_formatter", "Week {0} in {1}"},
                        {"printables_week_formatter", "Week {0}"},
                        {"printables_days_formatter", "{0} days"},
                        {"printables_hours_formatter", "{0}"},
                        {"printables_worksheets_count_formatter", "{0} worksheets"},
                        {"greeting_named", "Hello {0}"},
                        {"title_a1", "Animals"}};
        // Comes before the objects below, which are made in its active scene. The view factory
        // reaches the same scene through SceneManager::Current().
        scenes.emplace(*runtime);
        fonts = engine::New<engine::FontLibrary>();
        // Registered on the class and not on an object, so it outlives the fixture unless TearDown
        // removes the same pointer.
        integrations::Statistic::AddAnalyticService(events);
        BuildRecipes();
        ui::testing::InitializeTestAssets(engine::New<ui::testing::HeldAssetsLoader>(), instantiater);

        // One hour, which the tests read back as "01:00" in a week's title and as 1.0 in the
        // analytics event.
        settings->NextStepUnlockSeconds = 3600;
        settings->StepsCount = 4;
        // The welcome takes its pack from "start". That category is not among the later choices,
        // even while a2 is unopened, so letters and numbers are what a parent can pick from: three
        // packs in all.
        settings->StepsSettings = {
            {"start", {Pack("a1"), Pack("a2")}}, {"letters", {Pack("l1"), Pack("l2")}}, {"numbers", {Pack("n1")}}};
        profiles->Child("mia", 5);

        auto& scene = scenes->ActiveScene();
        auto& root = scene.CreateObject("Progress");
        root.AddComponent<engine::Canvas>();
        // The container is set while the view is still detached, and the raw pointer is taken
        // before the move, because `made` is empty once the object owns the view.
        auto made = engine::New<PrintablesProgressTabScreenView>();
        ladder = &scene.CreateObject("Ladder", &root);
        made->PacksContainer = engine::Handle<engine::SceneObject>(ladder);
        auto* view = made.Raw();
        root.AttachComponent(std::move(made), true);
        // Must exist before `MakeTab`, which hands it to both the category screen and the tab.
        progress = engine::New<PrintablesProgressManager>(*clock, "en-GB");
        MakeTab(*view);
    }
    // Undoes SetUp from the outside in: the tab is disposed while its view still stands, the
    // controllers let go of their references, and then the scene goes. The scene manager was built
    // on the base fixture's runtime, so it is reset before the base tears down.
    void TearDown() override {
        tab->Dispose();
        tab = nullptr;
        categories = nullptr;
        packOpened = nullptr;
        progress = nullptr;
        integrations::Statistic::RemoveAnalyticService(events);
        services::assets::AssetsSystem::Reset();
        scenes.reset();
        fonts = nullptr;
        ServiceTest::TearDown();
    }

    // Puts the drawn text on the object first and the localized one beside it. The reference
    // returned lets a recipe set a key afterwards, as the named greeting does.
    ui::tools::LocalizedText& Text(engine::SceneObject& parent, const std::string& name) {
        auto& object = parent.GetScene().CreateObject(name, &parent);
        object.AddComponent<engine::UiText>(fonts);
        return object.AddComponent<ui::tools::LocalizedText>();
    }
    static ui::tools::StateButton& StateButtonOn(engine::SceneObject& object) {
        object.AddComponent<engine::Button>();
        return object.AddComponent<ui::tools::StateButton>();
    }
    template <class T>
    static engine::Handle<T> Of(T& value) {
        return engine::Handle<T>(&value);
    }

    void BuildRecipes() {
        // Stands in for the week's asset. The recipe runs when a week is instantiated, not here,
        // so it reads the fixture's fonts at that time. All handles are filled before the view is
        // attached, so the view never sits on an object half wired.
        instantiater->recipes[std::string(PrintablesConstants::PackStepViewId)] = [this](engine::SceneObject& root) {
            auto& scene = root.GetScene();
            auto view = engine::New<PackStepView>();
            view->_openButton = Of(StateButtonOn(root));
            view->_titleSetter = Of(Text(root, "Title"));
            view->_descriptionSetter = Of(Text(root, "Count"));
            view->_badgesContainer = Of(scene.CreateObject("Badges", &root));
            view->_iconView = Of(scene.CreateObject("Icon", &root));
            // The image sits on the icon object itself, so switching that object off hides the
            // pack's picture with it.
            view->_packIcon = Of(view->_iconView->AddComponent<engine::UiImage>());
            view->_dummyView = Of(scene.CreateObject("Lock", &root));
            view->_progress._topProgress = Of(scene.CreateObject("Top", &root).AddComponent<engine::UiImage>());
            view->_progress._bottomProgress = Of(scene.CreateObject("Bottom", &root).AddComponent<engine::UiImage>());
            root.AttachComponent(std::move(view), true);
        };
        instantiater->recipes[std::string(PrintablesConstants::BadgeTextId)] = [this](engine::SceneObject& root) {
            Text(root, "Label");
        };
        instantiater->recipes[std::string(PrintablesConstants::PackCategoryViewId)] =
            [this](engine::SceneObject& root) {
                auto view = engine::New<PackCategoryView>();
                view->_button = Of(StateButtonOn(root));
                view->_categorySetter = Of(Text(root, "Name"));
                view->_icon = Of(root.GetScene().CreateObject("Icon", &root).AddComponent<engine::UiImage>());
                root.AttachComponent(std::move(view), true);
            };
        // One recipe serves the welcome and the new pack, as both are the same view type and
        // differ by key alone.
        auto opened = [this](engine::SceneObject& root) -> engine::Component& {
            auto& scene = root.GetScene();
            auto view = engine::New<PrintablesPackOpenedScreenView>();
            view->_continue = Of(scene.CreateObject("Continue", &root).AddComponent<ui::buttons::UIButton>());
            auto& named = Text(root, "Named");
            named.key = "greeting_named";
            view->_existsProfileNameState = Of(named);
            view->_nonExistsProfileNameState = Of(Text(root, "Unnamed"));
            // The order fixes the indexes the artwork test uses: 0 is English, 1 Spanish, 2
            // French. German is left out so that the fallback has a case.
            for (Language language : {Language::English, Language::Spanish, Language::French})
                view->_languageBinds.push_back(
                    {Of(scene.CreateObject(std::string(engine::EnumName(language)), &root)), language});
            auto* made = view.Raw();
            root.AttachComponent(std::move(view), true);
            return *made;
        };
        views->recipes[std::string(PrintablesConstants::WelcomePackOpenedScreenViewId)] = opened;
        views->recipes[std::string(PrintablesConstants::NewPackOpenedScreenViewId)] = opened;
        views->recipes[std::string(PrintablesConstants::PackCategorySelectionScreenViewId)] =
            [](engine::SceneObject& root) -> engine::Component& {
            auto view = engine::New<PrintablesPackCategorySelectionScreenView>();
            // The category entries are instantiated under this object, so a test finds the first
            // choice as its child 0.
            view->PackRoot = Of(root.GetScene().CreateObject("Packs", &root));
            view->_lock = Of(root.GetScene().CreateObject("Lock", &root));
            auto* made = view.Raw();
            root.AttachComponent(std::move(view), true);
            return *made;
        };
    }

    // Wraps the fixture's own settings object instead of a copy, so a StepsCount set earlier in a
    // test reaches the tab.
    TabSettingsRef Settings() const {
        return TabSettingsRef(std::shared_ptr<const core::printables::PrintablesProgressTabSettings>(settings));
    }
    // Puts the programme in a state left by an earlier session: `ids` opened in that order and the
    // next pack due after `nextIn`. A negative value means the wait is already over, which brings
    // up the new pack screen instead of the weeks.
    void Opened(const std::vector<std::string>& ids, std::chrono::seconds nextIn) {
        foundation::PlayerPrefs::Store().SetString(PrintablesProgressManager::OpenedPacksKey,
                                                   nlohmann::json(ids).dump());
        // This manager serves only to tell the time. The date is stored in whole seconds rounded
        // down, so the wait left is `nextIn` or up to a second less.
        progress = engine::New<PrintablesProgressManager>(*clock, "en-GB");
        foundation::PlayerPrefs::Store().SetString(
            PrintablesProgressManager::NextPackOpenDateKey,
            foundation::FormatIsoDateTime(std::chrono::floor<std::chrono::seconds>(progress->Now() + nextIn)));
        // Made again after both values are stored, so that it starts from them. The tab from SetUp
        // still holds the old manager and has to be disposed and rebuilt too.
        progress = engine::New<PrintablesProgressManager>(*clock, "en-GB");
        tab->Dispose();
        MakeTab(*ladder->Parent()->GetComponent<PrintablesProgressTabScreenView>());
    }
    // Wires new controllers to an existing view. The chooser and the tab get the same progress
    // object, so a pack opened in the chooser shows up in the ladder.
    void MakeTab(PrintablesProgressTabScreenView& view) {
        packOpened = engine::New<PrintablesPackOpenedScreenController>(
            views, profiles, std::make_shared<core::profiles::testing::DefaultNamed>(), texts,
            std::make_shared<NoFormatParameters>());
        categories = engine::New<PrintablesPackCategorySelectionScreenController>(views, progress, nullptr, texts);
        tab = engine::New<PrintablesProgressTabController>(engine::Ref<PrintablesProgressTabScreenView>(&view),
                                                           progress, packOpened, categories,
                                                           std::make_shared<ThreeSheets>(), texts);
        // Collects the ids handed on both by opening a pack and by tapping an open week, in order
        // and with repeats. The list belongs to the fixture, so it carries over when the tab is
        // rebuilt.
        tab->PackSelected().Add([this](const PackSettings& pack) { picked.push_back(*pack.PackId); });
    }
    PrintablesPackOpenedScreenView* OpenedScreen() const { return packOpened->View(); }
    std::string Title(size_t step) const { return tab->Step(step)->_titleSetter->Text().Text(); }
    bool Sent(const std::string& line) const {
        return std::find(events->lines.begin(), events->lines.end(), line) != events->lines.end();
    }

    // Optional because it needs the runtime, which is there only once the base SetUp has run.
    std::optional<engine::SceneManager> scenes;
    engine::Ref<engine::FontLibrary> fonts;
    engine::Ref<ui::testing::RecipeInstantiater> instantiater = engine::New<ui::testing::RecipeInstantiater>();
    std::shared_ptr<RecipeViews> views = std::make_shared<RecipeViews>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    std::shared_ptr<ProgrammeEvents> events = std::make_shared<ProgrammeEvents>();
    std::shared_ptr<core::profiles::testing::OneProfile> profiles =
        std::make_shared<core::profiles::testing::OneProfile>();
    std::shared_ptr<core::printables::PrintablesProgressTabSettings> settings =
        std::make_shared<core::printables::PrintablesProgressTabSettings>();
    // Not owned: the scene holds the object. `Opened` climbs from it to its parent to find the
    // tab's view again.
    engine::SceneObject* ladder = nullptr;
    engine::Ref<PrintablesProgressManager> progress;
    engine::Ref<PrintablesPackOpenedScreenController> packOpened;
    engine::Ref<PrintablesPackCategorySelectionScreenController> categories;
    engine::Ref<PrintablesProgressTabController> tab;
    std::vector<std::string> picked;
};

TEST_F(ProgressTabTest, TheWelcomeOpensTheStartingPackAndTheNextWeekCountsDown) {
    tab->Activate("GameSelection", Settings());
    EXPECT_EQ(views->asked.back(), PrintablesConstants::WelcomePackOpenedScreenViewId);
    EXPECT_EQ(tab->StepCount(), 0u) << "no weeks until the parent continues";
    EXPECT_TRUE(Sent(R"(printables_screen {"from":"GameSelection","type":"starting_pack"})"));
    auto* welcome = OpenedScreen();
    ASSERT_NE(welcome, nullptr);
    EXPECT_TRUE(welcome->_existsProfileNameState->Owner().ActiveSelf()) << "Mia is a name of her own";
    EXPECT_EQ(welcome->_existsProfileNameState->Text().Text(), "Hello Mia");
    EXPECT_FALSE(welcome->_nonExistsProfileNameState->Owner().ActiveSelf());

    // Continuing opens a1, hands it on, and only then are the weeks built, four of them from
    // StepsCount.
    welcome->_continue->Clicked.Raise();
    EXPECT_EQ(picked, std::vector<std::string>{"a1"});
    ASSERT_EQ(tab->StepCount(), 4u);
    EXPECT_TRUE(tab->Step(0)->IsOpen());
    EXPECT_EQ(Title(0), "Week 1: Animals");
    EXPECT_EQ(tab->Step(0)->_descriptionSetter->Text().Text(), "3 worksheets");
    EXPECT_EQ(Title(1), "Week 2 in 01:00") << "the wait starts at the opening";
    EXPECT_FALSE(tab->Step(1)->IsOpen());
    EXPECT_EQ(Title(3), "Week 4");
    EXPECT_TRUE(Sent(R"(printables_screen {"from":"GameSelection","type":"Progress","last_unlocked_week":1,)"
                     R"("next_week_unlocks_in":1.0})"));

    // Week 1 is open, so its tap adds a second "a1" to the one from the welcome.
    tab->Step(0)->_openButton->Button().Clicked.Raise();
    tab->Step(1)->_openButton->Button().Clicked.Raise();
    EXPECT_EQ(picked, (std::vector<std::string>{"a1", "a1"})) << "a locked week hands on nothing";

    // 121 seconds leave 3479 of the 3600, a little under 58 minutes. The check on "00:5" accepts
    // any title from 00:50 to 00:59, so it does not depend on how the minute is rounded or when
    // the title was last refreshed.
    StepFor(121);
    EXPECT_TRUE(Title(1).starts_with("Week 2 in 00:5")) << Title(1);
    EXPECT_NE(Title(1), "Week 2 in 01:00") << "counted down";
}

TEST_F(ProgressTabTest, ANewPackLetsTheParentChooseOnlyCategoriesWithAPackLeft) {
    // Numbers has handed out its one pack: it is left out rather than stopping the screen.
    Opened({"a1", "n1"}, std::chrono::seconds{-1});
    // The wait ended a second ago, so the new pack screen comes before the weeks. Of the
    // categories to choose from, letters alone has packs left.
    tab->Activate("Sheets", Settings());
    EXPECT_EQ(views->asked.back(), PrintablesConstants::NewPackOpenedScreenViewId);
    OpenedScreen()->_continue->Clicked.Raise();
    ASSERT_EQ(categories->CategoryCount(), 1u);
    EXPECT_TRUE(Sent(R"(printables_screen {"type":"new_pack_choosing","packs_list":["letters"]})"));
    auto* screen = categories->View();
    auto& letters = *screen->PackRoot->Children().at(0)->GetComponent<PackCategoryView>();
    EXPECT_EQ(letters._categorySetter->Text().Text(), "[title_l1]") << "the pack it would hand out next";

    // The first tap opens l1 and raises the lock. Were the second tap let through, l2 would be
    // opened as well and use up another week.
    letters._button->Button().Clicked.Raise();
    letters._button->Button().Clicked.Raise();
    EXPECT_TRUE(screen->_lock->ActiveSelf());
    EXPECT_EQ(progress->GetOpenedPacks(), (std::vector<std::string>{"a1", "n1", "l1"})) << "one pack for two taps";
    EXPECT_TRUE(picked.empty()) << "the choice is shown for a second first";
    // Just past the second for which the choice stays on screen; the pack is handed on and the
    // view closed after it.
    StepFor(1.1f);
    EXPECT_EQ(picked, std::vector<std::string>{"l1"});
    EXPECT_EQ(categories->View(), nullptr);
    ASSERT_EQ(tab->StepCount(), 4u);
    EXPECT_TRUE(tab->Step(2)->IsOpen());
    // The new wait began at the tap, so 1.1 seconds of the hour are gone and 59 whole minutes
    // remain. Three packs are open, which makes week 4 the next.
    EXPECT_EQ(Title(3), "Week 4 in 00:59");
}

TEST_F(ProgressTabTest, WhenNoCategoryHasAPackLeftTheNewPackLeadsBackToTheWeeks) {
    // Six weeks against four opened packs leave room for another, so the tab still offers a new
    // pack although letters and numbers are used up.
    settings->StepsCount = 6;
    Opened({"a1", "l1", "l2", "n1"}, std::chrono::seconds{-1});
    tab->Activate("", Settings());
    OpenedScreen()->_continue->Clicked.Raise();
    EXPECT_EQ(categories->View(), nullptr) << "no choice without a pack to choose";
    EXPECT_EQ(tab->StepCount(), 6u);
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(Logged("No category of the printables programme has a pack left to open"));
}

TEST_F(ProgressTabTest, AWeekWhosePackTheSettingsNoLongerHoldIsShownWithoutIt) {
    // With 30 hours to go the weeks are shown at once. The unknown pack keeps its place in the
    // order, so l1 stays in week 3 and does not slide into week 2.
    Opened({"a1", "gone", "l1"}, std::chrono::hours{30});
    tab->Activate("", Settings());
    ASSERT_EQ(tab->StepCount(), 4u);
    EXPECT_TRUE(tab->Step(0)->IsOpen());
    EXPECT_FALSE(tab->Step(1)->IsOpen());
    EXPECT_EQ(Title(1), "Week 2");
    EXPECT_FALSE(tab->Step(1)->_iconView->ActiveSelf());
    EXPECT_FALSE(tab->Step(1)->_dummyView->ActiveSelf()) << "had, not locked";
    EXPECT_TRUE(tab->Step(2)->IsOpen()) << "the weeks after it are whole";
    // Days are rounded up: 30 hours are a day and a quarter, shown as 2.
    EXPECT_EQ(Title(3), "Week 4 in 2 days");
    tab->Step(1)->_openButton->Button().Clicked.Raise();
    EXPECT_TRUE(picked.empty());
    EXPECT_TRUE(Logged("The opened pack gone is in no category of the printables programme"));
}

TEST_F(ProgressTabTest, MoreOpenedPacksThanWeeksFillTheLadderWithoutACountdown) {
    settings->StepsCount = 3;
    // Five packs for three weeks: the first three fill the ladder, and no locked week remains to
    // carry the hour that is left.
    Opened({"a1", "l1", "n1", "a2", "l2"}, std::chrono::hours{1});
    tab->Activate("", Settings());
    ASSERT_EQ(tab->StepCount(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(tab->Step(i)->IsOpen()) << i;
    // The settings reference can hold another tab's settings, which this tab refuses with an
    // exception.
    EXPECT_THROW(tab->Activate("", TabSettingsRef(std::make_shared<const PrintablesSheetsTabSettings>())),
                 std::invalid_argument);
}

// Arabic keeps the clock in reading order: the text layout places a number left to right inside a
// right-to-left line, so a reversed clock would read 50:32.
TEST_F(ProgressTabTest, TheCountdownReadsInDaysOrHoursAndMinutes) {
    // Covers both sides of the switch to days: exactly 24 hours is still a clock, "24:00", while
    // 30 hours is counted in days. Hours are therefore not wrapped at midnight.
    struct Case {
        std::chrono::seconds left;
        Language language;
        std::string text;
    } cases[] = {{std::chrono::hours{30}, Language::English, "2 days"},
                 {std::chrono::hours{23} + std::chrono::minutes{5}, Language::English, "23:05"},
                 {std::chrono::hours{23} + std::chrono::minutes{5}, Language::Arabic, "23:05"},
                 {std::chrono::hours{24}, Language::English, "24:00"}};
    for (const auto& c : cases) {
        texts->language = c.language;
        EXPECT_EQ(PrintablesProgressTabController::TimeText(c.left, *texts), c.text);
    }
}

TEST_F(ProgressTabTest, TheGreetingAndArtworkFollowTheChildsNameAndTheLanguage) {
    // Differs from the default name in case alone, so the comparison has to ignore case for the
    // unnamed greeting to appear.
    profiles->Child("LITTLE ONE", 5);
    texts->language = Language::German;
    // The controller is driven directly, without the tab, since the greeting and artwork are
    // settled when the screen is initialized.
    packOpened->Initialize("", std::string(PrintablesConstants::NewPackOpenedScreenViewId), "new_pack_opened");
    auto* first = packOpened->View();
    EXPECT_FALSE(first->_existsProfileNameState->Owner().ActiveSelf()) << "the default name in other letters";
    EXPECT_TRUE(first->_nonExistsProfileNameState->Owner().ActiveSelf());
    EXPECT_TRUE(first->_languageBinds[0].Object->ActiveSelf()) << "German has no artwork: the English one";
    EXPECT_FALSE(first->_languageBinds[1].Object->ActiveSelf());

    texts->language = Language::Spanish;
    packOpened->Initialize("", std::string(PrintablesConstants::NewPackOpenedScreenViewId), "new_pack_opened");
    // The old view is only queued for destruction and no frame has run since, so `first` can still
    // be read here.
    EXPECT_TRUE(first->Owner().IsDestroyQueued()) << "one view at a time";
    EXPECT_TRUE(packOpened->View()->_languageBinds[1].Object->ActiveSelf());
}

}  // namespace
}  // namespace screens::printables
