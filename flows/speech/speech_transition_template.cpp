/*
 * Builds the whole object tree of the speech transition in code and wires it, so that the
 * controller finds each view, effect and sound through handles. The helpers at the top create
 * placed objects, pictures, labels, buttons and effect executors; BuildSpeechTransition combines
 * them from the background to the sounds and ends with the installers. Nothing plays here: the
 * root is transparent, the listening block, tick and sparkles are inactive, and the effects wait
 * to be called. Order matters within a block, because a handle to an executor can be taken only
 * after OnCall has added it. Lengths are scaled to the screen height.
 */
#include "flows/speech/speech_transition_template.hpp"

#include "core/audio/audio_enums.hpp"
#include "engine/container/object_context.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"
#include "engine/video/video_player.hpp"
#include "flows/screens/clickable_views.hpp"
#include "ui/buttons/dots_wave_effect.hpp"
#include "ui/buttons/effect_executor.hpp"
#include "ui/tools/equalizer.hpp"

namespace flows::speech {
namespace {

const glm::vec4 SpeechSky{0.75f, 0.9f, 1, 1}, SpeechPanel{1, 0.98f, 0.93f, 1}, SpeechViolet{0.46f, 0.34f, 0.86f, 1},
    SpeechInk{0.18f, 0.16f, 0.35f, 1}, SpeechLeaf{0.44f, 0.81f, 0.42f, 1};

// Creates a child with a rect ready for further components. With equal anchors, size is the
// object's own size; with anchors spread apart, it is added to the anchored span of the parent. So
// {0, 0}, {1, 1} with size -24 gives a rect 24 smaller than its parent, 12 less on each side when
// centred.
engine::SceneObject& Placed(engine::Scene& scene, const char* name, engine::SceneObject& parent, glm::vec2 anchorMin,
                            glm::vec2 anchorMax, glm::vec2 position = {0, 0}, glm::vec2 size = {0, 0}) {
    auto& object = scene.CreateObject(name, &parent);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Pictures ignore touches unless asked otherwise, so decorations laid over a button or the
// background don't take its taps. The image is returned so that callers can go on to set a picture
// or keep a handle.
engine::UiImage& Filled(engine::SceneObject& object, glm::vec4 color, bool touchable = false) {
    auto& image = object.AddComponent<engine::UiImage>();
    image.color = color;
    image.raycastTarget = touchable;
    return image;
}

engine::UiText& Label(engine::SceneObject& object, const SpeechTransitionParts& parts, const std::string& text,
                      float size, glm::vec4 color) {
    auto& label = object.AddComponent<engine::UiText>(parts.art.fonts);
    engine::TextSettings settings;
    settings.font = parts.art.font;
    settings.size = size;
    settings.color = color;
    settings.horizontal = engine::HorizontalAlignment::Center;
    settings.vertical = engine::VerticalAlignment::Middle;
    label.SetSettings(settings);
    label.SetText(text);
    // A label can be the sign of a button, and must leave the tap to the button's own image.
    label.raycastTarget = false;
    return label;
}

// A round button of the transition with its sign (a text, or a picture by its key), which the
// controller enables.
screens::ButtonClickableView& RoundButton(engine::Scene& scene, const char* name, engine::SceneObject& parent,
                                          const SpeechTransitionParts& parts, glm::vec2 anchor, glm::vec2 position,
                                          float size, const std::string& sign) {
    // One anchor point for both corners keeps the button round at any screen shape, at a fixed
    // distance from that point.
    auto& object = Placed(scene, name, parent, anchor, anchor, position, {size, size});
    Filled(object, SpeechViolet, true).SetPicture("button_round");
    auto& button = object.AddComponent<engine::Button>();
    // The sign fills the button less 0.4 of its size, which leaves 60 percent: 66 units across in
    // a button of 110. A text sign takes half the button's size as its font size, so 50 in a
    // button of 100.
    auto& mark = Placed(scene, "Sign", object, {0, 0}, {1, 1}, {0, 0}, {-size * 0.4f, -size * 0.4f});
    // The "noto:" prefix alone decides between picture and text; any other string is shown
    // literally, as the "×" of the close button is.
    if (sign.starts_with("noto:"))
        Filled(mark, glm::vec4(1)).SetPicture(sign);
    else
        Label(mark, parts, sign, size * 0.5f, glm::vec4(1));
    auto& clickable = object.AddComponent<screens::ButtonClickableView>();
    clickable.Button = engine::Handle<engine::Button>(&button);
    return clickable;
}

// An executor that runs `effect` when the view asks.
template <class TEffect>
TEffect& OnCall(engine::SceneObject& object) {
    // Each call adds another executor, even where the object already has one, so the order of
    // calls fixes the index that ExecutorOf needs. The executor shares ownership of the effect,
    // which keeps the returned reference usable for setting it up afterwards.
    auto& executor = object.AddComponent<ui::buttons::EffectExecutor>();
    executor._executeAt = ui::buttons::ExecuteAt::Function;
    auto effect = std::make_shared<TEffect>();
    executor._effects.push_back(effect);
    return *effect;
}

// Finds an executor by the order in which OnCall added it. An index with no executor throws from
// at() instead of giving a null handle that would fail later.
ui::buttons::EffectExecutor& ExecutorOf(engine::SceneObject& object, size_t index = 0) {
    return *object.GetComponents<ui::buttons::EffectExecutor>().at(index);
}

}  // namespace

engine::SceneObject& BuildSpeechTransition(engine::Scene& scene, const SpeechTransitionParts& parts) {
    const glm::vec2 screen = parts.art.screen;
    // Sizes are written for a screen 720 high and multiplied by this: at a height of 1080 a unit
    // is 1.5, so the 640 by 378 video frame becomes 960 by 567. Width has no influence on the
    // scale.
    const float unit = screen.y / 720.0f;
    auto& root = scene.CreateObject("SpeechTransition");
    auto& context = root.AddComponent<engine::ObjectContext>();
    if (parts.parent) context.SetParentContainer(*parts.parent);
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.sort.order = transitions::TransitionTemplates::CanvasOrder;
    canvas.Fit(parts.art.screen);
    auto& group = root.AddComponent<engine::CanvasGroup>();
    // The tree exists before it is shown, so it starts transparent; the view reaches this group
    // through RootCanvasGroup to fade it.
    group.alpha = 0;
    group.fadeAsOne = true;
    // Stretched over the whole root and touchable, so a tap that misses the buttons lands here and
    // not on something behind the transition.
    Filled(Placed(scene, "Sky", root, {0, 0}, {1, 1}), SpeechSky, true);
    Filled(Placed(scene, "Hills", root, {0, 0}, {1, 0}, {0, 0}, {0, 140 * unit}), SpeechLeaf);

    auto& view = root.AddComponent<SpeechTransitionScreenView>();
    view.RootCanvasGroup = engine::Handle<engine::CanvasGroup>(&group);

    // The video in its frame in the middle, moved up when the child's turn comes to make room for
    // the bars.
    auto& frame = Placed(scene, "Video", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10 * unit}, {640 * unit, 378 * unit});
    Filled(frame, SpeechPanel).SetPicture("panel");
    auto& move = OnCall<ui::buttons::AnchoredPositionEffect>(frame);
    move._target = engine::Handle<engine::RectTransform>(frame.GetComponent<engine::RectTransform>());
    // The numbers depend on the listening block below. With centred pivots and a height of 720
    // units, that block's upper edge lies 135 under the screen centre. The frame's lower edge is
    // 179 under it at y = 10, an overlap of 44, but 119 under it at y = 70, which leaves a gap of
    // 16. Change the height of either and this must follow.
    move._anchoredPosition = {0, 70 * unit};
    move._duration = 0.45f;
    move._ease = engine::Ease::OutQuad;
    auto& screenObject = Placed(scene, "Screen", frame, {0, 0}, {1, 1}, {0, 0}, {-24 * unit, -24 * unit});
    auto& picture = screenObject.AddComponent<engine::UiRawImage>();
    picture.raycastTarget = false;
    // The player draws into the raw image on the same object, so the picture stays inside the
    // frame's border and moves with the frame.
    auto& player = screenObject.AddComponent<engine::VideoPlayer>();
    player.SetTargetImage(&picture);
    auto& videoGroup = screenObject.AddComponent<engine::CanvasGroup>();
    auto& container = frame.AddComponent<VideoContainerView>();
    container._videoPlayer = engine::Handle<engine::VideoPlayer>(&player);
    container._videoCanvasGroup = engine::Handle<engine::CanvasGroup>(&videoGroup);
    container._moveEffect = engine::Handle<ui::buttons::EffectExecutor>(&ExecutorOf(frame));
    view.VideoContainerView = engine::Handle<VideoContainerView>(&container);

