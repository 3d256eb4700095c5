#pragma once
// The one way the app changes scenes: cover the screen with a transition, pass through an empty
// scene, run the release steps, load the target, hand its controller the arguments, uncover.
// Whatever fails after the screen was covered, it is uncovered again and the load fails.

#include "services/scenes/scene_settings.hpp"

#include <any>
#include <map>

namespace services::scenes {

class ITransition {
public:
    virtual ~ITransition() = default;
    virtual std::string Id() const = 0;
    virtual std::string From() const = 0;
};

class ITransitionSystem : public engine::Object {
public:
    // `transition` may be null.
    virtual engine::Task<> InitializeAsync(std::shared_ptr<ITransition> transition) = 0;
    virtual engine::Task<> ShowAsync() = 0;
    virtual engine::Task<> WaitAsync() = 0;
    virtual engine::Task<> CompleteAsync() = 0;
};

using SceneArguments = std::vector<std::any>;

// The component that runs a loaded scene.
class ISceneController {
public:
    virtual ~ISceneController() = default;
    virtual engine::Task<> InitializeSceneAsync(SceneArguments args) = 0;
};

// A controller with the object that keeps it alive.
struct SceneControllerRef {
    engine::Ref<engine::Object> owner;
    ISceneController* controller = nullptr;
};

class NullSceneController final : public engine::Object, public ISceneController {
public:
    // Waits one frame.
    engine::Task<> InitializeSceneAsync(SceneArguments args) override;
};

class SceneLoader final : public engine::Object {
public:
    explicit SceneLoader(std::map<std::string, std::shared_ptr<ISceneLoadWrapper>> loadWrappers)
        : _loadWrappers(std::move(loadWrappers)) {}
    engine::Task<SceneControllerRef> LoadSceneAsync(SceneKey sceneKey, SceneArguments args);
    SceneControllerRef GetSceneController(SceneKey sceneKey) const;
    std::shared_ptr<ISceneLoadWrapper> GetSceneWrapper(SceneKey sceneKey);

private:
    std::map<std::string, std::shared_ptr<ISceneLoadWrapper>> _loadWrappers;
};

class ISceneSystem : public engine::Object {
public:
    virtual SceneKey SceneLaunched() const = 0;
    virtual void Initialize() = 0;
    // Fire and forget; a failure is logged.
    virtual void LoadScene(SceneKey sceneKey, std::shared_ptr<ITransition> transition, SceneArguments args) = 0;
    virtual engine::Task<SceneControllerRef> LoadSceneAsync(SceneKey sceneKey, std::shared_ptr<ITransition> transition,
                                                            SceneArguments args) = 0;
};

class SceneSystem final : public ISceneSystem {
public:
    SceneSystem(std::shared_ptr<ISceneStorageProvider> sceneStorageProvider,
                engine::Ref<ITransitionSystem> transitionSystem);

    SceneKey SceneLaunched() const override { return _sceneLaunched; }
    // The scene the process starts in, when the app loads it itself before anything else.
    void SetSceneLaunched(SceneKey key) { _sceneLaunched = key; }
    void Initialize() override;
    void LoadScene(SceneKey sceneKey, std::shared_ptr<ITransition> transition, SceneArguments args) override;
    // Throws std::invalid_argument "SceneKey is None" before anything starts.
    engine::Task<SceneControllerRef> LoadSceneAsync(SceneKey sceneKey, std::shared_ptr<ITransition> transition,
                                                    SceneArguments args) override;

private:
    engine::Task<SceneControllerRef> RunLoadAsync(SceneKey sceneKey, std::shared_ptr<ITransition> transition,
                                                  SceneArguments args);
    std::shared_ptr<ISceneStorageProvider> _sceneStorageProvider;
    engine::Ref<ITransitionSystem> _transitionSystem;
    engine::Ref<SceneLoader> _sceneLoader;
    std::unique_ptr<ReleaseProcess> _releaseProcess;
    SceneKey _defaultEmptySceneKey = SceneKey::None;
    bool _isInitialized = false;
    SceneKey _sceneLaunched = SceneKey::None;
};

}  // namespace services::scenes
