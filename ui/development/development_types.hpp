#pragma once
// Makes development mode's scene components authorable in scenes and templates: the objects tied
// to the mode, the build or the platform, the configurator, the unlock and the panels' parts.

namespace engine {
class TypeRegistry;
}

namespace ui::development {

void RegisterDevelopmentTypes(engine::TypeRegistry& registry);

}  // namespace ui::development
