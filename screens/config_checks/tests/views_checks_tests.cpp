// The view checks over a small content: every view id of the settings is built by the factory of its
// kind and released when its check ends; an id whose view cannot be built is reported.
#include "engine/container/container.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "screens/config_checks/config_checks.hpp"
#include "services/remote_configs/default_configs_source.hpp"
#include "services/testing/service_test.hpp"
#include "ui/core/base_screen_view.hpp"

#include <gtest/gtest.h>

#include <set>

namespace screens::config_checks {
namespace {

using Json = ConfigJson;

// The content of the fixture: the keys under which a view is made, and one whose object has none.
const std::set<std::string> ContentWithViews = {"popup-survey_proposal", "auth_sign_in_portrait", "auth_sign_in",
                                                "game_selection_screen", "onboarding_greeting",   "onboarding_age"};
// The one key that gets an object but no view component. It drives the path where content exists
// and the lookup still finds nothing, as opposed to an unknown key, for which no object is made at
// all.
constexpr const char* ContentWithoutView = "decoration";

// Makes the objects of the fixture's content in the scene and tells what it made and released.
class ContentViews final : public ui::core::IViewFactory {
public:
    // The journal belongs to the fixture and is held by reference, so factories made by different
    // makers write into one list and the order of their work can be compared. It has to outlive
    // them.
    ContentViews(std::string kind, std::vector<std::string>& journal) : _kind(std::move(kind)), _journal(journal) {}
    void Dispose() override {
        // The objects are held by handles because one may already be gone by now; only those still
        // alive are destroyed. The journal line comes last and is written even when nothing was
        // made.
        for (auto& made : _made)
            if (auto* object = made.TryGet()) object->Destroy();
        _made.clear();
        _journal.push_back(_kind + " disposed");
    }

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject*,
                                  const ui::core::ViewLookup& lookup) override {
        // Logged before anything can throw, so the journal also shows the keys that were tried in
        // vain.
        _journal.push_back(_kind + " " + key);
        if (!ContentWithViews.contains(key) && key != ContentWithoutView)
            throw std::invalid_argument("No content under " + key);
        auto& object = engine::SceneManager::Current().ActiveScene().CreateObject(key);
        // Recorded before the lookup, since the throw below would otherwise leave an object that
        // Dispose does not know of.
        _made.emplace_back(&object);
        if (key != ContentWithoutView) object.AddComponent<ui::core::BaseScreenView>();
        auto* view = lookup.find(object);
        if (!view) throw std::logic_error("View '" + key + "' not found.");
        return view;
    }

private:
    std::string _kind;
    std::vector<std::string>& _journal;
    std::vector<engine::Handle<engine::SceneObject>> _made;
};

// Settings whose every view id is in the content.
Json ViewSettings() {
    // The survey "no_proposal" has no proposal settings and so must lead to no build. The
    // onboarding entries carry an Id that differs from their PrefabId: the view is built by
    // PrefabId, while a failure names the Id.
    return {
        {"SurveyFlowSettings",
         Json::array(
             {{{"Survey", Json::array({{{"Id", "s"}, {"ProposalSettings", {{"PrefabId", "popup-survey_proposal"}}}},
                                       {{"Id", "no_proposal"}}})}}})},
        {"AuthenticationFlowSettings",
         {{"VerticalAuthenticationViewSettings", Json::array({{{"PrefabId", "auth_sign_in_portrait"}}})},
          {"HorizontalAuthenticationViewSettings", Json::array({{{"PrefabId", "auth_sign_in"}}})}}},
        {"GameSelectionViewSettings", Json::array({{{"ViewId", "game_selection_screen"}}})},
        {"OnBoardingViewsSettings",
         {{"Engine", Json::array({{{"Id", "onboarding_greeting_v1.0"}, {"PrefabId", "onboarding_greeting"}},
                                  {{"Id", "onboarding_age_v1.0"}, {"PrefabId", "onboarding_age"}}})}}},
    };
}

class ConfigViewsChecks : public services::testing::ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // The scene manager is built on the runtime, so the base has to be set up first; TearDown
        // goes the other way and drops the manager before the base.
        scenes.emplace(*runtime);
    }
    void TearDown() override {
        scenes.reset();
        ServiceTest::TearDown();
    }
    // Each call of a maker gives a new factory, because a check disposes the one it used. Two
    // checks share the "screens" maker and still get a factory each. The lambdas capture the
    // fixture, so the makers must not outlive the test.
    CheckViewFactories Factories() {
        auto maker = [this](const char* kind) -> ViewFactoryMaker {
            return [this, kind] { return std::make_shared<ContentViews>(kind, journal); };
        };
        return {maker("surveys"), maker("screens"), maker("pages")};
    }
    // The failures of the view checks as "check: message" lines.
    std::vector<std::string> Run(const Json& settings, CheckViewFactories factories) {
        // The settings go through text and are parsed again, so the checks read them from a source
        // and not from the object the test built.
        services::remote_configs::DefaultConfigsSource source(
            services::remote_configs::DefaultConfigsSource::ParseObject(settings.dump()), "Test");
        CheckReport report;
        ConfigsViewsTests(source, report, std::move(factories)).CallAllTests();
        std::vector<std::string> lines;
        for (const auto& failure : report.Failures()) lines.push_back(failure.check + ": " + failure.message);
        return lines;
    }
    int LiveViews() {
        int live = 0;
        // An object already queued for destruction counts as released, even if the scene can still
        // find it.
        for (const auto& key : ContentWithViews)
            if (auto* object = scenes->ActiveScene().Find(key); object && !object->IsDestroyQueued()) ++live;
        return live;
    }

    std::optional<engine::SceneManager> scenes;
    std::vector<std::string> journal;
};

