#pragma once
// The app's way into its games: the game tables gathered from the pack's game entries, the
// launcher factory over them, the difficulty controllers, and the app's scene system as the
// framework's. Game selection, the driver's `open` and a game scene's starter launch through it;
// it keeps the launcher of the running game. The app makes one and installs it.

#include "games/framework/game/game_base.hpp"
#include "games/framework/launch/game_entries.hpp"
#include "games/framework/launch/game_launcher_factory.hpp"
#include "games/framework/launch/scene_game_starter.hpp"
#include "services/scenes/scene_system.hpp"

#include <functional>
#include <memory>
#include <optional>

namespace games {

// A game scene's controller as the app's scene system finds it: the scene's Game.
class GameSceneControllerLink final : public engine::Component, public services::scenes::ISceneController {
public:
    void SetGame(engine::Handle<Game> game) { _game = std::move(game); }
    engine::Handle<Game> GetGame() const { return _game; }
    // Hands the game the arguments given as pairs of texts.
    engine::Task<> InitializeSceneAsync(services::scenes::SceneArguments args) override;

private:
    engine::Handle<Game> _game;
};

// The app's scene system as the framework sees it. A scene's arguments travel as
// std::pair<std::string, std::string> values ("from", the game type's name); a loaded scene that is
// not a game's hands back no controller.
class SceneSystemLink final : public ISceneSystem {
public:
    explicit SceneSystemLink(engine::Ref<services::scenes::ISceneSystem> scenes) : _scenes(std::move(scenes)) {}
    SceneKey SceneLaunched() const override;
    engine::Task<engine::Handle<ISceneController>> LoadSceneAsync(SceneKey key, Transition transition,
                                                                  SceneArguments args) override;

private:
    engine::Ref<services::scenes::ISceneSystem> _scenes;
};

class GamesLaunch final : public IHelpersSettingsProvider {
public:
    struct Services {
        // The shared services of every launch (counters, progress, device, volumes, analytics);
        // the launch fills in the language, and the loader and the difficulty factory when not given.
        GameLauncherServices Launcher;
        engine::Ref<services::scenes::ISceneSystem> SceneSystem;
        std::shared_ptr<IChildNameProvider> Profiles;
        std::function<Language()> CurrentLanguage;
        // The app's "GamesHelpersSettings", when it has them.
        std::function<std::optional<GamesHelpersSettings>()> RemoteHelpers;
    };

    GamesLaunch(GameEntries entries, Services services);
    ~GamesLaunch() override;
    GamesLaunch(const GamesLaunch&) = delete;
    GamesLaunch& operator=(const GamesLaunch&) = delete;

    // The installed launch; throws std::logic_error when none is.
    static GamesLaunch& Current();
    static bool Exists();
    static void Install(std::shared_ptr<GamesLaunch> launch);
    static void Uninstall();

    GameEntries& Entries() noexcept { return _entries; }
    std::shared_ptr<GameLauncherFactory> LauncherFactory() const { return _factory; }
    std::shared_ptr<ISceneSystem> SceneSystem() const { return _sceneSystem; }
    // Each game's hints, the app's settings first.
    std::optional<GamesHelpersSettings> GamesHelpersSettingsConfig() override;

    // Launches the game with its first level, as game selection does: the launcher is kept until
    // the next launch. Throws std::invalid_argument for a game no entry has.
    engine::Task<> OpenAsync(std::string gameId, GameSource source, std::string fromSection);
    engine::Task<> OpenAsync(GameType type, GameSource source, std::string fromSection);
    // The same at `difficulty`, as for a child who has played up to it. Throws std::invalid_argument
    // for a difficulty the game does not offer, and for a game whose launcher keeps no difficulty.
    engine::Task<> OpenAsync(GameType type, DifficultyType difficulty, GameSource source, std::string fromSection);

    // What a game scene's starter needs, over `initializer` (the app's start-up).
    SceneGameStarterServices StarterServices(std::shared_ptr<IServicesInitializer> initializer);

private:
    engine::Task<> Launch(const std::string& gameId, std::optional<DifficultyType> difficulty, GameSource source,
                          std::string fromSection);

    GameEntries _entries;
    Services _services;
    std::shared_ptr<ISceneSystem> _sceneSystem;
    std::shared_ptr<GameLauncherFactory> _factory;
    engine::Ref<IGameLauncher> _launcher;
};

}  // namespace games
