#pragma once
// One instance of a type: a plain object made on first access, a component that exists once in
// the loaded scenes, or one made once and kept across scene loads.

#include "engine/scene/scene_manager.hpp"

#include <memory>
#include <mutex>

namespace foundation {

template <class T>
class Singleton {
public:
    static T& Instance() {
        auto& instance = Slot();
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }
    static void Reset() { Slot().reset(); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
    }
};

namespace detail {
template <class T>
T* FindInLoadedScenes() {
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        if (auto* found = scene->template FindObjectOfType<T>()) return found;
    return engine::SceneManager::Current().PersistentScene().template FindObjectOfType<T>();
}
}  // namespace detail

// T derives SceneSingleton<T>.
template <class T>
class SceneSingleton : public engine::Component {
public:
    // The stored live one, else the first active T in the loaded scenes, else a new object named
    // after T with a T on it.
    static T& Instance() {
        auto& stored = Stored();
        if (!stored) {
            T* found = detail::FindInLoadedScenes<T>();
            if (!found) {
                auto& object = engine::SceneManager::Current().ActiveScene().CreateObject("");
                found = &object.template AddComponent<T>();
                object.SetName(found->TypeName());
            }
            stored = found;
        }
        return *stored;
    }
    // Stored when none is live; otherwise `value` is destroyed at once.
    static void SetInstance(T& value) {
        auto& stored = Stored();
        if (!stored && value.HasOwner()) {
            stored = &value;
            return;
        }
        value.DestroyImmediate();
    }

private:
    static engine::Handle<T>& Stored() {
        static engine::Handle<T> instance;
        return instance;
    }
};

// T derives CrossSceneSingelton<T>. Once any T is destroyed, Instance gives null for good.
template <class T>
class CrossSceneSingelton : public engine::Component {
public:
    static T* Instance() {
        auto& state = State();
        if (state.applicationIsQuitting) return nullptr;
        std::lock_guard lock(state.lock);
        if (!state.instance) {
            T* found = detail::FindInLoadedScenes<T>();
            if (!found) {
                auto& manager = engine::SceneManager::Current();
                auto& object = manager.ActiveScene().CreateObject("");
                found = &object.template AddComponent<T>();
                object.SetName("(singleton) " + found->TypeName());
                manager.DontDestroyOnLoad(object);
            }
            state.instance = found;
        }
        return state.instance.TryGet();
    }
    static void Reset() {
        State().applicationIsQuitting = false;
        State().instance.Reset();
    }

protected:
    void OnDestroyed() override {
        State().applicationIsQuitting = true;
        Component::OnDestroyed();
    }

private:
    struct Statics {
        engine::Handle<T> instance;
        std::mutex lock;
        bool applicationIsQuitting = false;
    };
    static Statics& State() {
        static Statics statics;
        return statics;
    }
};

}  // namespace foundation
