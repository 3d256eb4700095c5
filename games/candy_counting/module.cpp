/*
 * Makes the game known to the engine in two separate steps: RegisterTypes adds its enums, data
 * records and components to the registry it is given under text names, and Register adds the game
 * itself to the list of built games.
 */
#include "games/candy_counting/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/candy_counting/candy_counting_game.hpp"
#include "games/candy_counting/candy_counting_player.hpp"
#include "games/candy_counting/candy_counting_scene.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/framework/learning/symbols_audio.hpp"

namespace games::candy_counting {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<CandyCountingAudioEnum>();
    registry.AddEnum<NumbersAudioEnum>();
    core::audio::AudioEnumConverter::Register<CandyCountingAudioEnum>("games::candy_counting");
    // The text name is separate from the C++ name. Types with general names, such as LevelData or
    // NumberBlock, get the game's prefix here, which keeps them apart from similar types in the
    // same registry.
    registry.Add<LevelData::ValueData>("CandyCountingValueData");
    registry.Add<LevelData>("CandyCountingLevelData");
    registry.Add<LevelsStorage>("CandyCountingLevelsStorage");
    registry.Add<CandyCountingDataHolder::CandyPoolTask>("CandyCountingPoolTask");
    registry.Add<CandyBehaviour>("CandyBehaviour");
    registry.Add<CandyChoiseItem>("CandyChoiseItem");
    registry.Add<NumberBlock>("CandyCountingNumberBlock");
    // BaseCloudBehaviour is abstract and cannot be created, so only its two concrete clouds are
    // registered; each takes over the base's field through Inherit.
    registry.Add<OneVariableCloudBehaviour>("OneVariableCloudBehaviour");
    registry.Add<MultipleVariablesCloudBehaviour>("MultipleVariablesCloudBehaviour");
    registry.Add<CloudController>("CandyCountingCloudController");
    registry.Add<CandyMonsterBehaviour>("CandyMonsterBehaviour");
    registry.Add<MenuCandyMonsterAnimator>("MenuCandyMonsterAnimator");
    registry.Add<CandyCountingDataHolder>("CandyCountingDataHolder");
    registry.Add<CandyCountingGame>("CandyCountingGame");
    AddSharedType<HorizontalWorldSpaceLayout>(registry, "HorizontalWorldSpaceLayout");
}

void Register() {
    // The template arguments tie the game's scene and player classes to its GameType.
    BuiltGames::Register(MakeBuiltGame<CandyCountingScene, CandyCountingPlayer>(GameType::CandyCounting));
}

}  // namespace games::candy_counting
