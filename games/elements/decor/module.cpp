/*
 * Makes three decor types creatable by name through the given registry.
 */
#include "games/elements/decor/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/elements/decor/decor_item.hpp"
#include "games/elements/decor/move_controller.hpp"

namespace games::decor {

void RegisterTypes(engine::TypeRegistry& registry) {
    // The registered name differs from the class name; scenes must use the registered one.
    registry.Add<MoveController>("DecorMoveController");
    registry.Add<WorldSpaceButton>("WorldSpaceButton");
    registry.Add<DecorItem>("DecorItem");
}

}  // namespace games::decor
