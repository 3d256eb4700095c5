#pragma once
// Where the transition system gets its templates: instances by content key, which survive scene
// loads, and whether a key's content is downloaded. The shipped templates are built in code
// (TransitionTemplates); downloadable ones come from the assets system.

#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task.hpp"

#include <string>

namespace flows::transitions {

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
