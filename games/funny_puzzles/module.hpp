#pragma once
// The jigsaw game's registration: its scene types and the game itself.

namespace engine {
class TypeRegistry;
}

namespace games::funny_puzzles {

// The components, records and enumerations the game's scene names.
void RegisterTypes(engine::TypeRegistry& registry);
// Registers the game with the app's built games: its scene over the template, its player and its
// types. Registering again replaces the registration.
void Register();

}  // namespace games::funny_puzzles
