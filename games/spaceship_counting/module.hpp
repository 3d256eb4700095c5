#pragma once
// The spaceship counting game's registration: its scene types and data records, and the game itself.

namespace engine {
class TypeRegistry;
}

namespace games::spaceship_counting {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::spaceship_counting
