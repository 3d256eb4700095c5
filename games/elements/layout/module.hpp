#pragma once
// Registers the layout components that scenes may name.

namespace engine {
class TypeRegistry;
}

namespace games::layout {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::layout
