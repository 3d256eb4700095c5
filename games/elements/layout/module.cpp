/*
 * Enters the scroll, the frame renderer, the grids and three enums into the registry the caller
 * passes in; nothing is registered until RegisterTypes runs.
 */
#include "games/elements/layout/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/elements/layout/grid.hpp"
#include "games/elements/layout/infinite_scroll.hpp"
#include "games/elements/layout/screen_content_frame_renderer.hpp"
#include "games/elements/layout/ui_grids.hpp"

namespace games::layout {

void RegisterTypes(engine::TypeRegistry& registry) {
    // The name is a separate literal, so renaming the C++ class alone leaves the registered name
    // unchanged.
    registry.Add<InfiniteScroll>("InfiniteScroll");
    registry.Add<ScreenContentFrameRenderer>("ScreenContentFrameRenderer");
    registry.AddEnum<StartCorner>();
    registry.AddEnum<GridConfiguration>();
    registry.AddEnum<RowAlignment>();
    registry.Add<WorldSpaceGrid>("WorldSpaceGrid");
    registry.Add<HorizontalSpaceGrid>("HorizontalSpaceGrid");
    registry.Add<CustomCellsUIGrid>("CustomCellsUIGrid");
    registry.Add<CustomElementsSizeUIGrid>("CustomElementsSizeUIGrid");
}

}  // namespace games::layout
