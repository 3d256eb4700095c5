/*
 * Builds a lesson as a tree of objects and hands back the host that runs it.
 * PixtaleLessonTemplates is the way in: InstantiateAsync checks the key and calls
 * BuildPixtaleLesson, which makes a root with its container context, hangs the look under it,
 * fills a view per screen from the look's parts, and lists the installers that join services,
 * presenters and views. Parts binds by path and creates what the look lacks, so the views get
 * their references either way; Tibo is the exception and may be absent. The lesson hangs under the
 * root, so destroying that object ends it.
 */
#include "menu/pixtale/pixtale_lesson_template.hpp"

#include "core/audio/audio_controller.hpp"
#include "core/audio/audio_enums.hpp"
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

// Tibo's layers: the body pose and the head mood of the look loop on the tracks below; what the
// lesson has him do plays above them.
constexpr int TiboPerformerTrack = 2;

// Hands a given audio service to the lesson's container.
class AudioInstaller final : public flows::BridgeInstaller {
public:
    explicit AudioInstaller(engine::Ref<flows::services::IAudioService> audio) : _audio(std::move(audio)) {}

protected:
    void InstallBindings() override { RootContainer().Bind<flows::services::IAudioService>().FromInstance(_audio); }

private:
    engine::Ref<flows::services::IAudioService> _audio;
};

// The lesson's parts by their path in the look; a part the look lacks is made bare.
class Parts {
public:
    Parts(engine::Scene& scene, engine::SceneObject& root) : _scene(scene), _root(root) {}

    // Tries the whole path first, then walks it name by name, making the objects that are missing.
    // With only "Video" in the look, "Video/Clip/Screen" takes "Video" from 0 to 5, makes "Clip"
    // from 6 to 10 and "Screen" from 11 to 17; start is then 18, past the size of 17, and the loop
    // ends.
    engine::SceneObject& At(std::string_view path) {
        if (auto* found = _root.Find(path)) return *found;
        engine::SceneObject* parent = &_root;
        size_t start = 0;
        while (start <= path.size()) {
            size_t end = std::min(path.find('/', start), path.size());
            auto name = path.substr(start, end - start);
            auto* child = parent->Find(name);
            parent = child ? child : &_scene.CreateObject(std::string(name), parent);
            start = end + 1;
        }
        return *parent;
    }
    // Reuses a component the look already has, so what was set on it there stays. Different types
    // asked for at one path end up on the same object.
    template <class T>
    T& Component(std::string_view path) {
        auto& object = At(path);
        if (auto* found = object.GetComponent<T>()) return *found;
        return object.AddComponent<T>();
    }
    engine::SceneObject& Screen(std::string_view path) {
        auto& object = At(path);
        if (!object.GetComponent<engine::Canvas>()) object.AddComponent<engine::Canvas>();
        return object;
    }
    // Tibo's performer on the rig at the path; none when the look has no rig there.
    TiboPerformer* Tibo(std::string_view path) {
        // Find rather than At: an object made bare would have no skeleton to play on.
        auto* object = _root.Find(path);
        if (!object || !object->GetComponent<engine::SkeletonAnimation>()) return nullptr;
        auto made = engine::New<TiboPerformer>();
        made->_trackIndex = TiboPerformerTrack;
        // Taken before the move, which leaves `made` empty; the object owns the performer from
        // then on.
        auto& performer = *made;
        object->AttachComponent(std::move(made), true);
        return &performer;
    }

private:
    engine::Scene& _scene;
    engine::SceneObject& _root;
};

// Pairs a presenter installer with the view it drives and puts it inside the installer of that
// screen. The view and the object are passed as handles; the scene tree owns them.
template <class TInstaller, class TView>
std::shared_ptr<flows::screens::ScreenControllerInstaller> ScreenOf(engine::SceneObject& object, TView& view) {
    auto presenter = std::make_shared<TInstaller>();
    presenter->_view = engine::Handle<TView>(&view);
    auto screen = std::make_shared<flows::screens::ScreenControllerInstaller>();
    screen->_rootCanvas = engine::Handle<engine::SceneObject>(&object);
    screen->Installers = {presenter};
    return screen;
}

