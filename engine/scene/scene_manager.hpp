#pragma once
// Owns the loaded scenes and runs their components' hooks on the frame loop. Objects can outlive
// a scene by moving to the persistent scene. Loading by key goes through a loader that fills the
// new scene (the content layer registers one).

#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class LoadMode : uint8_t { Single, Additive };

class SceneManager final : public FrameSystem {
public:
    // Fills `scene` with the content named `key`; throws when it cannot.
    using Loader = std::function<void(Scene& scene, const std::string& key)>;
    static constexpr int SystemOrder = 0;

    explicit SceneManager(Runtime& runtime);
    ~SceneManager() override;
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    static SceneManager& Current();
    static bool Exists() noexcept;

    // An empty scene, loaded additively.
    Scene& CreateScene(std::string name);
    Scene& ActiveScene() const;
    void SetActiveScene(Scene& scene);
    const std::vector<Ref<Scene>>& Scenes() const noexcept { return _scenes; }
    // What is drawn and touched: the loaded scenes, then the persistent one (whose objects, a
    // transition's cover among them, outlive every scene change).
    std::vector<Ref<Scene>> LoadedScenes() const;
    // Never unloaded; holds what must outlive scene changes.
    Scene& PersistentScene() const { return *_persistent; }
    // Moves a root object (with its subtree) to the persistent scene.
    void DontDestroyOnLoad(SceneObject& object);

    void SetLoader(Loader loader) { _loader = std::move(loader); }
    // Single: every other scene but the persistent one is unloaded first. The new scene becomes
    // active. A failing loader leaves no half-filled scene behind and rethrows.
    Scene& LoadScene(const std::string& key, LoadMode mode = LoadMode::Single);
    void UnloadScene(Scene& scene);

    // Objects in all loaded scenes.
    size_t ObjectCount() const;

    void FixedStep(const FrameTime& time) override;
    void Update(const FrameTime& time) override;
    void LateUpdate(const FrameTime& time) override;
    void EndFrame() override;

private:
    friend class Component;
    friend class SceneObject;
    void Register(Component& component);
    void QueueDestroy(Ref<Object> object);
    void ProcessDestroyQueue();
    template <class F>
    void EachRunning(F&& call);

    Runtime& _runtime;
    std::vector<Ref<Scene>> _scenes;
    Ref<Scene> _persistent;
    Handle<Scene> _active;
    Loader _loader;
    std::vector<Handle<Component>> _running;
    std::vector<Ref<Object>> _destroyQueue;
    SceneManager* _previous;
};

}  // namespace engine
