// Cost of a 1280x720 frame of a game screen: 300 sprites from four atlases, 500 particles, 30 text labels on an
// overlay canvas (one changing every frame), 5 animated skeletons and a camera canvas, through the
// scene walk, sorting and merging. "Cpu" stops before the graphics driver; "WithDriver" draws.

#include "engine/core/clock.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/picture_source.hpp"
#include "engine/scene_render/render_system.hpp"
#include "engine/scene_render/scene_camera.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_text.hpp"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <random>

namespace engine {
namespace {

constexpr glm::ivec2 ScreenSize{1280, 720};

// Created on the first call and held by a static pointer that nothing here releases, so each
// GameScreen shares one window. It is made current on every call because the textures built
// afterwards need its graphics context.
Window& OffscreenWindow() {
    static Window* const window = [] {
        WindowOptions options;
        options.size = ScreenSize;
        options.offscreen = true;
        return Window::Create(options).Detach();
    }();
    window->MakeCurrent();
    return *window;
}

// Looks sprites up by key in a map that GameScreen fills; an unknown key gives an empty Ref.
class AtlasPictures final : public PictureSource {
public:
    Ref<Sprite> FindPicture(std::string_view key) override {
        // A map with the default comparator cannot search by string_view, so each lookup builds a
        // string.
        auto found = pictures.find(std::string(key));
        return found == pictures.end() ? Ref<Sprite>() : found->second;
    }
    std::map<std::string, Ref<Sprite>> pictures;
};

// A small rig with four bones and four slots, where the eyes hang on the head bone. "wave" turns
// the arm from 0 to 60 and back within one second. The picture keys must match the names
// registered in GameScreen's constructor.
const char* const Rig = R"({
  "name": "rig",
  "bones": [{"name": "root"}, {"name": "body", "parent": "root", "y": 0.5},
            {"name": "head", "parent": "body", "y": 0.8}, {"name": "arm", "parent": "body", "x": 0.4}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"},
            {"name": "arm", "bone": "arm", "attachment": "arm"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "eyes", "bone": "head", "attachment": "eyes"}],
  "skins": [{"name": "default", "attachments": {
    "body": {"body": {"picture": "rig/body", "width": 0.8, "height": 1}},
    "arm": {"arm": {"picture": "rig/arm", "width": 0.6, "height": 0.2}},
    "head": {"head": {"picture": "rig/head", "width": 0.7, "height": 0.7}},
    "eyes": {"eyes": {"picture": "rig/eyes", "width": 0.4, "height": 0.15}}}}],
  "animations": {"wave": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.5, "value": 60},
                                                      {"time": 1, "value": 0}]}}}}
})";

