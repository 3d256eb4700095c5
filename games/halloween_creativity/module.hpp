#pragma once
// The Halloween creator's scene types.

namespace engine {
class TypeRegistry;
}

namespace games::halloween_creativity {

void RegisterTypes(engine::TypeRegistry& registry);

}  // namespace games::halloween_creativity
