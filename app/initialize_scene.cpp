#include "app/initialize_scene.hpp"

#include "core/first_scene/initialize_scene_controller.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "foundation/screen/screen_utils.hpp"

#include <cmath>
#include <span>
#include <utility>

namespace app {
namespace {

constexpr float ViewHalfHeight = 3.6f;
constexpr glm::vec4 Paper{1.0f, 249 / 255.0f, 236 / 255.0f, 1.0f};
constexpr glm::vec4 Ink{46 / 255.0f, 42 / 255.0f, 90 / 255.0f, 1.0f};

}  // namespace

std::filesystem::path SplashVideo(const std::filesystem::path& pack, bool portrait, glm::ivec2 window) {
    using Splash = core::first_scene::SplashScreenController;
    struct Clip {
        std::string_view name;
        glm::ivec2 size;  // as app/content's recipes record it
    };
    // Smallest first. The splash covers the window, so a clip at least as wide and as high as the
    // window is shown at its own size or smaller: the first such clip there is looks as sharp as
    // any larger one and costs the least to decode and hold. A window larger than every clip
    // takes the largest, enlarged.
    static constexpr Clip Landscape[] = {{Splash::Video720Name, {1680, 720}}, {Splash::VideoName, {2520, 1080}}};
    static constexpr Clip Portrait[] = {{Splash::PortraitVideo720Name, {720, 1680}},
                                        {Splash::PortraitVideoName, {926, 2160}}};
    // The start-up turns the window to the orientation it starts in, keeping its sides.
    if ((window.x < window.y) != portrait) std::swap(window.x, window.y);
    std::filesystem::path chosen;
    for (const Clip& clip : portrait ? std::span<const Clip>(Portrait) : std::span<const Clip>(Landscape)) {
        auto path = pack / "resources" / (Splash::ResourcePath(clip.name) + ".ogv");
        if (!std::filesystem::is_regular_file(path)) continue;
        chosen = std::move(path);
        if (clip.size.x >= window.x && clip.size.y >= window.y) break;
    }
    return chosen;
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
    glm::ivec2 window(std::lround(foundation::ScreenUtils::Width()), std::lround(foundation::ScreenUtils::Height()));
    splash.videoPath = SplashVideo(parts.pack, portrait, window).string();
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
