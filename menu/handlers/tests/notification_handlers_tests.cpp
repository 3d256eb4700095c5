/*
 * Feeds push payloads to the two notification handlers and checks three outcomes: what the
 * launcher was asked to open or launch, what analytics recorded, and the bool the handler's task
 * gives back. Both handlers share one analytics and one launcher, so the records pile up over a
 * test, and whoever runs several cases either clears them first or expects the whole sequence. The
 * launcher only records, so no scene is loaded.
 */
#include "menu/handlers/notification_handlers.hpp"

#include "core/common/testing/core_test.hpp"

#include <gtest/gtest.h>

namespace menu::handlers {
namespace {

using integrations::PushError;
using services::assets::DownloadStatus;
using ui::core::ScreenType;

// Keeps the reports in the order they came, so one comparison checks their number and order as
// well as their content.
class RecordingAnalytics final : public integrations::PushNotificationAnalytics {
public:
    std::vector<std::pair<bool, PushError>> sent;
    void SendLogicUsed(bool result, PushError error) override { sent.emplace_back(result, error); }
};

class RecordingLauncher final : public IGameLauncherFromNotification {
public:
    std::vector<std::shared_ptr<const MenuSelectionData>> opened;
    std::vector<games::GameDataRef> launched;
    void OpenScreen(std::shared_ptr<const MenuSelectionData> data) override { opened.push_back(std::move(data)); }
    void LaunchGame(games::GameDataRef game) override { launched.push_back(std::move(game)); }
};

// One object plays both the provider and the structure: Structure() returns the object itself, so
// the reference lives as long as the provider does.
class OneGameStructure final : public games::IGamesStructureProvider, public games::IGameStructure {
public:
    // The ids matter to the cases below: only "cards" is a known game, and only "l1" and "l2" are
    // known levels.
    std::vector<games::GameDataRef> games{std::make_shared<games::GameData>(
        "cards", games::GameType::MemoryCards, games::DifficultyType::Easy, std::vector{games::DifficultyType::Easy},
        std::vector<games::LevelRef>{std::make_shared<games::LevelData>("l1"),
                                     std::make_shared<games::LevelData>("l2")})};
    const IGameStructure& Structure() override { return *this; }
    void Dispose() override {}
    const std::vector<games::GameDataRef>& GamesData() const override { return games; }
};

// Both answers come from the one status field, so they can't disagree; the game id is ignored.
class Downloads final : public core::initiators::IGameDownloadingStatusProvider {
public:
    DownloadStatus status = DownloadStatus::Loaded;
    bool IsAllGamesLoaded() override { return status == DownloadStatus::Loaded; }
    DownloadStatus GetGameLoadingStatus(const std::string&) override { return status; }
};

struct NotificationHandlersTest : core::testing::CoreTest {
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<RecordingLauncher> launcher = std::make_shared<RecordingLauncher>();
    std::shared_ptr<Downloads> downloads = std::make_shared<Downloads>();
    GamesLaunchNotificationHandler games{std::make_shared<OneGameStructure>(), analytics, launcher, downloads};
    ScreenOpenNotificationHandler screens{analytics, launcher};

