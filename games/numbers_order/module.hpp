#pragma once
// The numbers order game's registration: its scene types and data records, and the game itself.

namespace engine {
class TypeRegistry;
}

namespace games::numbers_order {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::numbers_order
