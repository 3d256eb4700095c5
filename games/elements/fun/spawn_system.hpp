#pragma once
// Copies of templates made, parked and destroyed: inactive copies wait under the spawn system's
// own object. And a wait for a skeleton's track entry to complete.

#include "engine/data/field_table.hpp"
#include "engine/scene/component.hpp"
#include "engine/skeleton/animation_state.hpp"
#include "engine/tasks/task.hpp"

#include <functional>

namespace engine {
class TypeRegistry;
}

namespace games::fun {

class SpawnSystem final : public engine::Component {
public:
    static void Fields(engine::FieldTable<SpawnSystem>& t) {}

    // Copies the template under this object, inactive; with `parent`, moves the copy under the
    // object it names. Copies through `registry` (the global one when null).
    engine::SceneObject& Create(engine::SceneObject& prefab, std::function<engine::SceneObject*()> parent = {},
                                const engine::TypeRegistry* registry = nullptr);
    // Deactivates a copy and parks it here again.
    // (Release itself is the engine object's count.)
    void ReleaseObject(engine::SceneObject& copy);
    void DestroySceneObject(engine::SceneObject& object);
};

class SpineExtension final {
public:
    // Completes at the first frame update at which the entry is complete (a looping one after its
    // first pass).
    static engine::Task<> AsyncWaitForCompletion(engine::Ref<engine::TrackEntry> entry);
};

}  // namespace games::fun
