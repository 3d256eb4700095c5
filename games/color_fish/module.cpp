/*
 * Makes the colour fish game known to the engine and the framework in two independent steps. One
 * function enters the game's enums, data types and components in a type registry the caller passes
 * in; the other builds the game's entry from its scene and player and hands it to the shared table
 * of built games.
 */
#include "games/color_fish/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/color_fish/color_fish_player.hpp"
#include "games/color_fish/color_fish_scene.hpp"
#include "games/framework/launch/built_games.hpp"

namespace games::color_fish {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<GameUnitType>();
    registry.AddEnum<GameUnitColor>();
    registry.AddEnum<GameUnitAnimation>();
    registry.AddEnum<GameUnitMoveDirection>();
    registry.AddEnum<SwarmPointType>();
    registry.AddEnum<ColorFishAudioEnum>();
    // This enum belongs to core::audio, not to this game, so the converter below gets it under
    // that namespace.
    registry.AddEnum<core::audio::ColorsAudioEnum>();
    core::audio::AudioEnumConverter::Register<ColorFishAudioEnum>("games::color_fish");
    core::audio::AudioEnumConverter::Register<core::audio::ColorsAudioEnum>("core::audio");
    // The names are written out by hand and can't be derived from the class: SwarmManagerBehaviour
    // is "ColorFishSwarmManager", while FishBehaviour keeps its ending as
    // "ColorFishFishBehaviour".
    registry.Add<CastleColors>("ColorFishCastleColors");
    registry.Add<ColorHolder>("ColorFishColorHolder");
    registry.Add<AvailableColors>("ColorFishAvailableColors");
    registry.Add<GameUnit>("ColorFishGameUnit");
    registry.Add<GameUnitsDatabase>("ColorFishGameUnitsDatabase");
    registry.Add<CastleParts>("ColorFishCastleParts");
    registry.Add<GameUnitBehaviour>("ColorFishGameUnitBehaviour");
    // The second type argument is the direct base, entered before the types derived from it:
    // OctopusFunUnit names FunUnitBehaviour, which names GameUnitBehaviour.
    registry.Add<FishBehaviour, GameUnitBehaviour>("ColorFishFishBehaviour");
    registry.Add<FunUnitBehaviour, GameUnitBehaviour>("ColorFishFunUnitBehaviour");
    registry.Add<OctopusFunUnit, FunUnitBehaviour>("ColorFishOctopusFunUnit");
    registry.Add<FunUnitTouchTrigger>("ColorFishFunUnitTouchTrigger");
    registry.Add<InkCloud>("ColorFishInkCloud");
    registry.Add<FunUnitsManager>("ColorFishFunUnitsManager");
    registry.Add<SwarmManagerBehaviour>("ColorFishSwarmManager");
    registry.Add<CastleBehaviour>("ColorFishCastle");
    registry.Add<HandHelperManager>("ColorFishHandHelperManager");
    registry.Add<ColorFishGamePlayManager>("ColorFishGamePlayManager");
    registry.Add<ColorFishBootstrap>("ColorFishBootstrap");
    registry.Add<CameraHeightFixer>("ColorFishCameraHeightFixer");
    registry.Add<ColorFishGameController>("ColorFishGameController");
}

void Register() {
    auto game = MakeBuiltGame<ColorFishScene, ColorFishPlayer>(GameType::ColorFish);
    game.Settings.Background = {0.18f, 0.55f, 0.78f, 1};
    // The castle on the sand at the left and the swim points the fish are called to.
    game.Settings.Board = WorldRect{{-4.8f, -3.0f}, {4.4f, 3.0f}};
    // The entry is moved away here, so settings have to be filled in above this call.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::color_fish
