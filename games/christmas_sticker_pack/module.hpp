#pragma once
// The christmas sticker pack game's registration: its scene types and data records, and the game itself.

namespace engine {
class TypeRegistry;
}

namespace games::christmas_sticker_pack {

// The components, records and enumerations the game's scene and data assets name.
void RegisterTypes(engine::TypeRegistry& registry);
// Registers the game with the app's built games: its scene over the template, its player and its
// types. Registering again replaces the registration.
void Register();

}  // namespace games::christmas_sticker_pack
