#pragma once
// The flash cards game's registration: the types its scenes and data assets name, and the built
// game the launcher starts.

namespace engine {
class TypeRegistry;
}

namespace games::flash_cards {

// The components, records and enumerations the game's scenes and data assets name.
void RegisterTypes(engine::TypeRegistry& registry);
// Registers the built game: its scene, its player and its settings.
void Register();

}  // namespace games::flash_cards
