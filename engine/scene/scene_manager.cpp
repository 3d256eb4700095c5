/*
 * Drives component hooks from the runtime's frame loop and manages scene lifetimes. Components
 * register themselves when they start running; the passes go over that list, and Update first
 * prunes entries that have stopped. Queued destruction waits for EndFrame, so objects stay in the
 * tree until the frame's hooks are done. Managers nest: each remembers the one that was current
 * before it and restores it on destruction, so they must be destroyed in reverse order of
 * creation.
 */
#include "engine/scene/scene_manager.hpp"

#include "engine/core/log.hpp"

#include <stdexcept>

namespace engine {
namespace {

SceneManager*& CurrentManager() {
    static SceneManager* current = nullptr;
    return current;
}

// A hook that throws is logged with its object, and the frame goes on.
template <class F>
void Guard(Component& component, const char* hook, F&& call) {
    // Only exceptions derived from std::exception are caught. OnCreated, OnEnabled and OnDisabled
    // do not pass through here; what they throw reaches whoever caused the change.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("{} of {} on {} failed: {}", hook, component.TypeName(),
                   component.HasOwner() ? component.Owner().Path() : std::string("(detached)"), error.what());
    }
}

}  // namespace

SceneManager::SceneManager(Runtime& runtime) : _runtime(runtime), _previous(CurrentManager()) {
    // Made current before any scene exists, so code that runs on behalf of the scenes can find
    // this manager.
    CurrentManager() = this;
    _persistent = New<Scene>(*this, "Persistent");
    _active = Handle<Scene>(&CreateScene("Untitled"));
    _runtime.AddSystem(*this, SystemOrder);
}

SceneManager::~SceneManager() {
    // Leaves the frame loop first, then unloads the scenes, newest first and the persistent one
    // last. The current pointer is restored at the end because hooks run by the unloading may
    // still call Current().
    _runtime.RemoveSystem(*this);
    for (size_t i = _scenes.size(); i-- > 0;) _scenes[i]->Unload();
    _scenes.clear();
    _persistent->Unload();
    _persistent.Reset();
    _destroyQueue.clear();
    _running.clear();
    CurrentManager() = _previous;
}

SceneManager& SceneManager::Current() {
    if (!CurrentManager()) throw std::logic_error("no engine::SceneManager exists");
    return *CurrentManager();
}

bool SceneManager::Exists() noexcept { return CurrentManager() != nullptr; }

Scene& SceneManager::CreateScene(std::string name) {
    auto scene = New<Scene>(*this, std::move(name));
    _scenes.push_back(scene);
    return *scene;
}

Scene& SceneManager::ActiveScene() const { return _active.Get(); }

std::vector<Ref<Scene>> SceneManager::LoadedScenes() const {
    std::vector<Ref<Scene>> scenes;
    for (const auto& scene : _scenes)
        if (scene->IsLoaded()) scenes.push_back(scene);
    scenes.push_back(_persistent);
    return scenes;
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (!scene.IsLoaded()) throw std::logic_error(fmt::format("{} is not loaded", scene.TypeName()));
    _active = Handle<Scene>(&scene);
}

void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    if (object.Parent()) throw std::invalid_argument(fmt::format("{} is not a root object", object.Path()));
    Ref<SceneObject> moved = object.GetScene().RemoveRoot(object);
    // The subtree's scene handles change too, so its components now name the persistent scene's
    // task scope.
    _persistent->AddRoot(std::move(moved));
}

Scene& SceneManager::LoadScene(const std::string& key, LoadMode mode) {
    // Checked before anything is unloaded, so a missing loader leaves the present scenes as they
    // were.
    if (!_loader) throw std::logic_error(fmt::format("no scene loader is set to load '{}'", key));
    if (mode == LoadMode::Single)
        for (size_t i = _scenes.size(); i-- > 0;) UnloadScene(*_scenes[i]);
    Scene& scene = CreateScene(key);
    try {
        // The new scene is not active yet. After a single load's unloading there may be no active
        // scene at all, so a loader must fill the scene it is given and not rely on ActiveScene().
        _loader(scene, key);
    } catch (...) {
        UnloadScene(scene);
        // A single load took every other scene away: an empty one stands in, so that what runs
        // next (a load of another scene, say) still has an active scene to work in.
        if (!_active) _active = Handle<Scene>(&CreateScene("Untitled"));
        throw;
    }
    _active = Handle<Scene>(&scene);
    return scene;
}

