// Cost of one finger move on each magical drawing shape: painting the discs between the last
// painted sample and the finger's into the shape's reveal texture, made from the baked mask at the
// game's size, and sending that rectangle to the GPU. A stroke is traced in 60 moves.

#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "games/tracing/engine/drawer.hpp"
#include "games/tracing/engine/stroke_glyphs.hpp"
#include "ui/core/testing/offscreen_window.hpp"

#include <benchmark/benchmark.h>

#include <cmath>

namespace games::tracing {
namespace {

constexpr int MovesPerStroke = 60;
constexpr float ShapeHeight = 5.2f;  // the game's look
const char* const Shapes[] = {"△", "□", "○", "▭", "⬭", "◇"};

const StrokeGlyphs& Glyphs() {
    static auto glyphs = StrokeGlyphs::Load(*engine::ContentPack::Open(PELLO_CONTENT_DIR));
    return *glyphs;
}

// The stroke's polyline in the shape's units, resampled to 501 evenly spaced samples.
std::vector<glm::vec2> Samples(const GlyphShape& shape, const std::vector<glm::vec2>& stroke) {
    std::vector<glm::vec2> points;
    for (auto point : stroke) points.push_back(shape.ToLocal(point));
    std::vector<float> lengths{0};
    for (size_t i = 1; i < points.size(); ++i)
        lengths.push_back(lengths.back() + glm::distance(points[i - 1], points[i]));
    std::vector<glm::vec2> samples;
    size_t segment = 1;
    for (int i = 0; i <= 500; ++i) {
        float along = lengths.back() * static_cast<float>(i) / 500;
        while (segment + 1 < points.size() && lengths[segment] < along) ++segment;
        float length = lengths[segment] - lengths[segment - 1];
        float t = length > 0 ? (along - lengths[segment - 1]) / length : 0;
        samples.push_back(glm::mix(points[segment - 1], points[segment], std::clamp(t, 0.0f, 1.0f)));
    }
    return samples;
}

void BM_ShapePaintMove(benchmark::State& state) {
    ui::testing::OffscreenWindow();
    const auto& glyph = *Glyphs().Find("shapes", Shapes[state.range(0)]);
    GlyphShape shape(glyph, GlyphLook{.Height = ShapeHeight});
    auto reference = engine::Image::Load(glyph.MaskFile);
    auto texture = engine::Texture::FromImage(engine::Image(reference.Width(), reference.Height()), {.mipmaps = false});
    float pixelsPerUnit = static_cast<float>(glyph.Size.y) / ShapeHeight;
    Drawer drawer(engine::Sprite::Whole(texture, {0.5f, 0.5f}, pixelsPerUnit), texture, reference, {});
    int radius = static_cast<int>(std::ceil(glyph.Pen / 2.0f)) + 2;
    std::vector<std::vector<glm::vec2>> strokes;
    for (const auto& stroke : glyph.Strokes) strokes.push_back(Samples(shape, stroke));
    size_t stroke = 0;
    int move = MovesPerStroke;
    for (auto _ : state) {
        if (move == MovesPerStroke) {
            state.PauseTiming();
            stroke = (stroke + 1) % strokes.size();
            if (stroke == 0) drawer.ResetTexture();
            drawer.ChangePath(radius, strokes[stroke]);
            move = 0;
            state.ResumeTiming();
        }
        ++move;
        drawer.Paint(strokes[stroke][static_cast<size_t>(move * 500 / MovesPerStroke)]);
        texture->Upload();
    }
    state.SetLabel(glyph.Character);
}
BENCHMARK(BM_ShapePaintMove)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace games::tracing
