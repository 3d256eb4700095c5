#pragma once
// Registers the mascot's types by name, for scenes written as text and for pooled copies.

namespace engine {
class TypeRegistry;
}

namespace games::mascot {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::mascot
