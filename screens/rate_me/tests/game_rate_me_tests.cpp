// The game rate-me popups as the app draws them, opened by the mediator from the settings' class
// and answered by taps: what each sends, which note thanks the parent, and the answer points kept
// or refilled as the rating changes.
#include "core/startup/testing/startup_fakes.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/rect_transform.hpp"
#include "foundation/json/json_converters.hpp"
#include "integrations/analytics/statistic.hpp"
#include "screens/rate_me/game_rate_me_screens.hpp"
#include "screens/rate_me/game_rate_me_views.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/information/information_screen_data.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace screens::rate_me {
namespace {

using ui::rate_me::game::ViewSettingsConverter;
using Events = core::startup::testing::RecordedEvents;

// Each popup drawn by the app's builder on a new root, as the menu's factory draws it.
class GameRateMeViews final : public ui::core::IViewFactory {
public:
    // Only a reference is kept, so the builder must outlive this factory. The fixture builds it
    // first and lets the views go in TearDown.
    explicit GameRateMeViews(const GameRateMeViewBuilder& builder) : _builder(builder) {}
    void Dispose() override {}
    // Keys in the order the views were created. The last one is also the name of the scene root
    // that Find and PopupShown search.
    std::vector<std::string> made;

protected:
    // The parent and the lookup are ignored: each view gets its own root in the active scene,
    // named after its key so that the fixture can find it again by that name.
    engine::Component* CreateView(const std::string& key, engine::SceneObject*, const ui::core::ViewLookup&) override {
        made.push_back(key);
        auto& root = engine::SceneManager::Current().ActiveScene().CreateObject(key);
        auto screen = ui::testing::TapTest::SharedWindow().Size();
        if (key == ShortRateMeScreenController::DefaultViewId) return &_builder.BuildShort(root, screen);
        if (key == LongRateMeScreenController::DefaultViewId) return &_builder.BuildLong(root, screen);
        if (key == FullScreenRateMeScreenController::DefaultViewId) return &_builder.BuildStars(root, screen);
        // Any key not matched above ends here, so a mistyped key would draw the challenge popup.
        // The tests therefore compare made with the expected key.
        return &_builder.BuildChallenge(root, screen);
    }

private:
    const GameRateMeViewBuilder& _builder;
};

// Gives the challenge popup a fixed child's name, so no profile has to be set up.
struct ChildName final : core::formatting::IFormatParametersProvider {
    core::formatting::FormatParameters GetParameters() override { return {std::string("Mia")}; }
};

class GameRateMeTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        TapTest::SetUp();
        // Statistic is reached through static calls, so TearDown must remove this same object or
        // later tests would go on feeding it.
        integrations::Statistic::AddAnalyticService(events);
        // Each English text differs from its key, which lets a test tell the two apart: the stars
        // popup sends "Too short", the long one sends "short".
        texts->texts = {{"fun", "It was fun"}, {"short", "Too short"}, {"hard", "Too hard"}};
        builder.emplace(fonts, texts);
        views = std::make_shared<GameRateMeViews>(*builder);
        // All four controllers share one factory, so made lists the views of every popup. Of the
        // four, only the stars controller is given the texts.
        mediator = engine::New<GameRateMeScreenMediator>(
            engine::New<LongRateMeScreenController>(views), engine::New<ShortRateMeScreenController>(views),
            engine::New<FullScreenRateMeScreenController>(views, texts),
            engine::New<HowChallengingWasGameRateMeScreenController>(views, std::make_shared<ChildName>()));
        // Anything but an information screen with its own data is written down as "?", so an
        // unexpected screen request fails the comparison of notes instead of passing unnoticed.
        mediator->ScreenRequested().Add([this](engine::EnumKey key, ui::core::ScreenDataPtr data) {
            auto* note = dynamic_cast<const ui::information::InformationScreenData*>(data.get());
            notes.push_back(key == ui::core::ScreenType::Information && note ? note->MessageTextKey() : "?");
        });
    }
    // Taken down in the reverse order of SetUp: the mediator is disposed while the views and the
    // recorder still exist.
    void TearDown() override {
        mediator->Dispose();
        mediator.Reset();
        views.reset();
        integrations::Statistic::RemoveAnalyticService(events);
        TapTest::TearDown();
    }
    // The settings pass through the converter as JSON, so the property names alone decide which
    // popup opens. The other values are the ones Base repeats; change them together. Two frames
    // are stepped before the test looks or taps.
    void Open(const nlohmann::json& settings) {
        mediator->Initialize(std::make_shared<GameRateMeScreenData>("GameSelection", "memory_cards", "Menu", "puzzles",
                                                                    7, ViewSettingsConverter::Read(settings)));
        Step(2);
    }
    // The path is relative to the root of the view created last, which is not always the one
    // opened last, since a reopened view adds nothing to made. At least one view must exist,
    // because back() on an empty vector is undefined.
    engine::SceneObject* Find(const std::string& path) {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (const auto& root : scene.Roots())
            if (root->Name() == views->made.back())
                if (auto* found = root->Find(path)) return found;
        return nullptr;
    }
    // An object that is missing, inactive itself or under an inactive parent reads the same here:
    // not shown.
    bool Shown(const std::string& path) {
        auto* object = Find(path);
        return object && object->ActiveInHierarchy();
    }
    // A failed ASSERT leaves only this helper, not the test that called it. The path is printed so
    // that the failing tap can be told from the others.
    void TapOn(const std::string& path) {
        auto* object = Find(path);
        ASSERT_TRUE(object && object->ActiveInHierarchy()) << path;
        // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 40) and
        // (300, 100) give a tap at (200, 70).
        auto corners = object->GetComponent<engine::RectTransform>()->WorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    }
    // The last event of that name, or null.
    integrations::EventData Last(const std::string& name) const {
        // Searched from the newest event back, since one popup can send several events of the same
        // name.
        for (auto at = events->events.rbegin(); at != events->events.rend(); ++at)
            if (at->first == name) return at->second;
        // Becomes a JSON null. It compares unequal to any expected object, while at() on it
        // throws, so a missing event fails the test either way.
        return nullptr;
    }
    // Counts over the whole test: opening another popup does not clear the recorder.
    int Count(const std::string& name) const {
        auto names = events->Names();
        return static_cast<int>(std::count(names.begin(), names.end(), name));
    }
    // The fields shared by the stars, long and short popups' events. Tests add to a copy and
    // compare it whole, so an extra field fails as surely as a missing one.
    static integrations::EventData Base() {
        return {{"from", "Menu"}, {"from_section", "puzzles"}, {"game_name", "memory_cards"}, {"view_count", 7}};
    }
    // Judged by the root's canvas and not by whether objects are active, because a closed popup
    // keeps its view for the next opening.
    bool PopupShown() {
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (const auto& root : scene.Roots())
            if (root->Name() == views->made.back()) return root->GetComponent<engine::Canvas>()->Enabled();
        return false;
    }

    std::shared_ptr<ui::localization::testing::BracketTexts> texts =
        std::make_shared<ui::localization::testing::BracketTexts>();
    // Optional because it needs the fonts, and so is built in SetUp after the base fixture's own.
    std::optional<GameRateMeViewBuilder> builder;
    std::shared_ptr<GameRateMeViews> views;
    std::shared_ptr<Events> events = std::make_shared<Events>();
    engine::Ref<GameRateMeScreenMediator> mediator;
    // Message keys in the order requested. They pile up over several openings unless a test clears
    // them.
    std::vector<std::string> notes;
};

