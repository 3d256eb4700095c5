#pragma once
// The rotating picture's registration: its scene's types and its built game.

namespace engine {
class TypeRegistry;
}

namespace games::twisted_stories {

void RegisterTypes(engine::TypeRegistry& registry);
// Registers the built game (its scene, player and types) with the game framework.
void Register();

}  // namespace games::twisted_stories
