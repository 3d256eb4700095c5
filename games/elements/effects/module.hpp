#pragma once
// Registers the effects' component types by name, for scenes written as text, and their parts of
// the game-scene template.

namespace engine {
class Scene;
class TypeRegistry;
}  // namespace engine

namespace games {
struct GameScene;
}

namespace games::effects {

void RegisterTypes(engine::TypeRegistry& registry);
// Gives every game scene the tutorials' dimming overlay, under the menu button, and makes the
// template's hand object a hint hand that fades its sprite.
void RegisterGameSceneParts();
// Adds the tutorial fader to a game scene being built and records it in `parts`.
void AddTutorialFader(engine::Scene& scene, GameScene& parts);
// Puts a hint hand on the scene's hand object, fading its sprite; one already there is kept.
void AddHintHand(engine::Scene& scene, GameScene& parts);

}  // namespace games::effects