TEST(GameRateMeSettings, TheNamesPresentChooseThePopup) {
    struct Case {
        nlohmann::json json;
        const char* view;
    };
    // The presence of a name counts, not its value: a null HowChallengingWasGameEnabled still wins
    // over PointHeaderKey, and CrossEnabled set to false still gives the stars. CrossEnabled
    // without PointHeaderKey stays short, as does an empty object.
    const Case cases[] = {
        {{{"HowChallengingWasGameEnabled", nullptr}, {"PointHeaderKey", "p"}}, "challenge"},
        {{{"PointHeaderKey", "p"}, {"CrossEnabled", false}}, "stars"},
        {{{"PointHeaderKey", "p"}}, "long"},
        {{{"CrossEnabled", true}, {"RateHeaderKey", "r"}}, "short"},
        {nlohmann::json::object(), "short"},
    };
    for (const auto& c : cases) {
        auto read = ViewSettingsConverter::Read(c.json);
        ASSERT_TRUE(read) << c.json.dump();
        // Cast from the most particular type to the plainest, so that a type deriving from a later
        // one is still named by its own.
        const char* view =
            dynamic_cast<const ui::rate_me::game::ViewSettingsHowChallengingWasGame*>(read.get()) ? "challenge"
            : dynamic_cast<const ui::rate_me::game::ViewSettingsWithCrossAndPoints*>(read.get())  ? "stars"
            : dynamic_cast<const ui::rate_me::game::ViewSettingsWithPoints*>(read.get())          ? "long"
                                                                                                  : "short";
        EXPECT_STREQ(view, c.view) << c.json.dump();
    }
    // A name the converter does not know is an error and is not skipped.
    EXPECT_THROW(ViewSettingsConverter::Read(nlohmann::json{{"Stars", 5}}), foundation::EnsureValidPropertiesException);
    // A null document gives no settings at all, unlike the empty object above, which gives the
    // short popup.
    EXPECT_FALSE(ViewSettingsConverter::Read(nlohmann::json()));
}

