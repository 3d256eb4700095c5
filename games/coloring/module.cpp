/*
 * Makes the colouring game known to the rest of the program in two separate steps: its types go
 * into the type registry under fixed names, and the game itself goes into the list of built games
 * with its scene, player and launcher. Neither function calls the other, so both have to be
 * called.
 */
#include "games/coloring/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/coloring/coloring_game.hpp"
#include "games/coloring/coloring_game_launcher.hpp"
#include "games/coloring/coloring_player.hpp"
#include "games/coloring/coloring_scene.hpp"
#include "games/framework/launch/built_games.hpp"
#include "ui/tools/button_state_effects.hpp"

#include <utility>

namespace games::coloring {

// The name strings are independent of the C++ class names, LevelView being "ColoringLevelView" for
// instance, so renaming a class does not change the name it is registered under.
void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<ColoringAudioEnum>();
    registry.AddEnum<LevelViewType>();
    registry.AddEnum<CategoryType>();
    registry.AddEnum<LayoutBehavior>();
    // The audio enum is entered twice, in the type registry above and here with the audio
    // converter under its namespace.
    core::audio::AudioEnumConverter::Register<ColoringAudioEnum>("games::coloring");
    registry.Add<ColoringBookBrush>("ColoringBookBrush");
    registry.Add<ColoringBookPage>("ColoringBookPage");
    registry.Add<ColoringBookCategory>("ColoringBookCategory");
    registry.Add<ColoringBookColour>("ColoringBookColour");
    registry.Add<AspectRationCanvasSettings>("ColoringAspectRationCanvasSettings");
    registry.Add<ColoringBookData>("ColoringBookData");
    registry.Add<LevelPoolTask>("ColoringLevelPoolTask");
    registry.Add<BrushColorSetter>("ColoringBrushColorSetter");
    registry.Add<BrushTextureSetter>("ColoringBrushTextureSetter");
    registry.Add<BrushView, ui::tools::StateButton>("ColoringBrushView");
    registry.Add<ColorView, ui::tools::StateButton>("ColoringColorView");
    registry.Add<ColorViewFactory>("ColoringColorViewFactory");
    registry.Add<BrushSettingsController>("ColoringBrushSettingsController");
    registry.Add<BrushSelectionController>("ColoringBrushSelectionController");
    registry.Add<CategoryView>("ColoringCategoryView");
    registry.Add<LevelView>("ColoringLevelView");
    registry.Add<LevelsViewFactory>("ColoringLevelsViewFactory");
    registry.Add<CategoryLevelsScreenView>("ColoringCategoryLevelsScreenView");
    registry.Add<ColoringPageInput>("ColoringPageInput");
    registry.Add<ScrollSoundsController>("ColoringScrollSoundsController");
    registry.Add<ColoringGalleryController>("ColoringGalleryController");
    registry.Add<ColoringGame>("ColoringGame");
    // These types come from outside the colouring namespace and go through AddSharedType, unlike
    // the game's own types above.
    AddSharedType<paint::PaintCanvasView>(registry, "PaintCanvasView");
    AddSharedType<ui::tools::StateButton>(registry, "StateButton");
    AddSharedType<ui::tools::ButtonStateSetActiveEffect>(registry, "ButtonStateSetActiveEffect");
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

void Register() {
    auto game = MakeBuiltGame<ColoringScene, ColoringPlayer>(GameType::Coloring);
    // Sets the game's own launcher, which must be done before the entry is moved into the list.
    // The stated return type turns the specific reference into one to the base launcher.
    game.MakeLauncher = [](GameLauncherServices services) -> engine::Ref<BaseGameLauncher> {
        return engine::New<ColoringGameLauncher>(std::move(services));
    };
    BuiltGames::Register(std::move(game));
}

}  // namespace games::coloring
