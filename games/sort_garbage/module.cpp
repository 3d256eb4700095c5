/*
 * Makes the garbage sorting game known to the app in two steps. RegisterTypes gives the engine's
 * registry the game's enums, data records and components, and Register adds the built game with
 * its scene, player and stage settings to BuiltGames.
 */
#include "games/sort_garbage/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/sort_garbage/sort_garbage_help.hpp"
#include "games/sort_garbage/sort_garbage_player.hpp"
#include "games/sort_garbage/sort_garbage_scene.hpp"

namespace games::sort_garbage {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<MaterialType>();
    registry.AddEnum<SortGarbageAudioEnum>();
    // The sound enum goes to the audio converter as well as to the registry, tied to the game's
    // namespace string.
    core::audio::AudioEnumConverter::Register<SortGarbageAudioEnum>("games::sort_garbage");
    // These names are plain text, so renaming a C++ class leaves them as they are. The prefix
    // keeps general ones such as Conveyor or Box apart from other games' names.
    registry.Add<MaterialData>("SortGarbageMaterialData");
    registry.Add<MaterialsDataStorage>("SortGarbageMaterialsDataStorage");
    registry.Add<MaterialsGiftsDataStorage>("SortGarbageMaterialsGiftsDataStorage");
    registry.Add<LevelData>("SortGarbageLevelData");
    registry.Add<LevelsDataStorage>("SortGarbageLevelsDataStorage");
    registry.Add<layout::RangeValue<int>>("SortGarbageIntRange");
    registry.Add<DifficultyData>("SortGarbageDifficultyData");
    registry.Add<DifficultyDataStorage>("SortGarbageDifficultyDataStorage");
    registry.Add<BoxesData>("SortGarbageBoxesData");
    registry.Add<ConveyorBehaviour>("SortGarbageConveyor");
    registry.Add<GarbageItem>("SortGarbageItem");
    registry.Add<BoxBehaviour>("SortGarbageBox");
    registry.Add<PresentBoxBehaviour>("SortGarbagePresentBox");
    registry.Add<TiboBehaviour>("SortGarbageTibo");
    registry.Add<SortGarbageHelperController>("SortGarbageHelperController");
    registry.Add<SortGarbageGamePart>("SortGarbageGamePart");
    registry.Add<SortGarbageGame>("SortGarbageGame");
}

void Register() {
    auto game = MakeBuiltGame<SortGarbageScene, SortGarbagePlayer>(GameType::SortGarbage);
    // The belt across the screen, the boxes under it down to their feet, and Tibo at the bottom left.
    game.Settings.Board = WorldRect{{-3.8f, -4.1f}, {5.1f, 3.4f}};
    game.Settings.Mascot = "Tibo";
    game.Settings.Background = {0.80f, 0.91f, 0.96f, 1};
    // The settings must be complete by now, since the move gives the game away.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::sort_garbage
