#pragma once
// Registers the effects' component types by name, for scenes written as text.

namespace engine {
class TypeRegistry;
}

namespace games::effects {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::effects
