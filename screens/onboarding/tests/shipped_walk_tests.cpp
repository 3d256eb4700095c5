// Every shipped flow walked as a parent would: forwards to the end answering each page, back to
// the first page, and forwards again, with the real coordinator, page factory and controllers over
// stand-in views.
#include "cmake/build_tree.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "integrations/messaging/reteno.hpp"
#include "screens/onboarding/onboarding_screen_model.hpp"
#include "screens/onboarding/pages_coordinator.hpp"
#include "screens/onboarding/tests/account_fakes.hpp"
#include "screens/onboarding/tests/onboarding_fakes.hpp"
#include "screens/onboarding/tests/page_test_fixture.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace screens::onboarding {
namespace {

using namespace testing;

const std::filesystem::path WalkContent = pello::build_tree::Source() / "screens/onboarding/content";

// Reads the whole file through its stream buffer. A file that cannot be opened gives empty text,
// so the JSON parse in Load throws instead of the walk running on empty settings.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The stand-in view that fulfils what the page asks for; each asset is made once.
class AnyViewFactory final : public ui::core::IViewFactory {
public:
    explicit AnyViewFactory(engine::Scene& scene) : _scene(scene) {}
    // Keyed by the prefab id the factory was asked for, which is how View() finds the view of the
    // current page. A second view made under the same key replaces the pointer here, though its
    // object stays in the scene.
    std::map<std::string, PageView*> made;
    void Dispose() override {}

protected:
    engine::Component* CreateView(const std::string& key, engine::SceneObject* root,
                                  const ui::core::ViewLookup& lookup) override {
        auto& object = _scene.CreateObject(key, root);
        object.AddComponent<engine::Canvas>();
        PageView* view = nullptr;
        // Makes a loose instance of T just to ask the lookup whether that type meets the page's
        // request, and attaches a real component only on a match. Once a view is chosen, the
        // remaining calls return at once.
        auto fits = [&]<class T>() {
            if (view) return;
            auto probe = engine::New<T>();
            if (lookup.is(probe.Raw())) view = &object.AddComponent<T>();
        };
        // The order decides which type wins when more than one fits, because the first match is
        // kept. PageView stands last, so it is used only when none of the others meets the
        // request.
        fits.template operator()<ChoicesView>();
        fits.template operator()<SingleView>();
        fits.template operator()<NameView>();
        fits.template operator()<AgeView>();
        fits.template operator()<CharacterView>();
        fits.template operator()<SkillLevelView>();
        fits.template operator()<PlanView>();
        fits.template operator()<AccountView>();
        fits.template operator()<LoadingView>();
        fits.template operator()<PlaceView>();
        fits.template operator()<PageView>();
        if (!view) throw std::logic_error("No stand-in view for " + key);
        made[key] = view;
        return view;
    }

private:
    engine::Scene& _scene;
};

class ShippedWalkTest : public PagesTest {
protected:
    void SetUp() override {
        PagesTest::SetUp();
        services.authentication = accounts;
        services.authenticationContext = &accountScreens;
        container = engine::New<engine::Container>("Pages");
        container->Bind<PageServices>().FromInstance(services);
        // The notification system is reached through static calls, so the prompt installed here
        // has to be withdrawn by Reset in TearDown, or it would outlast the test.
        integrations::NotificationSystem::Initialize(prompt);
    }
    void TearDown() override {
        integrations::NotificationSystem::Reset();
        PagesTest::TearDown();
    }
    // Builds a new model, view factory and coordinator from the shipped settings; an empty path
    // keeps the default flow. Storage, profiles and children belong to the fixture and are reused,
    // so a second Load in one test acts like restarting the app with its saved answers. It does
    // not clear ends or current.
    void Load(const std::filesystem::path& tour) {
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        auto shipped = nlohmann::ordered_json::parse(ReadText(WalkContent / "settings.json"));
        // Only this section comes from the tour. The flows and views it refers to are still those
        // of settings.json.
        if (!tour.empty())
            shipped["OnBoardingSettings"] = nlohmann::ordered_json::parse(ReadText(tour))["OnBoardingSettings"];
        configs->RegisterSource(
            std::make_shared<services::remote_configs::DefaultConfigsSource>(
                services::remote_configs::DefaultConfigsSource::ParseObject(shipped.dump()), "shipped"),
            0);
        model = std::make_shared<OnBoardingScreenModel>(configs, services.onBoardingStorage, profiles, children,
                                                        std::make_shared<integrations::NullReteno>());
        anyViews = std::make_shared<AnyViewFactory>(scenes->ActiveScene());
        coordinator = std::make_shared<PagesCoordinator>(std::make_shared<Checker>(),
                                                         std::make_shared<PageFactory>(container, anyViews));
        // Both handlers are added before Initialize is called, since Walk reads current straight
        // after it to remember the first page.
        coordinator->PageShown.Add([this](const PageResult& result) { current = result.PageData; });
        coordinator->AllPagesCompleted.Add([this](const OnBoardingResult&) { ++ends; });
    }
    PageView& View() { return *anyViews->made.at(current->ViewSettings().PrefabId()); }

