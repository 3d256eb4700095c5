#pragma once
// Makes the layout tools authorable in scenes and templates.

namespace engine {
class TypeRegistry;
}

namespace ui::layout {

void RegisterLayoutTypes(engine::TypeRegistry& registry);

}  // namespace ui::layout
