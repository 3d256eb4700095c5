/*
 * Builds the objects that game scenes have in common, and maps the common sound keys to a smaller
 * set of clip names. Build creates the camera, container context, audio controller, menu canvas,
 * hand and starter, then lets the registered parts add to the scene. Only after that does it run
 * the context, because the installer searches the scene for the audio controller, and it reads the
 * services from the filled container last. The registered parts sit in one static list that every
 * later Build uses.
 */
#include "games/framework/scene/game_scene_template.hpp"

#include "games/framework/scene/common_sounds.hpp"

#include "core/audio/audio_controller.hpp"
#include "core/audio/audio_enums.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"

#include <algorithm>
#include <stdexcept>

namespace games {

namespace {

// The menu button as the game holds it: the scene owns the button, and a game that outlives it
// switches nothing and hears nothing.
class MenuButtonLink final : public IMenuButton {
public:
    explicit MenuButtonLink(GameMenuButton* button) : _button(button) {}
    void SetState(bool on, float speed, bool forced) override {
        if (auto* button = _button.TryGet()) button->SetState(on, speed, forced);
    }
    // The interface returns a reference, so a lost button needs a stand-by event. Nothing here
    // raises `_gone`, so handlers added to it stay silent.
    engine::Event<>& Clicked() override { return _button.IsAlive() ? _button->Clicked() : _gone; }

private:
    engine::Handle<GameMenuButton> _button;
    engine::Event<> _gone;
};

// Puts the camera at z = -10, in front of objects at z = 0. The projection is orthographic, so the
// distance does not change their size.
constexpr float CameraDistance = 10;
// The hand draws above the game's own objects.
constexpr int HandSortingOrder = 2000;
constexpr int MenuCanvasOrder = 100;
// In world units: with a camera half height of 5 the view is 10 units high, and the hand takes 16%
// of it.
constexpr float HandHeight = 1.6f;
// The list is created on first use, so AddPart works even when called while other static objects
// are being initialised.
std::vector<std::pair<std::string, GameSceneTemplate::Part>>& Parts() {
    static std::vector<std::pair<std::string, GameSceneTemplate::Part>> parts;
    return parts;
}

}  // namespace

namespace {

using core::audio::CommonAudioEnum;
// Several keys may share one clip name, as the three taps do. A common sound that is not listed
// here gets no descriptor from CommonSounds.
constexpr std::pair<CommonAudioEnum, const char*> CommonSoundKeys[] = {
    {CommonAudioEnum::Tap_0, "tap"},         {CommonAudioEnum::Tap_8, "tap"},
    {CommonAudioEnum::Tap_9, "tap"},         {CommonAudioEnum::Correct_0, "correct"},
    {CommonAudioEnum::Correct_8, "correct"}, {CommonAudioEnum::Puzzle_Back, "whoosh"},
    {CommonAudioEnum::Mistake_2, "mistake"}, {CommonAudioEnum::Mistake_6, "mistake"},
    {CommonAudioEnum::Mistake_7, "mistake"}, {CommonAudioEnum::Win_6, "win"},
    {CommonAudioEnum::Win_7, "win"},         {CommonAudioEnum::Win_17, "win"},
};

}  // namespace

// The names come in the order of their first appearance: the twelve keys above give tap, correct,
// whoosh, mistake and win. The list is built once, and callers share it by reference.
const std::vector<std::string>& CommonSoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> unique;
        for (const auto& [key, name] : CommonSoundKeys)
            if (std::find(unique.begin(), unique.end(), name) == unique.end()) unique.emplace_back(name);
        return unique;
    }();
    return names;
}

engine::Ref<core::audio::SceneAudioStorage> CommonSounds(
    const std::function<engine::Ref<engine::AudioClip>(const std::string& name)>& clipOf) {
    auto storage = engine::New<core::audio::SceneAudioStorage>();
    for (const auto& [key, name] : CommonSoundKeys) {
        // `clipOf` is asked once per key, not once per name, so "tap" is requested three times. A
        // key whose clip is null is left out of the storage.
        auto clip = clipOf(name);
        if (!clip) continue;
        core::audio::SoundDescriptor descriptor{engine::EnumKey(key)};
        descriptor.clip = std::move(clip);
        storage->SoundDescriptors.push_back(std::move(descriptor));
    }
    return storage;
}

// Adding a name again replaces the part in its old place: after A, B and a new A, the new A still
// runs before B. An empty function is refused here, because Build would otherwise throw when
// calling it.
void GameSceneTemplate::AddPart(const std::string& name, Part part) {
    if (!part) throw std::invalid_argument("The game-scene part " + name + " does nothing");
    auto& parts = Parts();
    auto same = std::find_if(parts.begin(), parts.end(), [&](const auto& p) { return p.first == name; });
    if (same != parts.end())
        same->second = std::move(part);
    else
        parts.emplace_back(name, std::move(part));
}

void GameSceneTemplate::ResetParts() { Parts().clear(); }

