#pragma once
// A base of scene components that must exist once: Instance finds the stored one, else one in the
// loaded scenes, else makes one on a new object, named after the type, that survives scene loads.

#include "engine/scene/scene_manager.hpp"
#include "foundation/patterns/singletons.hpp"

namespace core::scene_tools {

template <class T>
class SceneComponentSingleton : public engine::Component {
public:
    static T& Instance() {
        auto& stored = Stored();
        if (!stored) {
            T* found = foundation::detail::FindInLoadedScenes<T>();
            if (!found) {
                auto& object = engine::SceneManager::Current().PersistentScene().CreateObject("");
                found = &object.template AddComponent<T>();
                object.SetName(found->TypeName());
            }
            stored = found;
        }
        return *stored;
    }

private:
    static engine::Handle<T>& Stored() {
        static engine::Handle<T> instance;
        return instance;
    }
};

}  // namespace core::scene_tools
