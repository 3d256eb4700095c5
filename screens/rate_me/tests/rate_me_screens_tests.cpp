// The rate-me popup over a stepped frame loop: the store's prompt after its delay and cancelled by
// completion, and the custom review popup as the app draws it, answered by its two buttons with
// and without a connection and through a passed or refused gate.
#include "core/conditions/conditions_buffer.hpp"
#include "core/profiles/testing/profiles_fakes.hpp"
#include "core/startup/testing/startup_fakes.hpp"
#include "engine/render/testing/picture_checks.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/ui_text.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/game_selection/menu_screen_data.hpp"
#include "menu/video/testing/json_configs.hpp"
#include "screens/rate_me/rate_me_registration.hpp"
#include "screens/rate_me/rate_me_screens.hpp"
#include "services/web/testing/fixed_connection.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/information/information_screen_data.hpp"
#include "ui/localization/testing/localization_fakes.hpp"
#include "ui/tools/kit_drawing.hpp"

#include <gtest/gtest.h>

namespace screens::rate_me {
namespace {

using ui::core::ScreenType;
using ui::rate_me::RateMeViewType;
using Events = core::startup::testing::RecordedEvents;

// Takes the place of the platform's review prompt and only counts how often it was asked for.
class Prompts final : public foundation::IStoreReviewInvoker {
public:
    int requested = 0;
    void RequestStoreReview() override { ++requested; }
};

// The popup drawn by the app's builder on a new root, as the menu's factory makes it.
class BuiltViews final : public ui::core::IViewFactory {
public:
    // Holds a reference, so the fixture's builder must outlive the factory.
    explicit BuiltViews(const CustomReviewViewBuilder& builder) : _builder(builder) {}
    void Dispose() override {}
    std::vector<std::string> made;

protected:
    // The key names the root and is recorded, but does not choose the view: the custom review
    // popup is the only one built here.
    engine::Component* CreateView(const std::string& key, engine::SceneObject*, const ui::core::ViewLookup&) override {
        made.push_back(key);
        auto& root = engine::SceneManager::Current().ActiveScene().CreateObject(key);
        return &_builder.Build(root, ui::testing::TapTest::SharedWindow().Size());
    }

private:
    const CustomReviewViewBuilder& _builder;
};

// Returns a reference into the recorder, so compare it at once, before further events are
// recorded.
const integrations::EventData& Last(const Events& events, const std::string& name) {
    for (auto at = events.events.rbegin(); at != events.events.rend(); ++at)
        if (at->first == name) return at->second;
    // Thrown with the event's name, so a missing event fails the test with a readable message.
    throw std::out_of_range("no " + name);
}

int Count(const Events& events, const std::string& name) {
    auto names = events.Names();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

// An empty delay means the prompt is asked for within Initialize itself.
std::shared_ptr<const ui::rate_me::RateMeViewSettings> Store(std::optional<float> delay) {
    auto settings = std::make_shared<ui::rate_me::RateMeViewSettings>();
    settings->ViewType = RateMeViewType::Store;
    settings->ShowDelaySeconds = delay;
    return settings;
}

std::shared_ptr<const ui::rate_me::RateMeViewSettings> Custom(std::optional<float> delay = {}) {
    // Made as the derived type, which carries the prefab, the address and the text keys, then
    // returned as the base type that the screen data takes.
    auto settings = std::make_shared<CustomReviewViewSettings>();
    settings->ViewType = RateMeViewType::CustomReview;
    settings->ShowDelaySeconds = delay;
    settings->PrefabId = CustomReviewViewBuilder::ViewKey;
    settings->ReviewUrl = "https://reviews.test/pello";
    // Only the title and the personalized description get keys here. The button labels have keys
    // of their own, filled in by the test that looks at the drawn buttons.
    settings->TextLocalizationKeys = {{CustomReviewViewBuilder::TitleId, "review_title"},
                                      {CustomReviewViewBuilder::PersonalizedDescriptionId, "review_named"}};
    return settings;
}

std::shared_ptr<RateMeScreenData> Data(std::shared_ptr<const ui::rate_me::RateMeViewSettings> settings) {
    return std::make_shared<RateMeScreenData>("GameSelection", std::move(settings), ScreenType::GameSelection);
}

// Runs the real mediator and custom review controller. The store prompt, the connection and the
// opening of pages are replaced by recorders or switches, and requests keeps every screen asked
// for, so a test can play the parental gate by calling its callback.
class RateMeTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        TapTest::SetUp();
        events = std::make_shared<Events>();
        integrations::Statistic::AddAnalyticService(events);
        // The buffer is reached through static calls, so a record from an earlier test could still
        // be there and make the Exist checks meaningless.
        core::conditions::ConditionsBuffer::Remove(CustomReviewController::SubmittedRecord);
        core::conditions::ConditionsBuffer::Remove(CustomReviewController::SkippedRecord);
        // {0} takes the child's name and {1} the number of games played.
        texts->texts = {{"review_title", "Like us?"}, {"review_named", "{0} played {1} games"}};
        builder.emplace(fonts, texts);
        views = std::make_shared<BuiltViews>(*builder);
        profiles.Child("Mia", 5);
        games.emplace();
        // The controller gets plain pointers to the profiles, children and games. The fixture owns
        // them and must keep them until the controller is released. The callback notes the address
        // instead of opening a page.
        custom = engine::New<CustomReviewController>(views, connection, &profiles, &children, &*games,
                                                     [this](const std::string& url) { opened.push_back(url); });
        mediator =
            engine::New<RateMeScreensMediator>(std::make_shared<StoreRatingController>(prompts), custom, configs);
        // The data is kept with the key, because Gate needs the callback it carries.
        mediator->ScreenRequested().Add(
            [this](engine::EnumKey key, ui::core::ScreenDataPtr data) { requests.emplace_back(key, std::move(data)); });
    }
    // The mediator goes first, then the fixture's own hold on the controller, and only then the
    // views they use.
    void TearDown() override {
        mediator->Dispose();
        mediator.Reset();
        custom.Reset();
        views.reset();
        integrations::Statistic::RemoveAnalyticService(events);
        TapTest::TearDown();
    }
    // Counts a step as a sixtieth of a second and adds one to get past the mark: StepFor(1.0f)
    // makes 61 steps, about 1.02 seconds.
    void StepFor(float seconds) { Step(static_cast<int>(seconds * 60) + 1); }
    void TapButton(engine::Handle<engine::Button>& button) {
        auto corners = button->Owner().GetComponent<engine::RectTransform>()->WorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    // Valid only after the mediator has opened the custom popup; there is no check for a missing
    // view.
    CustomReviewScreenView& Popup() { return *custom->ShownView(); }
    static bool On(const engine::Handle<engine::SceneObject>& object) { return object->ActiveInHierarchy(); }
    // The name must be that of a text directly under the card, since neither the lookup nor the
    // component is checked.
    std::string TextOf(const char* name) {
        return Popup().Owner().Find(std::string("Content/Card/") + name)->GetComponent<engine::UiText>()->Text();
    }
    // The gate's callback of the last request, which must be the gate.
    std::function<void(bool)> Gate() {
        // ASSERT needs a function returning void, so this one reports the failure and then hands
        // back a callback that does nothing, which lets the test finish.
        EXPECT_FALSE(requests.empty());
        if (requests.empty() || requests.back().first != ScreenType::ParentalGate) return [](bool) {};
        auto data = std::dynamic_pointer_cast<const menu::ParentalScreenData>(requests.back().second);
        EXPECT_EQ(data->From(), "RateMe");
        return data->ConfirmAction;
    }

    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    std::optional<CustomReviewViewBuilder> builder;
    std::shared_ptr<BuiltViews> views;
    std::shared_ptr<Events> events;
    std::shared_ptr<Prompts> prompts = std::make_shared<Prompts>();
    engine::Ref<services::web::testing::FixedConnection> connection =
        engine::New<services::web::testing::FixedConnection>();
    core::profiles::testing::OneProfile profiles;
    core::profiles::testing::DefaultNamed children;
    // Made anew in SetUp, so each test starts with no games played.
    std::optional<core::play_counters::GamesStorage> games;
    menu::video::testing::JsonConfigs configs;
    engine::Ref<CustomReviewController> custom;
    engine::Ref<RateMeScreensMediator> mediator;
    std::vector<std::string> opened;
    std::vector<std::pair<engine::EnumKey, ui::core::ScreenDataPtr>> requests;
};

TEST_F(RateMeTest, TheStorePromptComesAfterItsDelayInRealTimeAndCompletingCancelsIt) {
    mediator->Initialize(Data(Store(1.5f)));
    // About 1.02 seconds have passed here and about 1.7 after the next call, on either side of the
    // 1.5 second delay.
    StepFor(1.0f);
    EXPECT_EQ(prompts->requested, 0);
    StepFor(0.7f);
    EXPECT_EQ(prompts->requested, 1);
    EXPECT_EQ(Last(*events, "rate_me_popup_view"),
              (integrations::EventData{{"from", "GameSelection"}, {"type", "Store"}}));

    // Without a delay it comes at once; completed while it waits, it never comes.
    mediator->Complete();
    mediator->Initialize(Data(Store(std::nullopt)));
    // Checked without stepping a frame, which shows that the prompt did not wait for one.
    EXPECT_EQ(prompts->requested, 2);
    mediator->Complete();
    mediator->Initialize(Data(Store(2)));
    mediator->Complete();
    // Steps well past the two seconds, so a wait that outlived Complete would show up as a third
    // prompt.
    StepFor(3);
    EXPECT_EQ(prompts->requested, 2);
}

TEST_F(RateMeTest, TheCustomPopupWaitsBehindItsBlockerThenShowsTheChildsNameOrThePlainText) {
    struct Case {
        std::string name;
        bool personalized;
    };
    // Only the first name may appear in the text; the other two must lead to the plain
    // description.
    for (const auto& [name, personalized] : std::vector<Case>{{"Mia", true}, {"Little one", false}, {"", false}}) {
        profiles.Child(name, 5);
        mediator->Initialize(Data(Custom(0.5f)));
        // The event is sent at opening, before the delay has run out.
        EXPECT_EQ(events->Names().back(), "leave_review_screen");
        // During the half second the blocker stands in for the popup; after 0.6 seconds the two
        // have changed places.
        EXPECT_TRUE(On(Popup()._blocker)) << name;
        EXPECT_FALSE(On(Popup()._view)) << name;
        StepFor(0.6f);
        EXPECT_FALSE(On(Popup()._blocker)) << name;
        EXPECT_TRUE(On(Popup()._view)) << name;
        EXPECT_EQ(On(Popup()._personalizedDescription), personalized) << name;
        EXPECT_EQ(On(Popup()._nonPersonalizedDescription), !personalized) << name;
        EXPECT_NE(TextOf("Title").find("Like us?"), std::string::npos) << TextOf("Title");
        // The games storage is fresh, so "Mia" gives exactly "Mia played 0 games".
        if (personalized) EXPECT_EQ(TextOf("PersonalizedDescription"), name + " played 0 games");
        // Each round must close the popup, so that the next name is read by a new opening of the
        // same view.
        mediator->Complete();
    }
    EXPECT_EQ(views->made.size(), 1u) << "one view serves every opening";
}

TEST_F(RateMeTest, LeavingAReviewWithoutAConnectionOffersNoGateAndKeepsThePopup) {
    connection->reachable = false;
    mediator->Initialize(Data(Custom()));
    StepFor(0.1f);
    TapButton(Popup()._leaveReviewButton);
    // One request and no more: the information screen comes in place of the gate, not before it.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].first, ScreenType::Information);
    EXPECT_EQ(Last(*events, "information_pop_up"),
              (integrations::EventData{{"type", "leave_review"}, {"message", "no_internet_connection"}}));
    EXPECT_TRUE(On(Popup()._view));
    EXPECT_TRUE(opened.empty());
}

TEST_F(RateMeTest, ThePassedGateOpensTheReviewPageAndARefusedOneChangesNothing) {
    mediator->Initialize(Data(Custom()));
    StepFor(0.1f);
    TapButton(Popup()._leaveReviewButton);
    auto refused = Gate();
    // Counted after the gate was requested, so that only the refusal could add an event.
    size_t sent = events->events.size();
    refused(false);
    EXPECT_EQ(events->events.size(), sent);
    EXPECT_FALSE(core::conditions::ConditionsBuffer::Exist(CustomReviewController::SubmittedRecord, true));
    EXPECT_TRUE(opened.empty());

    // The popup still answers after a refusal, and this tap makes a new request, which is the one
    // Gate then reads.
    TapButton(Popup()._leaveReviewButton);
    Gate()(true);
    // The address comes unchanged from the ReviewUrl in the settings.
    EXPECT_EQ(opened, std::vector<std::string>{"https://reviews.test/pello"});
    EXPECT_EQ(Last(*events, "leave_review_submit"), (integrations::EventData{{"choice", "now"}}));
    // The event's name ends in a space, and Last matches names exactly, so the space must stay.
    EXPECT_EQ(Last(*events, "store_redirect "),
              (integrations::EventData{{"type", "leave_review"}, {"message", "write_review"}}));
    EXPECT_TRUE(core::conditions::ConditionsBuffer::Exist(CustomReviewController::SubmittedRecord, true));
    // Once the review page is opened the whole popup stops taking input.
    EXPECT_FALSE(Popup().Root()->Owner().GetComponent<engine::CanvasGroup>()->interactable);
}

TEST_F(RateMeTest, LaterClosesThePopupAndIsRecorded) {
    mediator->Initialize(Data(Custom()));
    StepFor(0.1f);
    TapButton(Popup()._laterButton);
    EXPECT_TRUE(core::conditions::ConditionsBuffer::Exist(CustomReviewController::SkippedRecord, true));
    EXPECT_EQ(Last(*events, "leave_review_submit"), (integrations::EventData{{"choice", "later"}}));
    // Putting it off asks for no gate and no other screen.
    EXPECT_TRUE(requests.empty());
    // Its buttons are let go with it.
    TapButton(Popup()._laterButton);
    // The second tap lands on the same spot but adds no event.
    EXPECT_EQ(Count(*events, "leave_review_submit"), 1);
}

TEST_F(RateMeTest, EachButtonShowsItsLabelOverItsFace) {
    // Replaces the fixture's texts before the popup opens, so that both buttons have a label to
    // draw.
    texts->texts = {{"custom_review_later", "Maybe later"}, {"custom_review_leave", "Leave a review"}};
    mediator->Initialize(Data(Custom()));
    StepFor(0.5f);
    auto picture = Shot("rate_me_buttons");
    // The label's ink inside the button, where only the face would show without it.
    auto inked = [&](engine::Handle<engine::Button>& button, glm::vec4 ink) {
        auto corners = button->Owner().GetComponent<engine::RectTransform>()->WorldCorners();
        // Colour parts from 0 to 1 become bytes: 0.5 gives 127.5, rounded to 128.
        glm::u8vec4 expected(glm::round(ink * 255.0f));
        int count = 0;
        // Six pixels are left out on each side to keep the button's edge out of the count: from
        // 100 to 140, rows 106 to 133 are read.
        for (int y = static_cast<int>(corners[0].y) + 6; y < static_cast<int>(corners[2].y) - 6; ++y)
            for (int x = static_cast<int>(corners[0].x) + 6; x < static_cast<int>(corners[2].x) - 6; ++x)
                if (engine::testing::PixelNear(picture, x, y, expected, 40)) ++count;
        return count;
    };
    // The label's colour must appear on more than 20 pixels, so a few stray matches do not pass
    // for text.
    EXPECT_GT(inked(Popup()._laterButton, ui::tools::KitDrawing::Pale().text), 20);
    EXPECT_GT(inked(Popup()._leaveReviewButton, ui::tools::KitDrawing::Violet().text), 20);
}

TEST_F(RateMeTest, ARequestOfNeitherKindIsRefused) {
    auto settings = std::make_shared<ui::rate_me::RateMeViewSettings>();
    settings->ViewType = RateMeViewType::None;
    // Caught by hand because the message is checked too, which EXPECT_THROW cannot do.
    try {
        mediator->Initialize(Data(settings));
        FAIL() << "no error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "RateMeViewType None is not implemented");
    }
    // Data of the wrong type is refused with a different error from a wrong view type.
    EXPECT_THROW(mediator->Initialize(std::make_shared<ui::core::ScreenData>("x")), std::invalid_argument);
}

}  // namespace
}  // namespace screens::rate_me
