/*
 * Makes the jigsaw known to the app: RegisterTypes names the types its scene data may refer to,
 * and Register describes the game itself and hands it to the built games.
 */
#include "games/funny_puzzles/module.hpp"

#include <utility>
#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/funny_puzzles/funny_puzzles_game.hpp"
#include "games/funny_puzzles/funny_puzzles_player.hpp"
#include "games/funny_puzzles/funny_puzzles_scene.hpp"

namespace games::funny_puzzles {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<FunnyPuzzlesAudioEnum>();
    core::audio::AudioEnumConverter::Register<FunnyPuzzlesAudioEnum>("games::funny_puzzles");
    registry.Add<SimplePuzzlePiece>("SimplePuzzlePiece");
    registry.Add<PuzzleHintController>("PuzzleHintController");
    registry.Add<JigsawController>("JigsawController");
    registry.Add<FunnyPuzzlesGame>("FunnyPuzzlesGame");
    // PoolController comes from foundation rather than from this game, so it goes through
    // AddSharedType instead of the registry's own Add.
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

void Register() {
    // The settings are filled in before the description is moved into BuiltGames; `game` is spent
    // after that.
    auto game = MakeBuiltGame<FunnyPuzzlesScene, FunnyPuzzlesPlayer>(GameType::FunnyPuzzles);
    // The picture's frame and the tray of pieces beside it, with Tibo on their left.
    game.Settings.Board = WorldRect{{-3.8f, -3.4f}, {5.15f, 3.2f}};
    game.Settings.Mascot = "Tibo";
    BuiltGames::Register(std::move(game));
}

}  // namespace games::funny_puzzles
