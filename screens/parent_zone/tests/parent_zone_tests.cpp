// The parents' zone tab bar and its more-activities tab, over views made in the test's scene.
#include "core/startup/testing/startup_fakes.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "foundation/platform/platform_values.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/parent_zone/more_activities.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/testing/recorded_ui_context.hpp"
#include "ui/information/information_screen_data.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace screens::parent_zone {
namespace {

using ui::core::ScreenType;

// Stands in for the promotion service: offers whatever the test puts into items and, instead of
// opening an app, notes its id in shown.
class Promotions final : public integrations::ICrossPromoController {
public:
    // Handed out by reference, so a test can fill or clear it after the fixture has been built, as
    // long as it does so before the opening that reads it.
    std::vector<integrations::CrossPromoItem> items;
    std::vector<std::string> shown;
    const std::vector<integrations::CrossPromoItem>& CrossPromoItems() const override { return items; }
    void ShowCrossPromo(const integrations::CrossPromoItem& item) override { shown.push_back(item.PromotedAppId); }
};

using Events = core::startup::testing::RecordedEvents;

// Hands out the one view made for the test, whatever the key.
class OneView final : public ui::core::IViewFactory, public ui::core::IScreenViewFactory {
public:
    // Not owned: the component belongs to its scene object. It has to be set before a controller
    // or adapter asks for its view.
    engine::Component* view = nullptr;
    int made = 0;
    void Dispose() override {}

protected:
    engine::Component* CreateView(const std::string&, engine::SceneObject*, const ui::core::ViewLookup&) override {
        ++made;
        return view;
    }
    engine::Component* CreateScreenView(ScreenType, const ui::core::ViewLookup&) override {
        ++made;
        return view;
    }
};

// Builds a provider from one JSON object whose top-level keys are the names of the settings
// records. A record left out of the text is missing for the code under test, which the last test
// here relies on.
std::shared_ptr<services::remote_configs::ConfigsProvider> Configs(const std::string& json) {
    auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
    configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                services::remote_configs::DefaultConfigsSource::ParseObject(json), "Default"),
                            0);
    return configs;
}

// Holds what both groups of tests need: a scene, recorded analytics events, a recorded UI context
// and a tab bar whose buttons can be reached by tab.
class ParentZoneTest : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // Made here and not with the other members because it needs the runtime, which the base
        // SetUp has to provide first.
        scenes.emplace(*runtime);
        events = std::make_shared<Events>();
        integrations::Statistic::AddAnalyticService(events);
        context = std::make_shared<ui::testing::RecordedUIContext>();
    }
    void TearDown() override {
        // The list of analytics services is shared by the whole process, so a recorder left in it
        // would go on receiving the events of later tests.
        integrations::Statistic::RemoveAnalyticService(events);
        // Puts back the platform remembered when the fixture was built, since a test may have
        // switched it.
        foundation::PlatformMappingUtils::SetCurrent(platform);
        // The scenes were built on the runtime, so they go before the base class tears down.
        scenes.reset();
        ServiceTest::TearDown();
    }
    engine::SceneObject& Object(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scenes->ActiveScene().CreateObject(name, parent);
    }
    // A tab bar with a button for every tab, on the canvas of its own object.
    ParentZoneTabView& TabBar() {
        // Each call builds another bar and points the entries of tabs at its buttons, so TabOn
        // speaks of the newest bar.
        auto& root = Object("Tabs");
        root.AddComponent<engine::Canvas>();
        // The view is filled in while still detached and attached last, so its fields are already
        // set when it joins the scene object.
        auto made = engine::New<ParentZoneTabView>();
        made->_canvasGroup = engine::Handle<engine::CanvasGroup>(&root.AddComponent<engine::CanvasGroup>());
        for (TabType tab : {TabType::Profiles, TabType::MoreActivities, TabType::Feedback, TabType::Settings,
                            TabType::TimeLimit, TabType::ReviewCollection, TabType::Progress}) {
            auto& button = Object("Tab", &root);
            button.AddComponent<engine::Button>();
            auto& state = button.AddComponent<ui::tools::StateButton>();
            made->_tabs.push_back({tab, engine::Handle<ui::tools::StateButton>(&state)});
            tabs[tab] = &state;
        }
        auto& view = *made;
        root.AttachComponent(std::move(made), true);
        return view;
    }
    // Takes the value of the ParentZoneSettings record as JSON text; the default gives
    // {"ParentZoneSettings": {"IsReviewCollectionEnabled": false}}. The predicate tells whether
    // the menu can show a tab's screen, and an empty one rules no tab out. The controller comes
    // back initialized but not yet shown.
    engine::Ref<ParentZoneTabController> Controller(
        const std::string& settings = R"({"IsReviewCollectionEnabled": false})",
        std::function<bool(ScreenType)> offered = {}) {
        auto configs = Configs(R"({"ParentZoneSettings": )" + settings + "}");
        auto tabsProvider = std::make_shared<ParentZoneTabsProvider>(promotions.get(), *configs, std::move(offered));
        barFactory->view = &TabBar();
        auto controller =
            engine::New<ParentZoneTabController>(barFactory, texts, "window-parent_zone_tabs_v1.2", tabsProvider);
        controller->Initialize(context);
        return controller;
    }
    // Looks at the tab's own active flag, not at that of the bar above it. TabBar has to have run,
    // because operator[] on a missing tab would add a null entry.
    bool TabOn(TabType tab) { return tabs[tab]->Owner().ActiveSelf(); }

    // Read when the fixture is constructed, before a test body can change the current platform.
    foundation::RuntimePlatform platform = foundation::PlatformMappingUtils::Current();
    std::optional<engine::SceneManager> scenes;
    std::shared_ptr<Events> events;
    std::shared_ptr<ui::testing::RecordedUIContext> context;
    std::shared_ptr<Promotions> promotions = std::make_shared<Promotions>();
    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    std::shared_ptr<OneView> barFactory = std::make_shared<OneView>();
    std::map<TabType, ui::tools::StateButton*> tabs;
};