class GameScreen {
public:
    // Builds the whole screen once, outside any timed loop. The window comes first because
    // textures need its context, then the runtime, which the scene, render and event systems are
    // all built on.
    GameScreen() : _clock(New<SteppedClock>()) {
        Window& window = OffscreenWindow();
        _runtime = std::make_unique<Runtime>(_clock);
        _scenes = std::make_unique<SceneManager>(*_runtime);
        _render = std::make_unique<RenderSystem>(*_runtime, window);
        _render->SetPresents(false);
        // The render system gets the address of _pictures now; the map behind it is filled further
        // down, before the first step.
        _render->SetPictures(&_pictures);
        _events = std::make_unique<EventSystem>(*_runtime, &window);
        Scene& scene = _scenes->CreateScene("bench");

        auto& cameraObject = scene.CreateObject("Camera");
        // Centred on a world area of 12.8 by 7.2 units, with 3.6 as half the view's height. That
        // makes 720 / 7.2 = 100 pixels per unit, the same density the sprites are given, and it is
        // the area they are scattered over.
        cameraObject.GetTransform().SetLocalPosition({6.4f, 3.6f, -10});
        auto& camera = cameraObject.AddComponent<SceneCamera>();
        camera.SetOrthographicSize(3.6f);

        // The fixed seed repeats the same scene on every run, so timings can be compared. Draws
        // inside braces run left to right, which keeps their order fixed too.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, 12.8f), y(0, 7.2f), scale(0.5f, 1.5f);
        std::vector<Ref<Texture>> atlases;
        for (int t = 0; t < 4; ++t)
            atlases.push_back(Texture::FromImage(Image(512, 512, glm::u8vec4(60 * t, 120, 200, 255))));
        for (int i = 0; i < 300; ++i) {
            // Integer division gives each atlas 75 sprites in a row: i = 74 gives 296 / 300 = 0,
            // and i = 75 gives 1.
            int t = i * 4 / 300;
            auto& object = scene.CreateObject("Sprite");
            object.GetTransform().SetLocalPosition({x(random), y(random), 0});
            object.GetTransform().SetLocalScale({scale(random), scale(random), 1});
            auto& renderer = object.AddComponent<SpriteRenderer>();
            // Atlases 2 and 3, so the last 150 sprites, are drawn sliced and cost more geometry
            // than the plain ones.
            bool sliced = t >= 2;
            // The rectangle walks an 8 by 8 grid of 64 pixel cells: i = 75 gives column 3 and row
            // 9 % 8 = 1, so the corner is at 192, 64.
            renderer.sprite =
                New<Sprite>(atlases[size_t(t)], PixelRect{(i % 8) * 64, (i / 8 % 8) * 64, 64, 64}, glm::vec2(0.5f),
                            100.0f, sliced ? SpriteBorder{16, 16, 16, 16} : SpriteBorder{});
            if (sliced) {
                renderer.style.mode = SpriteDrawMode::Sliced;
                renderer.style.size = glm::vec2(1.4f, 1.8f);
            }
            // Atlas t uses orders t * 100 to t * 100 + 6, so the ranges never overlap and sprites
            // of one texture stay next to each other for merging. The highest is 306, below the
            // skeletons at 500 and the particles at 600.
            renderer.SetSortingOrder(t * 100 + i % 7);
        }

        // Skeletons and sparkles cut their pictures from this one texture: four cells in the row
        // at y = 0, and the sparkle at y = 64.
        auto rigAtlas = Texture::FromImage(Image(256, 256, glm::u8vec4(200, 150, 100, 255)));
        const char* parts[] = {"rig/body", "rig/arm", "rig/head", "rig/eyes"};
        for (int p = 0; p < 4; ++p) _pictures.pictures[parts[p]] = New<Sprite>(rigAtlas, PixelRect{p * 64, 0, 64, 64});
        // Parsed once and given to all five skeletons.
        auto rig = ReadSkeletonData(Rig, "rig.json");
        for (int s = 0; s < 5; ++s) {
            auto& object = scene.CreateObject("Skeleton");
            object.GetTransform().SetLocalPosition({1.5f + 2.2f * float(s), 1.0f, 0});
            auto& animation = object.AddComponent<SkeletonAnimation>();
            animation.SetData(rig);
            // Looping keeps the pose changing however many frames the benchmark runs.
            animation.State().SetAnimation(0, "wave", true);
            object.AddComponent<SkeletonRenderer>().SetSortingOrder(500);
        }

        // Two sparkle systems holding 500 live particles between them.
        _pictures.pictures["sparkle"] = New<Sprite>(rigAtlas, PixelRect{0, 64, 16, 16});
        for (int e = 0; e < 2; ++e) {
            auto& emitter = scene.CreateObject("Sparkles");
            emitter.GetTransform().SetLocalPosition({4.0f + 5.0f * float(e), 3.0f, 0});
            auto& system = emitter.AddComponent<ParticleSystem>();
            // 125 particles a second living 2 seconds settle at 250 per system, which is also the
            // cap.
            system.rateOverTime = 125;
            system.startLifetime = {2, 2};
            system.maxParticles = 250;
            system.startSpeed = {0.5f, 1.5f};
            // Longer than the 2 second lifetime, so the count is already steady when timing
            // starts.
            system.Simulate(2.5f);
            auto& sparkles = emitter.AddComponent<ParticleRenderer>();
            sparkles.picture = "sparkle";
            sparkles.SetSortingOrder(600);
            // A plain pointer to a component the scene owns, valid only while the scene lives;
            // _labels holds the same kind.
            _particles.push_back(&system);
        }

        _fonts = New<FontLibrary>();
        _fonts->LoadFamily("Andika", PELLO_FONT_DIR "/andika/Andika-Regular.ttf");
        auto& canvasObject = scene.CreateObject("Canvas");
        auto& canvas = canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<CanvasScaler>().referenceResolution = {1280, 720};
        // The screen equals the scaler's reference, so the factor is 1 and canvas units are
        // pixels.
        canvas.Fit(ScreenSize);
        auto& column = scene.CreateObject("Column", &canvasObject);
        auto& columnRect = column.AddComponent<RectTransform>();
        columnRect.SetSizeDelta({400, 700});
        columnRect.SetAnchoredPosition({-420, 0});
        auto& layout = column.AddComponent<VerticalLayoutGroup>();
        layout.childForceExpandHeight = false;
        // 30 labels of 22 units take 660 of the column's 700, and the spare height is not shared
        // out because childForceExpandHeight is off.
        for (int i = 0; i < 30; ++i) {
            auto& label = scene.CreateObject("Label", &column);
            label.AddComponent<RectTransform>().SetSizeDelta({400, 22});
            auto& text = label.AddComponent<UiText>(_fonts);
            TextSettings settings;
            settings.size = 18;
            text.SetSettings(settings);
            text.SetText("Label number " + std::to_string(i) + " of the screen");
            _labels.push_back(&text);
        }
        // One step here keeps first-time work, such as the first layout, out of the timed frames.
        _runtime->Step(1.0f / 60);
    }

