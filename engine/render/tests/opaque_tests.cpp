#include "render_fixture.hpp"

#include "engine/render/held_passes.hpp"
#include "engine/render/shapes.hpp"

#include <cstring>

namespace engine::testing {
namespace {

// Opaque textures are drawn without blending, and what an opaque item over the whole target hides
// is not drawn: the pixels must stay those of blending everything.
using OpaqueDrawingTest = RenderTest;

Image WithPixel(Image image, glm::ivec2 at, glm::u8vec4 color) {
    image.Set(at.x, at.y, color);
    return image;
}

TEST_F(OpaqueDrawingTest, ATextureKnowsWhetherAllItSentHasFullAlpha) {
    const Image opaque(8, 4, Blue);
    const Image holed = WithPixel(opaque, {5, 2}, {0, 0, 100, 254});
    auto drawn = [](Ref<Texture> texture) {
        Render([&](Renderer& r) { r.DrawSprite(*Sprite::Whole(texture), {}, AtPixels(100, 50), {}); });
        return texture;
    };
    auto painted = [](glm::u8vec4 color) {
        return [color](int, int rows, std::span<uint8_t> rgba) {
            for (size_t i = 0; i < size_t(rows) * 8; ++i) std::memcpy(&rgba[i * 4], &color, 4);
        };
    };
    struct Case {
        const char* name;
        std::function<Ref<Texture>()> make;
        bool opaque;
    };
    const std::vector<Case> cases{
        {"opaque pixels", [&] { return Texture::FromImage(opaque); }, true},
        {"one pixel a shade short", [&] { return Texture::FromImage(holed); }, false},
        {"a clear pixel painted in",
         [&] {
             auto texture = drawn(Texture::FromImage(opaque));
             texture->SetPixel(1, 1, {0, 0, 0, 0});
             return drawn(texture);
         },
         false},
        {"an opaque pixel painted in",
         [&] {
             auto texture = Texture::FromImage(opaque);
             texture->SetPixel(1, 1, Red);
             return drawn(texture);
         },
         true},
        {"the clear pixel painted over",
         [&] {
             auto texture = drawn(Texture::FromImage(holed));
             texture->SetPixel(5, 2, Red);
             return drawn(texture);
         },
         false},  // only the pixels sent are looked at
        {"all painted over",
         [&] {
             auto texture = drawn(Texture::FromImage(holed));
             texture->EditPixels({0, 0, 8, 4}).Fill({0, 0, 8, 4}, Red);
             return drawn(texture);
         },
         true},
        {"a clear patch written without a copy",
         [&] {
             auto texture = drawn(Texture::FromImage(opaque));
             EXPECT_FALSE(texture->HoldsPixels());
             texture->Write({2, 1}, Image(2, 2));
             return texture;
         },
         false},
        {"painted later, opaque", [&] { return drawn(Texture::PaintedLater({8, 4}, painted(Green))); }, true},
        {"painted later, see-through", [&] { return drawn(Texture::PaintedLater({8, 4}, painted({0, 100, 0, 100}))); },
         false},
        {"replaced by opaque pixels",
         [&] {
             auto texture = drawn(Texture::FromImage(holed));
             texture->Replace(opaque);
             return texture;
         },
         true},
        {"a render texture", [] { return Ref<Texture>(RenderTexture::Create({8, 4})); }, false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.make()->Opaque(), c.opaque) << c.name;
}

// Over a red screen, each item drawn in a column of its own.
TEST_F(OpaqueDrawingTest, WhatIsSeeThroughInTheTextureOrTheColourStillBlends) {
    auto opaque = Texture::FromImage(Image(4, 4, Blue), {.mipmaps = false, .smooth = false});
    auto holed =
        Texture::FromImage(WithPixel(Image(4, 4, Blue), {1, 1}, {0, 0, 0, 0}), {.mipmaps = false, .smooth = false});
    auto cleared = Texture::FromImage(Image(4, 4, Blue), {.mipmaps = false, .smooth = false});
    Render([&](Renderer& r) { r.DrawSprite(*Sprite::Whole(cleared), {}, AtPixels(100, 50), {}); });
    cleared->SetPixel(1, 1, {0, 0, 0, 0});
    const SpriteStyle column{.size = glm::vec2(0.4f, 0.4f)};
    Image image = Render([&](Renderer& r) {
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50), {});
        r.DrawSprite(*Sprite::Whole(opaque), column, AtPixels(20, 50), {.sort = {0, 1}});
        r.DrawSprite(*Sprite::Whole(holed), column, AtPixels(60, 50), {.sort = {0, 1}});
        r.DrawSprite(*Sprite::Whole(cleared), column, AtPixels(100, 50), {.sort = {0, 1}});
        SpriteStyle faded = column;
        faded.tint = {1, 1, 1, 0.5f};
        r.DrawSprite(*Sprite::Whole(opaque), faded, AtPixels(140, 50), {.sort = {0, 1}});
        // A fill on an opaque texture keeps its alpha, and shares a batch with a plain item.
        r.DrawSprite(*Sprite::Whole(opaque), column, AtPixels(180, 50),
                     {.material = Material::Fill({0, 1, 0, 1}, 1), .sort = {0, 1}});
        r.DrawSprite(*Sprite::Whole(opaque), column, AtPixels(180, 90), {.sort = {0, 1}});
    });
    Save(image, "opaque_and_see_through");
    // A texel of the 4x4 textures is 10 pixels; the clear one is the second from the bottom left.
    EXPECT_TRUE(PixelNear(image, 15, 45, Blue, 0));
    EXPECT_TRUE(PixelNear(image, 55, 45, Red, 0));
    EXPECT_TRUE(PixelNear(image, 75, 65, Blue, 0));
    EXPECT_TRUE(PixelNear(image, 95, 45, Red, 0));
    EXPECT_TRUE(PixelNear(image, 115, 65, Blue, 0));
    EXPECT_TRUE(PixelNear(image, 140, 50, {127, 0, 128, 255}, 1));
    EXPECT_TRUE(PixelNear(image, 180, 50, Green, 0));
    EXPECT_TRUE(PixelNear(image, 180, 90, Blue, 0));
}

TEST_F(OpaqueDrawingTest, AnOpaqueItemOverTheWholeTargetHidesWhatIsBelowButNotTheMasks) {
    auto backdrop = Sprite::Whole(Texture::FromImage(Image(20, 10, Blue)));
    // The backdrop `width` pixels wide from the left edge.
    auto scene = [&](Renderer& r, float width) {
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50), {.sort = {0, -1}});
        Mesh disc;
        Shapes::Disc(disc, {0, 0}, 0.3f, {1, 1, 1, 1});
        r.Draw(disc, AtPixels(100, 50), {.writesMask = 0});
        r.DrawSprite(*backdrop, {.size = glm::vec2(width / 100, 1)}, AtPixels(width / 2, 50), {});
        r.Draw(Quad({200, 100}, Green), AtPixels(100, 50),
               {.sort = {0, 1}, .maskInteraction = MaskInteraction::VisibleInside});
    };
    Draw().ResetStats();
    Image covered = Render([&](Renderer& r) { scene(r, 200); });
    EXPECT_EQ(Draw().Stats().batches, 2) << "the red below is left out";
    EXPECT_TRUE(PixelNear(covered, 5, 5, Blue, 0));
    EXPECT_TRUE(PixelNear(covered, 100, 50, Green, 0));
    EXPECT_TRUE(PixelNear(covered, 60, 50, Blue, 0));

    // A pixel short of the right edge: the red below shows there, and a screen left green by the
    // frame before is cleared under it.
    Render([&](Renderer& r) { r.Draw(Quad({200, 100}, Green), AtPixels(100, 50), {}); });
    Image shorter = Render([&](Renderer& r) { scene(r, 199); });
    EXPECT_TRUE(PixelNear(shorter, 199, 5, Red, 0));
    EXPECT_TRUE(PixelNear(shorter, 198, 5, Blue, 0));
    Image nothingBelow =
        Render([&](Renderer& r) { r.DrawSprite(*backdrop, {.size = glm::vec2(1.99f, 1)}, AtPixels(99.5f, 50), {}); });
    EXPECT_TRUE(PixelNear(nothingBelow, 199, 5, Black, 0));

    // Covering after another item of its batch, as a picture beside the one in view: the red
    // below is left out all the same.
    Draw().ResetStats();
    Image second = Render([&](Renderer& r) {
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50), {.sort = {0, -1}});
        r.DrawSprite(*backdrop, {.size = glm::vec2(2, 1)}, AtPixels(-100, 50), {});
        r.DrawSprite(*backdrop, {.size = glm::vec2(2, 1)}, AtPixels(100, 50), {});
    });
    EXPECT_EQ(Draw().Stats().batches, 1);
    EXPECT_TRUE(PixelNear(second, 5, 5, Blue, 0));
    EXPECT_TRUE(PixelNear(second, 195, 95, Blue, 0));

    // See-through: what is below shows.
    Image faded = Render([&](Renderer& r) {
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50), {.sort = {0, -1}});
        r.DrawSprite(*backdrop, {.size = glm::vec2(2, 1), .tint = {1, 1, 1, 0.5f}}, AtPixels(100, 50), {});
    });
    EXPECT_TRUE(PixelNear(faded, 100, 50, {127, 0, 128, 255}, 1));
}

