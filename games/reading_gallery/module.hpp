#pragma once
// The reading gallery: its types for the scene loader and its built game.

namespace engine {
class TypeRegistry;
}

namespace games::reading_gallery {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::reading_gallery