    // The child's turn: the bars under the video, and the line that asks for the word.
    auto& listening = Placed(scene, "Listening", root, {0.5f, 0}, {0.5f, 0}, {0, 150 * unit}, {520 * unit, 150 * unit});
    listening.SetActive(false);
    auto& listeningGroup = listening.AddComponent<engine::CanvasGroup>();
    listeningGroup.alpha = 0;
    // The first pass makes the show effect, alpha 0 to 1, and the second the hide effect, 1 to 0.
    // The view's handles below take them as executors 0 and 1, so swapping the values would make
    // Show fade out.
    for (float alpha : {1.0f, 0.0f}) {
        auto& fade = OnCall<ui::buttons::CanvasGroupFadeEffect>(listening);
        fade._canvasGroup = engine::Handle<engine::CanvasGroup>(&listeningGroup);
        fade._startAlpha = 1 - alpha;
        fade._endAlpha = alpha;
        fade._duration = 0.3f;
    }
    auto& bars = Placed(scene, "Bars", listening, {0.5f, 0}, {0.5f, 0}, {0, 45 * unit}, {300 * unit, 90 * unit});
    Filled(bars, SpeechPanel).SetPicture("panel");
    auto& equalizer = bars.AddComponent<ui::tools::Equalizer>();
    // Seven bars, centred by the -3: their centres run from -114 to 114 units in steps of 38. At
    // 20 wide they reach 124 from the middle, inside the panel's 150.
    for (int i = 0; i < 7; ++i) {
        auto& bar =
            Placed(scene, "Bar", bars, {0.5f, 0.5f}, {0.5f, 0.5f}, {(i - 3) * 38.0f * unit, 0}, {20 * unit, 30 * unit});
        Filled(bar, SpeechViolet).SetPicture("bar_fill");
        equalizer.equalizerBars.emplace_back(bar.GetComponent<engine::RectTransform>());
    }
    // Listening dots on either side of the bars, a wave running through them while the child
    // speaks.
    auto& dots = Placed(scene, "Dots", listening, {0.5f, 0}, {0.5f, 0}, {0, 45 * unit}, {520 * unit, 90 * unit});
    auto& wave = OnCall<ui::buttons::DotsWaveEffect>(dots);
    for (int i = 0; i < 6; ++i) {
        // The first three dots go to the left and the others to the right, each side counted
        // outwards from the bars: 180, 208 and 236 units from the middle. The nearest edge is at
        // 172, clear of the bar panel that ends at 150, and the farthest at 244, inside the
        // block's 260.
        const float x = (i < 3 ? -1.0f : 1.0f) * (180 + 28 * static_cast<float>(i % 3)) * unit;
        auto& dot = Placed(scene, "Dot", dots, {0.5f, 0.5f}, {0.5f, 0.5f}, {x, 0}, {16 * unit, 16 * unit});
        wave._dots.emplace_back(&Filled(dot, SpeechViolet));
        wave._dots.back()->SetPicture("bar_fill");
    }
    wave._loop = true;
    wave._waveDuration = wave._baseWaveDuration = 2.4f;
    wave._inactiveColor = SpeechViolet * glm::vec4(1, 1, 1, 0.45f);
    wave._activeColor = SpeechViolet;
    wave._enableParticles = false;
    // The pattern heights the new effect comes with are scaled in place to this layout: at a
    // screen height of 1080 the factor is 0.9, so a height of 10 becomes 9. A second pass over the
    // same effect would shrink them again.
    for (auto& pattern : wave._patterns) {
        pattern.MinHeight *= 0.6f * unit;
        pattern.MaxHeight *= 0.6f * unit;
    }
    auto& manual = bars.AddComponent<ManualEqualizerController>();
    manual._equalizer = engine::Handle<ui::tools::Equalizer>(&equalizer);
    auto& line = Placed(scene, "Line", listening, {0, 1}, {1, 1}, {0, -24 * unit}, {0, 48 * unit});
    // Looked up once, while building; without localization the line is left empty.
    Label(line, parts, parts.art.localization ? parts.art.localization->GetText("speech_transition_your_turn") : "",
          34 * unit, SpeechInk);
    auto& listeningView = listening.AddComponent<ListeningView>();
    listeningView._equalizerController = engine::Handle<ManualEqualizerController>(&manual);
    listeningView._listeningTextContainer = engine::Handle<engine::SceneObject>(&line);
    listeningView._viewShowAnimation = engine::Handle<ui::buttons::EffectExecutor>(&ExecutorOf(listening, 0));
    listeningView._viewHideAnimation = engine::Handle<ui::buttons::EffectExecutor>(&ExecutorOf(listening, 1));
    listeningView._dotListeningEffectExecutor = engine::Handle<ui::buttons::EffectExecutor>(&ExecutorOf(dots));
    view.ListeningView = engine::Handle<ListeningView>(&listeningView);

