/*
 * Makes the game known to the engine in two separate steps. RegisterTypes ties type names to the
 * classes that scenes and data assets are read into, and Register puts together the game's entry
 * from its scene and player, sets its frame and hands it to BuiltGames.
 */
#include "games/farm_adventures/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/farm_adventures/barn_eggs.hpp"
#include "games/farm_adventures/barn_part.hpp"
#include "games/farm_adventures/farm_adventures_data.hpp"
#include "games/farm_adventures/farm_adventures_enums.hpp"
#include "games/farm_adventures/farm_adventures_player.hpp"
#include "games/farm_adventures/farm_adventures_scene.hpp"
#include "games/farm_adventures/rabbits_part.hpp"
#include "games/framework/launch/built_games.hpp"

namespace games::farm_adventures {

// The strings are what the data refers to, so renaming a class leaves its string as it is, and
// changing a string means changing the data that uses it.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<FarmAdventuresAudioEnum>();
    registry.Add<FarmDifficultyData>("FarmDifficultyData");
    registry.Add<FarmDifficultyEntry>("FarmDifficultyEntry");
    registry.Add<FarmDifficultyConfig>("FarmDifficultyConfig");
    registry.Add<FarmColorHolder>("FarmColorHolder");
    registry.Add<FarmColorsConfig>("FarmColorsConfig");
    registry.Add<Bucket>("Bucket");
    registry.Add<EggPartsDataHolder>("EggPartsDataHolder");
    registry.Add<DynamicEgg>("DynamicEgg");
    registry.Add<ChickenInfo>("ChickenInfo");
    registry.Add<TiboHatchPositions>("TiboHatchPositions");
    registry.Add<TiboController>("TiboController");
    registry.Add<CockFunItem>("CockFunItem");
    registry.Add<BarnGamePart>("BarnGamePart");
    registry.Add<RabbitController>("RabbitController");
    registry.Add<RabbitEgg>("RabbitEgg");
    registry.Add<RabbitsGamePart>("RabbitsGamePart");
    registry.Add<FarmAdventuresGame>("FarmAdventuresGame");
    // The audio enumeration is registered twice: with the registry above, and here with the
    // converter under its namespace's name.
    core::audio::AudioEnumConverter::Register<FarmAdventuresAudioEnum>("games::farm_adventures");
}

void Register() {
    // The settings have to be complete before the entry is moved into BuiltGames below. The board
    // spans 8.3 units across (-4.15 to 4.15) and 6.25 up (-3.35 to 2.9).
    auto game = MakeBuiltGame<FarmAdventuresScene, FarmAdventuresPlayer>(GameType::FarmAdventures);
    // The chutes and Tibo's four places under them, and the rabbits' yard in the same frame. Tibo
    // walks inside the board here, so no column is kept for him beside it.
    game.Settings.Board = WorldRect{{-4.15f, -3.35f}, {4.15f, 2.9f}};
    game.Settings.Background = {0.98f, 0.90f, 0.74f, 1};
    BuiltGames::Register(std::move(game));
}

}  // namespace games::farm_adventures
