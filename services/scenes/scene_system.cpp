/*
 * Takes the app from one scene to another behind a transition. The scene system checks the
 * request, covers the screen, passes through an empty scene if one is set, runs the release steps
 * and then has the loader bring in the target and initialize its controller. Initialize must come
 * before any load, as it builds the loader and the release process from the stored settings. A
 * failure under the cover is held until the uncovering has been started, and then reaches whoever
 * awaits the load.
 */
#include "services/scenes/scene_system.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_format.hpp"
#include "foundation/log/log_tags.hpp"

namespace services::scenes {
namespace {

using foundation::DevLog;

engine::Scene* SceneNamed(const std::string& name) {
    for (const auto& scene : engine::SceneManager::Current().Scenes())
        if (scene->Name() == name && scene->IsLoaded()) return scene.Raw();
    return nullptr;
}

// Takes the loader by value, so this coroutine's frame keeps it alive until the load it awaits has
// ended.
engine::Task<SceneControllerRef> Load(engine::Ref<SceneLoader> loader, SceneKey key, SceneArguments args) {
    co_return co_await loader->LoadSceneAsync(key, std::move(args));
}

}  // namespace

engine::Task<> NullSceneController::InitializeSceneAsync(SceneArguments) { co_await engine::NextFrame(); }

// A scene without a registered wrapper is taken to be built in. The wrapper made for it is kept,
// so later loads of that scene share one state.
std::shared_ptr<ISceneLoadWrapper> SceneLoader::GetSceneWrapper(SceneKey sceneKey) {
    std::string name = foundation::EnumToString(sceneKey);
    auto found = _loadWrappers.find(name);
    if (found != _loadWrappers.end()) return found->second;
    auto wrapper = std::make_shared<SceneLoadWrapper>(name);
    _loadWrappers.emplace(name, wrapper);
    return wrapper;
}

// None gives a do-nothing controller, while a scene that isn't loaded or has no controller gives
// an empty reference, which the caller must check.
SceneControllerRef SceneLoader::GetSceneController(SceneKey sceneKey) const {
    if (sceneKey == SceneKey::None) {
        auto null = engine::New<NullSceneController>();
        return {null, null.Raw()};
    }
    auto* scene = SceneNamed(foundation::EnumToString(sceneKey));
    if (!scene) return {};
    std::vector<std::pair<engine::SceneObject*, ISceneController*>> candidates;
    for (const auto& root : scene->Roots())
        for (const auto& component : root->Components())
            if (auto* controller = dynamic_cast<ISceneController*>(component.Raw())) {
                // Only root objects are searched, and each offers its first controller at most.
                candidates.emplace_back(root.Raw(), controller);
                break;
            }
    if (candidates.empty()) return {};
    // The first root in order wins unless one named GameMediator also has a controller. With roots
    // Hud and GameMediator both carrying one, GameMediator's is chosen.
    auto chosen = candidates.front();
    for (const auto& candidate : candidates)
        if (candidate.first->Name() == "GameMediator") {
            chosen = candidate;
            break;
        }
    // The interface is cast across to the engine object so that the result holds a counted
    // reference beside the bare interface pointer.
    return {engine::Ref<engine::Object>(dynamic_cast<engine::Object*>(chosen.second)), chosen.second};
}

engine::Task<SceneControllerRef> SceneLoader::LoadSceneAsync(SceneKey sceneKey, SceneArguments args) {
    auto tag = foundation::LogTag{foundation::LogTags::SceneSystem()}.Add(
        foundation::FormatExtension::Color(foundation::EnumToString(sceneKey), foundation::LogColor::Lavandula));
    DevLog::LogMessage(tag, "Loading: Started");
    auto wrapper = GetSceneWrapper(sceneKey);
    co_await wrapper->Load(engine::LoadMode::Single);
    // Looked up only after the wrapper's task has ended, because the search accepts loaded scenes
    // only. An error thrown by the load or by the initialization leaves through this task.
    SceneControllerRef controller = GetSceneController(sceneKey);
    if (controller.controller) {
        co_await engine::NextFrame();
        DevLog::LogMessage(tag, "Scene controller: Initialization Started");
        co_await controller.controller->InitializeSceneAsync(std::move(args));
        DevLog::LogMessage(tag, "Scene controller: Initialization Completed");
    } else {
        // The empty scene passed through between two others has nothing to set up.
        if (sceneKey != SceneKey::EmptyScene) DevLog::LogWarning(tag, "Scene controller: Not found");
        // Stands in for the missing controller, so that a load which succeeds gives a controller
        // that can be called without a null check.
        auto null = engine::New<NullSceneController>();
        controller = {null, null.Raw()};
    }
    DevLog::LogMessage(tag, "Loading: Completed");
    co_return controller;
}

SceneSystem::SceneSystem(std::shared_ptr<ISceneStorageProvider> sceneStorageProvider,
                         engine::Ref<ITransitionSystem> transitionSystem)
    : _sceneStorageProvider(std::move(sceneStorageProvider)), _transitionSystem(std::move(transitionSystem)) {
    // The active scene's name is read as a key; a name that is no member of the enum counts as
    // None.
    if (engine::SceneManager::Exists())
        _sceneLaunched = foundation::EnumFromString<SceneKey>(engine::SceneManager::Current().ActiveScene().Name())
                             .value_or(SceneKey::None);
    if (!foundation::IsDefined(_sceneLaunched)) _sceneLaunched = SceneKey::None;
}

void SceneSystem::Initialize() {
    if (_isInitialized) return;
    auto& storage = _sceneStorageProvider->GetScenesStorage();
    std::map<std::string, std::shared_ptr<ISceneLoadWrapper>> wrappers;
    std::vector<std::shared_ptr<ISceneLoadWrapperSetting>> settings;
    auto options = storage.GetScenesOptions();
    SceneSettingsUtils::TryGetSceneSettingsFromList(&options, settings);
    // Each option adds its first wrapper setting at most, and if two wrappers name the same scene
    // the later one replaces the earlier. Enabled plays no part here.
    for (const auto& setting : settings)
        if (auto wrapper = setting->LoadWrapper()) wrappers[wrapper->SceneKey()] = wrapper;
    _sceneLoader = engine::New<SceneLoader>(std::move(wrappers));
    _releaseProcess = std::make_unique<ReleaseProcess>();
    // Passing false keeps the steps registered after they succeed, so they run at every change of
    // scene.
    for (const auto& operation : storage.ReleaseOperations) _releaseProcess->AddOperation(operation, false);
    std::shared_ptr<EmptySceneSettings> empty;
    if (SceneSettingsUtils::TryGetSceneSettingFromList(&storage.DefaultSceneSettings, empty))
        _defaultEmptySceneKey = empty->GetSceneKey();
    // Set last: if anything above throws, the system still counts as uninitialized and Initialize
    // can be called again.
    _isInitialized = true;
}

// For callers that don't wait: neither the controller nor an error is returned to them.
void SceneSystem::LoadScene(SceneKey sceneKey, std::shared_ptr<ITransition> transition, SceneArguments args) {
    auto task = LoadSceneAsync(sceneKey, std::move(transition), std::move(args));
    task.Forget();
}

// Not a coroutine itself. Bad requests come back as failed tasks instead of being thrown at the
// call, and before the transition is touched.
engine::Task<SceneControllerRef> SceneSystem::LoadSceneAsync(SceneKey sceneKey, std::shared_ptr<ITransition> transition,
                                                             SceneArguments args) {
    if (sceneKey == SceneKey::None)
        return engine::Task<SceneControllerRef>::FromException(
            std::make_exception_ptr(std::invalid_argument("SceneKey is None")));
    if (!_isInitialized)
        return engine::Task<SceneControllerRef>::FromException(
            std::make_exception_ptr(std::logic_error("the scene system is not initialized")));
    return RunLoadAsync(sceneKey, std::move(transition), std::move(args));
}

engine::Task<SceneControllerRef> SceneSystem::RunLoadAsync(SceneKey sceneKey, std::shared_ptr<ITransition> transition,
                                                           SceneArguments args) {
    // The local shared_ptr keeps the option alive across the waits below, since settings points
    // into it.
    auto option = _sceneStorageProvider->GetScenesStorage().GetSceneOption(sceneKey);
    const SceneSettingList* settings = option ? &option->Setting() : nullptr;
    co_await _transitionSystem->InitializeAsync(transition);
    co_await _transitionSystem->ShowAsync();
    // The screen is covered from here on: any failure uncovers it before the load fails.
    std::exception_ptr failure;
    SceneControllerRef controller;
    try {
        std::shared_ptr<EmptySceneSettings> empty;
        // The scene's own empty scene setting goes before the default, even when it names None:
        // such a scene is loaded with no empty scene in between.
        SceneKey emptyKey = SceneSettingsUtils::TryGetSceneSettingFromList(settings, empty) ? empty->GetSceneKey()
                                                                                            : _defaultEmptySceneKey;
        if (emptyKey != SceneKey::None) co_await Load(_sceneLoader, emptyKey, {});
        co_await _transitionSystem->WaitAsync();
        // Comes after the empty scene has replaced the old one and before the target is loaded, so
        // the steps can free what the old scene held without the new one beside it.
        co_await _releaseProcess->Release();
        controller = co_await Load(_sceneLoader, sceneKey, std::move(args));
    } catch (const engine::TaskCancelledError&) {
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on success and failure alike, as the handlers above only store the error. The
    // uncovering is not awaited, so the load's task can end before the transition has.
    _transitionSystem->CompleteAsync().Forget();
    if (failure) std::rethrow_exception(failure);
    co_return controller;
}

}  // namespace services::scenes
