// The adjust-games flow as the app builds it, played by taps: the played games listed latest first,
// chosen and reported, the answer and the thanks, and the close button; and the handlers of the
// flow's branching screens and popups.
#include "flows/bridge_screens/bridge_screen_host.hpp"
#include "integrations/analytics/statistic.hpp"
#include "menu/adjust_games/adjust_games_analytics.hpp"
#include "menu/adjust_games/adjust_games_template.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/localization/testing/localization_fakes.hpp"

#include <gtest/gtest.h>

namespace menu::adjust_games {
namespace {

using core::progress::ProgressKey;
using core::progress::ProgressType;

// Records each analytics event in the order it is sent, so a test can compare names and data by
// index; the order of reporting is thereby part of what is checked.
class Events final : public integrations::IAnalyticService {
public:
    std::vector<std::pair<std::string, integrations::EventData>> events;
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        events.emplace_back(name, data);
    }
    std::string TypeName() const override { return "Events"; }
};

// An in-memory progress system. Counts and timestamps sit in separate lists, so a key can be
// counted as played and still have no timestamp.
class Progress final : public core::progress::IProgressSystem {
public:
    void RegisterProgress(const ProgressKey& key) override { counts.emplace_back(key, 1); }
    core::progress::ProgressCounts GetProgresses() const override { return counts; }
    // Ignored: timestamps come in only through Played, which keeps the times in the hands of the
    // test.
    void SetTimestamp(const ProgressKey&) override {}
    // A linear search that returns the first stamp of an equal key, so stamping the same key twice
    // would leave the earlier entry in force. A key that was counted but not stamped gives
    // nullopt.
    std::optional<foundation::DateTime> GetTimestamp(const ProgressKey& key) const override {
        for (const auto& [stamped, at] : stamps)
            if (stamped == key) return at;
        return std::nullopt;
    }
    // Adds one count, and a stamp when a minute is given. Minutes are offsets from a default
    // DateTime, so a larger number is later: 30 beats 10. With nullopt the game counts as played
    // but has no date.
    void Played(const std::string& game, ProgressType type, std::optional<int> minute) {
        ProgressKey key(game, type, "Games");
        counts.emplace_back(key, 1);
        if (minute) stamps.emplace_back(key, foundation::DateTime{} + std::chrono::minutes(*minute));
    }
    core::progress::ProgressCounts counts;
    std::vector<std::pair<ProgressKey, foundation::DateTime>> stamps;
};

// Offers whatever view settings the fixture puts into it and reports no active flow.
class Selection final : public game_selection::IGameSelectionProvider {
public:
    std::shared_ptr<const game_selection::GameSelectionViewSettings> view;
    std::shared_ptr<const game_selection::GameSelectionViewSettings> ViewSettings() const override { return view; }
    std::shared_ptr<const game_selection::GameSelectionFlow> ActiveFlow() const override { return nullptr; }
    engine::Event<>& GameSelectionViewSettingsChanged() override { return changed; }
    engine::Event<> changed;
};

// The title key is derived from the id, so "cards" gets "game_cards"; a game offered under another
// title needs its key changed afterwards.
game_selection::GameViewSettingsPtr Game(const std::string& id) {
    auto game = std::make_shared<game_selection::GameViewSettings>();
    game->GameId = id;
    game->GameLocalizationKey = "game_" + id;
    return game;
}

// Builds the whole flow on a canvas, with fakes for progress, game selection, texts and analytics.
// A test first fills the progress, then calls Open, then taps objects by name and reads the
// recorded events.
class AdjustGamesTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        TapTest::SetUp();
        // The same size as the scaler's reference resolution in Open, so the screens are laid out
        // at the size they are designed against.
        SharedWindow().SetSize({1280, 720});
        fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf",
                          PELLO_FONT_DIR "/andika/Andika-Bold.ttf");
        texts = std::make_shared<ui::localization::testing::BracketTexts>();
        events = std::make_shared<Events>();
        // The service list is static and outlives the fixture, so TearDown has to take this
        // recorder out again or it would go on receiving the events of later tests.
        integrations::Statistic::AddAnalyticService(events);
        // Two categories offer the games; the same game twice takes the first one's title.
        auto first = std::make_shared<game_selection::SequencedCategorySettings>();
        // The third game is offered like the others; in the tests it is played without a
        // timestamp, which separates "offered" from "has a date".
        first->GameViewSettings = {Game("cards"), Game("jigsaw"), Game("never_stamped")};
        auto second = std::make_shared<game_selection::SequencedCategorySettings>();
        auto again = std::make_shared<game_selection::GameViewSettings>(*Game("cards"));
        again->GameLocalizationKey = "other_title";
        second->GameViewSettings = {again, Game("hide")};
        auto group = std::make_shared<game_selection::CategoriesSettings>();
        group->CategorySettings = {first, second};
        auto view = std::make_shared<game_selection::GameSelectionViewSettings>();
        view->CategoriesSettings = {group};
        selection.view = view;
        progress = std::make_shared<Progress>();
    }
    void TearDown() override {
        integrations::Statistic::RemoveAnalyticService(events);
        TapTest::TearDown();
    }
    // Builds the flow and starts it with "GameSelection" as its origin, which comes back as "from"
    // in the first event. Progress has to be filled before this call, because the presenter lists
    // the games when it is constructed.
    flows::bridge_screens::BridgeScreenHost& Open() {
        auto& root = CanvasRoot("Screens");
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.referenceResolution = {1280, 720};
        // The sources come through a callback that the template calls for them. The icon loader
        // returns null for each key, so the flow also has to work without icons.
        AdjustGamesTemplate flow(fonts, texts, [this] {
            return PlayedGamesSources{progress, &selection,
                                      [](const std::string&) { return engine::Ref<engine::Sprite>(); }};
        });
        auto& made = flow.Build(root);
        // A handle and not a reference, so that a test can still ask whether the template is alive
        // after the flow has closed it.
        flowRoot = engine::Handle<engine::SceneObject>(&made);
        auto& host = *made.GetComponent<flows::bridge_screens::BridgeScreenHost>();
        auto start = host.InitializeAsync(
            std::make_shared<flows::bridge_screens::BridgeScreenData>("GameSelection", AdjustGamesTemplate::Key));
        Step(2);
        EXPECT_TRUE(start.IsDone());
        return host;
    }
    // Depth first, the object before its children, and only objects active in the hierarchy match.
    // Null therefore means absent or hidden, and a name used on several screens resolves to the
    // one being shown.
    static engine::SceneObject* Search(engine::SceneObject& object, const std::string& name) {
        if (object.Name() == name && object.ActiveInHierarchy()) return &object;
        for (const auto& child : object.Children())
            if (auto* found = Search(*child, name)) return found;
        return nullptr;
    }
    // Taps the middle between two opposite corners: (100, 200) and (300, 260) give (200, 230). The
    // object needs a RectTransform.
    void TapObject(engine::SceneObject& object) {
        auto corners = object.GetComponent<engine::RectTransform>()->WorldCorners();
        Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
        Step(30);  // the screen's switch
    }
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but runs
    // on.
    void TapNamed(const std::string& name) {
        auto* found = Search(*flowRoot, name);
        ASSERT_TRUE(found) << name;
        TapObject(*found);
    }
    // The tiles in child order, which the tests take as the listed order. Empty when "Games" is
    // missing or inactive.
    std::vector<engine::SceneObject*> Tiles() {
        std::vector<engine::SceneObject*> tiles;
        if (auto* list = Search(*flowRoot, "Games"))
            for (const auto& child : list->Children()) tiles.push_back(child.Raw());
        return tiles;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, data] : events->events) names.push_back(name);
        return names;
    }

    std::shared_ptr<ui::localization::testing::BracketTexts> texts;
    std::shared_ptr<Events> events;
    std::shared_ptr<Progress> progress;
    Selection selection;
    engine::Handle<engine::SceneObject> flowRoot;
};

