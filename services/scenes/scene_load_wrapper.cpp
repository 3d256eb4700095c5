/*
 * Carries out the loads and unloads behind both wrapper classes. A wrapper hands its shared state
 * to a coroutine, which reports back by writing the progress and loaded flag there. Built-in
 * scenes go through the scene manager by name, downloadable ones are built from a YAML document
 * found by the content system. Both kinds share one unload routine, and a load that succeeds ends
 * a frame after its scene was made.
 */
#include "services/scenes/scene_load_wrapper.hpp"

#include "engine/data/object_document.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"

namespace services::scenes {
namespace {

using State = SceneLoadWrapper::State;

engine::Scene* FindScene(const std::string& name) {
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        if (scene->Name() == name && scene->IsLoaded()) return scene.Raw();
    return nullptr;
}

// The coroutine owns a share of the state, so a wrapper destroyed during the wait does no harm.
// Progress has no middle values: 0 until the frame has passed, then 1.
engine::Task<engine::Handle<engine::Scene>> LoadBuiltIn(std::shared_ptr<State> state, engine::LoadMode mode) {
    state->progress = 0;
    engine::Scene& scene = engine::SceneManager::Current().LoadScene(state->sceneKey, mode);
    engine::Handle<engine::Scene> handle(&scene);
    co_await engine::NextFrame();
    state->progress = 1;
    state->isLoaded = true;
    co_return handle;
}

// Unloading a scene that isn't loaded is no error: the frame still passes and the flag is cleared.
engine::Task<> UnloadBuiltIn(std::shared_ptr<State> state) {
    if (auto* scene = FindScene(state->sceneKey)) engine::SceneManager::Current().UnloadScene(*scene);
    co_await engine::NextFrame();
    state->isLoaded = false;
}

engine::Task<engine::Handle<engine::Scene>> LoadDownloadable(std::shared_ptr<State> state, engine::LoadMode mode,
                                                             engine::Ref<assets::ContentSystem> content) {
    state->progress = 0;
    auto& manager = engine::SceneManager::Current();
    engine::Handle<engine::Scene> handle;
    try {
        // Read before anything is unloaded: if this throws, the present scenes stay as they were.
        auto document = engine::ObjectDocument::LoadYaml(content->FileOfKey(state->sceneKey).string());
        if (mode == engine::LoadMode::Single) {
            // Gathered first, so that unloading can't alter the manager's list while it is being
            // walked.
            std::vector<engine::Scene*> others;
            for (const auto& scene : manager.Scenes())
                if (scene.Raw() != &manager.PersistentScene()) others.push_back(scene.Raw());
            for (auto* scene : others) manager.UnloadScene(*scene);
        }
        engine::Scene& scene = manager.CreateScene(state->sceneKey);
        try {
            engine::LoadSceneDocument(scene, document);
        } catch (...) {
            // Drops the half-built scene, then lets the outer handler log the error and fail the
            // task.
            manager.UnloadScene(scene);
            throw;
        }
        manager.SetActiveScene(scene);
        handle = engine::Handle<engine::Scene>(&scene);
    } catch (const std::exception&) {
        foundation::DevLog::LogException(state->sceneKey, std::current_exception());
        state->isLoaded = false;
        throw;
    }
    co_await engine::NextFrame();
    state->progress = 1;
    state->isLoaded = true;
    co_return handle;
}

}  // namespace

engine::Task<engine::Handle<engine::Scene>> SceneLoadWrapper::Load(engine::LoadMode mode) {
    return LoadBuiltIn(_state, mode);
}

engine::Task<> SceneLoadWrapper::UnLoad() { return UnloadBuiltIn(_state); }

engine::Task<engine::Handle<engine::Scene>> AddressableSceneLoadWrapper::Load(engine::LoadMode mode) {
    return LoadDownloadable(_state, mode, _content);
}

engine::Task<> AddressableSceneLoadWrapper::UnLoad() { return UnloadBuiltIn(_state); }

}  // namespace services::scenes