    // Answers the page shown and asks for the next one.
    void Answer() {
        // The answers below are tried by view type rather than as alternatives, so a view that
        // matches several kinds receives several answers before continue is clicked.
        auto& view = View();
        // Tapped only while nothing is selected, so an answer already given is not tapped a second
        // time when the page is met again on the second way forwards.
        if (auto* choices = dynamic_cast<ChoicesView*>(&view); choices && choices->selected.empty()) choices->Tap("A");
        if (auto* single = dynamic_cast<SingleView*>(&view); single && single->selected.empty()) single->Pick("Min_30");
        if (auto* name = dynamic_cast<NameView*>(&view)) name->Type("Mia");
        if (auto* character = dynamic_cast<CharacterView*>(&view)) character->Scroll(0);
        // The page type is checked as well as the view type, because the factory chooses views by
        // what they fulfil and an AgeView may therefore serve another kind of page.
        if (auto* age = dynamic_cast<AgeView*>(&view); age && current->ViewSettings().PageType() == PageType::Age) {
            age->Pick(4);
            Wait(1);  // continues by itself
            return;
        }
        // This page shows several steps of its own, so continue is raised until current points to
        // another page. The pointer is only compared, not followed, and the limit of 50 shown
        // entries stops a page that keeps adding steps.
        if (auto* skills = dynamic_cast<SkillLevelView*>(&view)) {
            // A tap is taken a quarter second after the one before.
            for (auto* page = current.get(); page == current.get() && skills->shown.size() < 50;) {
                skills->ContinueClicked.Raise();
                Wait(0.3f);
            }
            return;
        }
        // Completion is raised by hand here, and no continue click follows.
        if (auto* loading = dynamic_cast<LoadingView*>(&view)) {
            loading->Completed.Raise();
            return;
        }
        view.OnContinueClicked();
        // The system's prompt is answered.
        if (prompt->answer) prompt->answer->TrySetResult();
        // Gives the page change time to run before the caller compares current.
        Wait(0.1f);
    }
    void Back() {
        // Going back also passes through the steps inside the page, with the same pause between
        // taps as on the way forwards, until the coordinator shows another page.
        if (auto* skills = dynamic_cast<SkillLevelView*>(&View())) {
            for (auto* page = current.get(); page == current.get() && skills->shown.size() < 50;) {
                skills->BackClicked.Raise();
                Wait(0.3f);
            }
            return;
        }
        View().OnBackClicked();
    }