// Four games are played and two are listed: "not_offered" has the latest time but is in no
// category, and "never_stamped" is in one but has no time.
TEST_F(AdjustGamesTest, TheParentChoosesAmongThePlayedGamesAnswersAndIsThanked) {
    progress->Played("cards", ProgressType::LevelEnded, 10);
    progress->Played("jigsaw", ProgressType::LevelEnded, 5);
    // The same game under a second key of another type. The later of its two times decides: with
    // 30 jigsaw comes before cards at 10, while 5 alone would put it behind.
    progress->Played("jigsaw", ProgressType::GamePlayedWithLevelComplete, 30);  // its latest
    progress->Played("not_offered", ProgressType::LevelEnded, 40);
    progress->Played("never_stamped", ProgressType::LevelEnded, std::nullopt);
    Open();
    auto tiles = Tiles();
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_FALSE(Search(*flowRoot, "Empty")) << "the note gives way to the list";
    ASSERT_EQ(Names(), std::vector<std::string>{"difficulty_settings_view"});
    EXPECT_EQ(events->events[0].second, (integrations::EventData{{"page_topic", "AdjustGames"},
                                                                 {"view_id", "played_games"},
                                                                 {"from", "GameSelection"},
                                                                 {"games_list", {"jigsaw", "cards"}}}));
    Shot("adjust_games_pick");

    // The choice grows to jigsaw, then jigsaw and cards, and the third tap leaves cards alone, so
    // the answer list below holds one game although two were tapped.
    TapObject(*tiles[0]);
    TapObject(*tiles[1]);
    TapObject(*tiles[0]);  // jigsaw dropped again
    TapNamed("Continue");
    // The flow shows the next screen as the screen completes, before the completion is reported.
    ASSERT_EQ(events->events.size(), 3u);
    EXPECT_EQ(events->events[1].first, "difficulty_settings_view");
    EXPECT_EQ(events->events[1].second["view_id"], "games_feel");
    EXPECT_EQ(events->events[2].first, "difficulty_settings_completed");
    EXPECT_EQ(events->events[2].second,
              (integrations::EventData{
                  {"page_topic", "AdjustGames"}, {"view_id", "played_games"}, {"answer_list", {"cards"}}}));

    // Again one tap adds two events, but here the completion comes first and the view of the next
    // screen second, the reverse of the games screen.
    TapNamed("TooHard");
    ASSERT_EQ(events->events.size(), 5u);
    EXPECT_EQ(events->events[3].first, "difficulty_settings_completed");
    EXPECT_EQ(events->events[3].second["answer_0"], "too_hard");
    EXPECT_EQ(events->events[4].second["view_id"], "thanks");

    TapNamed("Done");
    Step(2);
    EXPECT_EQ(events->events.back().first, "difficulty_settings_completed");
    EXPECT_FALSE(flowRoot.IsAlive()) << "the flow's end closes the template";
}

