#include "render_fixture.hpp"

#include "engine/render/held_passes.hpp"
#include "engine/render/layer_folding.hpp"

#include <functional>

namespace engine::testing {
namespace {

// A see-through layer of one colour over the whole target is mixed into what lies beneath it
// instead of being blended over it: the pixels stay those of drawing it, and a layer that cannot be
// mixed so is drawn as it comes.
using LayerFoldTest = RenderTest;

// The frame drawn with layers folded and drawn as they come, and how many were folded.
struct Drawn {
    Image folded, reference;
    int layersFolded = 0;
};

Drawn BothWays(const std::function<Image()>& frame) {
    Renderer& r = RenderTest::Draw();
    FoldLayers(r, false);
    Image reference = frame();
    FoldLayers(r, true);
    int before = LayersFolded(r);
    Image folded = frame();
    return {std::move(folded), std::move(reference), LayersFolded(r) - before};
}

// The colour of a dimming, premultiplied: dark blue at about three quarters.
constexpr glm::u8vec4 Dim{20, 31, 55, 196};

// A layer over the whole screen, from a picture or the renderer's white.
void DrawLayer(Renderer& r, glm::u8vec4 colour, const Texture* picture = nullptr, glm::vec2 size = ScreenSize,
               int order = 10) {
    DrawSettings settings{.texture = picture, .sort = {0, order}};
    r.Draw(RenderTest::Quad(size, colour), RenderTest::AtPixels(100, 50), settings);
}

// A distance field's picture: a soft ring of coverage, as a glyph's edge is.
Ref<Texture> FieldPicture() {
    Image image(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            float d = glm::length(glm::vec2(x, y) - 7.5f) / 8;
            auto a = uint8_t(std::clamp(1 - d, 0.0f, 1.0f) * 255);
            image.Set(x, y, {a, a, a, a});
        }
    return Texture::FromImage(image, TextureOptions{.mipmaps = false});
}

TEST_F(LayerFoldTest, AFoldedLayerGivesThePixelsOfDrawingItOverEverythingBeneath) {
    Ref<Texture> white = SolidTexture({8, 8}, White);
    Ref<Texture> halfClear = SolidTexture({4, 4}, {0, 60, 120, 120});
    Ref<Texture> field = FieldPicture();
    CachedLayer kept;
    // Opaque and see-through items, a filled one, one that adds light, text, a masked item, a kept
    // picture; the layer; and an item over the layer, which it does not darken.
    auto scene = [&](Renderer& r, glm::u8vec4 layer) {
        r.Draw(Quad({120, 60}, {200, 120, 40, 255}), AtPixels(70, 40), {});
        r.DrawSprite(*Sprite::Whole(halfClear), {.size = glm::vec2(0.6f)}, AtPixels(110, 50), {.sort = {0, 1}});
        r.Draw(Quad({30, 30}, {90, 200, 90, 255}), AtPixels(40, 70),
               {.material = Material::Fill({1, 0, 1, 1}, 0.4f), .sort = {0, 2}});
        r.Draw(Quad({40, 20}, {120, 0, 60, 0}), AtPixels(150, 30), {.sort = {0, 3}});
        r.DrawQuads(std::array{TexturedQuad{{-0.2f, -0.2f}, {0.2f, 0.2f}, {0, 0}, {1, 1}, {1, 1, 1, 1}}},
                    AtPixels(160, 70),
                    {.texture = field.Raw(), .material = Material::DistanceField(8), .sort = {0, 4}});
        r.Draw(Quad({30, 30}), AtPixels(100, 20), {.sort = {0, 5}, .writesMask = 1});
        r.Draw(Quad({80, 80}, {250, 250, 0, 255}), AtPixels(100, 30),
               {.sort = {0, 6}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 2});
        if (r.BeginCachedLayer(kept, {.sort = {0, 7}})) {
            r.Draw(Quad({50, 40}, {40, 40, 220, 200}), AtPixels(60, 30), {});
            r.Draw(Quad({20, 20}, Red), AtPixels(60, 30), {.sort = {0, 1}});
            r.EndCachedLayer();
        }
        if (layer.a > 0) DrawLayer(r, layer, white.Raw());
        r.Draw(Quad({20, 20}, Green), AtPixels(180, 80), {.sort = {0, 20}});
    };
    struct Case {
        const char* name;
        std::function<Image()> frame;
        int folded;
    };
    const std::vector<Case> cases{
        {"a dimming", [&] { return Render([&](Renderer& r) { scene(r, Dim); }); }, 1},
        {"a faint white fade", [&] { return Render([&](Renderer& r) { scene(r, {9, 9, 9, 9}); }); }, 1},
        {"a layer reaching past the view, its far edges near a row of pixel centres beyond it",
         [&] {
             return Render([&](Renderer& r) {
                 scene(r, {});
                 DrawLayer(r, Dim, nullptr, {226.98f, 126.98f});
             });
         },
         1},
        {"two layers, one over the other",
         [&] {
             return Render([&](Renderer& r) {
                 scene(r, {0, 0, 0, 100});
                 DrawLayer(r, {100, 0, 0, 128}, nullptr, ScreenSize, 15);
             });
         },
         2},
        {"over a see-through clear colour",
         [&] {
             Renderer& r = Draw();
             r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0.2f, 0.4f, 0.6f, 0.5f));
             DrawLayer(r, Dim);
             r.Draw(Quad({40, 40}, {0, 0, 100, 100}), AtPixels(50, 50), {});
             r.End();
             return r.ReadScreen(ScreenSize);
         },
         1},
        {"in a pass over the one held beneath it",
         [&] {
             Renderer& r = Draw();
             HoldScreenPasses(r, true);
             r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0.1f, 0.3f, 0.2f, 1));
             scene(r, {});
             r.End();
             r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
             r.Draw(Quad({30, 30}, {0, 90, 90, 160}), AtPixels(30, 30), {});
             DrawLayer(r, Dim);
             r.Draw(Quad({30, 30}, Blue), AtPixels(170, 30), {.sort = {0, 20}});
             r.End();
             HoldScreenPasses(r, false);
             return r.ReadScreen(ScreenSize);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn drawn = BothWays(c.frame);
        EXPECT_EQ(drawn.layersFolded, c.folded);
        int difference = Difference(drawn.folded, drawn.reference);
        EXPECT_LE(difference, 1);
        if (difference > 1) {
            Save(drawn.folded, fmt::format("fold-{}-folded", c.name));
            Save(drawn.reference, fmt::format("fold-{}-drawn", c.name));
        }
    }
    // Drawn over, the items beneath do show through the dimming: the fold is not a blank.
    Image dimmed = Render([&](Renderer& r) { scene(r, Dim); });
    EXPECT_TRUE(PixelNear(dimmed, 20, 40, {20 + 59 * 200 / 255, 31 + 59 * 120 / 255, 55 + 59 * 40 / 255, 255}, 2));
    EXPECT_TRUE(PixelNear(dimmed, 180, 80, Green, 0));
}

