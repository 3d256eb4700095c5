#pragma once
// The talking buddy game: its types for the scene loader and its built game.

namespace engine {
class TypeRegistry;
}

namespace games::talking_buddy {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::talking_buddy
