#include "menu/pixtale/pixtale_lesson_template.hpp"

#include "engine/container/object_context.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "flows/screens/screen_controller_installer.hpp"
#include "flows/screens/screens_manager.hpp"
#include "flows/speech/speech_recognition_service.hpp"
#include "menu/pixtale/pixtale_analytics.hpp"
#include "menu/pixtale/pixtale_video.hpp"
#include "menu/video/video_content_services.hpp"

namespace menu::pixtale {
namespace {

// Hands the app's audio service to the lesson's container.
class AudioInstaller final : public flows::BridgeInstaller {
public:
    explicit AudioInstaller(engine::Ref<flows::services::IAudioService> audio) : _audio(std::move(audio)) {}

protected:
    void InstallBindings() override { RootContainer().Bind<flows::services::IAudioService>().FromInstance(_audio); }

private:
    engine::Ref<flows::services::IAudioService> _audio;
};

engine::SceneObject& ScreenObject(engine::Scene& scene, engine::SceneObject& root, const char* name) {
    auto& object = scene.CreateObject(name, &root);
    object.AddComponent<engine::Canvas>();
    return object;
}

// A picture in the middle of its screen, `size` points across.
engine::UiImage& CentredImage(engine::Scene& scene, engine::SceneObject& parent, const char* name, glm::vec2 size) {
    auto& object = scene.CreateObject(name, &parent);
    auto& image = object.AddComponent<engine::UiImage>();
    if (auto* rect = object.GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
    return image;
}

template <class TInstaller, class TView>
std::shared_ptr<flows::screens::ScreenControllerInstaller> ScreenOf(engine::SceneObject& object, TView& view) {
    auto presenter = std::make_shared<TInstaller>();
    presenter->_view = engine::Handle<TView>(&view);
    auto screen = std::make_shared<flows::screens::ScreenControllerInstaller>();
    screen->_rootCanvas = engine::Handle<engine::SceneObject>(&object);
    screen->Installers = {presenter};
    return screen;
}

}  // namespace

video::VideoContentBridgeHost& BuildPixtaleLesson(engine::Scene& scene,
                                                  engine::Ref<flows::services::IAudioService> audio) {
    auto& root = scene.CreateObject("PixtaleLesson");
    root.AddComponent<engine::ObjectContext>();

    auto& cover = ScreenObject(scene, root, "Cover");
    auto& coverView = cover.AddComponent<PixtaleCoverView>();
    coverView._tiboVoiceoverIds = {"Pixtale_hello"};
    coverView._offscreenVoiceoverId = "Pixtale_lets_watch";

    auto& image = ScreenObject(scene, root, "Image");
    auto& imageView = image.AddComponent<PixtaleImageView>();
    imageView._image = &CentredImage(scene, image, "Picture", {560, 560});
    imageView._canvasGroup = &image.AddComponent<engine::CanvasGroup>();

    auto& videoScreen = ScreenObject(scene, root, "Video");
    auto& clip = scene.CreateObject("Clip", &videoScreen);
    auto& player = clip.AddComponent<engine::VideoPlayer>();
    auto& repeat = scene.CreateObject("Repeat", &videoScreen).AddComponent<engine::Button>();
    auto& close = scene.CreateObject("Close", &videoScreen).AddComponent<engine::Button>();
    auto made = engine::New<PixtaleVideoView>();
    made->_videoPlayer = &player;
    made->_videoGroup = &clip.AddComponent<engine::CanvasGroup>();
    made->_repeatButton = &repeat;
    made->_closeButton = &close;
    made->_repeatButtonGroup = &repeat.Owner().AddComponent<engine::CanvasGroup>();
    made->_equalizerGroup = &scene.CreateObject("Equalizer", &videoScreen).AddComponent<engine::CanvasGroup>();
    made->_nowYouTryVoiceoverId = "Pixtale_now_you_try";
    made->_niceJobVoiceoverId = "Pixtale_nice_job";
    auto& videoView = *made;
    videoScreen.AttachComponent(std::move(made), true);

    auto& finish = ScreenObject(scene, root, "Finish");
    auto& finishView = finish.AddComponent<PixtaleFinishView>();
    finishView._image = &CentredImage(scene, finish, "Picture", {560, 560});
    finishView._awesomeVoiceoverId = "Pixtale_awesome_back_to_game";

    auto& host = root.AddComponent<video::VideoContentBridgeHost>();
    host.Installers = {std::make_shared<AudioInstaller>(std::move(audio)),
                       std::make_shared<flows::speech::SpeechRecognitionServiceInstaller>(),
                       std::make_shared<video::VideoContentSettingsInstaller>(),
                       std::make_shared<video::VideoItemServiceInstaller>(),
                       std::make_shared<video::VideoContentProgressServiceInstaller>(),
                       std::make_shared<video::VideoContentHostCloseServiceInstaller>(),
                       std::make_shared<VideoContentAnalyticsServiceInstaller>(),
                       ScreenOf<PixtaleCoverPresenterInstaller>(cover, coverView),
                       ScreenOf<PixtaleImagePresenterInstaller>(image, imageView),
                       ScreenOf<PixtaleVideoPresenterInstaller>(videoScreen, videoView),
                       ScreenOf<PixtaleLevelFinishPresenterInstaller>(finish, finishView),
                       std::make_shared<flows::screens::ScreensManagerInstaller>(),
                       std::make_shared<video::VideoContentControllerInstaller>()};
    return host;
}

engine::Task<engine::Handle<engine::SceneObject>> PixtaleLessonTemplates::InstantiateAsync(std::string key) {
    using Made = engine::Task<engine::Handle<engine::SceneObject>>;
    if (key != LessonTemplateKey) return Made::FromResult(engine::Handle<engine::SceneObject>());
    auto& host = BuildPixtaleLesson(_scene(), _audio());
    return Made::FromResult(engine::Handle<engine::SceneObject>(&host.Owner()));
}

void PixtaleLessonTemplates::DontDestroyOnLoad(engine::SceneObject& instance) {
    engine::SceneManager::Current().DontDestroyOnLoad(instance);
}

void PixtaleLessonTemplates::ReleaseInstance(engine::Handle<engine::SceneObject> instance) {
    if (auto* object = instance.TryGet()) object->Destroy();
}

}  // namespace menu::pixtale