// Three stars and more are positive. The points follow the rating's side: kept with their choice
// while it stays on one side, refilled unchosen when it changes; a star tapped again sends nothing.
TEST_F(GameRateMeTest, TheStarsPopupSendsEachNewRatingThenTheChosenPointsInEnglish) {
    // One positive point against two negative ones, so whether Point1 is shown tells which list is
    // filled.
    Open({{"PointHeaderKey", "points"},
          {"DescriptionHeaderKey", "stars"},
          {"PositivePointsKeys", {"fun"}},
          {"NegativePointsKeys", {"short", "hard"}},
          {"CrossEnabled", true}});
    ASSERT_EQ(views->made, std::vector<std::string>{FullScreenRateMeScreenController::DefaultViewId});
    EXPECT_TRUE(PopupShown());
    // Opening alone already sends this event, with the shared fields and nothing more.
    EXPECT_EQ(Last("rate_me_popup"), Base());
    EXPECT_FALSE(Shown("Card/Points"));
    EXPECT_TRUE(Shown("Card/CloseButton"));

    TapOn("Card/Stars/Star4");
    EXPECT_TRUE(Shown("Card/Points"));
    auto star = Base();
    star["type"] = "short";
    // The score is text in this event but the number 2 in the one sent with the points. JSON
    // compares "4" and 4 as different, so the types matter.
    star["score"] = "4";
    EXPECT_EQ(Last("rate_me_popup_submit"), star);
    TapOn("Card/Stars/Star4");
    EXPECT_EQ(Count("rate_me_popup_submit"), 1) << "the same rating again";
    TapOn("Card/Points/List/Point0");
    // Four and five are both on the positive side, so the new rating is sent but the list keeps
    // its single point.
    TapOn("Card/Stars/Star5");
    EXPECT_EQ(Count("rate_me_popup_submit"), 2);
    EXPECT_TRUE(Shown("Card/Points/List/Point0"));
    EXPECT_FALSE(Shown("Card/Points/List/Point1"));

    // Two is below three, so the side changes and the list is filled again, now with two points.
    TapOn("Card/Stars/Star2");
    EXPECT_TRUE(Shown("Card/Points/List/Point1")) << "the two negative points";
    TapOn("Card/Points/List/Point1");
    TapOn("Card/Points/SendButton");
    EXPECT_FALSE(PopupShown());
    auto sent = Base();
    sent["type"] = "long";
    sent["score"] = 2;
    // Four shared fields plus type and score make six; the seventh is answer_list, checked on its
    // own below because its text may be either of two.
    EXPECT_TRUE(sent.size() + 1 == Last("rate_me_popup_submit").size());
    EXPECT_EQ(Last("rate_me_popup_submit").at("score"), 2);
    // One string here, where the long popup sends an array. Had the choice of Point0 survived the
    // change of side, two points would be sent and neither text would match.
    const std::string list = Last("rate_me_popup_submit").at("answer_list");
    EXPECT_TRUE(list == "Too short" || list == "Too hard") << list << ": one point, in English, unchosen before";
    EXPECT_EQ(notes, std::vector<std::string>{"rate_me_app_will_adapt_to_your_kid"});
}

