/*
 * Makes the game known to the rest of the program in two steps. RegisterTypes enters its enums,
 * data structs and components in the type registry, and Register adds the game itself to the built
 * games. A new type with a Fields table that content should name belongs in the first.
 */
#include "games/hide_and_seek/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/hide_and_seek/hide_and_seek_game.hpp"
#include "games/hide_and_seek/hide_and_seek_player.hpp"
#include "games/hide_and_seek/hide_and_seek_scene.hpp"

namespace games::hide_and_seek {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<AnimalType>();
    registry.AddEnum<HidingObjectType>();
    registry.AddEnum<Location>();
    registry.AddEnum<HelpAction>();
    registry.AddEnum<HideAndSeekAudioEnum>();
    registry.AddEnum<AnimalVoicesAudionEnum>();
    // The two audio enums are entered here as well as in the type registry, both under the same
    // namespace string.
    core::audio::AudioEnumConverter::Register<HideAndSeekAudioEnum>("games::hide_and_seek");
    core::audio::AudioEnumConverter::Register<AnimalVoicesAudionEnum>("games::hide_and_seek");
    // The registered name is a string of its own, so renaming a C++ type does not change it.
    // Several carry a prefix the type lacks: LevelsConfig is registered as
    // "HideAndSeekLevelsConfig".
    registry.Add<PlacementData>("HideAndSeekPlacementData");
    registry.Add<ObjectsCountEntry>("HideAndSeekObjectsCount");
    registry.Add<LevelsConfig::LevelData>("HideAndSeekLevelData");
    registry.Add<LevelsConfig::LevelsDataHolder>("HideAndSeekLevelsDataHolder");
    registry.Add<LevelsConfig>("HideAndSeekLevelsConfig");
    registry.Add<AnimalData>("HideAndSeekAnimalData");
    registry.Add<AnimalsConfig>("HideAndSeekAnimalsConfig");
    registry.Add<HidingObjectsConfig::HidingObjectTypeData>("HidingObjectTypeData");
    registry.Add<HidingObjectsConfig>("HidingObjectsConfig");
    registry.Add<LocationHolder>("HideAndSeekLocationHolder");
    registry.Add<PlaceholdersList>("HideAndSeekPlaceholdersList");
    registry.Add<HideAndSeekPoolTask>("HideAndSeekPoolTask");
    registry.Add<HidingObjectPlaceholder>("HidingObjectPlaceholder");
    registry.Add<HidingObject>("HidingObject");
    registry.Add<AnimalItem>("HideAndSeekAnimalItem");
    registry.Add<AnimalIcon>("HideAndSeekAnimalIcon");
    registry.Add<GameFieldHideAndSeek>("GameFieldHideAndSeek");
    registry.Add<HideAndSeekGame>("HideAndSeekGame");
    // The hand comes from the effects shared between games, not from this namespace, so it goes
    // through AddSharedType.
    AddSharedType<effects::HintHand>(registry, "HintHand");
}

// Ties the scene that builds the game and the player that plays it to one GameType.
void Register() { BuiltGames::Register(MakeBuiltGame<HideAndSeekScene, HideAndSeekPlayer>(GameType::HideAndSeek)); }

}  // namespace games::hide_and_seek
