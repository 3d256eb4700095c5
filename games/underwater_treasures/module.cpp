/*
 * Makes the game known to the rest of the program in two steps. RegisterTypes enters its
 * enumerations, data records and components in the type registry, and Register builds the game
 * from its scene and player and hands it to BuiltGames.
 */
#include "games/underwater_treasures/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/underwater_treasures/prize_shine.hpp"
#include "games/underwater_treasures/underwater_treasures_player.hpp"
#include "games/underwater_treasures/underwater_treasures_scene.hpp"

namespace games::underwater_treasures {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<FigureType>();
    registry.AddEnum<UnderwaterTreasuresAudioEnum>();
    registry.AddEnum<core::audio::FiguresAudioEnum>();
    core::audio::AudioEnumConverter::Register<UnderwaterTreasuresAudioEnum>("games::underwater_treasures");
    core::audio::AudioEnumConverter::Register<core::audio::FiguresAudioEnum>("core::audio");
    // The strings are the names documents use, as the key PrizeShine in a scene document does, and
    // may differ from the C++ names: FigureData is entered as UnderwaterFigureData. Renaming one
    // breaks the documents that use it.
    registry.Add<FigureData>("UnderwaterFigureData");
    registry.Add<UnderwaterFiguresData>("UnderwaterFiguresData");
    registry.Add<UnderwaterTreasuresGame::LevelPairsAmount>("UnderwaterLevelPairsAmount");
    registry.Add<BaseSelectableItem>("BaseSelectableItem");
    registry.Add<SelectableFigure, BaseSelectableItem>("SelectableFigure");
    registry.Add<PrizeShine>("PrizeShine");
    registry.Add<UnderwaterTreasuresGame>("UnderwaterTreasuresGame");
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

void Register() {
    auto game = MakeBuiltGame<UnderwaterTreasuresScene, UnderwaterTreasuresPlayer>(GameType::UnderwaterTreasures);
    // Set before the move below, which gives the game away.
    game.Settings.Background = {0.42f, 0.76f, 0.93f, 1};
    BuiltGames::Register(std::move(game));
}

}  // namespace games::underwater_treasures
