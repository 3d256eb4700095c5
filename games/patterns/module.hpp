#pragma once
// The patterns game's registration: its scene types and data records, and the game itself.

namespace engine {
class TypeRegistry;
}

namespace games::patterns {

void RegisterTypes(engine::TypeRegistry& registry);
// Registers the game with the app's built games; registering again replaces the registration.
void Register();

}  // namespace games::patterns
