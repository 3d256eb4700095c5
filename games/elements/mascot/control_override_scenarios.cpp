/*
 * Each scenario makes one call on the skeleton's override controller and reports completion as
 * soon as that call returns. The `true` in both calls sets these overrides apart from those of
 * composite poses, which pass `false`.
 */
#include "games/elements/mascot/control_override_scenarios.hpp"

#include "games/elements/mascot/spine_controller_override.hpp"
#include "games/elements/mascot/spine_extensions.hpp"

namespace games::mascot {

void StartControlOverrideScenario::StartScenario(const std::function<void()>& completeAction) {
    SpineExtensions::GetSpineControllerOverride(*_data.Skeleton).StartOverride(_data.ControllerType, _data.Data, true);
    if (completeAction) completeAction();
}

void HideControlOverrideScenario::StartScenario(const std::function<void()>& completeAction) {
    SpineExtensions::GetSpineControllerOverride(*_data.Skeleton).StopOverride(_data.ControllerType, true);
    if (completeAction) completeAction();
}

}  // namespace games::mascot
