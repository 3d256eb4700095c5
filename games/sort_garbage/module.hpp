#pragma once
// The garbage sorting game as the app registers it.

namespace engine {
class TypeRegistry;
}

namespace games::sort_garbage {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::sort_garbage
