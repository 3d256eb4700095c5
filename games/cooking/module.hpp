#pragma once
// The cooking game's registration: the types its scenes and data assets name, and its built game.

namespace engine {
class TypeRegistry;
}

namespace games::cooking {

// The records, components and enumerations the game's scenes and data assets name.
void RegisterTypes(engine::TypeRegistry& registry);
// The game's built game, for the launcher.
void Register();

}  // namespace games::cooking
