#pragma once
// The app's composition of its start-up: the services the start-up sequence brings up, over the
// baked pack's shipped settings and texts and the `--backend` address (none: offline), and the
// first scene that runs it. Outside services without a stand-in yet are left unregistered, so the
// sequence reports them as not available here.

#include "app/app_options.hpp"
#include "app/content_scenes.hpp"
#include "core/initialization/services_initializer.hpp"
#include "core/progress/progress_system.hpp"
#include "engine/text/font_library.hpp"

#include <filesystem>
#include <memory>

namespace engine {
class Container;
class ContentPack;
class SceneManager;
}  // namespace engine

namespace flows::transitions {
class TransitionTemplates;
struct TransitionArt;
}  // namespace flows::transitions

namespace core::project {
class BindingsInstallerOverrider;
}

namespace app {

class MenuComposition;

class AppStartup final {
public:
    // The token in shipped settings that stands for the backend's address.
    static constexpr std::string_view BackendToken = "${backend}";
    // Where nothing listens: the address of every backend call when the app runs offline.
    static constexpr std::string_view OfflineAddress = "http://127.0.0.1:9";

    AppStartup(const AppOptions& options, engine::ContentPack& content, engine::Ref<engine::FontLibrary> fonts,
               std::filesystem::path dataFolder, bool batchMode);
    ~AppStartup();
    AppStartup(const AppStartup&) = delete;
    AppStartup& operator=(const AppStartup&) = delete;

    // The project context's overrider: instances put in it before the app starts take the place
    // of the app's own. They stay until ResetAll.
    static core::project::BindingsInstallerOverrider& Overrider();

    // Registers the menu scene over the pack's templates and puts the transitions in place.
    void ComposeMenu(ContentScenes& content, engine::SceneManager& scenes);
    // Loads the first scene, which starts the services and then the menu scene.
    void Begin(engine::SceneManager& scenes);

    const core::startup::ServicesInitializationHandler& Handler() const;
    services::remote_configs::IConfigsProvider& Configs();
    std::shared_ptr<services::remote_configs::IConfigsProvider> ConfigsProvider() const;
    engine::Ref<services::scenes::SceneSystem> SceneSystem() const;
    std::shared_ptr<services::device_data::IDeviceData> DeviceData() const;
    std::shared_ptr<services::localization::ILocalizationSystem> Localization() const;
    services::audio::AudioVolume& AudioVolume();
    MenuComposition& Menu();
    // The project context's container, which holds every app-wide service.
    engine::Container& Container();
    // The templates that cover scene loads; higher layers and tests add theirs. Set by ComposeMenu.
    flows::transitions::TransitionTemplates& Transitions();
    // The progress of the games and lessons, one store for the process.
    std::shared_ptr<core::progress::ProgressSystem> Progress() const;
    // The start-up sequence (a game scene the process started in runs it before its game).
    engine::Ref<core::initialization::ServicesInitializer> Initializer() const;

private:
    void AddSpeechTransition(ContentScenes& content, engine::Container* transitionsParent,
                             const flows::transitions::TransitionArt& art);
    // The services the start-up itself holds, from the project container.
    void TakeServices();
    struct Parts;
    std::unique_ptr<Parts> _parts;
};

}  // namespace app
