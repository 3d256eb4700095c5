/*
 * Ties the game's enums, data structs and components to the names the type registry knows them by,
 * and separately hands the app a game built from its scene and player.
 */
#include "games/sorting_bin/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/sorting_bin/sorting_bin_player.hpp"
#include "games/sorting_bin/sorting_bin_scene.hpp"

namespace games::sorting_bin {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<GarbageCategory>();
    registry.AddEnum<LevelId>();
    registry.AddEnum<LocationId>();
    registry.AddEnum<ItemType>();
    registry.AddEnum<SortingBinAudioEnum>();
    // The audio enum is registered a second time here, with the audio converter, besides its entry
    // in the type registry.
    core::audio::AudioEnumConverter::Register<SortingBinAudioEnum>("games::sorting_bin");
    // The string is the registered name and is independent of the C++ one. The prefix sets general
    // names such as Placeholder or MoveController apart, and renaming a class leaves its string as
    // it was.
    registry.Add<LevelConfig>("SortingBinLevelConfig");
    registry.Add<LevelsConfig>("SortingBinLevelsConfig");
    registry.Add<ItemConfig>("SortingBinItemConfig");
    registry.Add<ItemsConfig>("SortingBinItemsConfig");
    registry.Add<BinConfig>("SortingBinBinConfig");
    registry.Add<ItemScaleConfig>("SortingBinItemScaleConfig");
    registry.Add<PlaceholderData>("SortingBinPlaceholderData");
    registry.Add<PlaceholdersList>("SortingBinPlaceholdersList");
    registry.Add<ZoneData>("SortingBinZoneData");
    registry.Add<LocationData>("SortingBinLocationData");
    registry.Add<MoveController>("SortingBinMoveController");
    registry.Add<BaseGarbageItem>("SortingBinGarbageItem");
    registry.Add<GarbageItemFactory>("SortingBinGarbageItemFactory");
    registry.Add<FadingController>("SortingBinFadingController");
    registry.Add<Placeholder>("SortingBinPlaceholder");
    registry.Add<CollectingTiboController>("SortingBinCollectingTibo");
    registry.Add<CollectingGameField>("SortingBinCollectingGameField");
    registry.Add<SortingTiboController>("SortingBinSortingTibo");
    registry.Add<GarbageBin>("SortingBinGarbageBin");
    registry.Add<SortingGameField>("SortingBinSortingGameField");
    registry.Add<SortingBinGame>("SortingBinGame");
}

void Register() {
    // The settings have to be filled in before the last line, which moves the game away.
    auto game = MakeBuiltGame<SortingBinScene, SortingBinPlayer>(GameType::SortingBin);
    // Tibo on the left, the litter or the bins beside him; the second zone is the same at x 23.
    game.Settings.Board = WorldRect{{-7.0f, -3.7f}, {7.0f, 3.1f}};
    game.Settings.Background = {0.62f, 0.84f, 0.96f, 1};
    BuiltGames::Register(std::move(game));
}

}  // namespace games::sorting_bin
