#include "games/tetris_party/module.hpp"

#include "core/audio/audio_enum_converter.hpp"
#include "engine/data/type_registry.hpp"
#include "games/framework/launch/built_games.hpp"
#include "games/tetris_party/animal_tiles.hpp"
#include "games/tetris_party/grid_decorations.hpp"
#include "games/tetris_party/party_effects.hpp"
#include "games/tetris_party/party_house.hpp"
#include "games/tetris_party/skip_button.hpp"
#include "games/tetris_party/star_slider.hpp"
#include "games/tetris_party/task_view.hpp"
#include "games/tetris_party/tetris_party_game.hpp"
#include "games/tetris_party/tetris_party_player.hpp"
#include "games/tetris_party/tetris_party_scene.hpp"
#include "games/tetris_party/tile_art.hpp"

#include <utility>

namespace games::tetris_party {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<TetrisPartyAudioEnum>();
    registry.AddEnum<FlaggedColor>();
    core::audio::AudioEnumConverter::Register<TetrisPartyAudioEnum>("games::tetris_party");
    registry.Add<SizeAndRotation>("TetrisSizeAndRotation");
    registry.Add<SizableSpriteAsset>("TetrisSizableSprite");
    registry.Add<AnimalSpriteAsset>("TetrisAnimalSprite");
    registry.Add<AnimalTilesDataStorage>("AnimalTilesDataStorage");
    registry.Add<ColorData>("TetrisColorData");
    registry.Add<ColorDataStorage>("TetrisColorDataStorage");
    registry.Add<AnimalTileBehaviour>("AnimalTileBehaviour");
    registry.Add<GridTileBehaviour>("GridTileBehaviour");
    registry.Add<AnimalTilePoolTask>("AnimalTilePoolTask");
    registry.Add<AnimalTilesFactory>("AnimalTilesFactory");
    registry.Add<SpriteRendererController>("TetrisSpriteRendererController");
    registry.Add<GridDecorations>("TetrisGridDecorations");
    registry.Add<StarSliderBackground>("TetrisStarSliderBackground");
    registry.Add<StarBehaviour>("TetrisStarBehaviour");
    registry.Add<StarSlider>("TetrisStarSlider");
    registry.Add<TaskView>("TetrisTaskView");
    registry.Add<SkipButtonBehaviour>("SkipButtonBehaviour");
    registry.Add<AnimalAnimationBehaviour>("AnimalAnimationBehaviour");
    registry.Add<PartyHouse>("PartyHouse");
    registry.Add<TiboAnimationBehaviour>("TiboAnimationBehaviour");
    registry.Add<AnimationObject>("TetrisAnimationObject");
    registry.Add<ColorAnimation, AnimationObject>("TetrisColorAnimation");
    registry.Add<RotationAnimation, AnimationObject>("TetrisRotationAnimation");
    registry.Add<ScaleAnimation, AnimationObject>("TetrisScaleAnimation");
    registry.Add<SunReflectionAnimation, AnimationObject>("TetrisSunReflectionAnimation");
    registry.Add<TetrisPartyGame>("TetrisPartyGame");
    AddSharedType<foundation::PoolController>(registry, "PoolController");
}

void Register() {
    auto game = MakeBuiltGame<TetrisPartyScene, TetrisPartyPlayer>(GameType::TetrisParty);
    game.Settings.CameraHalfHeight = TetrisPartyScene::CameraHalfHeight;
    // The task area the loose tiles rest in, right of the grid, with Tibo's column on its left; the
    // grid in its frame, with the star bar above it, raised over Tibo's corner: on a screen as
    // narrow as 4:3 he stands beneath it, and the board shows as large as the screen's height lets.
    game.Settings.Board = WorldRect{{0.8f, -3.9f}, {9.3f, 3.4f}};
    game.Settings.Raised = WorldRect{{-5.6f, -3.25f}, {1.6f, 3.3f}};
    // A wider screen closes the view in on the board, beside Tibo, until the task area's height
    // fills it; the clearing, the sun and the party house stand on the screen as they do at 4:3,
    // the confetti keeps its size.
    game.Settings.LeastHalfHeight = TetrisPartyScene::LeastHalfHeight;
    game.Settings.Backdrops = {"Scenery", "Sky", "House"};
    game.Settings.Beside = {"WinConfetti"};
    game.Settings.Mascot = "Tibo";
    game.Settings.Characters = {"Crocodile", "Monkey", "Tiger", "Zebra", "Elephant", "Giraffe", "Parrot"};
    BuiltGames::Register(std::move(game));
}

}  // namespace games::tetris_party
