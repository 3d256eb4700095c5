#include "games/elements/fun/module.hpp"

#include "engine/container/container.hpp"
#include "engine/container/injection.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "games/elements/fun/drag_touch_controller.hpp"
#include "games/elements/fun/fun_element.hpp"
#include "games/elements/fun/interactable_object.hpp"
#include "games/elements/fun/triggers.hpp"
#include "games/elements/fun/water_jiggle.hpp"

namespace games::fun {

void RegisterTypes(engine::TypeRegistry& registry) {
    registry.AddEnum<TriggerType>();
    registry.Add<FunElementsController>("FunElementsController");
    registry.Add<FunElement>("FunElement");
    registry.Add<StartTrigger>("StartTrigger");
    registry.Add<InputTrigger>("InputTrigger");
    registry.Add<EvenOddInputTrigger>("EvenOddInputTrigger");
    registry.Add<CollisionTrigger>("CollisionTrigger");
    registry.Add<DragTouchController>("DragTouchController");
    registry.Add<ClickProvider>("ClickProvider");
    registry.Add<InteractableObject>("InteractableObject");
    registry.Add<WaterJiggle>("WaterJiggle");
    engine::Injection::Register<FunElementsController>();
    engine::Injection::Register<DragTouchController>();
    engine::Injection::Register<InputTrigger>();
    engine::Injection::Register<EvenOddInputTrigger>();
}

}  // namespace games::fun
