// Cost of one finger move on a traced stroke: painting the discs between the last painted sample
// and the finger's into the reveal texture and sending that rectangle to the GPU, on a glyph mask
// twice the baked size with a stroke that winds across it.

#include "games/tracing/engine/drawer.hpp"
#include "ui/core/testing/offscreen_window.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

namespace games::tracing {
namespace {

constexpr glm::ivec2 MaskSize{400, 560};
constexpr int Radius = 16;
constexpr int MovesPerStroke = 60;  // a stroke traced in a second at 60 moves a second

// A wave down the mask, in world units around its centre (100 pixels a unit): 501 samples.
std::vector<glm::vec2> WindingStroke() {
    std::vector<glm::vec2> samples;
    for (int i = 0; i <= 500; ++i) {
        float t = static_cast<float>(i) / 500;
        samples.emplace_back(1.5f * std::sin(t * 12.0f), 2.5f - 5.0f * t);
    }
    return samples;
}

void BM_PaintMove(benchmark::State& state) {
    ui::testing::OffscreenWindow();
    engine::Image reference(MaskSize.x, MaskSize.y, glm::u8vec4(255));
    auto texture = engine::Texture::FromImage(engine::Image(MaskSize.x, MaskSize.y), {.mipmaps = false});
    auto sprite = engine::Sprite::Whole(texture);
    Drawer drawer(sprite, texture, reference, {});
    auto samples = WindingStroke();
    drawer.ChangePath(Radius, samples);
    int move = 0;
    for (auto _ : state) {
        if (move == MovesPerStroke) {
            state.PauseTiming();
            drawer.ChangePath(Radius, samples);
            move = 0;
            state.ResumeTiming();
        }
        ++move;
        drawer.Paint(samples[static_cast<size_t>(move * 500 / MovesPerStroke)]);
        texture->Upload();
    }
    state.counters["upload_px_per_move"] =
        benchmark::Counter(static_cast<double>(texture->UploadedPixels()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PaintMove)->Unit(benchmark::kMicrosecond);

void BM_ChangePath(benchmark::State& state) {
    ui::testing::OffscreenWindow();
    engine::Image reference(MaskSize.x, MaskSize.y, glm::u8vec4(255));
    auto texture = engine::Texture::FromImage(engine::Image(MaskSize.x, MaskSize.y), {.mipmaps = false});
    Drawer drawer(engine::Sprite::Whole(texture), texture, reference, {});
    auto samples = WindingStroke();
    for (auto _ : state) drawer.ChangePath(Radius, samples);
}
BENCHMARK(BM_ChangePath)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace games::tracing