    // Beside the video, opposite the replay button, while the bars stay where they were.
    auto& tick =
        Placed(scene, "Tick", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-390 * unit, -60 * unit}, {120 * unit, 120 * unit});
    tick.SetActive(false);
    // Scale zero gives the grow effect its starting point, so the tick doesn't appear at full size
    // for a moment when the object is activated.
    tick.GetTransform().SetLocalScale(glm::vec3(0));
    Filled(tick, glm::vec4(1)).SetPicture("noto:check-mark-button");
    auto& grow = OnCall<ui::buttons::ScaleEffect>(tick);
    grow._target = engine::Handle<engine::SceneObject>(&tick);
    grow._duration = 0.4f;
    grow._ease = engine::Ease::OutBack;
    auto& tickView = tick.AddComponent<TickView>();
    tickView._showEffect = engine::Handle<ui::buttons::EffectExecutor>(&ExecutorOf(tick));
    view.TickView = engine::Handle<TickView>(&tickView);
    // Sparkles burst from the tick once the recording is done.
    auto& particles = Placed(scene, "Recorded", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {-390 * unit, -60 * unit});
    particles.SetActive(false);
    particles.GetTransform().SetLocalScale(glm::vec3(60 * unit));
    auto& sparkles = particles.AddComponent<engine::ParticleSystem>();
    sparkles.duration = 0.8f;
    sparkles.loop = false;
    sparkles.rateOverTime = 0;
    // With no steady rate and no loop, this single burst of 18 at time 0 is all a run emits. A
    // sparkle may live up to 1.1 seconds, longer than the 0.8 of the run, so the object has to
    // stay active past the duration for the last ones to fade out.
    sparkles.bursts = {{0, 18}};
    sparkles.shape = engine::EmitShape::Circle;
    sparkles.radius = 0.8f;
    sparkles.startLifetime = {0.6f, 1.1f};
    sparkles.startSpeed = {1, 2.5f};
    sparkles.startSize = {0.2f, 0.45f};
    sparkles.drag = 1.5f;
    sparkles.sizeOverLifetime.keys = {{0, 0.3f}, {0.3f, 1}, {1, 0}};
    particles.AddComponent<engine::ParticleRenderer>().picture = "particle_sparkle";
    view.RecordedParticles = engine::Handle<engine::SceneObject>(&particles);

