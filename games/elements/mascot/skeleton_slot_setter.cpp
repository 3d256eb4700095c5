/*
 * Runs an object's slot setters one by one, with the try block inside the loop so that a
 * std::exception costs only its own setter. Other exception types still propagate.
 */
#include "games/elements/mascot/skeleton_slot_setter.hpp"

#include "engine/scene/scene_object.hpp"

namespace games::mascot {

void SceneObjectSlotSetters::ApplyAll(const engine::SceneObject& object,
                                      const std::function<void(const std::string&)>& report) {
    for (auto* setter : object.GetComponents<ISkeletonSlotSetter>()) {
        try {
            setter->SetSlot();
        } catch (const std::exception& error) {
            report(fmt::format("a slot setter of '{}' failed after a skin change: {}", object.Name(), error.what()));
        }
    }
}

}  // namespace games::mascot