TEST_F(GameRateMeTest, TheStarsPopupsCrossClosesItWithItsOwnEvent) {
    Open({{"PointHeaderKey", "points"}, {"CrossEnabled", true}});
    TapOn("Card/CloseButton");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(Last("rate_me_popup_close"), Base());
    EXPECT_TRUE(notes.empty());
    // Opened again, it starts without a rating and without the cross when the settings say so.
    Open({{"PointHeaderKey", "points"}, {"CrossEnabled", false}});
    // The view is reused, so the rating and the cross of the last opening must be reset from the
    // new settings.
    EXPECT_TRUE(PopupShown());
    EXPECT_FALSE(Shown("Card/CloseButton"));
    EXPECT_FALSE(Shown("Card/Points"));
    EXPECT_EQ(views->made.size(), 1u) << "one view, kept between openings";
}

TEST_F(GameRateMeTest, TheLongPopupSendsItsAnswerThenItsPointsAndThanks) {
    // PointHeaderKey without CrossEnabled selects the long popup.
    Open({{"RateHeaderKey", "header"},
          {"PointHeaderKey", "points"},
          {"PositivePointsKeys", {"fun"}},
          {"NegativePointsKeys", {"short"}}});
    ASSERT_EQ(views->made, std::vector<std::string>{LongRateMeScreenController::DefaultViewId});
    EXPECT_FALSE(Shown("Card/Points"));
    TapOn("Card/Answers/NoButton");
    auto answer = Base();
    answer["type"] = "short";
    answer["answer"] = "no";
    // Compared whole, so an answer_list sent too early would fail here.
    EXPECT_EQ(Last("rate_me_popup_submit"), answer) << "no point list yet";
    TapOn("Card/Points/List/Point0");
    TapOn("Card/Points/SendButton");
    auto sent = Base();
    sent["type"] = "long";
    sent["answer"] = "no";
    // The braces make an array of one element. It holds the point's key, not its English text "Too
    // short".
    sent["answer_list"] = {"short"};
    EXPECT_EQ(Last("rate_me_popup_submit"), sent);
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(notes, std::vector<std::string>{"received_your_opinion"});

    // Sent without a point: an empty list; closed: nothing.
    Open({{"PointHeaderKey", "points"}, {"PositivePointsKeys", {"fun"}}});
    TapOn("Card/Answers/YesButton");
    TapOn("Card/Points/SendButton");
    // With nothing chosen the field is still sent, as an empty array.
    EXPECT_EQ(Last("rate_me_popup_submit").at("answer_list"), nlohmann::json::array());
    Open({{"PointHeaderKey", "points"}});
    // Counted after opening, so that only an event sent by the close itself could change it.
    const auto before = events->events.size();
    TapOn("Card/CloseButton");
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(events->events.size(), before);
}

