// The questionnaire registered with the menu: the maker builds the screen from the menu's view
// factory, the pages come from templates under the screen, and the last page leads to game
// selection with the onboarding marked completed.
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "engine/ui/canvas.hpp"
#include "menu/entry/first_screen_launcher.hpp"
#include "menu/entry/menu_screens.hpp"
#include "screens/onboarding/onboarding_entry.hpp"
#include "screens/onboarding/onboarding_screen.hpp"
#include "screens/onboarding/page_view.hpp"
#include "screens/onboarding/tests/onboarding_fakes.hpp"
#include "screens/onboarding/tests/view_fixture.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <gtest/gtest.h>

namespace screens::onboarding {
namespace {

// Makes the screen and page templates as plain objects under the parent asked for.
class Templates final : public ui::core::IViewFactory {
public:
    explicit Templates(engine::Scene& scene) : _scene(scene) {}
    // Clears the recorded keys, so a test has to read made before anything disposes this factory.
    void Dispose() override { made.clear(); }
    std::vector<std::string> made;

protected:
    // Records the key first, then builds an object of that name under root, gives it a canvas and
    // the matching view component, and lets the caller's lookup pick the component it wants. A key
    // whose lookup fails therefore still shows up in made.
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root,
                                  const ui::core::ViewLookup& lookup) override {
        made.push_back(key);
        // The object takes the key as its name, which is what lets a test find a page by the path
        // "onboarding_screen/Reviews".
        auto& object = _scene.CreateObject(key, root);
        auto& canvas = object.AddComponent<engine::Canvas>();
        // Only the screen's own template gets the screen view; any other key is taken to be a
        // page.
        if (key == OnboardingScreenTemplate)
            object.AddComponent<OnBoardingScreenView>().SetRoot(&canvas);
        else
            object.AddComponent<PageView>().SetRoot(&canvas);
        // A null lookup result becomes an exception naming the key, so a wrong component type
        // fails here and not later as a null view.
        auto* view = lookup.find(object);
        if (!view) throw std::logic_error("View '" + key + "' not found");
        return view;
    }

private:
    engine::Scene& _scene;
};

// Fills the context slot of the menu setup: it reports no current or previous window and ignores
// requests to show or hide. The two events are real members because their accessors return
// references.
class NoContext final : public ui::core::IUIContext {
public:
    ui::core::OptionalScreenKey CurrentWindowKey() const override { return std::nullopt; }
    ui::core::OptionalScreenKey PreviousWindowKey() const override { return std::nullopt; }
    void ShowScreen(const engine::EnumKey&, const ui::core::ScreenDataPtr&) override {}
    void ShowPreviousWindow(const ui::core::ScreenDataPtr&) override {}
    void HideContext() override {}
    void AddInterrupter(std::shared_ptr<ui::core::ITransitionScreenInterrupter>) override {}
    ui::core::ScreenChangedEvent& ScreenChanged() override { return _changed; }
    engine::Event<>& ContextHidden() override { return _hidden; }

private:
    ui::core::ScreenChangedEvent _changed;
    engine::Event<> _hidden;
};

// Gives each test a full set of services around one group with one flow. Configs and storage are
// the real classes, while the condition checker and the profile are fakes.
class OnboardingEntryTest : public testing::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        // Registrations are reached through static calls and would outlive a test. Clearing them
        // here and in TearDown is what lets a test expect exactly one entry for the main menu.
        menu::entry::MenuScreens::Reset();
        storage = std::make_shared<core::onboarding::OnBoardingStorage>();
        // OnboardingConfig writes the third value, "Reviews", as both the prefab id and the page
        // type, so "Reviews" is also the key the page template is requested by.
        auto settings =
            testing::OnboardingConfig({{"group_welcome", {"[flow_onboarding_hello_v1.0]"}}},
                                      {{"[flow_onboarding_hello_v1.0]", "onboarding_hello_v1.0", "Reviews"}});
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        configs->RegisterSource(std::make_shared<services::remote_configs::DefaultConfigsSource>(
                                    services::remote_configs::DefaultConfigsSource::ParseObject(settings), "test"),
                                0);
        services.configs = configs;
        // With no failing ids set, the checker fits the flow's condition and the single page is
        // shown.
        services.conditions = std::make_shared<testing::Checker>();
        services.pages.onBoardingStorage = storage;
        // An empty name and an age of -1 leave the profile without details of its own, so
        // completion has to fill them from storage or from the default name.
        profiles->Child("", -1);
        services.pages.profilesManager = profiles;
        services.pages.childrenDataProvider = std::make_shared<core::profiles::testing::DefaultNamed>();
    }
    void TearDown() override {
        menu::entry::MenuScreens::Reset();
        ViewTest::TearDown();
    }

    OnboardingScreenServices services;
    std::shared_ptr<core::onboarding::OnBoardingStorage> storage;
    std::shared_ptr<core::profiles::testing::OneProfile> profiles =
        std::make_shared<core::profiles::testing::OneProfile>();
};

