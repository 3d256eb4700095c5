#pragma once
// The letter slots game's registration: the records and components its scene and lessons name.

namespace engine {
class TypeRegistry;
}

namespace games::abc_slots {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::abc_slots
