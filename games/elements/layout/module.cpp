#include "games/elements/layout/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/elements/layout/infinite_scroll.hpp"

namespace games::layout {

void RegisterTypes(engine::TypeRegistry& registry) { registry.Add<InfiniteScroll>("InfiniteScroll"); }

}  // namespace games::layout
