#pragma once
// The cooking game's registration: the types its scenes and data assets name.

namespace engine {
class TypeRegistry;
}

namespace games::cooking {

// The records and enumerations the game's scenes and data assets name.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::cooking