TEST_F(ConfigViewsChecks, EveryViewIsBuiltByTheFactoryOfItsKindAndReleasedWhenItsCheckEnds) {
    EXPECT_EQ(Run(ViewSettings(), Factories()), std::vector<std::string>{});
    // The lines follow the order of the checks, and within the authentication check the vertical
    // views come before the horizontal ones. "screens disposed" stands twice because the
    // authentication and the selection check each make and dispose a factory of their own.
    EXPECT_EQ(journal, (std::vector<std::string>{
                           "surveys popup-survey_proposal", "surveys disposed", "screens auth_sign_in_portrait",
                           "screens auth_sign_in", "screens disposed", "screens game_selection_screen",
                           "screens disposed", "pages onboarding_greeting", "pages onboarding_age", "pages disposed"}));
    Step();
    EXPECT_EQ(LiveViews(), 0);
}

TEST_F(ConfigViewsChecks, ReportsEachIdWhoseViewCannotBeBuilt) {
    auto settings = ViewSettings();
    // A blank id is never handed to the factory. It is reported as itself, an empty text, which is
    // why the message expected below is a bare line break.
    settings["SurveyFlowSettings"][0]["Survey"].push_back({{"Id", "blank"}, {"ProposalSettings", {{"PrefabId", ""}}}});
    settings["AuthenticationFlowSettings"]["VerticalAuthenticationViewSettings"].push_back({{"PrefabId", "auth_gone"}});
    // Here the object is made and the lookup fails, whereas "auth_gone" above fails before any
    // object exists. Both end up in one message, the vertical id first.
    settings["AuthenticationFlowSettings"]["HorizontalAuthenticationViewSettings"].push_back(
        {{"PrefabId", ContentWithoutView}});
    // Two missing ids in this record give two failures, as this check reports id by id; the other
    // checks gather theirs into one message.
    settings["GameSelectionViewSettings"].push_back({{"ViewId", "selection_a"}});
    settings["GameSelectionViewSettings"].push_back({{"ViewId", "selection_b"}});
    // Only the PrefabId of the second page changes. The report still says "onboarding_age_v1.0",
    // the entry's untouched Id.
    settings["OnBoardingViewsSettings"]["Engine"][1]["PrefabId"] = "onboarding_nowhere";
    EXPECT_EQ(Run(settings, Factories()),
              (std::vector<std::string>{
                  "PrefabId_in_each_SurveyFlow_exist_in_SurveyViewsContainer: \n",
                  "ViewKeys_in_AuthenticationFlowSettings_exist_in_ScreensViewContainer: auth_gone\ndecoration\n",
                  "ViewId_in_GameSelectionSettings_exist_in_ScreensViewContainer: selection_a\n",
                  "ViewId_in_GameSelectionSettings_exist_in_ScreensViewContainer: selection_b\n",
                  "Id_in_each_OnBoardingViewSettings_in_Settings_exist_in_OnBoardingPagesViewContainer: "
                  "onboarding_age_v1.0\n"}));
    Step();
    EXPECT_EQ(LiveViews(), 0) << "views built before a failure are released too";
}

TEST_F(ConfigViewsChecks, RecordsTheSourceLacksAreNotTriedAndAMissingFactoryFailsItsCheck) {
    // With no records each check returns before it asks for a factory, so even the empty makers
    // passed here cause no failure.
    EXPECT_EQ(Run(Json::object(), {}), std::vector<std::string>{});
    auto factories = Factories();
    // An empty maker makes the check throw, and the error's text becomes its failure. The three
    // checks before it have their factories and pass, so one line is expected.
    factories.onboardingPages = nullptr;
    EXPECT_EQ(Run(ViewSettings(), factories),
              std::vector<std::string>{"Id_in_each_OnBoardingViewSettings_in_Settings_exist_in_"
                                       "OnBoardingPagesViewContainer: No view factory to build the views with"});
}

TEST_F(ConfigViewsChecks, TheConsoleRunChecksTheViewsWithTheFactoriesOfItsContainer) {
    auto settings = ViewSettings();
    settings["GameSelectionViewSettings"][0]["ViewId"] = "selection_gone";
    auto provider = std::make_shared<services::remote_configs::ConfigsProvider>();
    provider->RegisterSource(
        std::make_shared<services::remote_configs::DefaultConfigsSource>(
            services::remote_configs::DefaultConfigsSource::ParseObject(settings.dump()), "Firebase"),
        1);
    engine::Container container;
    container.Bind<std::shared_ptr<services::remote_configs::IConfigsProvider>>().FromInstance(
        std::shared_ptr<services::remote_configs::IConfigsProvider>(provider));
    // Constructed before any factories are bound, so this run has nothing to build views with and
    // logs that instead.
    ConfigsTestsInvoker withoutContent;
    withoutContent.Construct(container);
    withoutContent.Run();
    EXPECT_TRUE(Logged("views not checked: no factory builds them here"));

    container.Bind<CheckViewFactories>().FromInstance(Factories());
    // A second invoker, constructed after the factories are bound to the same container.
    ConfigsTestsInvoker console;
    console.Construct(container);
    console.Run();
    std::vector<std::string> views;
    // Only failures of checks named "ViewId_..." are compared, which among the view checks is the
    // game selection one; whatever else the report holds for these small settings is left aside.
    for (const auto& failure : console.Report().Failures())
        if (failure.check.starts_with("ViewId_")) views.push_back(failure.message);
    EXPECT_EQ(views, std::vector<std::string>{"selection_gone\n"});
}

}  // namespace
}  // namespace screens::config_checks
