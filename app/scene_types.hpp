#pragma once
// Every component and data asset type that scenes of this app may name, registered by the module
// that owns it. A module with components of its own adds its registration here.

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace app {

void RegisterSceneTypes(engine::TypeRegistry& registry);

}  // namespace app