// Two rows at the extremes: an Android device with nothing switched on offers three tabs, an
// iPhone with a promotion and the review flag offers all seven. Device, flag and promotion change
// together, so the rows don't show which condition brings which tab.
TEST_F(ParentZoneTest, TheBarShowsTheTabsThatExistOnThisDeviceWithTheOpenedOneMarked) {
    struct Case {
        foundation::RuntimePlatform platform;
        bool review, promoted;
        std::vector<TabType> shown;
    };
    using P = foundation::RuntimePlatform;
    for (const auto& [device, review, promoted, shown] :
         std::vector<Case>{{P::Android, false, false, {TabType::Profiles, TabType::Feedback, TabType::Settings}},
                           {P::IPhonePlayer,
                            true,
                            true,
                            {TabType::Profiles, TabType::MoreActivities, TabType::Feedback, TabType::Settings,
                             TabType::TimeLimit, TabType::ReviewCollection, TabType::Progress}}}) {
        foundation::PlatformMappingUtils::SetCurrent(device);
        // The promotions are shared by both rows, so each row starts from an empty list.
        promotions->items.clear();
        if (promoted) promotions->items.push_back({"pello_card", "pello.app", "https://example.org/pello"});
        // The plain "{}" also checks that a record without the review key counts as switched off.
        auto controller = Controller(review ? R"({"IsReviewCollectionEnabled": true})" : "{}");
        EXPECT_EQ(controller->ScreenTypeWhenClose(), ScreenType::GameSelection) << "before any showing";
        // Printables differs from the GameSelection that holds before any showing, so the later
        // check proves the target was taken from the data.
        controller->Show(TabType::Settings,
                         std::make_shared<ParentZoneScreenData>("GameSelection", ScreenType::Printables));
        // Goes through all seven buttons, so a tab shown by mistake fails just as a missing one
        // does.
        for (const auto& [tab, button] : tabs)
            EXPECT_EQ(TabOn(tab), std::find(shown.begin(), shown.end(), tab) != shown.end())
                << EnumTableOf(TabType{}).NameOf(static_cast<int64_t>(tab));
        EXPECT_FALSE(tabs[TabType::Settings]->Button().IsInteractable()) << "the marked tab is locked";
        EXPECT_TRUE(tabs[TabType::Profiles]->Button().IsInteractable());
        EXPECT_EQ(controller->ScreenTypeWhenClose(), ScreenType::Printables);
        controller->Hide();
        controller->Dispose();
    }
}

// The menu's screens are registered after the bar's provider is made: it asks once it is first read.
TEST_F(ParentZoneTest, ATabWhoseScreenTheMenuCannotShowIsNotOffered) {
    std::set<ScreenType> registered;
    int asked = 0;
    auto controller = Controller(R"({"IsReviewCollectionEnabled": false})", [&](ScreenType screen) {
        ++asked;
        return registered.contains(screen);
    });
    // Building and initializing the bar must not ask yet, because the set of registered screens is
    // still empty at this point.
    EXPECT_EQ(asked, 0);
    // Profiles is left out on purpose: the bar offers it in both rows of the test above, so its
    // absence can be put down to the predicate.
    registered = {ScreenType::Settings, ScreenType::Feedback};
    controller->Show(TabType::Settings,
                     std::make_shared<ParentZoneScreenData>("GameSelection", ScreenType::GameSelection));
    EXPECT_FALSE(TabOn(TabType::Profiles));
    EXPECT_TRUE(TabOn(TabType::Settings));
    EXPECT_TRUE(TabOn(TabType::Feedback));
    // With the set empty, a second round of questions would remove every tab. Settings staying on
    // shows that the first answers are kept.
    registered.clear();
    controller->Show(TabType::Feedback, std::make_shared<ParentZoneScreenData>("Settings", ScreenType::GameSelection));
    EXPECT_TRUE(TabOn(TabType::Settings)) << "decided once";
    controller->Hide();
    controller->Dispose();
}

