#pragma once
// The sorting bins game as the app registers it.

namespace engine {
class TypeRegistry;
}

namespace games::sorting_bin {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::sorting_bin
