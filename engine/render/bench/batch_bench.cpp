// Cost of a frame of 300 sprites from four textures at 1280x720: sorting and merging on the CPU
// alone, and the whole frame through the GPU driver, also under a dimming of the whole screen;
// and of a celebration's confetti, alone and under a fading colour.

#include "engine/render/draw_batcher.hpp"
#include "engine/render/layer_folding.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_mesh.hpp"
#include "engine/window/window.hpp"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <random>

namespace engine {
namespace {

constexpr glm::ivec2 ScreenSize{1280, 720};
constexpr int SpriteCount = 300;
constexpr int TextureCount = 4;

// Textures need a drawing context: one offscreen window serves the whole program.
Window& OffscreenWindow() {
    static Ref<Window> window = [] {
        WindowOptions options;
        options.size = ScreenSize;
        options.offscreen = true;
        return Window::Create(options);
    }();
    window->MakeCurrent();
    return *window;
}

struct SceneSprite {
    Ref<Sprite> sprite;
    SpriteStyle style;
    Mesh mesh;  // built once, as a sprite component keeps it
    glm::mat4 model;
    DrawSettings settings;
};

// A game screen: each texture is one atlas (background, props, cards, buttons) drawn in its own
// band of orders, with cards and buttons sliced.
struct Scene {
    std::vector<Ref<Texture>> textures;
    std::vector<SceneSprite> sprites;

