#pragma once
// What the transition system asks of the services around it: the two settings values, the
// split-test report, and the downloadable templates.

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task.hpp"
#include "flows/transitions/transition_settings.hpp"

#include <memory>
#include <string>
#include <vector>

namespace flows::transitions {

class ITransitionSettingsProvider {
public:
    virtual ~ITransitionSettingsProvider() = default;
    // The value under "TransitionsFlow", possibly null; throws std::runtime_error
    // "There is no config for key TransitionsFlow" when no source has the key.
    virtual std::shared_ptr<TransitionsFlow> GetTransitionsFlow() = 0;
    // The value under "TransitionSettings"; throws like GetTransitionsFlow.
    virtual std::shared_ptr<const std::vector<TransitionSettings>> GetTransitionSettings() = 0;
};

struct SplitTest {
    std::string group;
    std::string name;
};

class ISplitTestsAnalytics {
public:
    virtual ~ISplitTestsAnalytics() = default;
    virtual void SendSplitTestEvent(std::vector<SplitTest> splitTests) = 0;
};

class ITransitionContent {
public:
    virtual ~ITransitionContent() = default;
    // Whether the content under `key` is downloaded and can be instantiated.
    virtual bool IsLoaded(const std::string& key) = 0;
    // A new instance of the template, with no parent.
    virtual engine::Task<engine::Handle<engine::SceneObject>> InstantiateAsync(std::string key) = 0;
    // Keeps the instance alive across scene loads.
    virtual void DontDestroyOnLoad(engine::SceneObject& instance) = 0;
    virtual void ReleaseInstance(engine::Handle<engine::SceneObject> instance) = 0;
};

}  // namespace flows::transitions
