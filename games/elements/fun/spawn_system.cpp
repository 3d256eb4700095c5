/*
 * Makes template copies that stay inactive until a caller activates them, and parks them again on
 * release; no list of handed-out copies is kept here.
 */
#include "games/elements/fun/spawn_system.hpp"

#include "engine/scene/scene_object.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"

namespace games::fun {

engine::SceneObject& SpawnSystem::Create(engine::SceneObject& prefab, std::function<engine::SceneObject*()> parent,
                                         const engine::TypeRegistry* registry) {
    auto& copy = engine::CloneSceneObject(prefab, &Owner(), registry);
    copy.SetActive(false);
    // The parent is asked for only now, with the copy already inactive; a null answer leaves it
    // under this object.
    if (parent)
        if (auto* target = parent()) copy.SetParent(target, true);
    return copy;
}

void SpawnSystem::ReleaseObject(engine::SceneObject& copy) {
    copy.SetActive(false);
    copy.SetParent(&Owner(), true);
}

void SpawnSystem::DestroySceneObject(engine::SceneObject& object) { object.Destroy(); }

// The task holds its own reference to the entry while it waits; an entry already complete ends it
// without a frame's delay.
engine::Task<> SpineExtension::AsyncWaitForCompletion(engine::Ref<engine::TrackEntry> entry) {
    while (!entry->IsComplete()) co_await engine::NextFrame();
}

}  // namespace games::fun