    // Expects the task to be finished on return. The check is EXPECT because gtest's ASSERT macros
    // need a function returning void, so Result() is still reached after a failure.
    static bool Run(integrations::INotificationHandler& handler, const integrations::NotificationData& data) {
        auto task = handler.TryUseNotificationLogicAsync(data);
        EXPECT_TRUE(task.IsDone());
        return task.Result();
    }
    // Gives an empty list unless exactly one game was launched, so a missing or doubled launch
    // fails against a case that names levels.
    std::vector<std::string> LaunchedLevels() const {
        std::vector<std::string> ids;
        if (launcher->launched.size() != 1) return ids;
        for (const auto& level : launcher->launched.front()->LevelsData()) ids.push_back(level->Id());
        return ids;
    }
};

TEST_F(NotificationHandlersTest, AGamePushLaunchesItsNamedLevelsOrFallsBackToGameSelection) {
    struct Case {
        const char* name;
        integrations::NotificationData data;
        DownloadStatus content;
        std::vector<std::string> levels;  // empty: the fallback
    };
    // In the first case ",l2,,nope,l1,l2" splits into "", "l2", "", "nope", "l1", "l2"; dropping
    // the empty and unknown pieces leaves l2, l1, l2, with order and repeats kept. In the second,
    // " l1" with its space matches no level, so nothing is left to launch.
    const std::vector<Case> cases{
        {"empty pieces and unknown ids are dropped",
         {{"game_id", "cards"}, {"level_ids", ",l2,,nope,l1,l2"}},
         DownloadStatus::Loaded,
         {"l2", "l1", "l2"}},
        {"ids are not trimmed", {{"game_id", "cards"}, {"level_ids", " l1"}}, DownloadStatus::Loaded, {}},
        {"no level list", {{"game_id", "cards"}}, DownloadStatus::Loaded, {}},
        {"unknown game", {{"game_id", "puzzle"}, {"level_ids", "l1"}}, DownloadStatus::Loaded, {}},
        {"empty game id", {{"game_id", ""}, {"level_ids", "l1"}}, DownloadStatus::Loaded, {}},
        {"content not on the device", {{"game_id", "cards"}, {"level_ids", "l1"}}, DownloadStatus::UnLoaded, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives for the whole loop, so without clearing, the counts would include the
        // earlier cases.
        launcher->opened.clear();
        launcher->launched.clear();
        analytics->sent.clear();
        downloads->status = c.content;
        // Fitness doesn't depend on the values being usable: even an empty game id or a missing
        // level list is accepted here and ends in the fallback.
        ASSERT_TRUE(games.IsNotificationDataFit(c.data));
        EXPECT_TRUE(Run(games, c.data)) << "a game push always takes over the next scene";
        if (c.levels.empty()) {
            EXPECT_TRUE(launcher->launched.empty());
            ASSERT_EQ(launcher->opened.size(), 1u);
            EXPECT_EQ(launcher->opened[0]->ScreenToOpen(), ScreenType::GameSelection);
            EXPECT_TRUE(launcher->opened[0]->Params().empty());
            // The reported result is false although the handler returned true: the push was
            // handled, but not by launching its game.
            EXPECT_EQ(analytics->sent, (std::vector{std::pair(false, PushError::FallBackScreenOpened)}));
        } else {
            EXPECT_TRUE(launcher->opened.empty());
            EXPECT_EQ(LaunchedLevels(), c.levels);
            EXPECT_EQ(launcher->launched[0]->GameId(), "cards");
            EXPECT_EQ(analytics->sent, (std::vector{std::pair(true, PushError::None)}));
        }
    }
}

TEST_F(NotificationHandlersTest, AScreenPushOpensOnlyPrintablesOrGameSelection) {
    // The number 36 is not accepted, only text: the string "36" below is, and it resolves to the
    // same screen as the name GameSelection.
    EXPECT_FALSE(screens.IsNotificationDataFit({{"screen_to_open", 36}}));
    EXPECT_FALSE(games.IsNotificationDataFit({{"screen_to_open", "GameSelection"}}));

    EXPECT_TRUE(Run(screens, {{"screen_to_open", "36"}}));
    ASSERT_EQ(launcher->opened.size(), 1u);
    EXPECT_EQ(launcher->opened[0]->ScreenToOpen(), ScreenType::GameSelection);
    EXPECT_EQ(launcher->opened[0]->StringParameter("from"), "PushNotification");
    EXPECT_EQ(launcher->opened[0]->StringParameter(MenuSelectionData::RequestedByKey), "push")
        << "the menu opens it as it would for a link, past the gate where one stands";

    // Names are matched by exact case, so "gameselection" is refused just as the empty string and
    // the screens outside the permitted ones are.
    for (const char* refused : {"Settings", "gameselection", "ParentalGate", ""})
        EXPECT_FALSE(Run(screens, {{"screen_to_open", refused}})) << refused;
    EXPECT_EQ(launcher->opened.size(), 1u) << "a refused screen loads nothing";
    // The records were not cleared, so the one success from "36" comes first, followed by one
    // failure for each of the four refused names.
    EXPECT_EQ(
        analytics->sent,
        (std::vector{std::pair(true, PushError::None), std::pair(false, PushError::InvalidScreenType),
                     std::pair(false, PushError::InvalidScreenType), std::pair(false, PushError::InvalidScreenType),
                     std::pair(false, PushError::InvalidScreenType)}));
}

// A missing dependency is refused in the constructor, before any push arrives. The first check
// pins the whole message, which names both the absent part and the handler; the second only the
// exception type, for a null download status provider.
TEST_F(NotificationHandlersTest, MissingPartsAreNamed) {
    try {
        ScreenOpenNotificationHandler(analytics, nullptr);
        FAIL();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "INotificationScreenOpener can't be null for ScreenOpenNotificationHandler to work");
    }
    EXPECT_THROW(GamesLaunchNotificationHandler(std::make_shared<OneGameStructure>(), analytics, launcher, nullptr),
                 std::invalid_argument);
}

}  // namespace
}  // namespace menu::handlers
