#include "games/tetris_party/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/tetris_party/animal_tiles.hpp"
#include "games/tetris_party/grid_decorations.hpp"
#include "games/tetris_party/party_effects.hpp"
#include "games/tetris_party/party_house.hpp"
#include "games/tetris_party/skip_button.hpp"
#include "games/tetris_party/star_slider.hpp"
#include "games/tetris_party/task_view.hpp"

namespace games::tetris_party {

void RegisterTypes(engine::TypeRegistry& registry) {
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
}

}  // namespace games::tetris_party
