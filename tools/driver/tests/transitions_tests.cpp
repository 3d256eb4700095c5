// The transitions of the running app, played by touch: a game opened from its tile and left by the
// menu button loads under the game transition with Tibo idling over the loading circles; a game
// whose scene cannot be loaded is uncovered and game selection loaded again; and a screen flow
// chosen for the way out of games holds the menu's load until the child has tapped through it.
// Pictures go to $PELLO_PICTURES when set.
#include "app/app_fonts.hpp"
#include "app/app_startup.hpp"
#include "app/application.hpp"
#include "cmake/build_tree.hpp"
#include "engine/container/object_context.hpp"
#include "engine/core/log.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "flows/screens/clickable_views.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "flows/screens_graph/screens_graph_data.hpp"
#include "flows/screens_graph/screens_graph_manager_installer.hpp"
#include "flows/screens_graph/transition_trigger.hpp"
#include "flows/transitions/bridge_transition_host.hpp"
#include "flows/transitions/fade_transition_screen_view.hpp"
#include "flows/transitions/game_transition_screen_view.hpp"
#include "flows/transitions/screens_graph_transition_controller.hpp"
#include "flows/transitions/transition_templates.hpp"
#include "games/framework/scene/game_menu_button.hpp"
#include "tools/driver/tests/later_launch.hpp"

#include <fstream>

namespace driver {
namespace {

using flows::transitions::GameTransitionScreenView;

// One name joins two steps of the last test: it goes into the settings as the games_out prefab,
// and the BuildPractice template is registered under it. Both uses have to match for the practice
// flow to be the one that opens.
constexpr const char* PracticeTemplate = "transitions/practice";

// Holds what the tests share: the settings for the way out, the look-up of the cover, the tap on
// the menu button and the watch for Tibo. The look-ups are static and read the current scene
// manager, so they need a running application.
class TransitionsTest : public LaterLaunchTest {
protected:
    // The testers' settings: `gamesOut` covers the way out of games, the shipped templates the rest.
    void ChooseForTheWayOut(const std::string& gamesOut) {
        // A single flow with the id "tested" and no split. The settings rows below carry the same
        // id, which is how they belong to this flow.
        nlohmann::json flow = {
            {"Flows", {{{"Id", "tested"}, {"SettingId", "tested"}}}}, {"SplitGroup", nullptr}, {"SplitName", nullptr}};
        nlohmann::json settings = nlohmann::json::array();
        // One row for each of the five transitions. Four name fixed templates and games_out takes
        // the caller's, so a test changes the way out and leaves the way in under the usual game
        // cover.
        for (auto [transition, prefab] : {std::pair<const char*, std::string>{"default", "transitions/fade"},
                                          {"introduction", "transitions/introduction"},
                                          {"games_in", "transitions/game"},
                                          {"games_out", gamesOut},
                                          {"cross_level", "transitions/game"}})
            settings.push_back({{"Id", "tested"}, {"TransitionId", transition}, {"PrefabId", prefab}});
        // Flow and rows are handed over together. The test that uses this calls it before it
        // constructs its Application.
        DevelopmentSettings({{"TransitionsFlow", flow}, {"TransitionSettings", settings}});
    }