    // The counter makes the first label's text new in every frame, so its text work cannot be
    // skipped as unchanged. Building the string is part of the measured time.
    void Frame() {
        _labels[0]->SetText("Frame " + std::to_string(++_frame));
        _runtime->Step(1.0f / 60);
    }
    RenderSystem& Render() { return *_render; }
    size_t ParticleCount() const {
        size_t count = 0;
        for (auto* system : _particles) count += system->ParticleCount();
        return count;
    }

    // The order matters: the borrowed pointers go before the scenes that own their targets, and
    // the systems before the runtime they are registered on. Left to member order, _pictures would
    // be destroyed while _render still pointed to it. The queue is drained after the resets, so
    // that it covers what they released.
    ~GameScreen() {
        _labels.clear();
        _particles.clear();
        _events.reset();
        _render.reset();
        _scenes.reset();
        _runtime.reset();
        ReleaseQueue::Drain();
    }

private:
    Ref<SteppedClock> _clock;
    std::unique_ptr<Runtime> _runtime;
    std::unique_ptr<SceneManager> _scenes;
    std::unique_ptr<RenderSystem> _render;
    std::unique_ptr<EventSystem> _events;
    AtlasPictures _pictures;
    Ref<FontLibrary> _fonts;
    std::vector<UiText*> _labels;
    std::vector<ParticleSystem*> _particles;
    int _frame = 0;
};

// Reads the figures of the last frame stepped, so at least one frame must have run before.
void Report(benchmark::State& state, GameScreen& screen) {
    const RenderStats& stats = screen.Render().LastFrameStats();
    state.counters["particles"] = static_cast<double>(screen.ParticleCount());
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["batches"] = stats.batches;
    state.counters["items"] = stats.items;
}

void BM_GameScreenFrameCpu(benchmark::State& state) {
    GameScreen screen;
    screen.Frame();
    Report(state, screen);  // counted on a frame that reached the driver
    // Switched off only after Report, and before the loop, so every timed frame runs without
    // submitting.
    screen.Render().GetRenderer().SetSubmitting(false);
    for (auto _ : state) screen.Frame();
    screen.Render().GetRenderer().SetSubmitting(true);
}
BENCHMARK(BM_GameScreenFrameCpu)->Unit(benchmark::kMicrosecond);

void BM_GameScreenFrameWithDriver(benchmark::State& state) {
    GameScreen screen;
    for (auto _ : state) screen.Frame();
    // Called after the loop, so the counters describe the last timed frame.
    Report(state, screen);
}
BENCHMARK(BM_GameScreenFrameWithDriver)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
