#pragma once
// The harvest game: Tibo walks with a basket through a field or a garden, the child taps the
// crops asked for into it, and a combine turns them into a meal.

namespace engine {
class TypeRegistry;
}

namespace games::harvest {

void RegisterTypes(engine::TypeRegistry& registry);
// Registers the harvest's built game.
void Register();

}  // namespace games::harvest
