#include "app/initialize_scene.hpp"

#include "core/first_scene/initialize_scene_controller.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/text_renderer.hpp"

namespace app {
namespace {

constexpr float ViewHalfHeight = 3.6f;
constexpr glm::vec4 Paper{1.0f, 249 / 255.0f, 236 / 255.0f, 1.0f};
constexpr glm::vec4 Ink{46 / 255.0f, 42 / 255.0f, 90 / 255.0f, 1.0f};

}  // namespace

std::filesystem::path SplashVideo(const std::filesystem::path& pack, bool portrait) {
    using Splash = core::first_scene::SplashScreenController;
    auto path =
        pack / "resources" / (Splash::ResourcePath(portrait ? Splash::PortraitVideoName : Splash::VideoName) + ".ogv");
    return std::filesystem::is_regular_file(path) ? path : std::filesystem::path();
}

void BuildInitializeScene(engine::Scene& scene, const InitializeSceneParts& parts) {
    auto& camera = scene.CreateObject("Camera");
    camera.GetTransform().SetLocalPosition({0, 0, -10});
    auto& view = camera.AddComponent<engine::SceneCamera>();
    view.SetOrthographicSize(ViewHalfHeight);
    view.clearColor = Paper;

    auto& root = scene.CreateObject("Initialize");
    auto& splash = root.AddComponent<core::first_scene::SplashScreenController>();
    // A first launch starts in portrait, for the questionnaire; later ones in landscape.
    bool portrait = parts.onBoarding && !parts.onBoarding->IsOnBoardingCompleted();
    splash.videoPath = SplashVideo(parts.pack, portrait).string();
    splash.backgroundColor = Paper;
    splash.coverView = true;
    splash.Construct(parts.audioVolume);

    auto& message = scene.CreateObject("StartupFailed");
    message.SetActive(false);
    auto& text = message.AddComponent<engine::TextRenderer>(parts.fonts);
    engine::TextSettings settings;
    settings.size = 48;
    settings.color = Ink;
    settings.horizontal = engine::HorizontalAlignment::Center;
    text.Label().SetSettings(settings);
    text.Label().SetText(std::string(StartupFailedText));

    auto controller = engine::New<core::first_scene::InitializeSceneController>();
    controller->splash = engine::Handle<core::first_scene::SplashScreenController>(&splash);
    controller->batchMode = parts.batchMode;
    controller->Construct(parts.initializer, parts.bus, parts.onBoarding.get(), parts.sceneSystem, parts.updateInvoker,
                          parts.configs);
    engine::Handle<engine::SceneObject> shown(&message);
    controller->StartupFailed.Add([shown](const core::startup::ServicesResult&) {
        if (auto* object = shown.TryGet()) object->SetActive(true);
    });
    root.AttachComponent(controller, true);
}

}  // namespace app
