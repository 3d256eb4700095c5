/*
 * Launches the scene's own game once, then stays idle until ResetLaunch. OnStarted compares the
 * scene's name with the key of the launched scene and, on a match, runs StartGame as a frame task.
 * StartGame initialises the services, looks the game up by id, creates its launcher and hands it a
 * model. The started flag and the launcher are function-local statics shared by all starters,
 * because the component itself goes away with its scene. Construct and SetGameId must come before
 * OnStarted.
 */
#include "games/framework/launch/scene_game_starter.hpp"

#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace games {

namespace {
// The scene key named as the scene, ignoring case; throws when none is.
SceneKey ParseSceneKey(const std::string& name) {
    auto same = [&](std::string_view member) {
        // The size check must come first: std::equal is given no end for the name and would read
        // past it when the member is longer.
        return member.size() == name.size() &&
               std::equal(member.begin(), member.end(), name.begin(),
                          [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    };
    for (const auto& member : engine::TableOfEnum<SceneKey>().Members())
        if (same(member.name)) return static_cast<SceneKey>(member.value);
    throw std::invalid_argument("'" + name + "' is not a scene key");
}

bool& LaunchStarted() {
    static bool started = false;
    return started;
}
// The launcher of the game the process started in. It starts each next level when the last one
// ends, so it lives on after the starter, whose scene the launch replaces.
engine::Ref<IGameLauncher>& StartedLauncher() {
    static engine::Ref<IGameLauncher> launcher;
    return launcher;
}
}  // namespace

void SceneGameStarter::ResetLaunch() {
    LaunchStarted() = false;
    // Drops this reference to the launcher as well, so the next run does not keep the previous
    // one's.
    StartedLauncher().Reset();
}

void SceneGameStarter::Construct(SceneGameStarterServices services) {
    Construct(std::move(services.ServicesInitializer), std::move(services.LauncherFactory),
              std::move(services.ConfigsProvider), std::move(services.StructureProvider),
              std::move(services.SceneSystem));
}

void SceneGameStarter::Construct(std::shared_ptr<IServicesInitializer> servicesInitializer,
                                 std::shared_ptr<IGameLauncherFactory> gameLauncherFactory,
                                 std::shared_ptr<IHelpersSettingsProvider> configsProvider,
                                 std::shared_ptr<IGamesStructureProvider> gamesStructureProvider,
                                 std::shared_ptr<ISceneSystem> sceneSystem) {
    _servicesInitializer = std::move(servicesInitializer);
    _launcherFactory = std::move(gameLauncherFactory);
    _configsProvider = std::move(configsProvider);
    _structureProvider = std::move(gamesStructureProvider);
    _sceneSystem = std::move(sceneSystem);
}

void SceneGameStarter::OnStarted() {
    // This test comes before the name is parsed, so a scene without services may have a name that
    // is no scene key and still not throw.
    if (!_sceneSystem) return;
    SceneKey key = ParseSceneKey(Owner().GetScene().Name());
    if (key != _sceneSystem->SceneLaunched() || LaunchStarted()) return;
    // Set before the task runs, since the launch loads this scene again and the new copy's starter
    // must already find it true.
    LaunchStarted() = true;
    foundation::FrameTaskExtensions::Run(StartGame());
}

engine::Task<> SceneGameStarter::StartGame() {
    if (_gameId.empty()) throw std::runtime_error("Game id is not set");
    // Awaited before the structure and the settings are read, so both are taken from initialised
    // services.
    co_await _servicesInitializer->InitializeAsync();
    _gameStructureStorage = &_structureProvider->Structure();
    auto settings = ShareHelpersSettings(_configsProvider->GamesHelpersSettingsConfig());
    const auto& games = _gameStructureStorage->GamesData();
    auto found = std::find_if(games.begin(), games.end(),
                              [&](const GameDataRef& data) { return data && data->GameId() == _gameId; });
    GameDataRef gameData = found == games.end() ? nullptr : *found;
    auto launcher = _launcherFactory->Create(gameData, GameSource::Games, settings, "SceneGameStarter");
    // Stored before the launch is awaited, as the local reference alone would end with this
    // coroutine.
    StartedLauncher() = launcher;
    auto levels = gameData->LevelsData();
    co_await launcher->LaunchGameAsync(
        std::make_shared<LauncherModel>(gameData, levels.empty() ? nullptr : levels.front()));
}

}  // namespace games
