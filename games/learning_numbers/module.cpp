/*
 * Makes the game known to the engine in two parts: RegisterTypes enters its enums, data records
 * and components in the registry, and Register adds the game itself to the built games with its
 * scene and player.
 */
#include "games/learning_numbers/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/learning_numbers/learning_numbers_game.hpp"
#include "games/learning_numbers/learning_numbers_player.hpp"
#include "games/learning_numbers/learning_numbers_scene.hpp"
#include "games/learning_numbers/space_background.hpp"

namespace games::learning_numbers {

// The string is the key, not the C++ name: UfoConfig goes in as LearningNumbersUfoConfig. Renaming
// a class leaves its key alone, while changing a string cuts off data written with the old one.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<LearningNumbersAudioEnum>();
    registry.AddEnum<NumbersAudioEnum>();
    // Only the game's own audio enum goes to the audio converter here; NumbersAudioEnum is entered
    // just as an enum.
    core::audio::AudioEnumConverter::Register<LearningNumbersAudioEnum>("games::learning_numbers");
    registry.Add<UfoConfig>("LearningNumbersUfoConfig");
    registry.Add<UfosGroupConfig>("LearningNumbersUfosGroupConfig");
    registry.Add<UfosGroupsConfigsStorage>("UfosGroupsConfigsStorage");
    registry.Add<UfoSkin>("LearningNumbersUfoSkin");
    registry.Add<UfosFactory::PoolTask>("LearningNumbersUfoPoolTask");
    registry.Add<UfoBehaviour>("UfoBehaviour");
    registry.Add<UfosFactory>("UfosFactory");
    registry.Add<ProgressBarStar>("ProgressBarStar");
    registry.Add<ProgressBarStarsDifficulty>("ProgressBarStarsDifficulty");
    registry.Add<EndStarData>("EndStarData");
    registry.Add<PlayerProgressScreen>("PlayerProgressScreen");
    registry.Add<PlanetSkin>("PlanetSkin");
    registry.Add<PlanetSkinsSetByColor>("PlanetSkinsSetByColor");
    registry.Add<PlanetSkinsStorage>("PlanetSkinsStorage");
    registry.Add<CrossStarBehaviour>("CrossStarBehaviour");
    registry.Add<PlanetBehaviour>("PlanetBehaviour");
    registry.Add<GalaxyBehaviour>("GalaxyBehaviour");
    registry.Add<PointStarBehaviour>("PointStarBehaviour");
    registry.Add<SpacePoolTask>("LearningNumbersSpacePoolTask");
    registry.Add<PointStarsFactory>("PointStarsFactory");
    registry.Add<CometBehaviour>("CometBehaviour");
    registry.Add<UniverseBehaviour>("UniverseBehaviour");
    registry.Add<LearningNumbersGame>("LearningNumbersGame");
}

// The template arguments pair the scene that builds the game with the player that can play it.
void Register() {
    BuiltGames::Register(MakeBuiltGame<LearningNumbersScene, LearningNumbersPlayer>(GameType::LearningNumbers));
}

}  // namespace games::learning_numbers