// A backdrop of one opaque colour from the white picture is cleared to rather than drawn: the same
// pixels as drawing it, what lies beneath left out and a mask under it still masking, on the
// window's surface and in a kept picture drawn again only where a part over the backdrop moved.
TEST_F(OpaqueDrawingTest, ABackdropOfOneColourShowsWhatDrawingItWould) {
    constexpr glm::u8vec4 Sky{191, 230, 255, 255}, SeeThrough{0, 0, 128, 128};
    Ref<Texture> sky = SolidTexture({4, 4}, Sky), seeThrough = SolidTexture({4, 4}, SeeThrough);
    // The backdrop from `picture`, or in its colour from the white one when there is none; the part
    // over it from a picture of its own, so that the backdrop is a batch alone.
    auto scene = [&](Renderer& r, const Texture* picture, float partX) {
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50), {.sort = {0, -1}});
        Mesh disc;
        Shapes::Disc(disc, {0, 0}, 0.3f, {1, 1, 1, 1});
        r.Draw(disc, AtPixels(100, 50), {.writesMask = 0});
        r.Draw(Quad({200, 100}, picture ? White : Sky), AtPixels(100, 50), {.texture = picture});
        r.Draw(Quad({40, 40}), AtPixels(partX, 40), {.texture = seeThrough.Raw(), .sort = {0, 1}});
        r.Draw(Quad({200, 100}, Green), AtPixels(100, 50),
               {.sort = {0, 2}, .maskInteraction = MaskInteraction::VisibleInside});
    };
    Image drawn = Render([&](Renderer& r) { scene(r, sky.Raw(), 40); });
    Image cleared = Render([&](Renderer& r) { scene(r, nullptr, 40); });
    EXPECT_EQ(Difference(cleared, drawn), 0);
    EXPECT_TRUE(PixelNear(cleared, 5, 5, Sky, 0));
    EXPECT_TRUE(PixelNear(cleared, 100, 50, Green, 0));

    CachedLayer layer;
    auto kept = [&](const Texture* picture, float partX) {
        return Render([&](Renderer& r) {
            ASSERT_TRUE(r.BeginCachedLayer(layer, {}));
            scene(r, picture, partX);
            r.EndCachedLayer();
        });
    };
    kept(nullptr, 40);
    kept(nullptr, 40);  // standing still, so that the move is drawn into the picture
    Draw().ResetStats();
    Image moved = kept(nullptr, 50);
    EXPECT_EQ(Draw().Stats().cachedLayersRedrawn, 1);
    layer = CachedLayer{};
    EXPECT_TRUE(PixelNear(moved, 100, 50, Green, 0)) << "the backdrop cleared beyond where the part moved";
    EXPECT_EQ(Difference(moved, kept(sky.Raw(), 50)), 0);
}

