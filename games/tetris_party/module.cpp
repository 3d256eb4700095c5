#include "games/tetris_party/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/tetris_party/party_house.hpp"
#include "games/tetris_party/skip_button.hpp"
#include "games/tetris_party/star_slider.hpp"

namespace games::tetris_party {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.Add<StarSliderBackground>("TetrisStarSliderBackground");
    registry.Add<StarBehaviour>("TetrisStarBehaviour");
    registry.Add<StarSlider>("TetrisStarSlider");
    registry.Add<SkipButtonBehaviour>("SkipButtonBehaviour");
    registry.Add<AnimalAnimationBehaviour>("AnimalAnimationBehaviour");
    registry.Add<PartyHouse>("PartyHouse");
    registry.Add<TiboAnimationBehaviour>("TiboAnimationBehaviour");
}

}  // namespace games::tetris_party
