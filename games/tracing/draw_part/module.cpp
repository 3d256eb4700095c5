/*
 * Registers the colouring part's types after the common tracing ones; DrawGamePart being found
 * means all three are there, so repeated calls add nothing twice.
 */
#include "games/tracing/draw_part/module.hpp"

#include "games/tracing/common/module.hpp"
#include "games/tracing/draw_part/draw_game_part.hpp"

namespace games::tracing {

void RegisterDrawPartTypes(engine::TypeRegistry& registry) {
    RegisterTracingCommonTypes(registry);
    if (registry.Find("DrawGamePart")) return;
    registry.Add<DrawingData>("DrawingData");
    registry.Add<DrawingDataStorage>("DrawingDataStorage");
    registry.Add<DrawGamePart>("DrawGamePart");
}

}  // namespace games::tracing
