#pragma once
// The games this build of the app holds. Each game module registers one BuiltGame: how its scene
// is filled over the game-scene template, its player, and the scene types its content names. The
// app builds a registered game's scene for the game's scene key, the driver's `play` and the
// playthrough test hand control to its player. Process-wide; Reset forgets every registration.

#include "engine/data/type_registry.hpp"
#include "games/framework/game/game_player.hpp"
#include "games/framework/launch/base_game_launcher.hpp"
#include "games/framework/scene/game_scene_template.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace games {

struct BuiltGame {
    GameType Type = GameType::None;
    // Adds the game's own objects and its Game, constructed with `parts.Services`, to a scene that
    // the template has built. The Game is the scene's controller.
    std::function<Game&(engine::Scene& scene, const GameScene& parts)> BuildScene;
    std::function<engine::Ref<IGamePlayer>()> MakePlayer;
    // The template's settings for this game; the app fills in the services and touches.
    GameSceneSettings Settings;
    // The launcher the playthrough test uses; empty: the base one, which draws levels at random.
    // The app makes its launchers with the launcher factory, from the game's launcher entry.
    std::function<engine::Ref<BaseGameLauncher>(GameLauncherServices services)> MakeLauncher;
};

class BuiltGames final {
public:
    // A second registration of a type replaces the first. Throws std::invalid_argument for the
    // type None or a game without a scene builder.
    static void Register(BuiltGame game);
    // Null when the type is not built.
    static const BuiltGame* Find(GameType type);
    // In the order registered.
    static const std::vector<BuiltGame>& All();
    static void Reset();

    // Builds the template and the game's own objects into `scene`: the game's scene as the app
    // loads it. Throws std::invalid_argument when the type is not built.
    // The services, touches, starter, sounds and content loader of `app` are the app's; the
    // game's own settings give the camera, background, menu button, hand and its own sounds.
    static GameScene BuildScene(GameType type, engine::Scene& scene, const GameSceneSettings& app);
};

// The BuiltGame of a game module: its objects are added by `SceneT::Build(scene, parts)`, which
// returns the game; the scene starter launches the game of id `SceneT::SceneKey`; a `PlayerT` wins
// its levels. A module adjusts the rest (its background, its launcher) before registering it:
//
//     BuiltGames::Register(MakeBuiltGame<MemoryCardsScene, MemoryCardsPlayer>(GameType::MemoryCards));
//
// Its scene types are the module's own to register (SCENE_TYPES in its CMakeLists.txt).
template <class SceneT, class PlayerT>
BuiltGame MakeBuiltGame(GameType type) {
    BuiltGame game;
    game.Type = type;
    game.BuildScene = [](engine::Scene& scene, const GameScene& parts) -> Game& { return SceneT::Build(scene, parts); };
    game.MakePlayer = [] { return engine::Ref<IGamePlayer>(engine::New<PlayerT>()); };
    game.Settings.GameId = SceneT::SceneKey;
    return game;
}

// Registers a type that several games' scenes name (a pool, a shared hint controller) unless
// another game's types already did. (An enumeration may be added twice as it stands.)
template <class T>
void AddSharedType(engine::TypeRegistry& registry, std::string_view name) {
    if (!registry.Find(name)) registry.Add<T>(std::string(name));
}

}  // namespace games
