#pragma once
// Scenarios that switch one controller override on or off by themselves. Their overrides are
// global: composite poses can neither replace nor stop them.

#include "engine/skeleton/skeleton_animation.hpp"
#include "games/elements/mascot/control_override_data.hpp"

#include <functional>

namespace games::mascot {

struct StartControlOverrideScenarioData {
    engine::Handle<engine::SkeletonAnimation> Skeleton;
    SkeletonControllerType ControllerType = SkeletonControllerType::Eyes;
    ControlOverrideData Data;
};

struct HideControlOverrideScenarioData {
    engine::Handle<engine::SkeletonAnimation> Skeleton;
    SkeletonControllerType ControllerType = SkeletonControllerType::Eyes;
};

class StartControlOverrideScenario final {
public:
    explicit StartControlOverrideScenario(StartControlOverrideScenarioData data) : _data(std::move(data)) {}
    void StartScenario(const std::function<void()>& completeAction = {});
    void TerminateScenario() {}

private:
    StartControlOverrideScenarioData _data;
};

class HideControlOverrideScenario final {
public:
    explicit HideControlOverrideScenario(HideControlOverrideScenarioData data) : _data(std::move(data)) {}
    void StartScenario(const std::function<void()>& completeAction = {});
    void TerminateScenario() {}

private:
    HideControlOverrideScenarioData _data;
};

}  // namespace games::mascot
