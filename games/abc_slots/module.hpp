#pragma once
// The letter slots game's registration: the records and components its scene and lessons name,
// and the game the app builds.

namespace engine {
class TypeRegistry;
}

namespace games::abc_slots {

void RegisterTypes(engine::TypeRegistry& registry);
// Registers the built game with its scene, player and settings.
void Register();

}  // namespace games::abc_slots