void SceneManager::UnloadScene(Scene& scene) {
    if (&scene == _persistent.Raw()) throw std::logic_error("the persistent scene cannot be unloaded");
    Ref<Scene> keep(&scene);
    // Leaves the list before its hooks run, so the fallback below cannot pick it. With scenes A,
    // B, C and B active, unloading B makes C active.
    std::erase_if(_scenes, [&](const Ref<Scene>& s) { return s.Raw() == &scene; });
    scene.Unload();
    if (!_active && !_scenes.empty()) _active = Handle<Scene>(_scenes.back());
}

size_t SceneManager::ObjectCount() const {
    size_t count = _persistent->ObjectCount();
    for (auto& scene : _scenes) count += scene->ObjectCount();
    return count;
}

void SceneManager::Register(Component& component) {
    // A component disabled and enabled again between two updates is still listed; the flag keeps
    // it from being listed, and called, twice.
    if (component._registered) return;
    component._registered = true;
    _running.emplace_back(&component);
}

void SceneManager::QueueDestroy(Ref<Object> object) { _destroyQueue.push_back(std::move(object)); }

template <class F>
void SceneManager::EachRunning(F&& call) {
    // Components enabled during the pass are reached next frame; disabled ones are skipped.
    size_t count = _running.size();
    // Goes by index because a hook may register components and make the vector reallocate.
    for (size_t i = 0; i < count; ++i) {
        Component* component = _running[i].TryGet();
        if (component && component->_running) {
            // The hook may destroy its own component; this keeps it alive until the call returns.
            Ref<Component> keep(component);
            call(*component);
        }
    }
}

void SceneManager::FixedStep(const FrameTime& time) {
    EachRunning([&](Component& c) {
        // OnStarted comes from Update, so a component gets no fixed step before its first Update
        // pass.
        if (c._started) Guard(c, "FixedStep", [&] { c.FixedStep(time); });
    });
}

void SceneManager::Update(const FrameTime& time) {
    // Drop stopped entries; a component re-registers when it runs again.
    std::erase_if(_running, [](const Handle<Component>& h) {
        auto* c = h.TryGet();
        if (c && c->_running) return false;
        if (c) c->_registered = false;
        return true;
    });
    EachRunning([&](Component& c) {
        if (!c._started) {
            // Set before the hook, so an OnStarted that throws is not tried again next frame. It
            // is never reset, so enabling the component again does not repeat the hook.
            c._started = true;
            Guard(c, "OnStarted", [&] { c.OnStarted(); });
        }
    });
    EachRunning([&](Component& c) { Guard(c, "Update", [&] { c.Update(time); }); });
}

void SceneManager::LateUpdate(const FrameTime& time) {
    EachRunning([&](Component& c) {
        // Skips a component first enabled during this frame's Update pass, which has not had
        // OnStarted.
        if (c._started) Guard(c, "LateUpdate", [&] { c.LateUpdate(time); });
    });
}

void SceneManager::EndFrame() { ProcessDestroyQueue(); }

void SceneManager::ProcessDestroyQueue() {
    // Destroying runs hooks that may queue more; go on until none is left.
    while (!_destroyQueue.empty()) {
        // Taken out whole, so hooks queue into a fresh list. If destroying A queues B, the first
        // round destroys A and the second B, both in this frame.
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (auto& object : queue) {
            if (auto* sceneObject = dynamic_cast<SceneObject*>(object.Raw()))
                sceneObject->DestroyImmediate();
            else if (auto* component = dynamic_cast<Component*>(object.Raw()))
                component->DestroyImmediate();
        }
    }
}

}  // namespace engine
