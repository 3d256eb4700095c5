#pragma once
// The memory cards game's registration: its scene types and data records, and the game itself.

namespace engine {
class TypeRegistry;
}

namespace games::memory_cards {

// The components, records and enumerations the game's scene and data assets name.
void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::memory_cards
