#pragma once
// The flash cards game's registration: the types its scenes and data assets name.

namespace engine {
class TypeRegistry;
}

namespace games::flash_cards {

// The components, records and enumerations the game's scenes and data assets name.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::flash_cards
