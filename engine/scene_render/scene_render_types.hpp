#pragma once
// Registers the renderers, masks, sorting groups and cameras that scenes name, with the drawing
// and text enumerations their fields use.

namespace engine {

class TypeRegistry;

void RegisterSceneRenderTypes(TypeRegistry& registry);

}  // namespace engine
