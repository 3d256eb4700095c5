#pragma once
// Makes the pickers and the text input views authorable in scenes and templates.

namespace engine {
class TypeRegistry;
}

namespace ui::inputs {

void RegisterInputTypes(engine::TypeRegistry& registry);

}  // namespace ui::inputs