// Asked to let the driver drop the storage let go, the next clear of the window's surface is given
// again: whether the pass's own clear or a backdrop cleared to, what the pass shows is the same.
TEST_F(OpaqueDrawingTest, AClearGivenAgainForStorageLetGoShowsTheSamePixels) {
    constexpr glm::u8vec4 Sky{191, 230, 255, 255}, SeeThrough{0, 0, 128, 128};
    Ref<Texture> seeThrough = SolidTexture({4, 4}, SeeThrough);
    auto overBlack = [&](Renderer& r) { r.Draw(Quad({40, 40}), AtPixels(40, 40), {.texture = seeThrough.Raw()}); };
    auto overSky = [&](Renderer& r) {
        r.Draw(Quad({200, 100}, Sky), AtPixels(100, 50), {});
        overBlack(r);
    };
    for (const auto& scene : {std::function<void(Renderer&)>(overBlack), std::function<void(Renderer&)>(overSky)}) {
        const Image expected = Render(scene);
        DropStorageLetGo();
        EXPECT_EQ(Difference(Render(scene), expected), 0);
    }
}

// A kept picture whose lowest item is opaque over the whole target is drawn opaque too; any other
// is blended over what lies below it in the pass.
TEST_F(OpaqueDrawingTest, AKeptPictureIsOpaqueOnlyWhereItsLowestItemCoversTheTargetOpaque) {
    auto backdrop = Sprite::Whole(Texture::FromImage(Image(20, 10, Blue)));
    struct Case {
        const char* name;
        glm::vec2 size;
        float tint, alpha;
        glm::u8vec4 atLeft, atRight;
    };
    const Case cases[]{
        {"covering", {2, 1}, 1, 1, Blue, Blue},
        {"the left half", {1, 1}, 1, 1, Blue, Red},
        {"see-through", {2, 1}, 0.5f, 1, {127, 0, 128, 255}, {127, 0, 128, 255}},
        {"the picture faded", {2, 1}, 1, 0.5f, {127, 0, 128, 255}, {127, 0, 128, 255}},
    };
    for (const Case& c : cases) {
        CachedLayer layer;
        auto frame = [&] {
            return Render([&](Renderer& r) {
                r.Draw(Quad({200, 100}, Red), AtPixels(100, 50), {});
                ASSERT_TRUE(r.BeginCachedLayer(layer, {.sort = {0, 1}}, 0, c.alpha));
                r.DrawSprite(*backdrop, {.size = c.size, .tint = {1, 1, 1, c.tint}}, AtPixels(c.size.x * 50, 50), {});
                r.Draw(Quad({20, 20}, Green), AtPixels(30, 50), {.sort = {0, 1}});
                r.EndCachedLayer();
            });
        };
        for (const Image& image : {frame(), frame()}) {  // drawing the picture, then keeping it
            EXPECT_TRUE(PixelNear(image, 10, 50, c.atLeft, 1)) << c.name;
            EXPECT_TRUE(PixelNear(image, 180, 50, c.atRight, 1)) << c.name;
            EXPECT_TRUE(PixelNear(image, 30, 50, c.alpha < 1 ? glm::u8vec4{127, 128, 0, 255} : Green, 1)) << c.name;
        }
        EXPECT_EQ(layer.Redraws(), 1) << c.name;
    }
}

