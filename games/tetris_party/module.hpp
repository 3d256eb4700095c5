#pragma once
// The block puzzle party's registration: its scene types and data records, and the built game.

namespace engine {
class TypeRegistry;
}

namespace games::tetris_party {

// The components, records and enumerations the game's scene names.
void RegisterTypes(engine::TypeRegistry& registry);
// Registers the game with the app's built games: its scene over the template, its player and its
// types. Registering again replaces the registration.
void Register();

}  // namespace games::tetris_party
