#pragma once
// Registers the fun elements' types by name, for scenes written as text, and their injection.

namespace engine {
class TypeRegistry;
}

namespace games::fun {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::fun
