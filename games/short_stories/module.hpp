#pragma once
// The short stories game: its types for the scene loader and its built game.

namespace engine {
class TypeRegistry;
}

namespace games::short_stories {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::short_stories