// A kept picture opaque over the whole target is copied into the pass rather than drawn: every
// pixel must stay that of drawing its items straight, on the window, in a pass held for the next
// and in a render texture, when the picture is drawn and when it is kept.
TEST_F(OpaqueDrawingTest, AnOpaqueKeptPictureOverTheTargetShowsWhatDrawingItsItemsStraightWould) {
    // A backdrop of pixels each unlike its neighbours, so that a picture shifted, flipped or
    // stretched shows.
    Image pixels(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) pixels.Set(x, y, {uint8_t(x * 12), uint8_t(y * 25), uint8_t(255 - x * 6), 255});
    auto backdrop = Sprite::Whole(Texture::FromImage(pixels, {.mipmaps = false, .smooth = false}));
    // The backdrop beyond the left edge first, as a scene wider than its view keeps it, then in view.
    auto items = [&](Renderer& r) {
        r.DrawSprite(*backdrop, {.size = glm::vec2(2, 1)}, AtPixels(-100, 50), {});
        r.DrawSprite(*backdrop, {.size = glm::vec2(2, 1)}, AtPixels(100, 50), {});
        r.Draw(Quad({30, 20}, {0, 128, 0, 128}), AtPixels(40, 30), {.sort = {0, 1}});
    };
    // Under the picture, hidden by it, and in front of it, in the pass.
    auto front = [&](Renderer& r) {
        r.Draw(Quad({200, 100}, Blue), AtPixels(100, 50), {.sort = {0, -1}});
        r.Draw(Quad({20, 20}, Red), AtPixels(150, 70), {.sort = {0, 2}});
    };
    auto scene = [&](Renderer& r, CachedLayer* layer) {
        front(r);
        if (!layer) return items(r);
        ASSERT_TRUE(r.BeginCachedLayer(*layer, {.sort = {0, 1}}, 0, 1));
        items(r);
        r.EndCachedLayer();
    };
    auto differing = [](const Image& a, const Image& b) {
        int count = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) {
                glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
                if (std::max({d.r, d.g, d.b, d.a}) > 1) ++count;
            }
        return count;
    };
    auto target = RenderTexture::Create(ScreenSize, false, false);
    struct Case {
        const char* name;
        std::function<Image(CachedLayer*)> frame;
        int keptBatches;  // with the picture kept: the red, the picture and what else the case draws
    };
    const Case cases[]{
        {"on the window", [&](CachedLayer* layer) { return Render([&](Renderer& r) { scene(r, layer); }); }, 2},
        {"held for the next pass",
         [&](CachedLayer* layer) {
             HoldScreenPasses(Draw(), true);
             Draw().BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
             scene(Draw(), layer);
             Draw().End();
             Draw().BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
             Draw().Draw(Quad({10, 10}, Blue), AtPixels(180, 20), {});
             Draw().End();
             HoldScreenPasses(Draw(), false);
             return Draw().ReadScreen(ScreenSize);
         },
         3},
        {"into a render texture",
         [&](CachedLayer* layer) {
             Draw().Begin(*target, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
             scene(Draw(), layer);
             Draw().End();
             return target->ReadPixels();
         },
         2},
    };
    for (const Case& c : cases) {
        const Image straight = c.frame(nullptr);
        CachedLayer layer;
        for (const char* when : {"drawn", "kept"}) {
            Draw().ResetStats();
            Image image = c.frame(&layer);
            EXPECT_EQ(differing(image, straight), 0) << c.name << ", " << when;
            EXPECT_TRUE(PixelNear(image, 150, 70, Red, 0)) << c.name << ", " << when;
        }
        EXPECT_EQ(Draw().Stats().batches, c.keptBatches) << c.name << ": the blue under the picture is left out";
        EXPECT_EQ(layer.Redraws(), 1) << c.name;
    }
}

