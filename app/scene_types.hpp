#pragma once
// Every component and data asset type that scenes of this app may name, registered by the module
// that owns it: a module declares its registration with SCENE_TYPES in its CMakeLists.txt, and the
// build writes this function from the declarations, lowest layer first (cmake/Modules.cmake's order).

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace app {

void RegisterSceneTypes(engine::TypeRegistry& registry);

}  // namespace app