// A sky of one opaque colour over the whole screen is cleared to rather than drawn; a fade folded
// into it (a cover's backdrop fading in over its hills) leaves it one colour, cleared to as well.
TEST_F(LayerFoldTest, ASkyWithALayerFoldedIntoItIsStillClearedTo) {
    Ref<Texture> disc = SolidTexture({4, 4}, {40, 120, 60, 160});
    auto scene = [&](Renderer& r, glm::u8vec4 layer) {
        DrawLayer(r, {191, 230, 255, 255}, nullptr, ScreenSize, 0);
        r.DrawSprite(*Sprite::Whole(disc), {.size = glm::vec2(1.2f)}, AtPixels(90, 40), {.sort = {0, 1}});
        r.Draw(Quad({50, 30}, {200, 120, 40, 255}), AtPixels(150, 60), {.sort = {0, 2}});
        if (layer.a > 0) DrawLayer(r, layer);
    };
    Renderer& r = Draw();
    for (glm::u8vec4 layer :
         {glm::u8vec4{96, 115, 128, 128}, glm::u8vec4{2, 2, 3, 3}, glm::u8vec4{190, 229, 254, 254}}) {
        SCOPED_TRACE(fmt::format("layer {} {} {} {}", layer.r, layer.g, layer.b, layer.a));
        Drawn drawn = BothWays([&] { return Render([&](Renderer& r) { scene(r, layer); }); });
        EXPECT_EQ(drawn.layersFolded, 1);
        EXPECT_LE(Difference(drawn.folded, drawn.reference), 1);
        r.ResetStats();
        Render([&](Renderer& r) { scene(r, layer); });
        EXPECT_EQ(r.Stats().cleared, 1) << "the sky drawn where it was cleared to";
    }
}

TEST_F(LayerFoldTest, ALayerThatCannotBeFoldedIsDrawnAsItComes) {
    Ref<Texture> twoColours = [] {
        Image image(2, 1, White);
        image.Set(1, 0, {0, 0, 0, 255});
        return Texture::FromImage(image, TextureOptions{.mipmaps = false});
    }();
    Mesh shaded = Quad(ScreenSize, Dim);
    shaded.vertices[2].color = {40, 10, 10, 196};
    CachedLayer kept;
    auto backdrop = [&](Renderer& r) { r.Draw(Quad({160, 80}, {200, 120, 40, 255}), AtPixels(100, 50), {}); };
    struct Case {
        const char* name;
        std::function<void(Renderer&)> scene;
    };
    const std::vector<Case> cases{
        {"a shine beneath it, which adds its light after any mix",
         [&](Renderer& r) {
             backdrop(r);
             r.Draw(Quad({60, 60}, {100, 100, 100, 255}), AtPixels(60, 50),
                    {.material = Material::Shine({1, 1, 1, 1}, 0.5f, 0.5f), .sort = {0, 1}});
             DrawLayer(r, Dim);
         }},
        {"a layer of two colours",
         [&](Renderer& r) {
             backdrop(r);
             r.Draw(shaded, AtPixels(100, 50), {.sort = {0, 10}});
         }},
        {"a layer over part of the view",
         [&](Renderer& r) {
             backdrop(r);
             DrawLayer(r, Dim, nullptr, {150, 100});
         }},
        {"a layer from a picture of two colours",
         [&](Renderer& r) {
             backdrop(r);
             DrawLayer(r, Dim, twoColours.Raw());
         }},
        {"a layer over a kept picture that is copied whole, which costs less than drawing it mixed",
         [&](Renderer& r) {
             if (r.BeginCachedLayer(kept, {})) {
                 r.Draw(Quad(ScreenSize, {200, 120, 40, 255}), AtPixels(100, 50), {});
                 r.Draw(Quad({20, 20}, Green), AtPixels(30, 30), {.sort = {0, 1}});
                 r.EndCachedLayer();
             }
             DrawLayer(r, Dim);
         }},
        {"a layer over what an earlier pass drew, unheld",
         [&](Renderer& r) {
             r.End();
             r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
             backdrop(r);
             DrawLayer(r, Dim);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn drawn = BothWays([&] { return Render(c.scene); });
        EXPECT_EQ(drawn.layersFolded, 0);
        EXPECT_EQ(Difference(drawn.folded, drawn.reference), 0);
        // The layer is there: the backdrop shows dimmed.
        EXPECT_LT(int(drawn.folded.At(100, 50).r), 100);
    }
}

}  // namespace
}  // namespace engine::testing