// A renderer has the driver make ready its copy of a kept picture onto the window by copying a
// pixel there, in the first pass that draws onto it and then writes every pixel: none of that
// pixel may show, whichever pass comes first, and the pass draws as a renderer long ready does.
TEST_F(OpaqueDrawingTest, MakingTheWindowsCopyReadyLeavesNoPixelOfItsOwn) {
    Render([&](Renderer& r) { r.Draw(Quad({10, 10}), AtPixels(50, 50), {}); });  // the shared renderer's is ready
    auto small = [&](Renderer& r) { r.Draw(Quad({20, 20}, Blue), AtPixels(150, 50), {}); };
    auto backdrop = [&](Renderer& r) { r.Draw(Quad({200, 100}, White), AtPixels(100, 50), {}); };
    struct Case {
        const char* name;
        std::optional<glm::vec4> clear;
        std::function<void(Renderer&, CachedLayer&)> items;
        glm::u8vec4 corner;
    };
    const Case cases[]{
        {"drawn over what is there", std::nullopt, [&](Renderer& r, CachedLayer&) { small(r); }, Red},
        {"cleared", glm::vec4(0, 1, 0, 1), [&](Renderer& r, CachedLayer&) { small(r); }, Green},
        {"covered by an opaque item", std::nullopt,
         [&](Renderer& r, CachedLayer&) {
             backdrop(r);
             small(r);
         },
         White},
        {"covered by a kept picture, copied", std::nullopt,
         [&](Renderer& r, CachedLayer& layer) {
             ASSERT_TRUE(r.BeginCachedLayer(layer, {}, 0, 1));
             backdrop(r);
             small(r);
             r.EndCachedLayer();
         },
         White},
    };
    for (const Case& c : cases) {
        // Over a red window.
        auto pass = [&](Renderer& r) {
            Draw().BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(1, 0, 0, 1));
            Draw().End();
            CachedLayer layer;
            r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), c.clear);
            c.items(r, layer);
            r.End();
            return r.ReadScreen(ScreenSize);
        };
        const Image ready = pass(Draw());
        auto fresh = New<Renderer>();
        const Image first = pass(*fresh);
        EXPECT_TRUE(PixelNear(first, 0, 0, c.corner, 0)) << c.name;
        EXPECT_TRUE(PixelNear(first, 150, 50, Blue, 0)) << c.name;
        EXPECT_EQ(Difference(first, ready), 0) << c.name;
    }
}

