#pragma once
// How one scene is loaded: a scene built into the app through the engine's scene manager, or a
// downloadable one whose scene document comes from the content system.

#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/task.hpp"
#include "services/assets/content_system.hpp"

#include <string>

namespace services::scenes {

class ISceneLoadWrapper {
public:
    virtual ~ISceneLoadWrapper() = default;
    virtual const std::string& SceneKey() const = 0;
    virtual float Progress() const = 0;
    virtual bool IsLoaded() const = 0;
    virtual engine::Task<engine::Handle<engine::Scene>> Load(engine::LoadMode mode) = 0;
    virtual engine::Task<> UnLoad() = 0;
};

class SceneLoadWrapper final : public ISceneLoadWrapper {
public:
    explicit SceneLoadWrapper(std::string sceneKey) : _state(std::make_shared<State>(State{std::move(sceneKey)})) {}
    const std::string& SceneKey() const override { return _state->sceneKey; }
    float Progress() const override { return _state->progress; }
    bool IsLoaded() const override { return _state->isLoaded; }
    engine::Task<engine::Handle<engine::Scene>> Load(engine::LoadMode mode) override;
    engine::Task<> UnLoad() override;

    struct State {
        std::string sceneKey;
        float progress = 0;
        bool isLoaded = false;
    };

private:
    std::shared_ptr<State> _state;
};

// A failed load or unload fails its task (after logging): a scene that did not load is not loaded.
class AddressableSceneLoadWrapper final : public ISceneLoadWrapper {
public:
    AddressableSceneLoadWrapper(std::string sceneKey, engine::Ref<assets::ContentSystem> content)
        : _state(std::make_shared<SceneLoadWrapper::State>(SceneLoadWrapper::State{std::move(sceneKey)})),
          _content(std::move(content)) {}
    const std::string& SceneKey() const override { return _state->sceneKey; }
    float Progress() const override { return _state->progress; }
    bool IsLoaded() const override { return _state->isLoaded; }
    engine::Task<engine::Handle<engine::Scene>> Load(engine::LoadMode mode) override;
    engine::Task<> UnLoad() override;

private:
    std::shared_ptr<SceneLoadWrapper::State> _state;
    engine::Ref<assets::ContentSystem> _content;
};

}  // namespace services::scenes