// The lesson's own audio controller, on the root, with the win sound of the finish and the tap of
// each touch.
std::shared_ptr<flows::BridgeInstaller> OwnAudio(engine::Scene& scene, engine::SceneObject& root,
                                                 const PixtaleLessonParts& parts) {
    auto made = engine::New<core::audio::AudioController>();
    auto& controller = *made;
    auto sounds = engine::New<core::audio::SceneAudioStorage>();
    for (const auto& [key, clip] : {std::pair{core::audio::CommonAudioEnum::Win_7, parts.winSound},
                                    std::pair{core::audio::CommonAudioEnum::Tap_0, parts.tapSound}}) {
        // A sound without a clip gets no entry; with both missing, the controller receives no
        // storage at all.
        if (!clip) continue;
        core::audio::SoundDescriptor descriptor{engine::EnumKey(key)};
        descriptor.clip = clip;
        sounds->SoundDescriptors.push_back(std::move(descriptor));
    }
    if (!sounds->SoundDescriptors.empty()) controller.sceneAudioData.push_back(sounds);
    if (parts.audioSettings) controller.audioSettings = parts.audioSettings();
    controller.Construct(parts.localization);
    scene.CreateObject("Audio", &root).AttachComponent(std::move(made), true);
    auto installer = std::make_shared<flows::services::AudioServiceInstaller>();
    installer->_audioController = engine::Handle<core::audio::AudioController>(&controller);
    return installer;
}

}  // namespace