    Scene() {
        std::mt19937 random(7);
        std::uniform_real_distribution<float> x(0, 12.8f), y(0, 7.2f), turn(-0.4f, 0.4f), scale(0.5f, 1.5f);
        for (int t = 0; t < TextureCount; ++t)
            textures.push_back(Texture::FromImage(Image(512, 512, glm::u8vec4(60 * t, 120, 200, 255))));
        for (int i = 0; i < SpriteCount; ++i) {
            int t = i * TextureCount / SpriteCount;
            SceneSprite s;
            PixelRect rect{(i % 8) * 64, (i / 8 % 8) * 64, 64, 64};
            bool sliced = t >= 2;
            s.sprite = New<Sprite>(textures[size_t(t)], rect, glm::vec2(0.5f), 100.0f,
                                   sliced ? SpriteBorder{16, 16, 16, 16} : SpriteBorder{});
            s.style.mode = sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Simple;
            if (sliced) s.style.size = glm::vec2(1.4f, 1.8f);
            BuildSpriteMesh(*s.sprite, s.style, s.mesh);
            s.model = glm::scale(glm::rotate(glm::translate(glm::mat4(1), glm::vec3(x(random), y(random), 0)),
                                             turn(random), glm::vec3(0, 0, 1)),
                                 glm::vec3(scale(random)));
            s.settings.texture = textures[size_t(t)].Raw();
            s.settings.sort = {0, t * 100 + i % 3};
            sprites.push_back(std::move(s));
        }
    }
};

void SubmitAndBuild(benchmark::State& state, bool rebuildMeshes) {
    OffscreenWindow();
    Scene scene;
    DrawBatcher batcher;
    Mesh scratch;
    for (auto _ : state) {
        batcher.Clear();
        for (auto& s : scene.sprites) {
            if (rebuildMeshes) {
                scratch.Clear();
                BuildSpriteMesh(*s.sprite, s.style, scratch);
                batcher.Add(scratch.vertices, scratch.indices, s.model, s.settings, s.settings.texture);
            } else {
                batcher.Add(s.mesh.vertices, s.mesh.indices, s.model, s.settings, s.settings.texture);
            }
        }
        batcher.Build();
        benchmark::DoNotOptimize(batcher.Batches().data());
    }
    state.counters["batches"] = double(batcher.Batches().size());
    state.counters["sprites"] = SpriteCount;
    scene = {};
    ReleaseQueue::Drain();
}

// The CPU's share of a frame: transforming, sorting and merging, before any GL call.
void BM_BatchFrameCpu(benchmark::State& state) { SubmitAndBuild(state, false); }
BENCHMARK(BM_BatchFrameCpu)->Unit(benchmark::kMicrosecond);

// The same with every sprite's mesh rebuilt (sizes or fills that change each frame).
void BM_BatchFrameCpuRebuildingMeshes(benchmark::State& state) { SubmitAndBuild(state, true); }
BENCHMARK(BM_BatchFrameCpuRebuildingMeshes)->Unit(benchmark::kMicrosecond);

// The whole frame through the driver, offscreen (a software rasteriser here, so the figure is
// an upper bound that says little about a phone's GPU).
void BM_RenderFrameOffscreen(benchmark::State& state) {
    Window& window = OffscreenWindow();
    auto renderer = New<Renderer>();
    {
        Scene scene;
        for (auto _ : state) {
            renderer->ResetStats();
            renderer->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(1, 1, 1, 1));
            for (auto& s : scene.sprites) renderer->Draw(s.mesh, s.model, s.settings);
            renderer->End();
            window.Present();
        }
        state.counters["draw_calls"] = renderer->Stats().drawCalls;
        state.counters["texture_mib"] = RenderStats::TextureMiB();
    }
    ReleaseQueue::Drain();
    renderer.Reset();
    ReleaseQueue::Drain();
}
BENCHMARK(BM_RenderFrameOffscreen)->Unit(benchmark::kMicrosecond);

// The same frame, waited for, under a see-through dimming of the whole screen (a dialog's), with a
// dialog's worth of sprites over it. The argument: 0 blends the dimming over the screen, 1 folds it
// into what is beneath it, 2 leaves it out, for the cost of the rest; the second, when 1, lays a
// kept picture of an opaque backdrop over the whole screen beneath the sprites, as a game's is.
void BM_RenderDimmedFrameOffscreen(benchmark::State& state) {
    Window& window = OffscreenWindow();
    auto renderer = New<Renderer>();
    FoldLayers(*renderer, state.range(0) == 1);
    {
        Scene scene;
        Mesh dim;
        const glm::u8vec4 colour(20, 31, 55, 196);  // premultiplied
        const glm::vec2 size = glm::vec2(ScreenSize) / 100.0f;
        dim.AddQuad({Vertex{{0, 0, 0}, {0, 0}, colour, {0, 0}}, Vertex{{size.x, 0, 0}, {1, 0}, colour, {1, 0}},
                     Vertex{{size.x, size.y, 0}, {1, 1}, colour, {1, 1}},
                     Vertex{{0, size.y, 0}, {0, 1}, colour, {0, 1}}});
        Mesh backdrop;
        // A sky paler at the horizon: a backdrop of one colour would be drawn as that colour, not kept.
        const glm::u8vec4 sky(150, 200, 240, 255), horizon(190, 225, 245, 255);
        backdrop.AddQuad({Vertex{{0, 0, 0}, {0, 0}, horizon, {0, 0}}, Vertex{{size.x, 0, 0}, {1, 0}, horizon, {1, 0}},
                          Vertex{{size.x, size.y, 0}, {1, 1}, sky, {1, 1}},
                          Vertex{{0, size.y, 0}, {0, 1}, sky, {0, 1}}});
        CachedLayer kept;
        for (auto _ : state) {
            renderer->ResetStats();
            renderer->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(1, 1, 1, 1));
            if (state.range(1) != 0 && renderer->BeginCachedLayer(kept, {.sort = {-1, 0}})) {
                renderer->Draw(backdrop, glm::mat4(1), {});
                renderer->EndCachedLayer();
            }
            for (auto& s : scene.sprites) renderer->Draw(s.mesh, s.model, s.settings);
            if (state.range(0) != 2) renderer->Draw(dim, glm::mat4(1), {.sort = {1, 0}});
            for (size_t i = 0; i < 10; ++i) {
                DrawSettings over = scene.sprites[i].settings;
                over.sort = {2, 0};
                renderer->Draw(scene.sprites[i].mesh, scene.sprites[i].model, over);
            }
            renderer->End();
            renderer->Finish();
            window.Present();
        }
        state.counters["draw_calls"] = renderer->Stats().drawCalls;
        state.counters["layers_folded"] =
            benchmark::Counter(double(LayersFolded(*renderer)), benchmark::Counter::kAvgIterations);
    }
    ReleaseQueue::Drain();
    renderer.Reset();
    ReleaseQueue::Drain();
}
BENCHMARK(BM_RenderDimmedFrameOffscreen)->ArgsProduct({{0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// The same frame, waited for, under a cover fading in as one: its picture's landscape hidden by an
// opaque backdrop of one colour over the whole screen, as a transition's is while it fades. The
// argument: 0 paints the backdrop from a picture of that colour, which keeps the layer's picture
// and blends it over the screen; 1 from the white picture, which draws the colour in the picture's
// place, folded into what is beneath; 2 leaves the cover out, for the cost of the rest.
void BM_RenderCoverFadeOffscreen(benchmark::State& state) {
    Window& window = OffscreenWindow();
    auto renderer = New<Renderer>();
    {
        Scene scene;
        const glm::vec2 size = glm::vec2(ScreenSize) / 100.0f;
        auto fullScreen = [&](glm::u8vec4 colour) {
            Mesh quad;
            quad.AddQuad({Vertex{{0, 0, 0}, {0, 0}, colour, {0, 0}}, Vertex{{size.x, 0, 0}, {1, 0}, colour, {1, 0}},
                          Vertex{{size.x, size.y, 0}, {1, 1}, colour, {1, 1}},
                          Vertex{{0, size.y, 0}, {0, 1}, colour, {0, 1}}});
            return quad;
        };
        const glm::u8vec4 sky(191, 230, 255, 255);
        Mesh landscape = fullScreen({111, 207, 106, 255});
        Mesh backdrop = fullScreen(state.range(0) == 0 ? glm::u8vec4(255) : sky);
        Ref<Texture> skyPicture = Texture::FromImage(Image(4, 4, sky));
        const Texture* backdropTexture = state.range(0) == 0 ? skyPicture.Raw() : nullptr;
        CachedLayer cover;
        int frame = 0;
        for (auto _ : state) {
            renderer->ResetStats();
            renderer->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(1, 1, 1, 1));
            for (auto& s : scene.sprites) renderer->Draw(s.mesh, s.model, s.settings);
            const float alpha = 0.2f + 0.6f * float(frame++ % 30) / 30;
            if (state.range(0) != 2 && renderer->BeginCachedLayer(cover, {.sort = {1, 0}}, 0, alpha)) {
                renderer->Draw(landscape, glm::mat4(1), {});
                renderer->Draw(backdrop, glm::mat4(1), {.texture = backdropTexture, .sort = {0, 1}});
                renderer->EndCachedLayer();
            }
            renderer->End();
            renderer->Finish();
            window.Present();
            renderer->LetUnusedPicturesGo();
        }
        state.counters["kept_pictures"] = renderer->Stats().cachedLayers;
        state.counters["layers_folded"] =
            benchmark::Counter(double(LayersFolded(*renderer)), benchmark::Counter::kAvgIterations);
    }
    ReleaseQueue::Drain();
    renderer.Reset();
    ReleaseQueue::Drain();
}
BENCHMARK(BM_RenderCoverFadeOffscreen)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

// A celebration's confetti: 1,450 small turning pieces, 16 to 30 pixels across, from one sheet
// with its smaller levels, in one draw over the whole screen; under a colour fading in over the
// screen as a cover does, or alone. The first argument: 0 blends the colour over the screen, 1
// folds it into the pieces, 2 leaves it out. The second scales the pieces: 0 as they are, 1 half
// as wide, 2 twice, so that what the driver spends on each piece is told from what it spends on
// each pixel.
void BM_RenderConfettiOffscreen(benchmark::State& state) {
    Window& window = OffscreenWindow();
    auto renderer = New<Renderer>();
    FoldLayers(*renderer, state.range(0) == 1);
    {
        Ref<Texture> sheet = Texture::FromImage(Image(512, 384, glm::u8vec4(224, 87, 75, 255)));
        const float scale = state.range(1) == 1 ? 0.5f : state.range(1) == 2 ? 2.0f : 1.0f;
        std::mt19937 random(11);
        std::uniform_real_distribution<float> x(0, 12.8f), y(0, 7.2f), turn(0, 6.2831853f), width(0.16f, 0.3f);
        Mesh confetti;
        const glm::u8vec4 white(255);
        for (int i = 0; i < 1450; ++i) {
            const glm::vec3 at(x(random), y(random), 0);
            const float radians = turn(random), half = width(random) * 0.5f * scale;
            const glm::vec2 right = glm::vec2(std::cos(radians), std::sin(radians)) * half, up(-right.y, right.x);
            // A piece of the sheet, 32 by 64 of its pixels, as a strip of confetti is.
            const glm::vec2 uv0(float(i % 8) / 8, 0.5f), uv1(uv0.x + 1.0f / 16, 0.5f + 1.0f / 6);
            confetti.AddQuad({Vertex{at + glm::vec3(-right - up, 0), uv0, white, {0, 0}},
                              Vertex{at + glm::vec3(right - up, 0), {uv1.x, uv0.y}, white, {1, 0}},
                              Vertex{at + glm::vec3(right + up, 0), uv1, white, {1, 1}},
                              Vertex{at + glm::vec3(up - right, 0), {uv0.x, uv1.y}, white, {0, 1}}});
        }
        const glm::vec2 size = glm::vec2(ScreenSize) / 100.0f;
        const glm::u8vec4 colour(150, 180, 200, 200);  // premultiplied
        Mesh fade;
        fade.AddQuad({Vertex{{0, 0, 0}, {0, 0}, colour, {0, 0}}, Vertex{{size.x, 0, 0}, {1, 0}, colour, {1, 0}},
                      Vertex{{size.x, size.y, 0}, {1, 1}, colour, {1, 1}},
                      Vertex{{0, size.y, 0}, {0, 1}, colour, {0, 1}}});
        for (auto _ : state) {
            renderer->ResetStats();
            renderer->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(1, 1, 1, 1));
            renderer->Draw(confetti, glm::mat4(1), {.texture = sheet.Raw()});
            if (state.range(0) != 2) renderer->Draw(fade, glm::mat4(1), {.sort = {1, 0}});
            renderer->End();
            renderer->Finish();
            window.Present();
        }
        state.counters["draw_calls"] = renderer->Stats().drawCalls;
        state.counters["layers_folded"] =
            benchmark::Counter(double(LayersFolded(*renderer)), benchmark::Counter::kAvgIterations);
    }
    ReleaseQueue::Drain();
    renderer.Reset();
    ReleaseQueue::Drain();
}
BENCHMARK(BM_RenderConfettiOffscreen)->ArgsProduct({{0, 1, 2}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
