#pragma once
// Registers the card elements' types by name, for scenes written as text: the flash card's view
// and the swipe detector that the flash-cards game and the farm's barn share.

namespace engine {
class TypeRegistry;
}

namespace games::cards {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::cards