TEST_F(ParentZoneTest, ATabTapOpensItsScreenKeepingTheCloseTargetAndTheMarkedTabDoesNothing) {
    auto controller = Controller();
    controller->Hide();  // nothing to hide yet
    controller->Show(TabType::Profiles,
                     std::make_shared<ParentZoneScreenData>("GameSelection", ScreenType::GameSelection));
    // Raises the event directly, past the lock on the marked button, so the bar itself has to
    // ignore the tap.
    tabs[TabType::Profiles]->OnClicked.Raise();
    EXPECT_TRUE(context->shown.empty());
    tabs[TabType::Settings]->OnClicked.Raise();
    ASSERT_EQ(context->shown.size(), 1u);
    EXPECT_EQ(context->shown[0].first, "Settings");
    // The data passed on has to be of the parent zone's own type, since a plain ScreenData would
    // lose the close target on the way to the next tab.
    auto data = std::dynamic_pointer_cast<const ParentZoneScreenData>(context->shown[0].second);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ScreenTypeWhenClose(), ScreenType::GameSelection);

    controller->Show(TabType::Settings, std::make_shared<ui::core::ScreenData>("back"));
    EXPECT_EQ(controller->ScreenTypeWhenClose(), ScreenType::GameSelection) << "plain data: back to game selection";
    controller->Hide();
    // Hiding switches off the canvas; the event of a tab button can still be raised, as the next
    // step does.
    EXPECT_FALSE(barFactory->view->Owner().GetComponent<engine::Canvas>()->Enabled());
    tabs[TabType::Feedback]->OnClicked.Raise();
    // The one entry is the Settings tap from above.
    EXPECT_EQ(context->shown.size(), 1u) << "a hidden bar opens nothing";
    // None is refused as a close target when the data is made, not later when the zone is closed.
    EXPECT_THROW(ParentZoneScreenData("x", ScreenType::None), std::invalid_argument);
}

// Adds the more-activities screen with two cards beside the tab bar. The screen has a view factory
// of its own, because OneView hands out a single view.
class MoreActivitiesTest : public ParentZoneTest {
protected:
    void SetUp() override {
        ParentZoneTest::SetUp();
        auto& root = Object("MoreActivities");
        root.AddComponent<engine::Canvas>();
        auto made = engine::New<MoreActivitiesScreenView>();
        made->_closeButton = engine::Handle<engine::Button>(&Object("Close", &root).AddComponent<engine::Button>());
        // These ids tie a card to a promoted item with the same id. Their order gives the index
        // for Tap: 0 is pello_card, 1 is coloring_card.
        for (const char* id : {"pello_card", "coloring_card"}) {
            auto& card = Object(id, &root);
            made->_crossPromoBinds.push_back({id, engine::Handle<engine::Button>(&card.AddComponent<engine::Button>()),
                                              engine::Handle<engine::SceneObject>(&card)});
        }
        // Kept as a raw pointer because made is moved from on the next line; the scene object owns
        // the view from then on.
        view = made.Raw();
        root.AttachComponent(std::move(made), true);
        screenFactory->view = view;
    }
    // The default text has both records. Initialize may throw, and then no adapter is returned,
    // but tabBar and view stay reachable as members.
    engine::Ref<MoreActivitiesScreenAdapter> Open(const std::string& configs = R"({"CrossPromoSettings": {
        "IsEnabled": true, "SplitGroup": "a", "SplitName": "cards"}, "ParentZoneSettings": {}})") {
        tabBar = Controller();
        auto adapter = engine::New<MoreActivitiesScreenAdapter>(std::make_shared<MoreActivitiesScreenModel>(promotions),
                                                                tabBar, promotions, screenFactory, Configs(configs));
        // Connected before Initialize, so that a request made during the opening would be recorded
        // too.
        adapter->ScreenRequested().Add(
            [this](engine::EnumKey key, ui::core::ScreenDataPtr data) { requested.emplace_back(key.Name(), data); });
        adapter->Initialize(std::make_shared<ParentZoneScreenData>("Settings", ScreenType::GameSelection));
        return adapter;
    }
    // Raises the click directly, so it also reaches a card that is hidden.
    void Tap(int card) { view->_crossPromoBinds[static_cast<size_t>(card)].Button->Clicked.Raise(); }
    // The popup's button of that answer.
    void Answer(ui::information::AnswerType answer) {
        auto data = std::dynamic_pointer_cast<const ui::information::InformationScreenData>(requested.back().second);
        ASSERT_TRUE(data);
        if (const auto* button = data->FindButton(answer); button && button->Action) button->Action();
    }

    std::shared_ptr<OneView> screenFactory = std::make_shared<OneView>();
    MoreActivitiesScreenView* view = nullptr;
    engine::Ref<ParentZoneTabController> tabBar;
    std::vector<std::pair<std::string, ui::core::ScreenDataPtr>> requested;
};

