/*
 * Makes the game known in two independent steps. RegisterTypes fills the type registry it is given
 * and the audio enum converter, while Register builds one game from its scene and player classes,
 * sets its board and mascot, and hands the result to BuiltGames. Neither function calls the other
 * or keeps state of its own.
 */
#include "games/fill_the_gaps/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "foundation/pools/pools.hpp"
#include "games/fill_the_gaps/fill_the_gaps_data.hpp"
#include "games/fill_the_gaps/fill_the_gaps_game.hpp"
#include "games/fill_the_gaps/fill_the_gaps_player.hpp"
#include "games/fill_the_gaps/fill_the_gaps_scene.hpp"
#include "games/fill_the_gaps/pieces_panel.hpp"
#include "games/fill_the_gaps/slots_location.hpp"
#include "games/framework/launch/built_games.hpp"

#include <utility>

namespace games::fill_the_gaps {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<PuzzleItemsEnum>();
    registry.AddEnum<FillTheGapsAudioEnum>();
    core::audio::AudioEnumConverter::Register<FillTheGapsAudioEnum>("games::fill_the_gaps");
    core::audio::AudioEnumConverter::Register<PuzzleItemsEnum>("games::fill_the_gaps");
    // The string is the name a type is registered under, and it can differ from the class name:
    // PuzzlePiecesPanel goes in as FillTheGapsPiecesPanel. Renaming a class therefore leaves its
    // string as it was.
    registry.Add<PuzzleItemData>("FillTheGapsPuzzleItemData");
    registry.Add<PuzzleItemsDataStorage>("FillTheGapsPuzzleItemsDataStorage");
    registry.Add<PuzzleDifficultyToSizeData>("FillTheGapsDifficultyToSizeData");
    registry.Add<SlotPuzzlePiece>("FillTheGapsSlotPuzzlePiece");
    registry.Add<SlotPuzzleLocation>("FillTheGapsSlotPuzzleLocation");
    registry.Add<SlotsLocationController>("FillTheGapsSlotsLocationController");
    registry.Add<PuzzlePiecesPanel>("FillTheGapsPiecesPanel");
    registry.Add<FillTheGapsGame>("FillTheGapsGame");
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

void Register() {
    auto game = MakeBuiltGame<FillTheGapsScene, FillTheGapsPlayer>(GameType::FillTheGaps);
    // The picture of the place on the left and the panel of pieces on the right, with Tibo on their
    // left.
    game.Settings.Board = WorldRect{{-3.8f, -3.4f}, {4.6f, 3.2f}};
    game.Settings.Mascot = "Tibo";
    // The settings are filled in before this line, since the move gives the game away.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::fill_the_gaps
