#pragma once
// The fill-the-gaps game's registration: the components, records and enumerations its scenes and
// data assets name, and the built game the app opens.

namespace engine {
class TypeRegistry;
}

namespace games::fill_the_gaps {

void RegisterTypes(engine::TypeRegistry& registry);
// Registers the built game; its types are added with the framework's.
void Register();

}  // namespace games::fill_the_gaps