// A screen pass held for the next shows its textures as they were when it ended, however they change
// on the GPU before the held pass is drawn.
TEST_F(OpaqueDrawingTest, AHeldScreenPassShowsItsTexturesAsTheyWereWhenItEnded) {
    struct Case {
        const char* name;
        std::function<void(Texture&)> paint;  // green over the red
    };
    const Image green(4, 4, Green);
    const Case cases[]{
        {"painted, sent by the next pass", [](Texture& t) { t.EditPixels({0, 0, 4, 4}).Fill({0, 0, 4, 4}, Green); }},
        {"replaced", [&](Texture& t) { t.Replace(green); }},
        {"written without a copy", [&](Texture& t) { t.Write({0, 0}, green); }},
        {"freed, another drawn in its place", [](Texture& t) { t.FreeStorage(); }},
    };
    for (const Case& c : cases) {
        auto texture = Texture::FromImage(Image(4, 4, Red));
        auto green = Texture::FromImage(Image(4, 4, Green));
        HoldScreenPasses(Draw(), true);
        Draw().BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        Draw().DrawSprite(*Sprite::Whole(texture), {.size = glm::vec2(1, 1)}, AtPixels(50, 50), {});
        Draw().End();
        c.paint(*texture);
        Draw().BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
        const Ref<Texture>& right = texture->StorageFreed() ? green : texture;
        Draw().DrawSprite(*Sprite::Whole(right), {.size = glm::vec2(1, 1)}, AtPixels(150, 50), {});
        Draw().End();
        HoldScreenPasses(Draw(), false);
        Image image = Draw().ReadScreen(ScreenSize);
        EXPECT_TRUE(PixelNear(image, 50, 50, Red, 0)) << c.name;
        EXPECT_TRUE(PixelNear(image, 150, 50, Green, 0)) << c.name;
    }
}

}  // namespace
}  // namespace engine::testing
