/*
 * Keeps a process-wide list of games, one per type, and builds a game's scene from it. BuildScene
 * merges the registered settings with the app's, lets the template build the common parts, checks
 * the services and only then calls the game's own builder, so a game must be registered before its
 * scene is asked for.
 */
#include "games/framework/launch/built_games.hpp"

#include "games/framework/launch/games_launch.hpp"

#include <fmt/ranges.h>

#include <algorithm>
#include <stdexcept>

namespace games {
namespace {

// Made at the first call, so a registration during static initialization finds the list ready.
std::vector<BuiltGame>& Registered() {
    static std::vector<BuiltGame> games;
    return games;
}

}  // namespace

void BuiltGames::Register(BuiltGame game) {
    if (game.Type == GameType::None) throw std::invalid_argument("A built game needs its game type");
    if (!game.BuildScene)
        throw std::invalid_argument(fmt::format("The game {} has no scene builder", engine::EnumName(game.Type)));
    auto& games = Registered();
    auto same = std::find_if(games.begin(), games.end(), [&](const BuiltGame& g) { return g.Type == game.Type; });
    if (same != games.end())
        *same = std::move(game);
    else
        games.push_back(std::move(game));
}

// The pointer leads into the vector: a later Register can move or overwrite the entry, and Reset
// destroys it.
const BuiltGame* BuiltGames::Find(GameType type) {
    const auto& games = Registered();
    auto found = std::find_if(games.begin(), games.end(), [&](const BuiltGame& g) { return g.Type == type; });
    return found == games.end() ? nullptr : &*found;
}

const std::vector<BuiltGame>& BuiltGames::All() { return Registered(); }

void BuiltGames::Reset() { Registered().clear(); }

GameScene BuiltGames::BuildScene(GameType type, engine::Scene& scene, const GameSceneSettings& app) {
    const BuiltGame* game = Find(type);
    if (!game) throw std::invalid_argument(fmt::format("The game {} is not built", engine::EnumName(type)));
    // A copy, so the app's values never reach the registration.
    GameSceneSettings settings = game->Settings;
    settings.Services = app.Services;
    settings.Touches = app.Touches;
    settings.ParentContainer = app.ParentContainer;
    settings.Starter = app.Starter;
    settings.LoadContent = app.LoadContent;
    settings.ClipSource = app.ClipSource;
    settings.ClipPrefetch = app.ClipPrefetch;
    settings.AudioSettings = app.AudioSettings;
    if (settings.GameId.empty()) settings.GameId = app.GameId;
    // The app's sounds go before the game's own.
    settings.Sounds.insert(settings.Sounds.begin(), app.Sounds.begin(), app.Sounds.end());
    GameScene parts = GameSceneTemplate::Build(scene, settings);
    // Must come before the game's builder, which constructs the Game with these services.
    if (auto missing = MissingServices(parts.Services); !missing.empty())
        throw std::logic_error(
            fmt::format("The game scene of {} was given no {}", engine::EnumName(type), fmt::join(missing, ", ")));
    Game& built = game->BuildScene(scene, parts);
    parts.Game = &built;
    // The app's scene system finds the scene's controller through it.
    scene.CreateObject("SceneController").AddComponent<GameSceneControllerLink>().SetGame(&built);
    return parts;
}

}  // namespace games