TEST_F(GameRateMeTest, TheShortPopupThanksForAnAnswerButNotForNotSureAndSendsNothingClosed) {
    Open({{"RateHeaderKey", "header"}});
    // There is no second step here: the answer is sent, the thanks are requested and the popup
    // closes on this one tap.
    TapOn("Card/YesButton");
    auto answer = Base();
    answer["type"] = "short";
    answer["answer"] = "yes";
    EXPECT_EQ(Last("rate_me_popup_submit"), answer);
    EXPECT_EQ(notes, std::vector<std::string>{"received_your_opinion"});
    EXPECT_FALSE(PopupShown());

    Open(nlohmann::json::object());
    TapOn("Card/NotSureButton");
    EXPECT_EQ(Last("rate_me_popup_submit").at("answer"), "not sure");
    // Still the one note from the first answer: "not sure" is sent as an event but adds no thanks.
    EXPECT_EQ(notes.size(), 1u);

    Open(nlohmann::json::object());
    const auto before = events->events.size();
    TapOn("Card/CloseButton");
    EXPECT_EQ(events->events.size(), before);
    EXPECT_FALSE(PopupShown());
}

// Just right closes with a word to play more; any other answer keeps the popup for the word on
// adjusting the game, whose buttons each close it with their own note.
TEST_F(GameRateMeTest, TheHowChallengingPopupClosesOnJustRightAndOtherwiseOffersToAdjust) {
    const nlohmann::json settings{{"HowChallengingWasGameEnabled", "yes"}, {"ViewId", ""}, {"RateHeaderKey", "t"}};
    Open(settings);
    ASSERT_EQ(views->made, std::vector<std::string>{HowChallengingWasGameRateMeScreenController::DefaultViewId});
    TapOn("Card/Question/ContinueButton");
    // Tapped with no difficulty chosen, the button sends nothing.
    EXPECT_EQ(Count("rate_me_popup_submit"), 0) << "continue waits for a difficulty";
    TapOn("Card/Question/Difficulties/JustRight");
    TapOn("Card/Question/ContinueButton");
    // This popup reports "first_game" for both origins instead of the "Menu" and "puzzles" given
    // to Open, so Base cannot be used. The game's name and view count are still passed on.
    EXPECT_EQ(Last("rate_me_popup_submit"), (integrations::EventData{{"from", "first_game"},
                                                                     {"from_section", "first_game"},
                                                                     {"game_name", "memory_cards"},
                                                                     {"view_count", 7},
                                                                     {"type", "short"},
                                                                     {"answer_0", "JustRight"}}));
    EXPECT_FALSE(PopupShown());
    EXPECT_EQ(notes, std::vector<std::string>{"information_screen_play_more_header"});

    for (const char* button : {"Challenge/Words/ChangeDifficultyButton", "Challenge/CloseButton"}) {
        SCOPED_TRACE(button);
        // Each round compares the whole list, so the notes from before must go.
        notes.clear();
        Open(settings);
        // In the second round the view was last seen with this part showing, so opening must hide
        // it again.
        EXPECT_FALSE(Shown("Card/Challenge"));
        TapOn("Card/Question/Difficulties/TooHard");
        TapOn("Card/Question/ContinueButton");
        EXPECT_EQ(Last("rate_me_popup_submit").at("answer_0"), "TooHard");
        EXPECT_TRUE(PopupShown());
        ASSERT_TRUE(Shown("Card/Challenge"));
        EXPECT_EQ(Last("last_step_screen").at("page_topic"), "adjust_difficulty");
        TapOn(std::string("Card/") + button);
        // "Challenge" does not contain "Change", so only the first path matches, at
        // "ChangeDifficultyButton"; the close button gives false.
        bool change = std::string(button).find("Change") != std::string::npos;
        EXPECT_EQ(Last("last_step_submit").at("answer_0"), change ? "change" : "close");
        EXPECT_FALSE(PopupShown());
        // Closing without a change asks for the same note as the just right answer.
        EXPECT_EQ(notes, std::vector<std::string>{change ? "information_screen_difficulty_adjusted_header"
                                                         : "information_screen_play_more_header"});
    }
}

}  // namespace
}  // namespace screens::rate_me