GameScene GameSceneTemplate::Build(engine::Scene& scene, const GameSceneSettings& settings) {
    GameScene parts;

    auto& cameraObject = scene.CreateObject(CameraName);
    cameraObject.GetTransform().SetLocalPosition({0, 0, -CameraDistance});
    auto& camera = cameraObject.AddComponent<engine::SceneCamera>();
    camera.SetOrthographicSize(settings.CameraHalfHeight);
    camera.clearColor = settings.Background;
    camera.SetAsMain();
    parts.Camera = &camera;

    parts.Input = std::make_shared<GamePlayInput>();
    if (settings.Touches) parts.Input->SetTouchSource(*settings.Touches);
    parts.Input->SetCamera(&camera);

    // The scene's container: the installer binds the audio controller, the input and the game
    // language provider once the scene's parts exist.
    auto& contextObject = scene.CreateObject(ContextName);
    auto& context = contextObject.AddComponent<engine::ObjectContext>();
    // The parent container and the installer must both be set before context.Run() below.
    if (settings.ParentContainer) context.SetParentContainer(settings.ParentContainer.Get());
    auto& installer = contextObject.AddComponent<GameInstaller>();
    installer.SetGamePlayInput(parts.Input);
    context.AddInstaller(installer);
    parts.Context = &context;
    parts.Installer = &installer;
    // Its scene data is set before it wakes.
    auto audioComponent = engine::New<core::audio::AudioController>();
    // This reference stays good after the move below, which hands over ownership and leaves the
    // component where it is.
    auto& audio = *audioComponent;
    audio.sceneAudioData = settings.Sounds;
    audio.clipSource = settings.ClipSource;
    audio.clipPrefetch = settings.ClipPrefetch;
    // Without settings of its own, the scene keeps the controller's defaults.
    if (settings.AudioSettings) audio.audioSettings = settings.AudioSettings;
    scene.CreateObject(AudioName).AttachComponent(std::move(audioComponent), true);
    parts.Audio = &audio;

    auto& canvasObject = scene.CreateObject("GameCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.mode = engine::CanvasMode::Overlay;
    // Over the tutorials' dimming, so that the way out always shows.
    canvas.sort.order = MenuCanvasOrder;
    // The way out grows and shrinks with the game it sits over, as the buttons of the game's own
    // canvases do, so that it stays a finger's size beside them at every shape.
    auto& scaler = canvasObject.AddComponent<engine::CanvasScaler>();
    scaler.mode = engine::ScaleMode::ScaleWithShorterSide;
    // A 1920 by 1080 screen gives a scale of 1080 / 720 = 1.5, so a button of size 100 covers 150
    // pixels.
    scaler.referenceResolution = {1280, 720};
    auto& buttonObject = scene.CreateObject(MenuButtonName, &canvasObject);
    auto& rect = buttonObject.AddComponent<engine::RectTransform>();
    // Anchors and pivot are both the top left corner, and y grows upwards, hence the negated
    // margin below. With a margin of 20 and a size of 100, the button spans 20 to 120 from the
    // left edge and from the top.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({settings.MenuButtonSize, settings.MenuButtonSize});
    rect.SetAnchoredPosition({settings.MenuButtonMargin, -settings.MenuButtonMargin});
    buttonObject.AddComponent<engine::UiImage>().SetPicture(settings.MenuButtonBackground);
    auto& iconObject = scene.CreateObject("Icon", &buttonObject);
    auto& iconRect = iconObject.AddComponent<engine::RectTransform>();
    iconRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    iconRect.SetSizeDelta(glm::vec2(settings.MenuButtonSize * MenuIconShare));
    auto& icon = iconObject.AddComponent<engine::UiImage>();
    icon.SetPicture(settings.MenuButtonPicture);
    icon.preserveAspect = true;
    // The icon lies over the button's own image and must let touches through to it.
    icon.raycastTarget = false;
    auto& button = buttonObject.AddComponent<engine::Button>();
    // This component sits on the canvas object, not on the button's, because SetState deactivates
    // the button's object and would switch the component off with it.
    auto& menuButton = canvasObject.AddComponent<GameMenuButton>();
    menuButton.SetButton(&button);
    parts.MenuButton = &menuButton;
    // Without a board no fitting component is added, and the camera keeps the half height set
    // above. The fit is given the canvas and the button's rectangle, so it comes after both are
    // set up.
    if (settings.Board) {
        CameraFitSettings fit;
        fit.HalfHeight = settings.CameraHalfHeight;
        fit.Board = *settings.Board;
        fit.Raised = settings.Raised;
        fit.LeastHalfHeight = settings.LeastHalfHeight;
        fit.Backdrops = settings.Backdrops;
        fit.Beside = settings.Beside;
        fit.Mascot = settings.Mascot;
        cameraObject.AddComponent<GameCameraFit>().Construct(std::move(fit), &canvas, &rect);
    }

    auto& handObject = scene.CreateObject(HandName);
    auto& handImage = handObject.AddComponent<engine::SpriteRenderer>();
    handImage.picture = settings.HandPicture;
    handImage.style.size = glm::vec2(HandHeight);
    handImage.SetSortingOrder(HandSortingOrder);
    // The hand starts hidden; whoever uses parts.Hand has to activate it.
    handObject.SetActive(false);
    parts.Hand = &handObject;

    auto& starter = scene.CreateObject("SceneGameStarter").AddComponent<SceneGameStarter>();
    starter.SetGameId(settings.GameId);
    if (settings.Starter) starter.Construct(*settings.Starter);
    parts.Starter = &starter;

    // Parts run in the order they were first added. Services, with its menu button, and
    // LoadContent are not filled in yet, so a part cannot rely on them. A part must not call
    // AddPart or ResetParts, since the loop walks the live list.
    for (const auto& [name, part] : Parts()) part(scene, parts);

    parts.LoadContent = settings.LoadContent;
    // InstallBindings throws if no audio controller is in the scene by now, so this cannot move
    // above the audio object's creation.
    context.Run();
    parts.Services = GameInstaller::ServicesFrom(context.GetContainer(), settings.Services);
    // Set after ServicesFrom, so this link replaces any menu button that came with
    // settings.Services.
    parts.Services.MenuButton = std::make_shared<MenuButtonLink>(&menuButton);
    return parts;
}

}  // namespace games