    // The templates outlive scene loads, so they stand in the persistent scene.
    static GameTransitionScreenView* ShownGameTransition() {
        // Looks in the persistent scene first and then through the loaded scenes. A view counts
        // only while it is active in the hierarchy, so a template that exists but is hidden is
        // passed over.
        auto& scenes = engine::SceneManager::Current();
        for (auto* view : scenes.PersistentScene().FindObjectsOfType<GameTransitionScreenView>())
            if (view->Owner().ActiveInHierarchy()) return view;
        for (const auto& scene : scenes.Scenes())
            for (auto* view : scene->FindObjectsOfType<GameTransitionScreenView>())
                if (view->Owner().ActiveInHierarchy()) return view;
        // Null means that no cover is showing. The tests negate this result to learn that a
        // transition has ended, and WatchTibo checks it before touching the view.
        return nullptr;
    }
    // Taps the running game's menu button once it shows, without waiting for what follows.
    static void TapMenuButton(app::Application& application, Session& session) {
        // Searches afresh on each call instead of keeping a pointer, because the game's scene may
        // still be arriving while the frames run. A button that is there but not on counts as
        // none.
        auto button = [] {
            for (const auto& scene : engine::SceneManager::Current().Scenes())
                if (auto* found = scene->FindObjectOfType<games::GameMenuButton>(); found && found->IsOn())
                    return found;
            // The cast gives both return statements the same pointer type, which a lambda with a
            // deduced return type needs. A bare nullptr would not compile here.
            return static_cast<games::GameMenuButton*>(nullptr);
        };
        // Waits up to ten seconds and leaves this helper if no button came, so the call through
        // button() below never goes through null. A fatal assertion needs a function that returns
        // void, as this one does.
        ASSERT_TRUE(session.FramesUntil([&] { return button() != nullptr; }, 10)) << "the game's menu button shows";
        auto screen = application.GetWindow().Size();
        // The button's centre and the tap count height from opposite edges, so y is turned over.
        // On a screen 720 high, a centre at y 680 is tapped at y 40.
        glm::vec2 centre = button()->ScreenCentre(screen);
        session.Tap({centre.x, static_cast<float>(screen.y) - centre.y});
    }
    // Frames until `done`, noting whether the game transition showed Tibo meanwhile, in the open once
    // his backdrop has faded; the first picture of him so is saved under `picture`.
    bool WatchTibo(app::Application& application, Session& session, const std::function<bool()>& done,
                   const std::string& picture) {
        // Latches on the first good sight of Tibo, so one picture is saved however long he stays.
        // The loop gives up after 20 seconds of counted waiting, about 1200 frames.
        bool seen = false;
        for (double waited = 0; waited < 20 && !done(); waited += 1 / 60.0) {
            auto* view = ShownGameTransition();
            // Both handles are asked whether they are alive before they are followed, as the view
            // can be up while its parts are not. The backdrop must be below 0.05 alpha, so a Tibo
            // still hidden behind it does not count.
            if (!seen && view && view->_tibo.IsAlive() && view->_tibo->ActiveInHierarchy() &&
                view->_tiboBackground.IsAlive() && view->_tiboBackground->color.a < 0.05f) {
                seen = true;
                // One more step is run with its second argument true just before the screenshot,
                // as is done before each picture in these tests. This frame is not added to
                // `waited`.
                application.Step(1 / 60.0f, true);
                engine::testing::SaveTestPicture(application.Screenshot(), picture);
            }
            session.Wait(1 / 60.0);
        }
        // Tells whether Tibo was seen, not whether `done` came true: running out of time after a
        // sighting also returns true. That is why the callers check the menu or the game again
        // afterwards.
        return seen;
    }
};

TEST_F(TransitionsTest, AGameLoadsAndIsLeftUnderTheGameTransitionWithTibo) {
    app::Application application(options, Offscreen(9));
    Session session(application, out);
    // The tile is waited for along with the menu because the tap below follows GameTile's result
    // straight away. It is an assertion, so the test stops here if the tile never comes.
    ASSERT_TRUE(session.FramesUntil([] { return Session::InMenu() && GameTile("memory_cards"); }, 20));
    session.Wait(1);
    // Clears what startup may have logged, so that the count of zero further down speaks for the
    // way in and the way out alone.
    engine::Log::ResetCounts();

    session.Tap(TouchOf(GameTile("memory_cards")->Owner(), application.GetWindow().Size()));
    // Being in the game is not enough to end the watch, since the cover can still be up then.
    // Waiting for both gives Tibo the whole transition in which to be seen.
    EXPECT_TRUE(WatchTibo(
        application, session, [] { return Session::InGame() && !ShownGameTransition(); }, "transition_games_in"))
        << "Tibo idles over the circles while the game loads";
    ASSERT_TRUE(Session::InGame());
    EXPECT_FALSE(ShownGameTransition()) << "the cover goes once the game is there";

    TapMenuButton(application, session);
    EXPECT_TRUE(WatchTibo(
        application, session, [] { return Session::InMenu() && !ShownGameTransition(); }, "transition_games_out"));
    ASSERT_TRUE(Session::InMenu());
    // Read before the game is opened a second time, so it covers one full trip in and out. The
    // reopening below is judged by reaching the game uncovered.
    EXPECT_EQ(engine::Log::ErrorCount(), 0);

    // And the game opens again: the released templates left nothing in the way.
    session.Wait(1);
    // The tile is looked up again after the return to the menu; the pointer from the first opening
    // belonged to a menu that has since been left.
    session.Tap(TouchOf(GameTile("memory_cards")->Owner(), application.GetWindow().Size()));
    EXPECT_TRUE(session.FramesUntil([] { return Session::InGame() && !ShownGameTransition(); }, 20));
}

TEST_F(TransitionsTest, AGameWhoseSceneCannotLoadIsUncoveredItsTemplateReleasedAndTheMenuBack) {
    // A pack whose memory game scene is damaged.
    auto pack = folder / "pack";
    // The content is copied into the test's own folder first, so the damage below stays out of the
    // content the other tests load.
    std::filesystem::copy(PELLO_CONTENT_DIR, pack, std::filesystem::copy_options::recursive);
    // Truncating replaces the whole scene with a single line. Its bracket is never closed, so it
    // is not valid YAML and the scene cannot be parsed, while the rest of the pack stays whole and
    // the menu still opens.
    std::ofstream(pack / "scenes" / "memory_cards.yaml", std::ios::trunc) << "root: [unclosed\n";
    app::Application application(options, Offscreen(9, pack));
    Session session(application, out);
    ASSERT_TRUE(session.FramesUntil([] { return Session::InMenu() && GameTile("memory_cards"); }, 20));
    session.Wait(1);
    engine::Log::ResetCounts();

    session.Tap(TouchOf(GameTile("memory_cards")->Owner(), application.GetWindow().Size()));
    EXPECT_TRUE(session.FramesUntil([] { return ShownGameTransition() != nullptr; }, 2)) << "the cover comes up";
    // A fixed wait, not a wait for a condition, because the next checks are about things that must
    // not happen: a second error, a game that opens, or a cover that stays.
    session.Wait(6);
    EXPECT_EQ(engine::Log::ErrorCount(), 1) << "the failed load is reported, once";
    EXPECT_FALSE(Session::InGame());
    EXPECT_FALSE(ShownGameTransition()) << "the cover is taken away after a failed load";
    // Stricter than the check before it: it does not filter by activity, so a template that was
    // hidden but kept in the persistent scene would fail here.
    EXPECT_TRUE(engine::SceneManager::Current().PersistentScene().FindObjectsOfType<GameTransitionScreenView>().empty())
        << "and its template released";
    EXPECT_TRUE(session.FramesUntil([] { return Session::InMenu() && GameTile("memory_cards"); }, 20))
        << "the child is back in game selection, not before an empty screen";
    application.Step(1 / 60.0f, true);
    engine::testing::SaveTestPicture(application.Screenshot(), "transition_failed_load");
    session.Wait(1);
    // Still one after another second, so returning to the menu added no error of its own to that
    // of the failed load.
    EXPECT_EQ(engine::Log::ErrorCount(), 1) << "nothing more fails afterwards";
}

// A short practice flow on the way out of games: two pages over the fading cover, each left by
// its button.
engine::SceneObject& BuildPractice(engine::Scene& scene, const engine::Ref<engine::FontLibrary>& fonts) {
    // Builds the whole template under one root and returns it, as the template registry expects of
    // its builder. The order is the look first, then the two pages, then the graph that links
    // them, and last the host that runs it.
    auto& root = scene.CreateObject("Practice");
    root.AddComponent<engine::ObjectContext>();
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = flows::transitions::TransitionTemplates::CanvasOrder;
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.matchWidthOrHeight = 1;
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // Makes a child placed by its anchors. Where the anchors coincide the size is absolute, as
    // with the 300 by 96 button; where they span the parent it is added to the parent's, so a
    // title of width -80 is 80 narrower than its page.
    auto place = [&scene](const std::string& name, engine::SceneObject& parent, glm::vec2 min, glm::vec2 max,
                          glm::vec2 position, glm::vec2 size) -> engine::SceneObject& {
        auto& object = scene.CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(min, max);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return object;
    };
    auto label = [&](engine::SceneObject& parent, const std::string& text, float size, glm::vec4 color) {
        auto& ui = parent.AddComponent<engine::UiText>(fonts);
        engine::TextSettings settings;
        settings.font = "Andika";
        settings.size = size;
        settings.color = color;
        settings.horizontal = engine::HorizontalAlignment::Center;
        settings.vertical = engine::VerticalAlignment::Middle;
        ui.SetSettings(settings);
        ui.SetText(text);
        // The caption lies over its button, so it must let touches through or a tap on the word
        // would not reach the button.
        ui.raycastTarget = false;
    };
    auto& sky = place("Sky", root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    sky.AddComponent<engine::UiImage>().picture = "sky";
    const glm::vec4 ink{0.18f, 0.165f, 0.353f, 1}, white{1, 1, 1, 1};
    // Builds one page and returns its installer. The button's text is also its object's name,
    // which is what lets the test tap "Next" and "Done" as targets.
    auto page = [&](const std::string& name, const std::string& title,
                    const std::string& button) -> std::shared_ptr<flows::screens::ScreenControllerInstaller> {
        auto& screen = place(name, root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        screen.AddComponent<engine::Canvas>();
        label(place("Title", screen, {0, 0.5f}, {1, 0.5f}, {0, 80}, {-80, 120}), title, 56, ink);
        auto& pill = place(button, screen, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -100}, {300, 96});
        pill.AddComponent<engine::UiImage>().picture = "button";
        pill.AddComponent<engine::Button>();
        auto& clickable = pill.AddComponent<flows::screens::ButtonClickableView>();
        label(place("Label", pill, {0, 0}, {1, 1}, {0, 0}, {0, 0}), button, 40, white);
        auto installer = std::make_shared<flows::screens::ScreenControllerInstaller>();
        installer->_rootCanvas = engine::Handle<engine::SceneObject>(&screen);
        // The page's one way on is its button: the clickable view made beside the Button is handed
        // over as the continue view, and a tap on it completes the page.
        installer->_continueViews = {flows::ComponentInterfaceReference<flows::screens::IClickableView>(clickable)};
        // Pages start hidden, so neither shows before the graph opens it.
        screen.SetActive(false);
        return installer;
    };
    auto first = page("Clap", "Clap your hands!", "Next");
    auto second = page("Wave", "Now wave to Tibo!", "Done");
    auto& view = root.AddComponent<flows::transitions::FadeTransitionScreenView>();
    view.Root = engine::Handle<engine::Canvas>(&canvas);
    view.Group = engine::Handle<engine::CanvasGroup>(&group);

    auto graph = std::make_shared<flows::transitions::FadingScreensGraphTransitionControllerInstaller>();
    graph->_fadeView = flows::ComponentInterfaceReference<flows::transitions::ITransitionView>(view);
    graph->_screens = {flows::graph::ScreenEntry{"clap", first}, flows::graph::ScreenEntry{"wave", second}};
    // The flow enters at "clap", with an empty list of conditions. The ids here and in the
    // transitions below must be those given in _screens.
    graph->_entryConditions = {flows::graph::ConditionalEntryScreen{"clap", {}}};
    auto data = std::make_shared<flows::graph::InspectorScreensGraphDataSource>();
    // Completing "clap" leads to "wave", and completing "wave" is the last step. The test relies
    // on this order when it taps Next and then Done.
    data->_transitions = {
        flows::graph::Transition{"clap", std::make_shared<flows::graph::OnCompletedTrigger>(), "wave"},
        flows::graph::Transition{"wave", std::make_shared<flows::graph::OnCompletedTrigger>(), ""}};
    graph->_dataSource = data;
    graph->Validate(root);
    root.AddComponent<flows::transitions::BridgeTransitionHost>().Installers = {graph};
    // Left disabled, so the finished template stays out of sight until a transition shows it.
    view.SetViewEnabled(false);
    return root;
}

TEST_F(TransitionsTest, AScreenFlowOnTheWayOutHoldsTheMenuUntilTheChildHasTappedThroughIt) {
    ChooseForTheWayOut(PracticeTemplate);
    app::Application application(options, Offscreen(9));
    auto fonts = app::LoadAppFonts();
    // Registered once the application exists and before a game is left, which is when it is first
    // needed. The lambda holds its own reference to the fonts, so they are still there whenever it
    // is called.
    application.Startup().Transitions().Add(PracticeTemplate, [fonts](engine::Scene& scene) -> engine::SceneObject& {
        return BuildPractice(scene, fonts);
    });
    Session session(application, out);
    ASSERT_TRUE(session.FramesUntil([] { return Session::InMenu() && GameTile("memory_cards"); }, 20));
    session.Wait(1);
    engine::Log::ResetCounts();
    session.Tap(TouchOf(GameTile("memory_cards")->Owner(), application.GetWindow().Size()));
    ASSERT_TRUE(session.FramesUntil([] { return Session::InGame() && !ShownGameTransition(); }, 20));
    session.Wait(1);

    TapMenuButton(application, session);
    // Three seconds without a touch: if the menu did not wait for the flow, it would have had this
    // time to load.
    session.Wait(3);
    EXPECT_FALSE(Session::InMenu()) << "the menu waits for the flow";
    application.Step(1 / 60.0f, true);
    engine::testing::SaveTestPicture(application.Screenshot(), "transition_flow_first_page");
    session.TapTarget("Next");
    session.Wait(1);
    // One tap is not enough. The second page has to be completed as well before the menu may come.
    EXPECT_FALSE(Session::InMenu());
    application.Step(1 / 60.0f, true);
    engine::testing::SaveTestPicture(application.Screenshot(), "transition_flow_second_page");
    session.TapTarget("Done");
    EXPECT_TRUE(session.FramesUntil([] { return Session::InMenu(); }, 10)) << "the last tap lets the menu load";
    session.Wait(2);
    bool practiceLeft = false;
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        for (const auto& rootObject : scene->Roots()) practiceLeft |= rootObject->Name() == "Practice";
    EXPECT_FALSE(practiceLeft) << "the flow's template is released after it hid";
    EXPECT_EQ(engine::Log::ErrorCount(), 0);
}

}  // namespace
}  // namespace driver