video::VideoContentBridgeHost& BuildPixtaleLesson(engine::Scene& scene, const PixtaleLessonParts& parts) {
    auto& root = scene.CreateObject("PixtaleLesson");
    auto& context = root.AddComponent<engine::ObjectContext>();
    if (parts.parent) context.SetParentContainer(*parts.parent);
    // Made under the root either way, so it goes when the root is destroyed. The paths below start
    // at the look, not at the root.
    engine::SceneObject& look = parts.look ? parts.look(root) : scene.CreateObject("PixtaleLessonLook", &root);
    Parts part(scene, look);

    auto& cover = part.Screen("Cover");
    auto& coverView = cover.AddComponent<PixtaleCoverView>();
    // Without a rig the reference stays unset; the cover's presenter checks for that and goes on
    // with the voice alone.
    if (auto* tibo = part.Tibo("Cover/Tibo"))
        coverView._tiboPerformer = flows::ComponentInterfaceReference<ITiboPerformer>(*tibo);
    // PixtaleCoverPresenter plays the first entry of each list. Voice ids are turned into asset
    // keys by PixtaleAssetPaths: "Pixtale_hello" becomes "Pixtale/Audio/English/Pixtale_hello".
    coverView._tiboAnimationIds = {"Hello"};
    coverView._tiboVoiceoverIds = {"Pixtale_hello"};
    coverView._offscreenVoiceoverId = "Pixtale_lets_watch";

    auto& image = part.Screen("Image");
    auto& imageView = image.AddComponent<PixtaleImageView>();
    imageView._image = &part.Component<engine::UiImage>("Image/Card/Picture");
    // Sits on the screen's own object, so FadeOutAsync fades the whole screen, not just the
    // picture.
    imageView._canvasGroup = &part.Component<engine::CanvasGroup>("Image");

    auto& videoScreen = part.Screen("Video");
    // Unlike the other views, which are added first and filled in place, this one is filled while
    // detached and attached once its references are set.
    auto made = engine::New<PixtaleVideoView>();
    auto& player = part.Component<engine::VideoPlayer>("Video/Clip/Screen");
    made->_videoPlayer = &player;
    // Transform and group sit on the clip, the parent of the player and both bubbles, so moving or
    // fading the clip carries them along.
    made->_videoPlayerTransform = &part.Component<engine::RectTransform>("Video/Clip");
    made->_videoGroup = &part.Component<engine::CanvasGroup>("Video/Clip");
    made->_videoSideAnchor = &part.Component<engine::RectTransform>("Video/SideAnchor");
    made->_bubbleRightGroup = &part.Component<engine::CanvasGroup>("Video/Clip/BubbleRight");
    made->_bubbleLeftGroup = &part.Component<engine::CanvasGroup>("Video/Clip/BubbleLeft");
    // Right then left, the order of the two groups above.
    made->_bubbleImages = {&part.Component<engine::UiImage>("Video/Clip/BubbleRight/Picture"),
                           &part.Component<engine::UiImage>("Video/Clip/BubbleLeft/Picture")};
    made->_tiboRoot = &part.At("Video/TiboRoot");
    if (auto* tibo = part.Tibo("Video/TiboRoot/Tibo")) {
        made->_tiboPerformer = flows::ComponentInterfaceReference<ITiboPerformer>(*tibo);
        made->_tiboTransform = &part.Component<engine::RectTransform>("Video/TiboRoot/Tibo");
    }
    made->_enterAnimationId = "Hello";
    made->_listeningAnimationId = "Think";
    made->_idleAnimationId = "Idle";
    made->_feedbackExitAnimationId = "Clap";
    made->_equalizerGroup = &part.Component<engine::CanvasGroup>("Video/Equalizer");
    made->_equalizerMute = &part.Component<flows::screens::LifecycleStatefulEffects>("Video/Equalizer/Mute");
    made->_equalizerRecognized =
        &part.Component<flows::screens::LifecycleStatefulEffects>("Video/Equalizer/Recognized");
    made->_repeatButton = &part.Component<engine::Button>("Video/Repeat");
    made->_repeatButtonGroup = &part.Component<engine::CanvasGroup>("Video/Repeat");
    made->_closeButton = &part.Component<engine::Button>("Video/Close");
    made->_nowYouTryVoiceoverId = "Pixtale_now_you_try";
    made->_niceJobVoiceoverId = "Pixtale_nice_job";
    auto& videoView = *made;
    videoScreen.AttachComponent(std::move(made), true);

    auto& finish = part.Screen("Finish");
    auto& finishView = finish.AddComponent<PixtaleFinishView>();
    finishView._image = &part.Component<engine::UiImage>("Finish/Card/Picture");
    finishView._awesomeVoiceoverId = "Pixtale_awesome_back_to_game";

    auto& host = root.AddComponent<video::VideoContentBridgeHost>();
    auto audio = parts.audio ? std::make_shared<AudioInstaller>(parts.audio) : OwnAudio(scene, root, parts);
    // Holds a screen installer for each view built above: a screen left out of this list would
    // have no presenter. The analytics installer here is the game one, so the lesson reports
    // levels rather than transition events.
    host.Installers = {audio,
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
    // An unknown key builds nothing and gives an empty handle, which ReleaseInstance accepts.
    if (!Has(key)) return Made::FromResult(engine::Handle<engine::SceneObject>());
    // The scene is asked for on each call, not kept, and the build is done by the time the task is
    // returned.
    auto& host = BuildPixtaleLesson(_scene(), _parts);
    // The host's owner is the lesson's root, so releasing this handle later destroys the entire
    // lesson.
    return Made::FromResult(engine::Handle<engine::SceneObject>(&host.Owner()));
}

void PixtaleLessonTemplates::DontDestroyOnLoad(engine::SceneObject& instance) {
    engine::SceneManager::Current().DontDestroyOnLoad(instance);
}

void PixtaleLessonTemplates::ReleaseInstance(engine::Handle<engine::SceneObject> instance) {
    if (auto* object = instance.TryGet()) object->Destroy();
}

}  // namespace menu::pixtale
