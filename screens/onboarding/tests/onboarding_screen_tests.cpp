/*
 * Walks the questionnaire from start to end and checks the analytics events it sends, their order,
 * and the screens it asks for. The adapter, model and coordinator are the real ones; fake pages
 * stand below them and a recording analytics service beside them. A test opens the screen, picks a
 * page by view id and raises one of its events, then reads what was recorded. Pages exist only
 * once the walk has reached them, so the calls must follow the order of the questionnaire.
 */
#include "core/common/testing/core_test.hpp"
#include "core/onboarding/onboarding_storage.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "integrations/analytics/statistic.hpp"
#include "integrations/messaging/reteno.hpp"
#include "screens/onboarding/onboarding_screen.hpp"
#include "screens/onboarding/onboarding_screen_model.hpp"
#include "screens/onboarding/pages_coordinator.hpp"
#include "screens/onboarding/tests/onboarding_fakes.hpp"
#include "services/remote_configs/configs_provider.hpp"
#include "services/remote_configs/default_configs_source.hpp"

#include <gtest/gtest.h>

namespace screens::onboarding {
namespace {

// Two groups are the least that can show the difference between ending a page, ending a group and
// ending the questionnaire: A has two pages and B has one.
const std::string ScreenSettings =
    testing::OnboardingConfig({{"A", {"a1", "a2"}}, {"B", {"b1"}}}, {{"a1", "onboarding_greeting_v1.0", "Greeting"},
                                                                     {"a2", "onboarding_name_v1.0", "Name"},
                                                                     {"b1", "onboarding_age_v1.0", "Age"}});

class Events final : public integrations::IAnalyticService {
public:
    std::vector<std::pair<std::string, integrations::EventData>> sent;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Events of other features that pass through the same service are left out and do
        // not disturb the indexes used below.
        if (name.rfind("onboarding", 0) == 0) sent.emplace_back(name, data);
    }
    std::string TypeName() const override { return "Events"; }
};

// Supplies a null view, so the tests run the screen's logic without any scene objects.
class NoViews final : public ui::core::IScreenViewFactory {
public:
    void Dispose() override {}

protected:
    engine::Component* CreateScreenView(ui::core::ScreenType, const ui::core::ViewLookup&) override { return nullptr; }
};

// Builds the chain from the bottom up: configs and storage, then the model, then the adapter on
// top of model and coordinator.
class OnBoardingScreenTest : public core::testing::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // The service is added to a static list, so it has to be in place before the screen opens
        // and must be removed again in TearDown.
        integrations::Statistic::AddAnalyticService(events);
        auto configs = std::make_shared<services::remote_configs::ConfigsProvider>();
        configs->RegisterSource(
            std::make_shared<services::remote_configs::DefaultConfigsSource>(
                services::remote_configs::DefaultConfigsSource::ParseObject(ScreenSettings), "test"),
            0);
        storage = std::make_shared<core::onboarding::OnBoardingStorage>();
        profiles->Child("", -1);
        model = std::make_shared<OnBoardingScreenModel>(configs, storage, profiles,
                                                        std::make_shared<core::profiles::testing::DefaultNamed>(),
                                                        std::make_shared<integrations::NullReteno>());
        screen = std::make_shared<OnBoardingScreenAdapter>(std::make_shared<NoViews>(), model, coordinator);
        // Writes each request as "key from origin", with "-" when a request carries no data. This
        // tells the final transition apart from a request made by a page.
        screen->ScreenRequested().Add([this](engine::EnumKey key, ui::core::ScreenDataPtr data) {
            requested.push_back(key.Name() + " from " + (data ? data->From() : "-"));
        });
    }
    void TearDown() override {
        integrations::Statistic::RemoveAnalyticService(events);
        CoreTest::TearDown();
    }
    // Starts the walk with GameSelection as the screen to follow it.
    void Open() { screen->Initialize(std::make_shared<OnBoardingScreenData>("", ui::core::ScreenType::GameSelection)); }
    // Throws when the view has not been created yet, so a test that runs ahead of the walk fails
    // instead of inventing a page.
    testing::Page& At(const std::string& view) { return *factory->made.at(view); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, data] : events->sent) names.push_back(name);
        return names;
    }
    // Searches from the newest event backwards and throws if the name was never sent. The
    // reference points into the recorded list, so use it before the next event is sent, which may
    // move the list's storage.
    const integrations::EventData& Last(const std::string& name) const {
        for (auto it = events->sent.rbegin(); it != events->sent.rend(); ++it)
            if (it->first == name) return it->second;
        throw std::out_of_range(name);
    }

    std::shared_ptr<Events> events = std::make_shared<Events>();
    std::shared_ptr<core::onboarding::OnBoardingStorage> storage;
    std::shared_ptr<core::profiles::testing::OneProfile> profiles =
        std::make_shared<core::profiles::testing::OneProfile>();
    std::shared_ptr<OnBoardingScreenModel> model;
    std::shared_ptr<testing::Factory> factory = std::make_shared<testing::Factory>();
    // Must stay declared after factory: members are initialized in declaration order, and this
    // initializer uses it.
    std::shared_ptr<PagesCoordinator> coordinator =
        std::make_shared<PagesCoordinator>(std::make_shared<testing::Checker>(), factory);
    std::shared_ptr<OnBoardingScreenAdapter> screen;
    std::vector<std::string> requested;
};

