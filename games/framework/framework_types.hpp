#pragma once
// The game framework's scene components and data types, for scenes and assets to name.

namespace engine {
class TypeRegistry;
}

namespace games {

// The framework's components, the game entry records, and the scene types of every built game.
void RegisterGameFrameworkTypes(engine::TypeRegistry& registry);

}  // namespace games