// A null service must be refused before anything reaches the menu: the exception text is the bare
// name of the missing service, and no entry is left behind.
TEST_F(OnboardingEntryTest, RegisteringNeedsItsServices) {
    // Works on a copy, so the fixture's own set stays complete.
    auto missing = services;
    missing.conditions = nullptr;
    // The try block is written out because the message is checked as well as the type; FAIL covers
    // the path where nothing is thrown.
    try {
        RegisterOnboardingScreen(missing);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "conditions");
    }
    EXPECT_FALSE(menu::entry::MenuScreens::Has(ui::core::ScreenType::OnBoarding, menu::entry::MenuContextKind::Main));
}

// Follows the whole route: register, take the entry from the menu, make the screen from the
// container, start it, continue past its only page and complete it.
TEST_F(OnboardingEntryTest, TheMenuMakesTheScreenWhosePagesLeadToGameSelection) {
    RegisterOnboardingScreen(services);
    auto entries = menu::entry::MenuScreens::For(menu::entry::MenuContextKind::Main);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, ui::core::ScreenType::OnBoarding);

    auto templates = std::make_shared<Templates>(scenes->ActiveScene());
    auto container = engine::New<engine::Container>("Menu");
    // The cast to the interface pointer matches the type the binding is declared with; the test
    // keeps its own typed pointer to read made.
    container->Bind<std::shared_ptr<ui::core::IViewFactory>>().FromInstance(
        std::shared_ptr<ui::core::IViewFactory>(templates));
    NoContext context;
    menu::entry::MenuScreenSetup setup{*container, context};
    // The entry makes a screen of a general type; the cast proves it is the questionnaire's
    // adapter and gives access to its members.
    auto screen = engine::DynamicCast<OnBoardingScreenAdapter>(entries[0].make(setup));
    ASSERT_TRUE(screen);
    std::vector<std::string> requested;
    // Subscribed before Initialize, so a request raised during the start would be recorded too.
    screen->ScreenRequested().Add(
        [&](engine::EnumKey key, ui::core::ScreenDataPtr) { requested.push_back(key.Name()); });

    // The menu's own data names game selection as what follows.
    screen->Initialize(std::make_shared<menu::entry::OnBoardingScreenData>("", ui::core::ScreenType::GameSelection));
    // The order matters: the screen's template comes first because the page is placed under it.
    EXPECT_EQ(templates->made, (std::vector<std::string>{"onboarding_screen", "Reviews"}));
    auto* page = scenes->ActiveScene().Find("onboarding_screen/Reviews");
    ASSERT_NE(page, nullptr) << "the page is made under the screen";
    // This is the only page, so continuing ends the questionnaire and raises the request for the
    // screen named in the data.
    page->GetComponent<PageView>()->OnContinueClicked();
    EXPECT_EQ(requested, std::vector<std::string>{"GameSelection"});
    EXPECT_FALSE(storage->IsOnBoardingCompleted());
    // Asking for the next screen does not store completion; that happens only when the screen
    // itself is completed, hence the check on each side of this call.
    screen->Complete();
    EXPECT_TRUE(storage->IsOnBoardingCompleted());
    container->Dispose();
}

}  // namespace
}  // namespace screens::onboarding