    view.RestartVideoButton = engine::Handle<screens::ButtonClickableView>(
        &RoundButton(scene, "Replay", root, parts, {0.5f, 0.5f}, {380 * unit, -60 * unit}, 110 * unit,
                     "noto:counterclockwise-arrows-button"));
    view.CloseButton = engine::Handle<screens::ButtonClickableView>(
        &RoundButton(scene, "Close", root, parts, {1, 1}, {-70 * unit, -70 * unit}, 100 * unit, "×"));

    // The transition's own sounds.
    auto made = engine::New<core::audio::AudioController>();
    auto& audio = *made;
    auto sounds = engine::New<core::audio::SceneAudioStorage>();
    // Without a win sound no descriptor is added for its key, whereas the invitation is registered
    // even when it has no clips.
    if (parts.winSound) {
        core::audio::SoundDescriptor win{engine::EnumKey(core::audio::CommonAudioEnum::Win_7)};
        win.clip = parts.winSound;
        sounds->SoundDescriptors.push_back(std::move(win));
    }
    core::audio::LocalizedSoundDescriptor invitation{
        engine::EnumKey(core::audio::CommonAudioEnum::Awesome_lets_go_back_to_the_game)};
    invitation.clips = parts.invitation;
    sounds->LocalizedSoundDescriptors.push_back(std::move(invitation));
    audio.sceneAudioData.push_back(sounds);
    audio.audioSettings = parts.audioSettings;
    audio.Construct(parts.art.localization);
    scene.CreateObject("Audio", &root).AttachComponent(std::move(made), true);

    auto& host = root.AddComponent<transitions::BridgeTransitionHost>();
    auto split = std::make_shared<transitions::TransitionSplitTestServiceInstaller>();
    split->_saveKey = "speech_transition";
    auto controller = std::make_shared<SpeechTransitionControllerScreenInstaller>();
    controller->_screenView = engine::Handle<SpeechTransitionScreenView>(&view);
    controller->_audioController = engine::Handle<core::audio::AudioController>(&audio);
    controller->_root = engine::Handle<engine::SceneObject>(&root);
    controller->_loadVideo = parts.loadVideo;
    // The split test and analytics installers are listed ahead of the controller's, whose
    // Construct requires both of their services.
    host.Installers = {split, std::make_shared<transitions::TransitionAnalyticsServiceInstaller>(), controller};
    return root;
}

}  // namespace flows::speech
