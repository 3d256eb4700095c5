#pragma once
// A video content plays in a flow template above everything else: the launcher makes the template,
// its host runs the template's container with the content's id, and the controller starts the flow
// again after each completed lesson, until the child closes it.

#include "engine/container/container.hpp"
#include "engine/container/lifecycle.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/tasks/task.hpp"
#include "flows/bridge/bridge_host.hpp"
#include "flows/bridge/component_interface_reference.hpp"
#include "flows/screens/screens_manager.hpp"
#include "flows/transitions/bridge_transition_host.hpp"
#include "menu/video/video_content_settings.hpp"

#include <memory>
#include <optional>
#include <string>

namespace menu::video {

class VideoContentContext final {
public:
    // Throws std::invalid_argument "ContentId cannot be null or empty. (contentId)".
    explicit VideoContentContext(std::string contentId);
    const std::string& ContentId() const noexcept { return _contentId; }

private:
    std::string _contentId;
};

class IVideoContentController : public virtual engine::Object {
public:
    virtual engine::Task<> InitializeAsync() = 0;
    virtual engine::Task<> CompleteAsync() = 0;
};

class VideoContentBridgeHost final : public flows::BridgeHost<VideoContentContext> {
public:
    void InstallBindings(engine::Container& container) override;
    // Runs the container, then shows the controller's view.
    engine::Task<> InitializeAsync(VideoContentContext data) override;
    // Hides the controller's view, then destroys the template.
    engine::Task<> CompleteAsync() override;

private:
    // Looked up once in the host's container; null when none is bound.
    IVideoContentController* Controller();

    engine::Ref<IVideoContentController> _controller;
    bool _controllerLookedUp = false;
};

// Shows and hides the template's transition view and restarts the flow a frame after it completes.
class VideoContentController final : public IVideoContentController,
                                     public engine::IInitializable,
                                     public engine::IDisposable {
public:
    using Contracts = engine::ContractList<IVideoContentController, engine::IInitializable, engine::IDisposable>;
    void Construct(std::optional<engine::Ref<flows::transitions::ITransitionView>> view,
                   std::optional<engine::Ref<flows::screens::IScreensManager>> screensManager);
    void Initialize() override;
    engine::Task<> InitializeAsync() override;
    engine::Task<> CompleteAsync() override;
    void Dispose() override;

private:
    engine::Task<> RestartNextFrameAsync();

    engine::Ref<flows::transitions::ITransitionView> _view;
    engine::Ref<flows::screens::IScreensManager> _screensManager;
    engine::ListenerId _listener = 0;
};

class VideoContentControllerInstaller final : public flows::BridgeInstaller {
public:
    // May be left empty: showing and hiding then complete at once.
    flows::ComponentInterfaceReference<flows::transitions::ITransitionView> _transitionView;

protected:
    void InstallBindings() override;
};

// Where the launcher gets its templates: the app's built templates, or the assets system.
class IVideoContentTemplates {
public:
    virtual ~IVideoContentTemplates() = default;
    // Whether the key names a template; where that is known only by instantiating, true.
    virtual bool Has(const std::string& key) const {
        (void)key;
        return true;
    }
    // A new instance with no parent; null when the key names no template.
    virtual engine::Task<engine::Handle<engine::SceneObject>> InstantiateAsync(std::string key) = 0;
    virtual void DontDestroyOnLoad(engine::SceneObject& instance) = 0;
    virtual void ReleaseInstance(engine::Handle<engine::SceneObject> instance) = 0;
};

// Instances from the downloadable content.
class AssetsVideoContentTemplates final : public IVideoContentTemplates {
public:
    engine::Task<engine::Handle<engine::SceneObject>> InstantiateAsync(std::string key) override;
    void DontDestroyOnLoad(engine::SceneObject& instance) override;
    void ReleaseInstance(engine::Handle<engine::SceneObject> instance) override;
};

class IVideoContentLauncher {
public:
    virtual ~IVideoContentLauncher() = default;
    virtual engine::Task<> LaunchAsync(std::shared_ptr<const VideoContentSettings> settings) = 0;
};

class PixtaleContentLauncher final : public IVideoContentLauncher {
public:
    static constexpr std::string_view LogTag = "PixtaleContentLauncher";
    PixtaleContentLauncher(std::shared_ptr<const PixtaleContentSettings> contentSettings,
                           std::shared_ptr<IVideoContentTemplates> templates);
    // Launches the content given at construction. A template whose start fails is released and the
    // failure rethrown, so nothing of it stays above the menu.
    engine::Task<> LaunchAsync(std::shared_ptr<const VideoContentSettings> settings) override;

private:
    static engine::Task<> Launch(std::shared_ptr<const PixtaleContentSettings> content,
                                 std::shared_ptr<IVideoContentTemplates> templates);

    std::shared_ptr<const PixtaleContentSettings> _contentSettings;
    std::shared_ptr<IVideoContentTemplates> _templates;
};

class VideoContentLauncherFactory final {
public:
    explicit VideoContentLauncherFactory(std::shared_ptr<IVideoContentTemplates> templates = nullptr);
    // Throws std::invalid_argument "contentSettings" for null and std::logic_error "No launcher for
    // VideoContentSettings type: <type>" for a kind without a launcher.
    std::unique_ptr<IVideoContentLauncher> Create(
        const std::shared_ptr<const VideoContentSettings>& contentSettings) const;
    // Whether a launch of the content opens anything: a kind with a launcher, a template key, and
    // a template under it.
    bool CanLaunch(const VideoContentSettings& contentSettings) const;

private:
    std::shared_ptr<IVideoContentTemplates> _templates;
};

}  // namespace menu::video
