/*
 * Carries a tapped push from its raw data to a loaded menu or a started game. A handler first
 * answers from the data alone whether the push fits it, then runs a static coroutine that reads
 * the keys, decides, calls an opener or launcher and reports the outcome to analytics. The game
 * path checks id, levels and download status in that order, and a failed check goes to one shared
 * fallback. Opening a screen loads the menu scene at once, while launching a game leaves a record
 * for the later return to the menu.
 */
#include "menu/handlers/notification_handlers.hpp"
#include "menu/handlers/deep_link_handlers.hpp"

#include "core/scene_tools/transition.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"
#include "foundation/screen/screen_utils.hpp"
#include "games/framework/launch/launcher_model.hpp"

#include <stdexcept>

namespace menu::handlers {
namespace {

using integrations::PushError;
using ui::core::ScreenType;

// Tests the part by its conversion to bool, so one template serves raw pointers, shared pointers
// and std::function, where an empty function counts as missing. Constructors call it on their
// members, since the parameters may already be moved from.
template <class T>
void Require(const T& part, std::string_view name, std::string_view owner) {
    if (!part) throw std::invalid_argument(std::string(name) + " can't be null for " + std::string(owner) + " to work");
}

constexpr std::string_view GamesHandler = "GamesLaunchNotificationHandler";

const foundation::LogTag& GameTag() {
    static const foundation::LogTag tag{foundation::LogTags::Notifications(), foundation::LogTags::Game()};
    return tag;
}

// Absent, non-string and non-object data give the same nullopt: a key holding the number 12 is
// treated as missing. An empty string is returned as a value, so callers must deal with it
// themselves.
std::optional<std::string> StringAt(const integrations::NotificationData& data, std::string_view key) {
    if (!data.is_object()) return std::nullopt;
    auto found = data.find(key);
    if (found == data.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

engine::Task<> TurnToLandscape() {
    if (foundation::ScreenUtils::Orientation() == foundation::ScreenOrientation::Portrait)
        co_await foundation::ScreenUtils::SetAsync(foundation::ScreenOrientation::LandscapeLeft);
}

// Takes the launcher and the model by value, so the coroutine holds both after LaunchGame has
// returned. The task is started with Forget, so no caller can receive an exception and whatever
// the launch throws has to end here.
engine::Task<> LaunchLogged(engine::Ref<games::IGameLauncher> launcher,
                            std::shared_ptr<const games::ILauncherModel> model) {
    try {
        co_await launcher->LaunchGameAsync(std::move(model));
    } catch (...) {
        foundation::DevLog::LogException(GameTag().ToString(), std::current_exception());
    }
}

}  // namespace

void LoadMenuFromNotification(MenuStorage& menuStorage, services::scenes::ISceneSystem& sceneSystem,
                              std::shared_ptr<const MenuSelectionData> menuSelectionData) {
    // The record must be in place before the load is requested, because the menu scene starts from
    // it.
    menuStorage.SetSelectionData(std::move(menuSelectionData));
    sceneSystem.LoadScene(services::scenes::SceneKey::MenuScene,
                          core::scene_tools::Transition::Introduction("notification"), {});
}

NotificationScreenOpener::NotificationScreenOpener(MenuStorage* menuStorage,
                                                   services::scenes::ISceneSystem* sceneSystem)
    : _menuStorage(menuStorage), _sceneSystem(sceneSystem) {
    // Both pointers are borrowed, so the storage and the scene system must outlive the opener;
    // after these checks OpenScreen dereferences them without testing.
    Require(_menuStorage, "MenuStorage", "NotificationScreenOpener");
    Require(_sceneSystem, "ISceneSystem", "NotificationScreenOpener");
}

void NotificationScreenOpener::OpenScreen(std::shared_ptr<const MenuSelectionData> menuSelectionData) {
    LoadMenuFromNotification(*_menuStorage, *_sceneSystem, std::move(menuSelectionData));
}

GameLauncherFromNotification::GameLauncherFromNotification(NotificationGameLaunchServices services)
    : _services(std::move(services)) {
    Require(_services.menuStorage, "MenuStorage", GamesHandler);
    Require(_services.launchServices, "GameLauncherServices", GamesHandler);
    Require(_services.currentLanguage, "ILocalizationSystem", GamesHandler);
    Require(_services.sceneSystem, "ISceneSystem", GamesHandler);
}

void GameLauncherFromNotification::OpenScreen(std::shared_ptr<const MenuSelectionData> menuSelectionData) {
    LoadMenuFromNotification(*_services.menuStorage, *_services.sceneSystem, std::move(menuSelectionData));
}

void GameLauncherFromNotification::LaunchGame(games::GameDataRef gameData) {
    // Both argument checks come before any state is touched, so a throw leaves the menu record as
    // it was. The second also guarantees that levels.front() below has an element.
    if (!gameData) throw std::invalid_argument("gameData");
    auto levels = gameData->LevelsData();
    if (levels.empty()) throw std::invalid_argument("A pushed game needs a level: " + gameData->GameId());
    auto services = _services.launchServices();
    services.Source = games::GameSource::PushNotification;
    services.GameLanguage = _services.currentLanguage();
    services.HelpersSettings =
        games::ShareHelpersSettings(_services.helpersSettings ? _services.helpersSettings() : std::nullopt);
    services.FromSection.clear();
    games::SequenceFlags flags{.Endless = false,
                               .NeedShuffle = true,
                               .ContinueFromFirstLevel = true,
                               .SaveProgressAfterComplete = true,
                               .NeedShuffleLevelsOnStart = false};
    auto launcher = engine::New<games::SequencedGameLauncher>(std::move(services), flags);
    launcher->TransitionId = std::string(core::scene_tools::TransitionIds::Introduction);
    auto model = std::make_shared<games::LauncherModel>(gameData, levels.front());
    // Written before the launch starts and without loading the menu: the record waits in storage
    // until the menu is next entered.
    _services.menuStorage->SetSelectionData(std::make_shared<MenuSelectionData>(
        ScreenType::GameSelection,
        MenuSelectionData::Parameters{{std::string(GameTypeKey), gameData->Type()},
                                      {std::string(MenuSelectionData::GameIdKey), gameData->GameId()}}));
    // LaunchLogged holds its reference just until its coroutine ends, so an owner that needs the
    // launcher for longer gets it here, before the launch begins.
    if (_services.keepLauncher) _services.keepLauncher(launcher);
    LaunchLogged(launcher, std::move(model)).Forget();
}

GamesLaunchNotificationHandler::GamesLaunchNotificationHandler(
    std::shared_ptr<games::IGamesStructureProvider> gamesStructureProvider,
    std::shared_ptr<integrations::PushNotificationAnalytics> pushNotificationAnalytics,
    std::shared_ptr<IGameLauncherFromNotification> gameLauncherFromNotification,
    std::shared_ptr<core::initiators::IGameDownloadingStatusProvider> downloads)
    : _gamesStructureProvider(std::move(gamesStructureProvider)),
      _pushNotificationAnalytics(std::move(pushNotificationAnalytics)),
      _gameLauncherFromNotification(std::move(gameLauncherFromNotification)),
      _gameDownloadingStatusProvider(std::move(downloads)) {
    Require(_gamesStructureProvider, "IGamesStructureProvider", GamesHandler);
    Require(_pushNotificationAnalytics, "PushNotificationAnalytics", GamesHandler);
    Require(_gameLauncherFromNotification, "IGameLauncherFromNotification", GamesHandler);
    Require(_gameDownloadingStatusProvider, "IGameDownloadingStatusProvider", GamesHandler);
}

// Looks at presence alone: an empty or unknown id still fits, and UseAsync then answers it with
// the fallback screen.
bool GamesLaunchNotificationHandler::IsNotificationDataFit(const integrations::NotificationData& data) {
    return StringAt(data, GameIdKey).has_value();
}

// Walks the string by comma positions. With "3,,7" the pieces are "3", an empty one and "7"; the
// last has no comma, so the end of the string closes it, start becomes 5 and the loop ends past
// size 4. An empty string gives one empty piece and so no levels. Repeated ids are kept: "3,3"
// gives two records.
std::vector<games::LevelRef> GamesLaunchNotificationHandler::PushedLevels(const games::IGameData& game,
                                                                          const std::string& levelIds) {
    std::vector<games::LevelRef> levels;
    auto known = game.LevelsData();
    size_t start = 0;
    while (start <= levelIds.size()) {
        size_t comma = levelIds.find(',', start);
        if (comma == std::string::npos) comma = levelIds.size();
        std::string piece = levelIds.substr(start, comma - start);
        // Advanced before the two continue statements, so a skipped piece cannot make the loop
        // repeat itself.
        start = comma + 1;
        if (piece.empty()) continue;
        // Null entries in the game's list are passed over, and the comparison is exact, so " 7"
        // with a space does not match "7".
        auto found = std::find_if(known.begin(), known.end(),
                                  [&](const games::LevelRef& level) { return level && level->Id() == piece; });
        if (found == known.end()) {
            foundation::DevLog::LogWarning(GameTag(),
                                           "Invalid level id " + piece + " in game launch push notification");
            continue;
        }
        levels.push_back(std::make_shared<games::LevelData>((*found)->Id(), (*found)->AvailableLanguages(),
                                                            (*found)->AvailableDifficulties()));
    }
    return levels;
}

engine::Task<bool> GamesLaunchNotificationHandler::TryUseNotificationLogicAsync(integrations::NotificationData data) {
    // Copies of the shared pointers go to a static coroutine, so a use still waiting for the
    // rotation does not depend on this handler being alive.
    return UseAsync(_gamesStructureProvider, _pushNotificationAnalytics, _gameLauncherFromNotification,
                    _gameDownloadingStatusProvider, std::move(data));
}

engine::Task<bool> GamesLaunchNotificationHandler::UseAsync(
    std::shared_ptr<games::IGamesStructureProvider> structure,
    std::shared_ptr<integrations::PushNotificationAnalytics> analytics,
    std::shared_ptr<IGameLauncherFromNotification> launcher,
    std::shared_ptr<core::initiators::IGameDownloadingStatusProvider> downloads, integrations::NotificationData data) {
    auto gameId = StringAt(data, GameIdKey).value_or("");
    // Turning comes before the checks, so the fallback screen is also opened in landscape.
    co_await TurnToLandscape();

    games::GameDataRef game;
    if (!gameId.empty())
        for (const auto& candidate : structure->Structure().GamesData())
            if (candidate && candidate->GameId() == gameId) {
                game = candidate;
                break;
            }
    if (!game) {
        foundation::DevLog::LogWarning(GameTag(), "Game launch push notification contains invalid gameId : " + gameId);
        FallBack(*launcher, *analytics);
        co_return true;
    }

    std::vector<games::LevelRef> levels;
    // A missing key and a list of unknown ids both end in the fallback. One valid id is enough to
    // go on: if 99 is unknown, "3,99" plays level 3 alone.
    if (auto ids = StringAt(data, LevelsIdsKey)) levels = PushedLevels(*game, *ids);
    if (levels.empty()) {
        foundation::DevLog::LogWarning(GameTag(), "Game launch push notification contains invalid levels ids");
        FallBack(*launcher, *analytics);
        co_return true;
    }

    // The launcher gets a new game record narrowed to the pushed levels; the game in the structure
    // keeps its full list.
    auto pushed = std::make_shared<games::GameData>(game->GameId(), game->Type(), game->DefaultDifficulty(),
                                                    game->AvailableDifficulties(), std::move(levels));
    if (downloads->GetGameLoadingStatus(game->GameId()) != services::assets::DownloadStatus::Loaded) {
        FallBack(*launcher, *analytics);
        co_return true;
    }
    // Success is reported once LaunchGame returns, which means that the launch was started; a
    // later failure inside it shows up in the log alone.
    launcher->LaunchGame(pushed);
    analytics->SendLogicUsed(true, PushError::None);
    co_return true;
}

void GamesLaunchNotificationHandler::FallBack(IGameLauncherFromNotification& launcher,
                                              integrations::PushNotificationAnalytics& analytics) {
    launcher.OpenScreen(std::make_shared<MenuSelectionData>(FallBackScreenType));
    analytics.SendLogicUsed(false, PushError::FallBackScreenOpened);
}

ScreenOpenNotificationHandler::ScreenOpenNotificationHandler(
    std::shared_ptr<integrations::PushNotificationAnalytics> pushNotificationAnalytics,
    std::shared_ptr<INotificationScreenOpener> notificationScreenOpener)
    : _pushNotificationAnalytics(std::move(pushNotificationAnalytics)),
      _notificationScreenOpener(std::move(notificationScreenOpener)) {
    Require(_pushNotificationAnalytics, "PushNotificationAnalytics", "ScreenOpenNotificationHandler");
    Require(_notificationScreenOpener, "INotificationScreenOpener", "ScreenOpenNotificationHandler");
}

bool ScreenOpenNotificationHandler::IsNotificationDataFit(const integrations::NotificationData& data) {
    return StringAt(data, ScreenToOpenKey).has_value();
}

engine::Task<bool> ScreenOpenNotificationHandler::TryUseNotificationLogicAsync(integrations::NotificationData data) {
    return UseAsync(_pushNotificationAnalytics, _notificationScreenOpener, std::move(data));
}

engine::Task<bool> ScreenOpenNotificationHandler::UseAsync(
    std::shared_ptr<integrations::PushNotificationAnalytics> analytics,
    std::shared_ptr<INotificationScreenOpener> opener, integrations::NotificationData data) {
    auto screen = ParseScreenType(StringAt(data, ScreenToOpenKey).value_or(""));
    // Names that do not parse and types outside these two are reported alike. The refusal comes
    // before the rotation, so a refused push leaves the device as it was, and false tells the
    // caller that nothing was opened.
    if (!screen || (*screen != ScreenType::Printables && *screen != ScreenType::GameSelection)) {
        analytics->SendLogicUsed(false, PushError::InvalidScreenType);
        co_return false;
    }
    co_await TurnToLandscape();
    opener->OpenScreen(std::make_shared<MenuSelectionData>(
        *screen,
        MenuSelectionData::Parameters{{std::string(FromKey), std::string(Source)},
                                      {std::string(MenuSelectionData::RequestedByKey), std::string(RequesterName)}}));
    analytics->SendLogicUsed(true, PushError::None);
    co_return true;
}

}  // namespace menu::handlers
