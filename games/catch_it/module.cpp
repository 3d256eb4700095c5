/*
 * Connects the game to the engine and the framework. One function fills a type registry with the
 * game's enums, data classes and behaviours under string names; the other hands the framework a
 * built-game entry that pairs the scene with its player. They share no state.
 */
#include "games/catch_it/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "foundation/pools/pools.hpp"
#include "games/catch_it/catch_it_game.hpp"
#include "games/catch_it/catch_it_player.hpp"
#include "games/catch_it/catch_it_scene.hpp"
#include "games/framework/launch/built_games.hpp"

namespace games::catch_it {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ColorType>();
    // The environment and character kinds are read through their fields' own tables: other
    // modules register enumerations of the same names.
    registry.AddEnum<CatchItParticleType>();
    registry.AddEnum<DragResult>();
    registry.AddEnum<CatchItAudioEnum>();
    core::audio::AudioEnumConverter::Register<CatchItAudioEnum>("games::catch_it");
    // The string is the name the type is registered under, and it can differ from the class:
    // LevelData goes in as CatchItLevelData. Renaming a class leaves its string alone.
    registry.Add<BasketPositionData>("CatchItBasketPositionData");
    registry.Add<EnvironmentData>("CatchItEnvironmentData");
    registry.Add<LevelData>("CatchItLevelData");
    registry.Add<LevelDifficultyData>("CatchItLevelDifficultyData");
    registry.Add<LevelsDataStorage>("CatchItLevelsDataStorage");
    registry.Add<PlayableCharacterData>("CatchItPlayableCharacterData");
    registry.Add<CharactersDataHolder>("CatchItCharactersDataHolder");
    registry.Add<GameFieldDataHolder>("CatchItGameFieldDataHolder");
    registry.Add<CatchItGameDataHolder>("CatchItGameDataHolder");
    registry.Add<CatchItParticleTask>("CatchItParticleTask");
    registry.Add<CatchItParticleSystem>("CatchItParticleSystem");
    registry.Add<SpineBasketControl>("SpineBasketControl");
    registry.Add<SpinePlayableCharacterControl>("SpinePlayableCharacterControl");
    registry.Add<StarBehaviour>("CatchItStarBehaviour");
    registry.Add<BasketBehaviour>("CatchItBasketBehaviour");
    registry.Add<PlayableCharacterBehaviour>("CatchItPlayableCharacterBehaviour");
    registry.Add<ColorData>("CatchItColorData");
    registry.Add<CatchItGameController>("CatchItGameController");
    // PoolController belongs to foundation, not to this game, so it goes through AddSharedType
    // instead of registry.Add.
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

// The playthrough tests pass this function itself to UnderTestFromPack.
void Register() { BuiltGames::Register(MakeBuiltGame<CatchItScene, CatchItPlayer>(GameType::CatchIt)); }

}  // namespace games::catch_it
