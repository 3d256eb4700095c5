#pragma once
// The farm adventures game's registration: the types its scenes and data assets name.

namespace engine {
class TypeRegistry;
}

namespace games::farm_adventures {

// The components, records and enumerations the game's scenes and data assets name.
void RegisterTypes(engine::TypeRegistry& registry);
// The game's BuiltGame: its scene, its player and its camera's frame.
void Register();

}  // namespace games::farm_adventures
