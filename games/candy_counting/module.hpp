#pragma once
// The candy counting game's registration: its scene types and data records, and the game itself.

namespace engine {
class TypeRegistry;
}

namespace games::candy_counting {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::candy_counting
