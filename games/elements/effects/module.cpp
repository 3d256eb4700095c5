#include "games/elements/effects/module.hpp"

#include "engine/data/type_registry.hpp"
#include "games/elements/effects/tutorial_fader.hpp"

namespace games::effects {

void RegisterTypes(engine::TypeRegistry& registry) { registry.Add<TutorialFader>("TutorialFader"); }

}  // namespace games::effects
