#pragma once
// The farm adventures game's registration: the types its scenes and data assets name.

namespace engine {
class TypeRegistry;
}

namespace games::farm_adventures {

// The components, records and enumerations the game's scenes and data assets name.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::farm_adventures
