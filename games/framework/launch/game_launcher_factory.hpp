#pragma once
// Makes the launcher that starts one game: its kind and launch settings come from the games
// launcher data asset, and the game runs in the app's language when its entry supports it, else in
// English.

#include "games/framework/launch/games_launcher_data.hpp"
#include "games/framework/launch/sequenced_game_launcher.hpp"
#include "services/assets/asset_handles.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace games {

class IGameLauncherFactory {
public:
    virtual ~IGameLauncherFactory() = default;
    virtual engine::Ref<IGameLauncher> Create(const GameDataRef& gameData, GameSource source,
                                              SharedHelpersSettings helpersSettings, std::string fromSection) = 0;
    // Whether a launch of the game would have something to play now.
    virtual bool CanLaunch(const GameDataRef& gameData) {
        (void)gameData;
        return true;
    }
};

class GameLauncherFactory final : public IGameLauncherFactory {
public:
    static constexpr std::string_view DefaultDataKey = "GamesLauncherData";
    // The colouring game brings its own launcher kind, made from the shared services of a launch.
    using LauncherMaker = std::function<engine::Ref<IGameLauncher>(GameLauncherServices)>;

    // `services` are the app's shared ones; the source, language, hint settings and section are
    // filled in for each launcher. `currentLanguage` is the app's language at the time of a request.
    GameLauncherFactory(GameLauncherServices services, std::shared_ptr<IChildNameProvider> profiles,
                        std::function<Language()> currentLanguage,
                        std::string gamesLaunchersDataPath = std::string(DefaultDataKey));
    ~GameLauncherFactory() override { Dispose(); }
    GameLauncherFactory(const GameLauncherFactory&) = delete;
    GameLauncherFactory& operator=(const GameLauncherFactory&) = delete;

    void SetColoringLauncherMaker(LauncherMaker maker) { _coloringLauncherMaker = std::move(maker); }
    // Launcher data given in place of the asset under the key (the games' own entries).
    void SetLauncherData(std::shared_ptr<const GamesLauncherData> data) { _givenLauncherData = std::move(data); }

    // Loaded on the first read and kept until Dispose. Throws std::runtime_error when the key holds
    // no launcher data.
    const GamesLauncherData& LauncherData();
    // A new launcher, not started. Throws std::invalid_argument without game data, the lookup's
    // error for a game without an entry, and std::logic_error for a colouring entry while no
    // colouring launcher is known.
    engine::Ref<IGameLauncher> Create(const GameDataRef& gameData, GameSource source,
                                      SharedHelpersSettings helpersSettings, std::string fromSection) override;
    // False for the name game while the child's name has no letter to trace, and without game
    // data. The launcher data is not read, so that the menu can ask before any launch.
    bool CanLaunch(const GameDataRef& gameData) override;
    // Releases the asset when it was loaded and its handle is still valid.
    void Dispose();
    // The launcher that launched a game last, while it exists, or null.
    static BaseGameLauncher* CurrentLauncher();
    // The app's shared services, before a launch fills in its source, language, hints and section:
    // for launchers made outside the factory's table.
    const GameLauncherServices& SharedServices() const noexcept { return _services; }

private:
    GameLauncherServices _services;
    std::shared_ptr<IChildNameProvider> _profiles;
    std::function<Language()> _currentLanguage;
    std::string _gamesLaunchersDataPath;
    std::shared_ptr<services::assets::BaseAsset> _gamesLauncherData;
    LauncherMaker _coloringLauncherMaker;
    std::shared_ptr<const GamesLauncherData> _givenLauncherData;
};

}  // namespace games
