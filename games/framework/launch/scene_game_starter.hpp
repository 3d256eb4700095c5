#pragma once
// Placed in game scenes: when the process was started directly in the game's scene, it runs the
// app's start-up and launches the scene's game as game selection would. In the normal start the
// first scene is the initialisation scene, and the starter does nothing.

#include "engine/scene/component.hpp"
#include "games/framework/data/games_structure.hpp"
#include "games/framework/launch/game_launcher_factory.hpp"

namespace games {

class IServicesInitializer {
public:
    virtual ~IServicesInitializer() = default;
    virtual engine::Task<> InitializeAsync() = 0;
};

// The hint settings under "GamesHelpersSettings" of the app's settings.
class IHelpersSettingsProvider {
public:
    virtual ~IHelpersSettingsProvider() = default;
    virtual std::optional<GamesHelpersSettings> GamesHelpersSettingsConfig() = 0;
};

// What a starter needs of the app; the game-scene template hands them to the scene's starter.
struct SceneGameStarterServices {
    std::shared_ptr<IServicesInitializer> ServicesInitializer;
    std::shared_ptr<IGameLauncherFactory> LauncherFactory;
    std::shared_ptr<IHelpersSettingsProvider> ConfigsProvider;
    std::shared_ptr<IGamesStructureProvider> StructureProvider;
    std::shared_ptr<ISceneSystem> SceneSystem;
};

class SceneGameStarter final : public engine::Component {
public:
    void SetGameId(std::string gameId) { _gameId = std::move(gameId); }
    const std::string& GameId() const noexcept { return _gameId; }
    void Construct(SceneGameStarterServices services);
    // A starter without services (a scene built outside the app) does nothing.
    void Construct(std::shared_ptr<IServicesInitializer> servicesInitializer,
                   std::shared_ptr<IGameLauncherFactory> gameLauncherFactory,
                   std::shared_ptr<IHelpersSettingsProvider> configsProvider,
                   std::shared_ptr<IGamesStructureProvider> gamesStructureProvider,
                   std::shared_ptr<ISceneSystem> sceneSystem);

    // Forgets that the launched scene's game was started (between app runs).
    static void ResetLaunch();

protected:
    // The launch loads the game's scene once more; the starter of that copy, and of every later
    // one, does nothing, or the game would be launched again and again.
    void OnStarted() override;

private:
    engine::Task<> StartGame();

    std::string _gameId;
    std::shared_ptr<IServicesInitializer> _servicesInitializer;
    std::shared_ptr<IGameLauncherFactory> _launcherFactory;
    std::shared_ptr<IHelpersSettingsProvider> _configsProvider;
    std::shared_ptr<IGamesStructureProvider> _structureProvider;
    std::shared_ptr<ISceneSystem> _sceneSystem;
    const IGameStructure* _gameStructureStorage = nullptr;
};

}  // namespace games
