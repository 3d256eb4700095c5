#pragma once
// Registers the effects' component types by name, for scenes written as text, and their parts of
// the game-scene template.

namespace engine {
class TypeRegistry;
}

namespace games::effects {

void RegisterTypes(engine::TypeRegistry& registry);
// Gives every game scene the tutorials' dimming overlay, under the menu button.
void RegisterGameSceneParts();

}  // namespace games::effects
