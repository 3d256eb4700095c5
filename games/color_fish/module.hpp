#pragma once
// The colour fish game as the app registers it.

namespace engine {
class TypeRegistry;
}

namespace games::color_fish {

void RegisterTypes(engine::TypeRegistry& registry);
void Register();

}  // namespace games::color_fish
