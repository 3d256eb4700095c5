/*
 * Opens a video content over the running scene and drives it until it completes. The factory picks
 * a launcher by the settings' type, and the launcher instantiates the template, keeps it across
 * scene loads and hands its host the content id. The host then sets up its container, finds the
 * controller there and awaits the opening transition. While the template lives, the controller
 * restarts the flow after each completed lesson.
 */
#include "menu/video/video_content_host.hpp"

#include "engine/data/value_type.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/common/string_extensions.hpp"
#include "foundation/engine_extensions/engine_extensions.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "services/assets/assets_system.hpp"

#include <stdexcept>

namespace menu::video {

using foundation::DevLog;

// The check reads the field because the parameter has already been moved from.
VideoContentContext::VideoContentContext(std::string contentId) : _contentId(std::move(contentId)) {
    if (foundation::StringExtensions::IsNullOrWhiteSpace(_contentId))
        throw std::invalid_argument("ContentId cannot be null or empty. (contentId)");
}

// Binds the host under its own type before the base adds its bindings, so services in the template
// can ask for it.
void VideoContentBridgeHost::InstallBindings(engine::Container& container) {
    container.Bind<VideoContentBridgeHost>().FromInstance(engine::Ref<VideoContentBridgeHost>(this));
    BridgeHost::InstallBindings(container);
}

// Looks the controller up once and remembers even a miss. A call before initialization returns
// null without using up that lookup. After CompleteAsync the flag stays set, so later calls give
// null and do not resolve again.
IVideoContentController* VideoContentBridgeHost::Controller() {
    if (!_controllerLookedUp && IsInitialized) {
        _controllerLookedUp = true;
        _controller = Context().TryResolve<IVideoContentController>();
    }
    return _controller.Raw();
}

engine::Task<> VideoContentBridgeHost::InitializeAsync(VideoContentContext data) {
    // Has to come first: Controller finds nothing until the host is initialized. An exception here
    // ends the task and reaches the launcher.
    InitializeNow(std::move(data));
    if (auto* controller = Controller()) co_await controller->InitializeAsync();
}

// The view is hidden while the container is still in place; the controller reference is dropped
// before the base completes.
engine::Task<> VideoContentBridgeHost::CompleteAsync() {
    if (auto* controller = Controller()) co_await controller->CompleteAsync();
    _controller = nullptr;
    co_await BridgeHost::CompleteAsync();
}

// Both parts are optional: without a view there are no transitions, and without a screens manager
// there is nothing to restart.
void VideoContentController::Construct(std::optional<engine::Ref<flows::transitions::ITransitionView>> view,
                                       std::optional<engine::Ref<flows::screens::IScreensManager>> screensManager) {
    if (view) _view = std::move(*view);
    if (screensManager) _screensManager = std::move(*screensManager);
}

void VideoContentController::Initialize() {
    if (_screensManager)
        _listener = _screensManager->FlowCompleted.Add(
            this, [this] { foundation::FrameTaskExtensions::Run(RestartNextFrameAsync()); });
}

// The wait lets the listeners of FlowCompleted finish with the completed flow before it is reset.
// The manager is tested again afterwards because Dispose may have cleared it during that frame.
engine::Task<> VideoContentController::RestartNextFrameAsync() {
    co_await engine::NextFrame();
    if (_screensManager) _screensManager->RestartFlow();
}

// Without a view a finished task is returned, so the host's await goes straight on.
engine::Task<> VideoContentController::InitializeAsync() {
    return _view ? _view->ShowAsync() : engine::Task<>::Completed();
}

engine::Task<> VideoContentController::CompleteAsync() {
    return _view ? _view->HideAsync() : engine::Task<>::Completed();
}

// A listener id of 0 means not subscribed. Both fields are cleared, so a second call does nothing.
void VideoContentController::Dispose() {
    if (_listener != 0 && _screensManager) _screensManager->FlowCompleted.Remove(_listener);
    _listener = 0;
    _screensManager = nullptr;
}

void VideoContentControllerInstaller::InstallBindings() {
    if (auto* view = _transitionView.Value())
        RootContainer().Bind<flows::transitions::ITransitionView>().FromInstance(
            engine::Ref<flows::transitions::ITransitionView>(view));
    // NonLazy creates the controller with the container, so it does not wait for someone to
    // resolve it before listening to the flow.
    RootContainer().BindInterfacesTo<VideoContentController>().AsSingle().NonLazy();
}

// The work is done before the task is returned. A failed instantiation gives an empty handle,
// which Launch tests for.
engine::Task<engine::Handle<engine::SceneObject>> AssetsVideoContentTemplates::InstantiateAsync(std::string key) {
    auto instance = services::assets::AssetsSystem::Instantiate(key, nullptr, false);
    return engine::Task<engine::Handle<engine::SceneObject>>::FromResult(
        instance ? engine::Handle<engine::SceneObject>(instance->Instance()) : engine::Handle<engine::SceneObject>());
}

void AssetsVideoContentTemplates::DontDestroyOnLoad(engine::SceneObject& instance) {
    engine::SceneManager::Current().DontDestroyOnLoad(instance);
}

void AssetsVideoContentTemplates::ReleaseInstance(engine::Handle<engine::SceneObject> instance) {
    if (auto* object = instance.TryGet()) services::assets::AssetsSystem::ReleaseInstance(object);
}

PixtaleContentLauncher::PixtaleContentLauncher(std::shared_ptr<const PixtaleContentSettings> contentSettings,
                                               std::shared_ptr<IVideoContentTemplates> templates)
    : _contentSettings(std::move(contentSettings)), _templates(std::move(templates)) {
    if (!_contentSettings) throw std::invalid_argument("contentSettings");
    if (!_templates) _templates = std::make_shared<AssetsVideoContentTemplates>();
}

// The argument is ignored in favour of the settings given at construction. Launch holds its own
// shared pointers, so the task can outlast the launcher.
engine::Task<> PixtaleContentLauncher::LaunchAsync(std::shared_ptr<const VideoContentSettings>) {
    return Launch(_contentSettings, _templates);
}

// Configuration faults are logged and end the task normally, while a failing container throws.
// Once an instance exists, each failing path releases it.
engine::Task<> PixtaleContentLauncher::Launch(std::shared_ptr<const PixtaleContentSettings> content,
                                              std::shared_ptr<IVideoContentTemplates> templates) {
    if (!content->PrefabId || content->PrefabId->empty()) {
        DevLog::LogError(LogTag, "PixtaleGroup '" + content->Id + "' has no GameSelectionPrefabId configured.");
        co_return;
    }
    const std::string prefabId = *content->PrefabId;
    engine::Handle<engine::SceneObject> instance = co_await templates->InstantiateAsync(prefabId);
    auto* object = instance.TryGet();
    if (!object) {
        DevLog::LogError(LogTag, "Prefab '" + prefabId + "' could not be instantiated.");
        co_return;
    }
    templates->DontDestroyOnLoad(*object);
    foundation::TransformExtensions::Reset(object->GetTransform());
    auto* host = object->GetComponent<VideoContentBridgeHost>();
    if (!host) {
        DevLog::LogError(LogTag, "Prefab '" + prefabId + "' does not have a VideoContentBridgeHost component.");
        templates->ReleaseInstance(instance);
        co_return;
    }
    try {
        co_await host->InitializeAsync(VideoContentContext(content->Id));
    } catch (...) {
        // A template whose container failed would stay over the menu with nothing running it.
        templates->ReleaseInstance(instance);
        // Thrown again so that the caller's task fails too, instead of looking like a successful
        // launch.
        throw;
    }
}

VideoContentLauncherFactory::VideoContentLauncherFactory(std::shared_ptr<IVideoContentTemplates> templates)
    : _templates(templates ? std::move(templates) : std::make_shared<AssetsVideoContentTemplates>()) {}

// Asks for the same non-empty key as Launch and also that the template exists, so a caller can
// find out beforehand without instantiating anything.
bool VideoContentLauncherFactory::CanLaunch(const VideoContentSettings& contentSettings) const {
    const auto* pixtale = dynamic_cast<const PixtaleContentSettings*>(&contentSettings);
    return pixtale && pixtale->PrefabId && !pixtale->PrefabId->empty() && _templates->Has(*pixtale->PrefabId);
}

// Chooses by the settings' runtime type; a new kind of content needs its own branch here, or it
// ends in the logic_error.
std::unique_ptr<IVideoContentLauncher> VideoContentLauncherFactory::Create(
    const std::shared_ptr<const VideoContentSettings>& contentSettings) const {
    if (!contentSettings) throw std::invalid_argument("contentSettings");
    if (auto pixtale = std::dynamic_pointer_cast<const PixtaleContentSettings>(contentSettings))
        return std::make_unique<PixtaleContentLauncher>(pixtale, _templates);
    // typeid on a reference to the object names the derived type, which is what the message needs.
    const VideoContentSettings& settings = *contentSettings;
    throw std::logic_error("No launcher for VideoContentSettings type: " + engine::ReadableTypeName(typeid(settings)));
}

}  // namespace menu::video