TEST_F(MoreActivitiesTest, ACardAsksBeforeLeavingForTheStoreAndTheConfirmationOpensItsApp) {
    promotions->items = {{"pello_card", "pello.app", ""}, {"coloring_card", "coloring.app", ""}};
    auto adapter = Open();
    EXPECT_TRUE(tabBar->IsShown());
    EXPECT_EQ(events->events[0].first, "cross_promo_screen");
    EXPECT_EQ(events->events[0].second["from"], "Settings");
    EXPECT_EQ(events->Names().back(), "wkz_ab_tests");

    // Card 1 is coloring_card. The event names the app as "coloring", which is neither the full
    // card id nor the full app id.
    Tap(1);
    ASSERT_EQ(requested.size(), 1u);
    EXPECT_EQ(requested[0].first, "Information");
    EXPECT_EQ(events->events.back().second["app"], "coloring");
    Answer(ui::information::AnswerType::Skip);
    EXPECT_TRUE(promotions->shown.empty()) << "cancelling opens nothing";
    EXPECT_EQ(events->Names().back(), "cross_promo_popup");
    // Cancelling requested no screen, so the popup is still the latest request and can be answered
    // a second time.
    Answer(ui::information::AnswerType::Yes);
    EXPECT_EQ(promotions->shown, (std::vector<std::string>{"coloring.app"}));
    EXPECT_EQ(events->Names().back(), "cross_promo_redirect");
    EXPECT_EQ(events->events.back().second["app"], "coloring");

    // The target is the GameSelection given in Open, and the request names this screen as its
    // origin.
    view->_closeButton->Clicked.Raise();
    EXPECT_EQ(requested.back().first, "GameSelection");
    EXPECT_EQ(requested.back().second->From(), "MoreActivities");
    adapter->Complete();
    EXPECT_FALSE(tabBar->IsShown());
}

TEST_F(MoreActivitiesTest, WithNothingPromotedNoCardIsOfferedAndATapOpensNothing) {
    auto adapter = Open();
    // With no promotion the tab itself is not offered, so the bar stays hidden although the screen
    // was opened.
    EXPECT_FALSE(tabBar->IsShown());
    for (const auto& bind : view->_crossPromoBinds) EXPECT_FALSE(bind.Root->ActiveSelf()) << bind.Id;
    EXPECT_EQ(events->events[0].first, "cross_promo_screen");
    // The card is hidden, yet its click still arrives; the tap must end in a log line and not in a
    // popup.
    Tap(0);
    EXPECT_TRUE(requested.empty());
    EXPECT_TRUE(Logged("No promoted app at card 0"));
    adapter->Complete();
}

// Pins the order of an opening: the cards are set and the screen's event is sent before
// CrossPromoSettings is read, so both have happened when the missing record throws.
TEST_F(MoreActivitiesTest, AMissingSettingsRecordFailsTheOpeningAfterTheScreensEvent) {
    promotions->items = {{"pello_card", "pello.app", ""}};
    try {
        Open(R"({"ParentZoneSettings": {}})");
        // Reached when the opening did not throw, which would make the test pass without having
        // checked anything.
        FAIL();
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "There is no config for key CrossPromoSettings");
    }
    // Comparing the whole list also proves that the wkz_ab_tests event, sent in a complete
    // opening, was not reached.
    EXPECT_EQ(events->Names(), (std::vector<std::string>{"cross_promo_screen"}));
    EXPECT_FALSE(view->_crossPromoBinds[1].Root->ActiveSelf()) << "only the promoted app's card";
    EXPECT_TRUE(view->_crossPromoBinds[0].Root->ActiveSelf());
}

}  // namespace
}  // namespace screens::parent_zone
