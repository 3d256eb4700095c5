/*
 * Hands the engine's type registry the enums, data records and components of the patterns game,
 * and adds the game itself to the built games in a separate call. Records and components go in
 * under a string name that is given here and not derived from the C++ name, so renaming a class
 * leaves its registered name as it was.
 */
#include "games/patterns/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/patterns/patterns_game.hpp"
#include "games/patterns/patterns_player.hpp"
#include "games/patterns/patterns_scene.hpp"

namespace games::patterns {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<PatternType>();
    registry.AddEnum<ElementSize>();
    registry.AddEnum<SeaElementShape>();
    registry.AddEnum<ChristmasElementShape>();
    registry.AddEnum<PatternsGameAudioEnum>();
    // The sound enum goes to two places: the type registry above, and the audio converter here
    // under the game's namespace.
    core::audio::AudioEnumConverter::Register<PatternsGameAudioEnum>("games::patterns");
    registry.Add<TaskElementsCounts>("PatternsTaskElementsCounts");
    registry.Add<TaskDifficultySettings>("PatternsTaskDifficultySettings");
    registry.Add<SeaElements, IEnvironmentElements>("SeaElements");
    registry.Add<ChristmasElements, IEnvironmentElements>("ChristmasElements");
    registry.Add<EnvironmentSkin>("PatternsEnvironmentSkin");
    registry.Add<ElementSizeDescriptor>("PatternsElementSizeDescriptor");
    registry.Add<SkinColorPair>("PatternsSkinColorPair");
    registry.Add<ToyDescriptor>("PatternsToyDescriptor");
    registry.Add<ToysStorage>("PatternToysStorage");
    registry.Add<Toy>("PatternsToy");
    registry.Add<SeaElementsPoolTask>("SeaElementsPoolTask");
    registry.Add<EnvironmentData>("PatternsEnvironmentData");
    registry.Add<PatternsEnvironmentStorage>("PatternsEnvironmentStorage");
    registry.Add<ElementBehaviour>("PatternElementBehaviour");
    registry.Add<SeaCreatureBehaviour, ElementBehaviour>("SeaCreatureBehaviour");
    registry.Add<ToyBehaviour, ElementBehaviour>("ToyBehaviour");
    registry.Add<BaseEnvironment>("PatternsBaseEnvironment");
    registry.Add<SeaEnvironment, BaseEnvironment>("SeaEnvironment");
    registry.Add<ChristmasEnvironment, BaseEnvironment>("ChristmasEnvironment");
    registry.Add<SeaElementsFactory>("SeaElementsFactory");
    registry.Add<BackGroundFishesBehaviour>("BackGroundFishesBehaviour");
    registry.Add<PatternsGame>("PatternsGame");
    // PoolController belongs to foundation and not to this game, so it goes through the
    // shared-type helper instead of a plain Add.
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

// GameType::Patterns is the key that ties the scene to its player.
void Register() { BuiltGames::Register(MakeBuiltGame<PatternsScene, PatternsPlayer>(GameType::Patterns)); }

}  // namespace games::patterns
