/*
 * Makes the game known to the program through two functions that do not call each other. One fills
 * the type registry it is given, while the other builds the game's entry from its scene and player
 * types and adds it to the built games.
 */
#include "games/color_pop/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/color_pop/color_pop_game.hpp"
#include "games/color_pop/color_pop_player.hpp"
#include "games/color_pop/color_pop_scene.hpp"
#include "games/framework/launch/built_games.hpp"

namespace games::color_pop {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ColorPopAudioEnum>();
    core::audio::AudioEnumConverter::Register<ColorPopAudioEnum>("games::color_pop");
    // The registered names are literals apart from the C++ names, so renaming a class here leaves
    // its registered name unchanged.
    registry.Add<LetterData>("ColorPopLetterData");
    registry.Add<LocalizedLettersData>("ColorPopLocalizedLettersData");
    registry.Add<LevelData>("ColorPopLevelData");
    registry.Add<LevelsDataStorage>("ColorPopLevelsDataStorage");
    registry.Add<SymbolReceiver>("ColorPopSymbolReceiver");
    registry.Add<SymbolHolder>("ColorPopSymbolHolder");
    registry.Add<SymbolsController>("ColorPopSymbolsController");
    // SymbolsGamePart::SetupLaunchData looks for this component on a level scene's single root and
    // throws without it.
    registry.Add<GameSceneController>("ColorPopGameSceneController");
    registry.Add<SymbolsHelperActionsHolder>("ColorPopSymbolsHelperActionsHolder");
    registry.Add<SymbolsGamePart>("ColorPopSymbolsGamePart");
    registry.Add<ColorPopGame>("ColorPopGame");
    AddSharedType<HorizontalWorldSpaceLayout>(registry, "HorizontalWorldSpaceLayout");
}

void Register() {
    auto game = MakeBuiltGame<ColorPopScene, ColorPopPlayer>(GameType::ColorPop);
    // The picture with the row of tiles under it, with Tibo on their left.
    game.Settings.Board = WorldRect{{-4.2f, -3.5f}, {4.8f, 3.3f}};
    game.Settings.Mascot = "Tibo";
    game.Settings.Background = {0.75f, 0.9f, 1.0f, 1};
    // The entry is moved away here, so its settings have to be filled in before this call.
    BuiltGames::Register(std::move(game));
}

}  // namespace games::color_pop