// The route is greeting, name, back to greeting, name, age. Greeting is therefore completed twice,
// while leaving the name page by Back completes nothing.
TEST_F(OnBoardingScreenTest, AWalkThroughReportsEachStepAndEndsInTheNamedScreen) {
    Open();
    auto& greeting = At("onboarding_greeting_v1.0");
    // A single answer goes out as "answer_0", and the list goes out as JSON text under
    // "answer_list".
    greeting.interaction = std::make_shared<nlohmann::json>(
        OnboardingPageAnalyticsData().AddParameter("Yes").AddListParameter({"a", "b"}).Data());
    // Holds one key the screen also sets and one it does not, to show both replacing and adding.
    greeting.base = std::make_shared<nlohmann::json>(nlohmann::json{{"view_id", "own"}, {"mood", "happy"}});
    greeting.Continue();
    At("onboarding_name_v1.0").Back();
    EXPECT_EQ(Last("onboarding_screen")["page_order"], 1) << "Back shows the earlier page one lower";
    // The reference is still good after Back, because the factory returns the same page for the
    // same view.
    greeting.Continue();
    At("onboarding_name_v1.0").Continue();
    // Ends the page, group B and the questionnaire at once; the three events go out in that order,
    // from the smallest unit to the largest.
    At("onboarding_age_v1.0").Continue();

    EXPECT_EQ(Names(),
              (std::vector<std::string>{"onboarding_screen", "onboarding_page_completed", "onboarding_screen",
                                        "onboarding_back_button_tap", "onboarding_screen", "onboarding_page_completed",
                                        "onboarding_screen", "onboarding_page_completed", "onboarding_group_completed",
                                        "onboarding_screen", "onboarding_page_completed", "onboarding_group_completed",
                                        "onboarding_completed"}));
    // Index 0 is the first page being shown, so index 1 is the first completion of the greeting.
    const auto& first = events->sent[1].second;
    EXPECT_EQ(first["page_topic"], "Greeting");
    EXPECT_EQ(first["view_id"], "own") << "a page's own parameter replaces the base one";
    EXPECT_EQ(first["flow_id"], "a1");
    EXPECT_EQ(first["group_id"], "A");
    EXPECT_EQ(first["skipped"], false);
    EXPECT_EQ(first["answer_0"], "Yes");
    EXPECT_EQ(first["answer_list"], R"(["a","b"])");
    EXPECT_EQ(first["mood"], "happy");
    const auto& end = Last("onboarding_completed");
    // Without skipped groups the closing event carries just the two values checked below.
    EXPECT_EQ(end.size(), 2u);
    EXPECT_EQ(end["skipped"], false);
    // Only the type is checked, since the elapsed time differs from run to run.
    EXPECT_TRUE(end["time"].is_number_float());
    EXPECT_EQ(requested, std::vector<std::string>{"GameSelection from OnBoarding"});

    EXPECT_FALSE(storage->IsOnBoardingCompleted()) << "only closing the screen completes it";
    screen->Complete();
    EXPECT_TRUE(storage->IsOnBoardingCompleted());
    // Neither the profile nor storage was given a name, so completion falls back to the default
    // one.
    EXPECT_EQ(profiles->profile->GetData<core::profiles::UserData>()->Name(), "Little one");
    EXPECT_TRUE(factory->disposed);
}

// Skipping the greeting passes over the rest of group A: the name page is never shown and the walk
// goes on with the age page of group B.
TEST_F(OnBoardingScreenTest, ASkipEndsWithTheSkippedGroupsAndAPageCanAskForAScreen) {
    Open();
    At("onboarding_greeting_v1.0").Skip();
    const auto& skipped = Last("onboarding_page_completed");
    EXPECT_EQ(skipped["skipped"], true);
    // Compares the whole event, so a field beyond these two would fail the test.
    EXPECT_EQ(Last("onboarding_group_completed"), (integrations::EventData{{"group_id", "A"}, {"skipped", true}}));
    // A page's own request is passed on without data and does not end the walk, as the Continue
    // below still works.
    At("onboarding_age_v1.0").Request(ui::core::ScreenType::SignIn);
    EXPECT_EQ(requested, std::vector<std::string>{"SignIn from -"});
    At("onboarding_age_v1.0").Continue();
    const auto& end = Last("onboarding_completed");
    EXPECT_EQ(end["view_id"], "onboarding_age_v1.0");
    EXPECT_EQ(end["skipped"], false) << "the end did not come on the first page";
    // The skipped groups are sent as JSON text and not as an array.
    EXPECT_EQ(end["skipped_groups"], R"(["A"])");
    EXPECT_EQ(OnboardingPageAnalyticsData().AddListParameter({}).Data()["answer_list"], "[]");
    // An empty list is still written out, as "[]", but only one list may be given for a page; a
    // second is refused and does not overwrite the first.
    OnboardingPageAnalyticsData twice;
    twice.AddListParameter({"x"});
    EXPECT_THROW(twice.AddListParameter({"y"}), std::logic_error);
}

// Passes null for each of the three arguments in turn with the other two valid, so each check is
// tested on its own.
TEST_F(OnBoardingScreenTest, NeedsItsServices) {
    EXPECT_THROW(OnBoardingScreenAdapter(nullptr, model, coordinator), std::invalid_argument);
    EXPECT_THROW(OnBoardingScreenAdapter(std::make_shared<NoViews>(), nullptr, coordinator), std::invalid_argument);
    EXPECT_THROW(OnBoardingScreenAdapter(std::make_shared<NoViews>(), model, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace screens::onboarding