// No progress is filled in, so the list is inactive or empty and the note is visible in its place.
TEST_F(AdjustGamesTest, WithNothingPlayedANoteShowsAndTheCloseButtonLeavesAtOnce) {
    Open();
    EXPECT_TRUE(Tiles().empty());
    EXPECT_TRUE(Search(*flowRoot, "Empty"));
    TapNamed("CloseButton");
    Step(2);
    EXPECT_FALSE(flowRoot.IsAlive());
    // The single event is the view reported on opening; leaving by the close button adds neither a
    // completion nor a second view.
    EXPECT_EQ(Names(), std::vector<std::string>{"difficulty_settings_view"}) << "a close completes nothing";
}

// A screen of a branching flow, ended from the test.
class BranchingScreen final : public flows::graph::IBranchingScreenController {
public:
    bool IsOverlay() const override { return false; }
    // Show, Complete, Revoke and Close each raise the matching event at once, so the test plays
    // the part of the flow and handlers answer within the call.
    void Show() override { Shown.Raise(); }
    // Hiding raises nothing, so no handler can mistake it for a close.
    void Hide() override {}
    void Complete() override { Completed.Raise(); }
    void Revoke() override { Revoked.Raise(); }
    void Close() override { Closed.Raise(); }
    void Dispose() override {}
};

// One screen feeds both handlers, so each event reaches both and the test shows which of them
// answers. Seven raises before disposal and one after it yield five events.
TEST_F(AdjustGamesTest, BranchingScreensAndPopupsReportOnlyWhatHasAnAnswer) {
    auto screen = engine::New<BranchingScreen>();
    auto rating = engine::New<AdjustGamesDifficultyRatingAnalyticsHandler>();
    // The key "a" is given twice and the later answer holds, so the branch reports "easy" and not
    // "first".
    rating->Construct(screen, screen, "Topic", "rating",
                      BranchAnswers({{"", "skipped"}, {"a", "first"}, {"a", "easy"}}), "");
    rating->Initialize();
    auto popup = engine::New<AdjustGamesPopupAnalyticsHandler>();
    // The popup's answers come from two tables: one by screen event, where closing gives "closed",
    // and one by branch, where "b" gives "branch_b".
    popup->Construct(screen, std::optional<engine::Ref<flows::graph::IBranchingScreenController>>(screen), "Menu",
                     "info", "", {{flows::screens::ScreenEvent::Closed, "closed"}}, {{"b", "branch_b"}});
    popup->Initialize();

    screen->Show();
    // Neither handler has an answer for this branch, and the rating does not fall back to its ""
    // entry.
    screen->BranchCompleted.Raise(std::string("unknown"));
    screen->Complete();  // the rating's own completion is not its answer; the popup has none for it
    screen->BranchCompleted.Raise(std::string("a"));
    screen->BranchCompleted.Raise(std::string("b"));
    screen->Close();
    rating->Dispose();
    popup->Dispose();
    // Raised after both handlers are disposed; a subscription left behind would add a sixth event.
    screen->Close();

    ASSERT_EQ(events->events.size(), 5u);
    // Both handlers report the same Show, the rating first because it was initialized first.
    EXPECT_EQ(events->events[0], (std::pair<std::string, integrations::EventData>{
                                     "difficulty_settings_view", {{"page_topic", "Topic"}, {"view_id", "rating"}}}));
    EXPECT_EQ(events->events[1], (std::pair<std::string, integrations::EventData>{
                                     "information_pop_up", {{"from", "Menu"}, {"type", "info"}, {"message", ""}}}));
    EXPECT_EQ(events->events[2].second,
              (integrations::EventData{{"page_topic", "Topic"}, {"view_id", "rating"}, {"answer_0", "easy"}}));
    EXPECT_EQ(events->events[3], (std::pair<std::string, integrations::EventData>{
                                     "pop_up_click", {{"type", "info"}, {"answer_0", "branch_b"}}}));
    EXPECT_EQ(events->events[4].second["answer_0"], "closed");
}

}  // namespace
}  // namespace menu::adjust_games
