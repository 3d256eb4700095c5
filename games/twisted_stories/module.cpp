/*
 * Makes the rotating picture known to the app: RegisterTypes names the types for its scene, and
 * Register adds the entry that ties scene, player and settings together.
 */
#include "games/twisted_stories/module.hpp"

#include <utility>
#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "foundation/pools/pools.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/twisted_stories/twisted_stories_game.hpp"
#include "games/twisted_stories/twisted_stories_player.hpp"
#include "games/twisted_stories/twisted_stories_scene.hpp"

namespace games::twisted_stories {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<TwistedStoriesAudioEnum>();
    core::audio::AudioEnumConverter::Register<TwistedStoriesAudioEnum>("games::twisted_stories");
    // The registered name is a string of its own and differs from the class's name, so renaming
    // the class must leave it alone.
    registry.Add<TwistedPuzzleController>("TwistedStoriesPuzzleController");
    registry.Add<TwistedStoriesGame>("TwistedStoriesGame");
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

void Register() {
    auto game = MakeBuiltGame<TwistedStoriesScene, TwistedStoriesPlayer>(GameType::TwistedStories);
    // The picture's frame, with Tibo on its left.
    game.Settings.Board = WorldRect{{-2.55f, -3.05f}, {3.35f, 2.85f}};
    game.Settings.Mascot = "Tibo";
    // The entry is moved away here, so its settings have to be complete before this line.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::twisted_stories
