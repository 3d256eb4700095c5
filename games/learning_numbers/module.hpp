#pragma once
// The space numbers game's registration: its scene types and data records, and the game itself.

namespace engine {
class TypeRegistry;
}

namespace games::learning_numbers {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::learning_numbers
