#pragma once
// What the menu does with a tapped push: launch the game it names with its levels, or open the
// menu screen it names. Both write the menu selection record and load a scene, so a push acts the
// same at start-up, in the menu or in a game. A game that cannot be launched (unknown, no valid
// level, content not on the device) opens game selection instead.

#include "core/initiators/game_downloading_status_provider.hpp"
#include "games/framework/data/games_structure.hpp"
#include "games/framework/launch/sequenced_game_launcher.hpp"
#include "integrations/notifications/notification_mediator.hpp"
#include "menu/game_selection/menu_storage.hpp"
#include "services/scenes/scene_system.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace menu::handlers {

class INotificationScreenOpener {
public:
    virtual ~INotificationScreenOpener() = default;
    // Leaves the record for the next menu entry and loads the menu.
    virtual void OpenScreen(std::shared_ptr<const MenuSelectionData> menuSelectionData) = 0;
};

class IGameLauncherFromNotification : public INotificationScreenOpener {
public:
    virtual void LaunchGame(games::GameDataRef gameData) = 0;
};

// Loads the menu with the start-up transition told it comes from a notification.
void LoadMenuFromNotification(MenuStorage& menuStorage, services::scenes::ISceneSystem& sceneSystem,
                              std::shared_ptr<const MenuSelectionData> menuSelectionData);

class NotificationScreenOpener final : public INotificationScreenOpener {
public:
    NotificationScreenOpener(MenuStorage* menuStorage, services::scenes::ISceneSystem* sceneSystem);
    void OpenScreen(std::shared_ptr<const MenuSelectionData> menuSelectionData) override;

private:
    MenuStorage* _menuStorage;
    services::scenes::ISceneSystem* _sceneSystem;
};

// What a pushed game's launcher is made with: the app's shared launch services (counters,
// progress, device, split tests, difficulty, loader, volumes), asked at each launch; the current
// language; the games' hint settings; and where the launcher is kept while its game runs.
struct NotificationGameLaunchServices {
    MenuStorage* menuStorage = nullptr;
    std::function<games::GameLauncherServices()> launchServices;
    std::function<games::Language()> currentLanguage;
    std::function<std::optional<games::GamesHelpersSettings>()> helpersSettings;  // may be empty
    services::scenes::ISceneSystem* sceneSystem = nullptr;
    std::function<void(engine::Ref<games::IGameLauncher>)> keepLauncher;  // may be empty
};

class GameLauncherFromNotification final : public IGameLauncherFromNotification {
public:
    static constexpr std::string_view GameTypeKey = "game_type";

    // Throws std::invalid_argument naming the first missing part.
    explicit GameLauncherFromNotification(NotificationGameLaunchServices services);
    void OpenScreen(std::shared_ptr<const MenuSelectionData> menuSelectionData) override;
    // Plays the given levels in order, not endlessly, entering the game with the start-up
    // transition; when the game ends the menu opens game selection at this game. Not awaited:
    // a failure of the launch is logged.
    void LaunchGame(games::GameDataRef gameData) override;

private:
    NotificationGameLaunchServices _services;
};

class GamesLaunchNotificationHandler final : public integrations::INotificationHandler {
public:
    static constexpr std::string_view GameIdKey = "game_id";
    static constexpr std::string_view LevelsIdsKey = "level_ids";
    static constexpr ui::core::ScreenType FallBackScreenType = ui::core::ScreenType::GameSelection;

    // Every part is required: std::invalid_argument naming the missing one otherwise.
    GamesLaunchNotificationHandler(std::shared_ptr<games::IGamesStructureProvider> gamesStructureProvider,
                                   std::shared_ptr<integrations::PushNotificationAnalytics> pushNotificationAnalytics,
                                   std::shared_ptr<IGameLauncherFromNotification> gameLauncherFromNotification,
                                   std::shared_ptr<core::initiators::IGameDownloadingStatusProvider> downloads);

    bool IsNotificationDataFit(const integrations::NotificationData& data) override;
    // True unless it fails: a push it cannot launch opens game selection.
    engine::Task<bool> TryUseNotificationLogicAsync(integrations::NotificationData data) override;

    // The game's levels named in `levelIds` (comma-separated, empty pieces dropped, not trimmed), in
    // that order, as new level records; a piece that names no level is logged and left out.
    static std::vector<games::LevelRef> PushedLevels(const games::IGameData& game, const std::string& levelIds);

private:
    static engine::Task<bool> UseAsync(std::shared_ptr<games::IGamesStructureProvider> structure,
                                       std::shared_ptr<integrations::PushNotificationAnalytics> analytics,
                                       std::shared_ptr<IGameLauncherFromNotification> launcher,
                                       std::shared_ptr<core::initiators::IGameDownloadingStatusProvider> downloads,
                                       integrations::NotificationData data);
    static void FallBack(IGameLauncherFromNotification& launcher, integrations::PushNotificationAnalytics& analytics);

    std::shared_ptr<games::IGamesStructureProvider> _gamesStructureProvider;
    std::shared_ptr<integrations::PushNotificationAnalytics> _pushNotificationAnalytics;
    std::shared_ptr<IGameLauncherFromNotification> _gameLauncherFromNotification;
    std::shared_ptr<core::initiators::IGameDownloadingStatusProvider> _gameDownloadingStatusProvider;
};

class ScreenOpenNotificationHandler final : public integrations::INotificationHandler {
public:
    static constexpr std::string_view FromKey = "from";
    static constexpr std::string_view ScreenToOpenKey = "screen_to_open";
    static constexpr std::string_view Source = "PushNotification";
    // Who asks for the screen, as the menu's log lines name it.
    static constexpr std::string_view RequesterName = "push";

    ScreenOpenNotificationHandler(std::shared_ptr<integrations::PushNotificationAnalytics> pushNotificationAnalytics,
                                  std::shared_ptr<INotificationScreenOpener> notificationScreenOpener);

    bool IsNotificationDataFit(const integrations::NotificationData& data) override;
    // Opens printables or game selection; any other screen is refused. The menu opens the screen
    // as it would for a link: printables only past the parental gate.
    engine::Task<bool> TryUseNotificationLogicAsync(integrations::NotificationData data) override;

private:
    static engine::Task<bool> UseAsync(std::shared_ptr<integrations::PushNotificationAnalytics> analytics,
                                       std::shared_ptr<INotificationScreenOpener> opener,
                                       integrations::NotificationData data);

    std::shared_ptr<integrations::PushNotificationAnalytics> _pushNotificationAnalytics;
    std::shared_ptr<INotificationScreenOpener> _notificationScreenOpener;
};

}  // namespace menu::handlers
