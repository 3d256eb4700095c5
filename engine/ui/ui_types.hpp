#pragma once
// Registers the canvases, layouts and widgets that scenes name, with their enumerations.

namespace engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

}  // namespace engine