    // Forwards to the last page, back to the first, then forwards to the end; the pages shown on
    // the way out, in order.
    std::vector<std::string> Walk() {
        // The same list goes to the coordinator and into the loop condition, because the end of
        // the way out is found by comparing current with the list's last element.
        auto pages = model->GeneratePagesData();
        coordinator->Initialize(pages, root);
        std::vector<std::string> shown;
        auto first = current;
        // Stops on reaching the last page without answering it. With pages A, B and C, the loop
        // records A and B, and C is added after it. The limit of 100 steps turns a page that will
        // not move on into a failed expectation instead of an endless loop.
        for (int step = 0; current != pages.back() && step < 100; ++step) {
            shown.push_back(current->Key());
            Answer();
        }
        shown.push_back(current->Key());
        for (int step = 0; current != first && step < 100; ++step) Back();
        EXPECT_EQ(current, first);
        // Runs only if ends is still zero, so a caller walking more than once in a test must clear
        // it first. This pass answers the last page too, which is what completes the flow.
        for (int step = 0; ends == 0 && step < 100; ++step) Answer();
        EXPECT_EQ(ends, 1);
        coordinator->Dispose();
        return shown;
    }

    std::shared_ptr<OnBoardingScreenModel> model;
    std::shared_ptr<AnyViewFactory> anyViews;
    std::shared_ptr<PagesCoordinator> coordinator;
    PageDataPtr current;
    // Counts completions of the whole flow. Walk expects exactly one, so a coordinator that
    // reports the end twice fails.
    int ends = 0;
    engine::Ref<Accounts> accounts = engine::New<Accounts>();
    AccountScreens accountScreens;
    std::shared_ptr<Prompt> prompt = std::make_shared<Prompt>();
};

TEST_F(ShippedWalkTest, TheDefaultFlowIsPassedForwardsAndBackWithTheAnswersKept) {
    Load({});
    auto shown = Walk();
    // A page skipped or repeated on the way out would change the count. The list is generated
    // again after the answers are stored, so this also checks that they leave its length
    // unchanged.
    EXPECT_EQ(shown.size(), model->GeneratePagesData().size());
    EXPECT_EQ(shown.front(), "onboarding_greeting_v1.0");
    EXPECT_EQ(Store().PlayerName(), "Mia");
    EXPECT_EQ(Store().PlayerAge(), 4);
    EXPECT_EQ(Stored(OnboardingKeys::LearningExpectations), std::vector<std::string>{"A"});
}

TEST_F(ShippedWalkTest, QuittingHalfWayStartsAgainFromTheFirstPageWithTheAnswersGiven) {
    Load({});
    auto pages = model->GeneratePagesData();
    coordinator->Initialize(pages, root);
    // Stops when the learning expectation page is shown but not yet answered, so the name has been
    // stored while the flow is unfinished.
    for (int step = 0; current->ViewSettings().PageType() != PageType::LearningExpectation && step < 100; ++step)
        Answer();
    coordinator->Dispose();  // the app is closed here
    EXPECT_FALSE(Store().IsOnBoardingCompleted());

    // The new coordinator and views know nothing of the earlier walk. What survives is the
    // fixture's storage: the answers return, the position does not.
    Load({});
    coordinator->Initialize(model->GeneratePagesData(), root);
    EXPECT_EQ(current->Key(), "onboarding_greeting_v1.0");
    Answer();
    // One answer passes the greeting, so the name page has to come second for this cast to
    // succeed. Its view is newly made, so the name it shows was not typed into it.
    auto* name = dynamic_cast<NameView*>(&View());
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->shown, "Mia");
    for (int step = 0; ends == 0 && step < 100; ++step) Answer();
    EXPECT_EQ(ends, 1);
    coordinator->Dispose();
}

TEST_F(ShippedWalkTest, EveryTourIsPassedForwardsAndBack) {
    // The directory gives its files in no set order, so the trace names the tour that failed.
    // Storage is not cleared between tours, and a later one starts with the answers left by those
    // before it.
    for (const auto& entry : std::filesystem::directory_iterator(WalkContent / "resources/onboarding/tours")) {
        SCOPED_TRACE(entry.path().filename().string());
        // Load leaves the counter alone; without this, the second tour's last loop would not run.
        ends = 0;
        Load(entry.path());
        auto shown = Walk();
        EXPECT_EQ(shown.size(), model->GeneratePagesData().size());
    }
}

}  // namespace
}  // namespace screens::onboarding
