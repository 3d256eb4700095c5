#include "games/funny_puzzles/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/built_games.hpp"
#include "games/funny_puzzles/funny_puzzles_game.hpp"
#include "games/funny_puzzles/funny_puzzles_player.hpp"
#include "games/funny_puzzles/funny_puzzles_scene.hpp"

namespace games::funny_puzzles {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<FunnyPuzzlesAudioEnum>();
    core::audio::AudioEnumConverter::Register<FunnyPuzzlesAudioEnum>("games::funny_puzzles");
    registry.Add<SimplePuzzlePiece>("SimplePuzzlePiece");
    registry.Add<PuzzleHintController>("PuzzleHintController");
    registry.Add<PuzzleController::PuzzleDifficultySettings>("PuzzleDifficultySettings");
    registry.Add<PuzzleController>("PuzzleController");
    registry.Add<FunnyPuzzlesGame>("FunnyPuzzlesGame");
    if (!registry.Find("PoolController")) registry.Add<foundation::PoolController>("PoolController");
}

void Register() {
    BuiltGame game;
    game.Type = GameType::FunnyPuzzles;
    game.BuildScene = [](engine::Scene& scene, const GameScene& parts) -> Game& {
        return FunnyPuzzlesScene::Build(scene, parts);
    };
    game.MakePlayer = [] { return engine::Ref<IGamePlayer>(engine::New<FunnyPuzzlesPlayer>()); };
    game.RegisterTypes = &RegisterTypes;
    // The game the scene starter launches when the app starts in the game's scene.
    game.Settings.GameId = "funny_puzzles";
    BuiltGames::Register(std::move(game));
}

}  // namespace games::funny_puzzles
