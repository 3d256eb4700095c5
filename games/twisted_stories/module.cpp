#include "games/twisted_stories/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "foundation/pools/pools.hpp"
#include "games/framework/built_games.hpp"
#include "games/twisted_stories/twisted_stories_game.hpp"
#include "games/twisted_stories/twisted_stories_player.hpp"
#include "games/twisted_stories/twisted_stories_scene.hpp"

namespace games::twisted_stories {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<TwistedStoriesAudioEnum>();
    core::audio::AudioEnumConverter::Register<TwistedStoriesAudioEnum>("games::twisted_stories");
    registry.Add<PuzzleController::PuzzleDifficultyToSizeData>("PuzzleDifficultyToSizeData");
    registry.Add<PuzzleController>("TwistedStoriesPuzzleController");
    registry.Add<TwistedStoriesGame>("TwistedStoriesGame");
    if (!registry.Find("PoolController")) registry.Add<foundation::PoolController>("PoolController");
}

void Register() {
    BuiltGame game;
    game.Type = GameType::TwistedStories;
    game.BuildScene = [](engine::Scene& scene, const GameScene& parts) -> Game& {
        return TwistedStoriesScene::Build(scene, parts);
    };
    game.MakePlayer = [] { return engine::Ref<IGamePlayer>(engine::New<TwistedStoriesPlayer>()); };
    game.RegisterTypes = &RegisterTypes;
    // The game the scene starter launches when the app starts in the game's scene.
    game.Settings.GameId = "twisted_stories";
    BuiltGames::Register(std::move(game));
}

}  // namespace games::twisted_stories
