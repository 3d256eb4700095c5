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
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

void Register() {
    BuiltGames::Register(
        MakeBuiltGame<TwistedStoriesScene, TwistedStoriesPlayer>(GameType::TwistedStories, &RegisterTypes));
}

}  // namespace games::twisted_stories
