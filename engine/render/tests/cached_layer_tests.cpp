#include "render_fixture.hpp"

#include "engine/core/free_memory.hpp"
#include "engine/render/held_passes.hpp"
#include "engine/render/layer_folding.hpp"
#include "engine/render/shapes.hpp"
#include "engine/render/texture_levels.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <malloc.h>

#include <future>

namespace engine::testing {
namespace {

// A cached layer's picture holds only the pixels that its content covers, and the pass shows the
// same pixels as the content drawn straight, wherever the content goes.
using CachedLayerTest = RenderTest;

// Four different pixels, each shown as a block, so that a picture placed a pixel off shows.
Ref<Texture> Checker() {
    Image image(2, 2);
    image.Set(0, 0, Red);
    image.Set(1, 0, Green);
    image.Set(1, 1, Blue);
    image.Set(0, 1, {255, 255, 0, 200});
    return Texture::FromImage(image, TextureOptions{.mipmaps = false});
}

TEST_F(CachedLayerTest, APictureIsTheSizeOfItsContentsBoxAndShowsTheSamePixelsWhereverItGoes) {
    Ref<Texture> checker = Checker();
    Mesh backdrop = Quad({200, 100}, {40, 40, 90, 255});
    struct Place {
        const char* name;
        glm::vec2 at;
        glm::vec2 size;
        float turn = 0;     // degrees
        glm::ivec2 origin;  // of the box: a pixel of room around what is covered
        glm::ivec2 box;
    };
    const Place places[]{
        {"small, low left", {30.5f, 20.5f}, {20, 10}, 0, {19, 14}, {23, 13}},
        {"moved", {150.25f, 70.5f}, {20, 10}, 0, {139, 64}, {23, 13}},
        {"grown", {150.25f, 70.5f}, {40, 30}, 0, {129, 54}, {43, 33}},
        {"turned", {100, 50}, {40, 20}, 30, {76, 30}, {48, 40}},
        {"half off the target", {195.5f, 95.5f}, {20, 20}, 0, {184, 84}, {16, 16}},
    };
    // The content: a backdrop of its own, a picture turned over it, and a disc clipped by an
    // upright mask (a scissor box) and a screen hole, all of them where the picture's corner lies.
    auto content = [&](Renderer& r, const Place& p) {
        glm::mat4 model = glm::rotate(AtPixels(p.at.x, p.at.y), glm::radians(p.turn), glm::vec3(0, 0, 1));
        r.Draw(Quad(p.size, {200, 200, 200, 255}), model, {});
        r.DrawSprite(*Sprite::Whole(checker), {.size = p.size * 0.006f}, model, {.sort = {0, 1}});
        glm::vec2 low = p.at - p.size * 0.1f;
        r.Draw(Quad(p.size * 0.5f), AtPixels(p.at.x, p.at.y), {.writesMask = 2});
        r.Draw(Quad(p.size * 0.5f, {255, 0, 255, 255}), AtPixels(low.x, low.y),
               {.sort = {0, 2}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 2});
        r.Draw(Quad(p.size * 0.3f, {0, 255, 255, 255}), AtPixels(p.at.x, p.at.y),
               {.material = Material::CutOutHole(p.at, p.size.y * 0.1f, HoleSpace::Screen), .sort = {0, 3}});
    };
    CachedLayer layer;
    int redraws = 0;
    const RenderTexture* last = nullptr;
    for (const Place& p : places) {
        Image straight = Render([&](Renderer& r) {
            r.Draw(backdrop, AtPixels(100, 50), {});
            content(r, p);
        });
        // Drawn twice: its picture is drawn, then kept.
        for (int frame = 0; frame < 2; ++frame) {
            Image kept = Render([&](Renderer& r) {
                r.Draw(backdrop, AtPixels(100, 50), {});
                ASSERT_TRUE(r.BeginCachedLayer(layer, {.sort = {0, 1}}));
                content(r, p);
                r.EndCachedLayer();
            });
            EXPECT_LE(Difference(kept, straight), 1) << p.name << ", frame " << frame;
        }
        ASSERT_TRUE(layer.Picture()) << p.name;
        EXPECT_EQ(layer.Picture()->Size(), p.box) << p.name;
        EXPECT_EQ(layer.Origin(), p.origin) << p.name;
        EXPECT_EQ(layer.Redraws(), ++redraws) << p.name << ": drawn once for each place";
        if (last && last->Size() == p.box)
            EXPECT_EQ(layer.Picture(), last) << p.name << ": moved, drawn again in place";
        last = layer.Picture();
    }
}

// Moving in every frame, a layer is drawn straight; when it stands still its picture is made anew
// for where it stopped.
TEST_F(CachedLayerTest, ALayerThatStopsMovingGetsAPictureOfTheBoxItStoppedIn) {
    CachedLayer layer;
    auto frame = [&](float x) {
        return Render([&](Renderer& r) {
            ASSERT_TRUE(r.BeginCachedLayer(layer, {}));
            r.Draw(Quad({20, 20}, Green), AtPixels(x + 0.5f, 50.5f), {});
            r.EndCachedLayer();
        });
    };
    for (float x : {20.0f, 40.0f, 60.0f, 80.0f}) frame(x);
    EXPECT_GE(Draw().Stats().cachedLayersStraight, 1);
    Image still = frame(80);
    frame(80);
    ASSERT_TRUE(layer.Picture());
    EXPECT_EQ(layer.Picture()->Size(), glm::ivec2(23, 23));
    EXPECT_EQ(layer.Origin(), glm::ivec2(69, 39));
    EXPECT_TRUE(PixelNear(still, 80, 50, Green, 0));
    EXPECT_TRUE(PixelNear(still, 60, 50, Black, 0)) << "nothing is left where it passed";
    EXPECT_TRUE(PixelNear(frame(80), 80, 50, Green, 0));
}

// A picture no pass drew since the last frame is let go, with its memory; drawn again, the layer
// gets a new one. A layer that covers nothing holds none.
TEST_F(CachedLayerTest, APictureNotDrawnInAFrameIsLetGo) {
    CachedLayer layer;
    auto frame = [&](glm::vec2 size) {
        Image image = Render([&](Renderer& r) {
            ASSERT_TRUE(r.BeginCachedLayer(layer, {}));
            if (size.x > 0) r.Draw(Quad(size, Green), AtPixels(100.5f, 50.5f), {});
            r.EndCachedLayer();
        });
        Draw().LetUnusedPicturesGo();
        ReleaseQueue::Drain();  // as at the end of every frame
        return image;
    };
    frame({100, 50});
    ASSERT_TRUE(layer.Picture());
    EXPECT_EQ(layer.Picture()->Size(), glm::ivec2(103, 53)) << "the box alone";
    EXPECT_FALSE(layer.Picture()->HasStencil());
    const size_t held = Texture::AliveBytes();
    Draw().LetUnusedPicturesGo();
    ReleaseQueue::Drain();
    EXPECT_FALSE(layer.Picture());
    EXPECT_EQ(held - Texture::AliveBytes(), size_t(103 * 53 * 4)) << "its memory goes with it";

    EXPECT_TRUE(PixelNear(frame({100, 50}), 100, 50, Green, 0));
    EXPECT_EQ(layer.Redraws(), 2);
    EXPECT_EQ(Texture::AliveBytes(), held);
    frame({0, 0});
    EXPECT_FALSE(layer.Picture()) << "nothing covered, nothing kept";
    EXPECT_EQ(held - Texture::AliveBytes(), size_t(103 * 53 * 4));
}

// A picture's stencil serves while a mask in it grows and the picture is drawn again; once it has
// stood still for a frame the stencil goes with its memory, and the next growth takes a cleared one
// and shows what a picture drawn afresh shows.
TEST_F(CachedLayerTest, AKeptPictureLetsItsStencilGoOnceItStandsStill) {
    auto scene = [&](Renderer& r, CachedLayer& layer, float grown) {
        ASSERT_TRUE(r.BeginCachedLayer(layer, {}));
        Mesh round;
        Shapes::Disc(round, {0, 0}, 0.4f, {1, 1, 1, 1});
        r.Draw(round, glm::scale(AtPixels(100, 50), glm::vec3(grown, grown, 1)), {.writesMask = 0});
        r.Draw(Quad({120, 60}, Red), AtPixels(100, 50),
               {.maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 0});
        r.EndCachedLayer();
    };
    CachedLayer kept;
    auto frame = [&](float grown) {
        Image image = Render([&](Renderer& r) { scene(r, kept, grown); });
        Draw().LetUnusedPicturesGo();
        ReleaseQueue::Drain();
        return image;
    };
    frame(0.5f);
    ASSERT_TRUE(kept.Picture());
    const RenderTexture* picture = kept.Picture();
    EXPECT_TRUE(picture->HasStencil()) << "drawn in this frame";
    const size_t withStencil = Texture::AliveBytes();
    frame(0.5f);
    EXPECT_EQ(kept.Picture(), picture);
    EXPECT_FALSE(picture->HasStencil()) << "it stood still for a frame";
    EXPECT_EQ(withStencil - Texture::AliveBytes(), size_t(picture->Width() * picture->Height() * 4));
    for (float grown : {0.8f, 1.1f}) {
        SCOPED_TRACE(grown);
        Image image = frame(grown);
        EXPECT_EQ(kept.Picture(), picture) << "its box is the red one's";
        EXPECT_TRUE(picture->HasStencil());
        CachedLayer fresh;
        EXPECT_EQ(Difference(image, Render([&](Renderer& r) { scene(r, fresh, grown); })), 0);
    }
}

// A picture away from the target's corner whose masks grow, one read from the stencil and one that a
// scissor box serves, is drawn again only over what they covered and cover, in its own pixels:
// every frame shows what a picture drawn afresh shows, and a mark in the picture where those
// pixels lie on the target, but not in the picture, stays. A mask that grows past the items it
// clips keeps the box; a picture moved or made for a new box is drawn whole.
TEST_F(CachedLayerTest, ASizedPictureIsDrawnAgainInPartInItsOwnPixels) {
    enum class Kept { Anew, Moved, InPlace };  // the picture against the last frame's
    struct Step {
        const char* name;
        float grown;    // the masks' scale
        float shift;    // of the strips at the box's left and right ends, in pixels
        bool recolour;  // of a part clear of the masks
        Kept kept;
    };
    const Step steps[]{
        {"first drawn", 0.0f, 0, false, Kept::Anew},
        {"growing", 0.3f, 0, false, Kept::InPlace},
        {"grown", 0.7f, 0, false, Kept::InPlace},
        {"shrinking", 0.4f, 0, false, Kept::InPlace},
        {"marked", 0.5f, 0, false, Kept::InPlace},
        {"its box moved", 0.5f, 5, false, Kept::Moved},
        {"growing there", 0.7f, 5, false, Kept::InPlace},
        {"a mask grown past what it clips", 1.4f, 5, false, Kept::InPlace},
        {"strips moved past its box", 1.4f, 25, false, Kept::Anew},
        {"a part recoloured in the new box", 1.4f, 25, true, Kept::InPlace},
    };
    Mesh backdrop = Quad({200, 100}, {40, 40, 90, 255});
    // Items of their own texture are checked apart from the white ones.
    Ref<Texture> strip = SolidTexture({2, 2}, Blue);
    auto scene = [&](Renderer& r, CachedLayer& layer, const Step& step) {
        r.Draw(backdrop, AtPixels(100, 50), {});
        ASSERT_TRUE(r.BeginCachedLayer(layer, {.sort = {0, 1}}));
        // The box's height is the backing's, its width the low strips': moved, only the strips'
        // rows change.
        r.Draw(Quad({90, 60}, {90, 90, 90, 255}), AtPixels(110, 55), {});
        r.Draw(Quad({10, 10}), AtPixels(55 + step.shift, 30), {.texture = strip.Raw()});
        r.Draw(Quad({10, 10}), AtPixels(165 + step.shift, 30), {.texture = strip.Raw()});
        r.Draw(Quad({30, 20}, step.recolour ? Red : Green), AtPixels(125, 75), {});
        Mesh round;
        Shapes::Disc(round, {0, 0}, 0.25f, {1, 1, 1, 1});
        r.Draw(round, glm::scale(AtPixels(80, 45), glm::vec3(step.grown, step.grown, 1)), {.writesMask = 0});
        r.Draw(Quad(glm::vec2(20 * step.grown)), AtPixels(140, 45), {.writesMask = 1});
        r.Draw(Quad({40, 40}, Red), AtPixels(80, 45),
               {.sort = {0, 1}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 0});
        r.Draw(Quad({30, 30}, White), AtPixels(140, 45),
               {.sort = {0, 1}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 1});
        r.EndCachedLayer();
    };
    CachedLayer kept;
    const RenderTexture* picture = nullptr;
    glm::ivec2 origin{0};
    // On the target, where the masks never reach; in the picture, within their box as if it were
    // counted from the target's corner.
    const glm::vec2 mark{129, 78};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Image image = Render([&](Renderer& r) { scene(r, kept, step); });
        CachedLayer fresh;
        Image expected = Render([&](Renderer& r) { scene(r, fresh, step); });
        EXPECT_EQ(Difference(image, expected), 0);
        ASSERT_TRUE(kept.Picture());
        EXPECT_NE(kept.Origin(), glm::ivec2(0));
        EXPECT_LT(kept.Picture()->Size().x, ScreenSize.x);
        const Kept was = kept.Picture() != picture ? Kept::Anew : kept.Origin() != origin ? Kept::Moved : Kept::InPlace;
        EXPECT_EQ(was, step.kept);
        picture = kept.Picture();
        origin = kept.Origin();
        if (step.name == std::string_view("marked")) {
            auto& target = const_cast<RenderTexture&>(*picture);
            const glm::vec2 at = mark - glm::vec2(origin);
            Draw().Begin(target, Camera::ForTarget(target.Size()));
            Draw().Draw(Quad({4, 4}, White), AtPixels(at.x, at.y), {});
            Draw().End();
            Image marked =
                Render([&](Renderer& r) { scene(r, kept, {"marked, growing", 0.6f, 0, false, Kept::InPlace}); });
            EXPECT_TRUE(PixelNear(marked, int(mark.x), int(mark.y), White, 0)) << "drawn again clear of the masks";
            EXPECT_TRUE(PixelNear(marked, 80, 45, Red, 0));
            EXPECT_TRUE(PixelNear(marked, 140, 45, White, 0));
        }
    }
}

// Items laid among a kept picture's items or taken off it (a piece on a board), while the others
// keep their order, have the picture drawn again only where those lie or lay: a mark in the picture
// clear of them stays, and every frame shows the pixels of a picture drawn afresh with the mark.
TEST_F(CachedLayerTest, APictureIsDrawnAgainOnlyWhereItemsWereLaidOrTakenOff) {
    std::vector<Ref<Texture>> pieces;
    for (glm::u8vec4 colour : {Red, Green, Blue, glm::u8vec4{255, 255, 0, 255}, glm::u8vec4{0, 255, 255, 255}})
        pieces.push_back(SolidTexture({2, 2}, colour));
    struct Step {
        const char* name;
        std::vector<int> laid;  // in the order submitted
        float lastX;            // where the last piece lies
    };
    const Step steps[]{
        {"first drawn", {0, 1, 2, 3}, 145},       {"one laid among the others", {0, 1, 4, 2, 3}, 145},
        {"one taken off", {0, 4, 2, 3}, 145},     {"two laid apart", {1, 0, 4, 2, 3}, 150},
        {"the last moved", {1, 0, 4, 2, 3}, 152},
    };
    const glm::vec2 mark{172, 18};  // over the board, clear of every piece
    auto scene = [&](Renderer& r, CachedLayer* layer, const Step& step, bool marked) {
        if (layer) ASSERT_TRUE(r.BeginCachedLayer(*layer, {}));
        r.Draw(Quad({170, 80}, {90, 90, 90, 255}), AtPixels(100, 50), {});
        for (int piece : step.laid) {
            const float x = piece == 3 ? step.lastX : 25.0f + 30.0f * float(piece % 4);
            const float y = piece == 4 ? 70.0f : 40.0f;
            r.Draw(Quad({20, 20}), AtPixels(x, y), {.texture = pieces[size_t(piece)].Raw(), .sort = {0, 1}});
        }
        if (layer) r.EndCachedLayer();
        if (marked) r.Draw(Quad({4, 4}, White), AtPixels(mark.x, mark.y), {.sort = {0, 2}});
    };
    CachedLayer kept;
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.name);
        const RenderTexture* picture = kept.Picture();
        Draw().ResetStats();
        Image image = Render([&](Renderer& r) { scene(r, &kept, step, false); });
        EXPECT_EQ(Draw().Stats().cachedLayersRedrawn, 1);
        EXPECT_EQ(Difference(image, Render([&](Renderer& r) { scene(r, nullptr, step, i > 0); })), 0);
        ASSERT_TRUE(kept.Picture());
        if (i > 0) EXPECT_EQ(kept.Picture(), picture) << "made anew";
        // A frame standing still, as between two moves of a child: one changing again would be
        // drawn straight.
        Render([&](Renderer& r) { scene(r, &kept, step, false); });
        // Marked in its own pixels, to show whether the next frame draws it whole.
        auto& target = const_cast<RenderTexture&>(*kept.Picture());
        const glm::vec2 at = mark - glm::vec2(kept.Origin());
        Draw().Begin(target, Camera::ForTarget(target.Size()));
        Draw().Draw(Quad({4, 4}, White), AtPixels(at.x, at.y), {});
        Draw().End();
    }
}

// A picture sampled at the nearest pixel and drawn half as large again, under a mask, far from the
// corner of a wide target: every third pixel centre falls on the edge between two of its pixels,
// where the rasterizer's rounding picks either one. A kept picture is drawn with its box's corner
// moved to the target's, which rounds otherwise; its pixels still are those of drawing straight.
TEST_F(CachedLayerTest, APictureSampledAtTheNearestPixelAndScaledShowsThePixelsOfDrawingItStraight) {
    constexpr glm::ivec2 Wide{2520, 1080};
    Ref<RenderTexture> target = RenderTexture::Create(Wide, false);
    // Columns and rows of alternating light and dark pixels.
    Image stripes(120, 360);
    for (int y = 0; y < stripes.Height(); ++y)
        for (int x = 0; x < stripes.Width(); ++x) stripes.Set(x, y, (x + y / 7) % 2 ? White : Black);
    Ref<Texture> strip = Texture::FromImage(stripes, {.mipmaps = true, .smooth = false});
    Mesh backdrop = Quad(glm::vec2(Wide), {40, 40, 90, 255});
    auto draw = [&](CachedLayer* layer, glm::vec2 at) {
        Draw().Begin(*target, Camera::ForTarget(Wide), glm::vec4(0, 0, 0, 1));
        Draw().Draw(backdrop, AtPixels(Wide.x / 2.0f, Wide.y / 2.0f), {});
        if (layer) ASSERT_TRUE(Draw().BeginCachedLayer(*layer, {.sort = {0, 1}}));
        Draw().Draw(Quad({180, 540}), AtPixels(at.x, at.y), {.writesMask = 0});
        Draw().Draw(Quad({180, 540}), AtPixels(at.x, at.y),
                    {.texture = strip.Raw(),
                     .sort = {0, 1},
                     .maskInteraction = MaskInteraction::VisibleInside,
                     .maskChannels = 1u << 0});
        if (layer) Draw().EndCachedLayer();
        Draw().End();
    };
    for (glm::vec2 at : {glm::vec2{1131, 540}, glm::vec2{1320, 610}, glm::vec2{2300.5f, 300}}) {
        SCOPED_TRACE(fmt::format("at {}, {}", at.x, at.y));
        draw(nullptr, at);
        const Image straight = target->ReadPixels();
        CachedLayer layer;
        draw(&layer, at);
        ASSERT_TRUE(layer.Picture());
        EXPECT_NE(layer.Origin(), glm::ivec2(0));
        EXPECT_LE(Difference(target->ReadPixels(), straight), 1);
    }
}

// A kept picture that changes in a pass which the next pass hides whole (a game under a
// transition's cover) lets its picture go: until a frame shows it again it holds none and is drawn
// straight, which the cover hides, and from the frame after it is kept again; where it changes
// while shown, it is drawn again in part as before.
TEST_F(CachedLayerTest, APictureChangedUnderACoverGoesUntilAFrameShowsIt) {
    constexpr glm::u8vec4 Sky{191, 230, 255, 255};
    CachedLayer layer;
    auto content = [&](Renderer& r, glm::u8vec4 colour, float x) {
        r.Draw(Quad({60, 30}, colour), AtPixels(60.5f, 50.5f), {});
        r.Draw(Quad({10, 10}, Blue), AtPixels(x, 50.5f), {.sort = {0, 1}});
    };
    // The layer's pass, held, then a pass over it: the cover, or a small item.
    auto frame = [&](bool covered, glm::u8vec4 colour, float x, CachedLayer* kept) {
        Renderer& r = Draw();
        HoldScreenPasses(r, true);
        r.ResetStats();
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        if (kept && r.BeginCachedLayer(*kept, {})) {
            content(r, colour, x);
            r.EndCachedLayer();
        } else if (!kept) {
            content(r, colour, x);
        }
        r.End();
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
        r.Draw(covered ? Quad(ScreenSize, Sky) : Quad({10, 10}, Red), AtPixels(covered ? 100 : 180, covered ? 50 : 85),
               {});
        r.End();
        HoldScreenPasses(r, false);
        Image image = r.ReadScreen(ScreenSize);
        const RenderStats stats = r.Stats();
        r.LetUnusedPicturesGo();
        ReleaseQueue::Drain();
        return std::pair{std::move(image), stats};
    };
    struct Step {
        const char* name;
        bool covered;
        glm::u8vec4 colour;
        float x;
        int redrawn;
        bool kept;     // a picture held after the frame
        int straight;  // drawn straight in the frame
    };
    const Step steps[]{
        {"shown", false, Green, 50.5f, 1, true, 0},
        {"still", false, Green, 50.5f, 0, true, 0},
        {"changed under the cover", true, Red, 50.5f, 0, false, 0},
        {"changing on under it", true, Red, 53.5f, 0, false, 1},
        {"still under the cover", true, Red, 53.5f, 0, false, 1},
        {"shown again", false, Red, 53.5f, 0, false, 1},
        {"kept again", false, Red, 53.5f, 1, true, 0},
        {"moved in part while shown", false, Red, 55.5f, 1, true, 0},
        {"moving on under the cover", true, Red, 70.5f, 0, false, 1},
        {"shown where it moved", false, Red, 70.5f, 0, false, 1},
        {"kept there", false, Red, 70.5f, 1, true, 0},
        {"changed under the cover again", true, Green, 70.5f, 0, false, 0},
        {"shown as it changes on", false, Green, 75.5f, 0, false, 1},
        {"moving while shown", false, Green, 78.5f, 1, true, 0},
    };
    // Drawn straight first: a frame without the layer would let its picture go.
    std::vector<Image> straight;
    for (const Step& step : steps) straight.push_back(frame(step.covered, step.colour, step.x, nullptr).first);
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.name);
        const int before = layer.Redraws();
        auto [shown, stats] = frame(step.covered, step.colour, step.x, &layer);
        EXPECT_EQ(stats.cachedLayersRedrawn, step.redrawn);
        EXPECT_EQ(layer.Redraws() - before, step.redrawn);
        EXPECT_EQ(stats.cachedLayersStraight, step.straight);
        EXPECT_EQ(layer.Picture() != nullptr, step.kept);
        EXPECT_LE(Difference(shown, straight[i]), 1);
        EXPECT_TRUE(PixelNear(shown, 60, 50, step.covered ? Sky : step.colour, 0));
    }
}

// A layer whose topmost item is one opaque colour over the whole target shows that colour alone:
// it keeps no picture and draws the colour at its alpha in the picture's place, which a see-through
// one folds into what lies beneath. The pixels are those of its picture, also over a held pass; a
// layer the colour does not cover whole, or whose top is a picture of that colour, keeps a picture.
TEST_F(CachedLayerTest, ALayerHiddenUnderOneColourDrawsThatColourInsteadOfAPicture) {
    constexpr glm::u8vec4 Sky{191, 230, 255, 255};
    Ref<Texture> checker = Checker();
    Ref<Texture> skyPicture = SolidTexture({4, 4}, Sky);
    CachedLayer layer;
    // The scene beneath, and a cover over it: its own landscape, hidden by its backdrop.
    auto frame = [&](float alpha, const Texture* backdrop, glm::vec2 backdropSize, bool held) {
        Renderer& r = Draw();
        HoldScreenPasses(r, held);
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        r.Draw(Quad({120, 60}, {200, 120, 40, 255}), AtPixels(70, 40), {});
        r.DrawSprite(*Sprite::Whole(checker), {.size = glm::vec2(0.4f)}, AtPixels(150, 60), {.sort = {0, 1}});
        if (held) {
            r.End();
            r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
        }
        r.ResetStats();
        if (r.BeginCachedLayer(layer, {.sort = {0, 5}}, 0, alpha)) {
            r.Draw(Quad(ScreenSize, {40, 160, 60, 255}), AtPixels(100, 50), {});
            r.Draw(Quad({40, 40}, Red), AtPixels(60, 40), {.sort = {0, 1}});
            DrawSettings top{.texture = backdrop, .sort = {0, 2}};
            r.Draw(Quad(backdropSize, backdrop ? White : Sky), AtPixels(100, 50), top);
            r.EndCachedLayer();
        }
        const int pictures = r.Stats().cachedLayers;
        r.Draw(Quad({20, 20}, Blue), AtPixels(180, 80), {.sort = {0, 20}});
        r.End();
        HoldScreenPasses(r, false);
        Image image = r.ReadScreen(ScreenSize);
        Draw().LetUnusedPicturesGo();
        ReleaseQueue::Drain();
        return std::pair{std::move(image), pictures};
    };
    for (bool held : {false, true})
        for (float alpha : {0.3f, 0.75f, 1.0f}) {
            SCOPED_TRACE(fmt::format("alpha {}{}", alpha, held ? ", over a held pass" : ""));
            auto [reference, referencePictures] = frame(alpha, skyPicture.Raw(), ScreenSize, held);
            EXPECT_EQ(referencePictures, 1);
            const int foldedBefore = LayersFolded(Draw());
            auto [shown, pictures] = frame(alpha, nullptr, ScreenSize, held);
            EXPECT_EQ(pictures, 0);
            EXPECT_FALSE(layer.Picture());
            EXPECT_EQ(LayersFolded(Draw()) - foldedBefore, alpha < 1 ? 1 : 0);
            EXPECT_LE(Difference(shown, reference), 2);
            EXPECT_TRUE(PixelNear(shown, 180, 80, Blue, 0));
            FoldLayers(Draw(), false);
            EXPECT_LE(Difference(frame(alpha, nullptr, ScreenSize, held).first, reference), 2);
            FoldLayers(Draw(), true);
        }
    // A backdrop a pixel short of the target leaves the landscape showing at its edge.
    auto [edged, edgedPictures] = frame(0.5f, nullptr, glm::vec2(ScreenSize) - glm::vec2(2, 0), false);
    EXPECT_EQ(edgedPictures, 1);
    EXPECT_TRUE(PixelNear(edged, 0, 50, {20, 80, 30, 255}, 2));
}

// A cover's landscape: a sky of one colour over the whole target, with a cloud and hills whose
// discs overlap one another.
struct Landscape {
    static constexpr glm::u8vec4 Sky{191, 230, 255, 255};
    Mesh cloud, hills;
    Landscape() {
        Shapes::Disc(cloud, {0.35f, 0.8f}, 0.1f, {1, 1, 1, 1});
        Shapes::Disc(cloud, {0.5f, 0.78f}, 0.12f, {1, 1, 1, 1});
        Shapes::Disc(hills, {0.4f, -0.6f}, 0.9f, {0.6f, 0.87f, 0.55f, 1});
        Shapes::Disc(hills, {1.7f, -0.7f}, 0.95f, {0.28f, 0.66f, 0.31f, 1});
    }
    // The sky from `sky`, or from the white picture.
    void Draw(Renderer& r, const Texture* sky) const {
        r.Draw(RenderTest::Quad(ScreenSize, sky ? White : Sky), RenderTest::AtPixels(100, 50), {.texture = sky});
        r.Draw(cloud, glm::mat4(1), {.sort = {0, 1}});
        r.Draw(hills, glm::mat4(1), {.sort = {0, 2}});
    }
};

// The pass a cover's landscape fades in: a quad beneath it, the landscape at `alpha` as one item,
// and a blue square in front of it.
void FadingPass(Renderer& r, CachedLayer& layer, const Landscape& landscape, float alpha, const Texture* sky) {
    r.Draw(RenderTest::Quad({120, 60}, {200, 120, 40, 255}), RenderTest::AtPixels(70, 40), {});
    if (r.BeginCachedLayer(layer, {.sort = {0, 5}}, 0, alpha)) {
        landscape.Draw(r, sky);
        r.EndCachedLayer();
    }
    r.Draw(RenderTest::Quad({20, 20}, Blue), RenderTest::AtPixels(180, 80), {.sort = {0, 20}});
}

// Over the window's surface the landscape fading as one is drawn into its picture once, and every
// frame of the fade after that only shows the picture at its alpha: the pass shows what lies
// beneath at the layer's alpha under the landscape drawn alone, whose overlapping discs do not
// show through one another. So with the sky of one colour around
// what lies over it and with the sky from a picture of its own, which keeps one picture of it all.
// A cloud that moves during the fade has the picture drawn again, and the pixels follow it.
TEST_F(CachedLayerTest, AFadingLayerOverTheWindowIsDrawnIntoItsPictureOnceAndShownAtEachAlpha) {
    const Landscape landscape;
    Ref<Texture> skyPicture = SolidTexture({4, 4}, Landscape::Sky);
    const Image beneath = Render([&](Renderer& r) {
        r.Draw(Quad({120, 60}, {200, 120, 40, 255}), AtPixels(70, 40), {});
        r.Draw(Quad({20, 20}, Blue), AtPixels(180, 80), {.sort = {0, 20}});
    });
    for (const Texture* sky : {static_cast<const Texture*>(nullptr), static_cast<const Texture*>(skyPicture.Raw())}) {
        SCOPED_TRACE(sky ? "sky from a picture" : "sky of one colour");
        CachedLayer layer;
        auto frame = [&](const Landscape& drawn, float alpha) {
            Renderer& r = Draw();
            r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
            r.ResetStats();
            FadingPass(r, layer, drawn, alpha, sky);
            r.End();
            const RenderStats stats = r.Stats();
            Image image = r.ReadScreen(ScreenSize);
            Draw().LetUnusedPicturesGo();
            ReleaseQueue::Drain();
            return std::pair{std::move(image), stats};
        };
        auto expectFaded = [&](const Image& shown, const Image& alone, float alpha) {
            const float a = std::round(alpha * 255) / 255;
            int worst = 0;
            for (int y = 0; y < ScreenSize.y; ++y)
                for (int x = 0; x < ScreenSize.x; ++x) {
                    const bool inFront = x >= 170 && x < 190 && y >= 70 && y < 90;
                    const glm::vec4 expected =
                        inFront ? glm::vec4(Blue)
                                : glm::vec4(beneath.At(x, y)) * (1 - a) + glm::vec4(alone.At(x, y)) * a;
                    const glm::ivec4 off = glm::abs(glm::ivec4(glm::round(expected)) - glm::ivec4(shown.At(x, y)));
                    worst = std::max({worst, off.r, off.g, off.b});
                }
            EXPECT_LE(worst, 2);
        };
        const Image alone = Render([&](Renderer& r) { landscape.Draw(r, sky); });
        for (float alpha : {0.2f, 0.5f, 0.9f}) {
            SCOPED_TRACE(fmt::format("alpha {}", alpha));
            auto [shown, stats] = frame(landscape, alpha);
            EXPECT_TRUE(layer.Picture());
            EXPECT_EQ(stats.cachedLayersStraight, 0);
            EXPECT_EQ(stats.cachedLayersRedrawn, alpha == 0.2f ? 1 : 0) << "drawn once, for the first frame";
            expectFaded(shown, alone, alpha);
        }
        Landscape moved;
        moved.cloud = {};
        Shapes::Disc(moved.cloud, {0.45f, 0.8f}, 0.1f, {1, 1, 1, 1});
        Shapes::Disc(moved.cloud, {0.6f, 0.78f}, 0.12f, {1, 1, 1, 1});
        auto [shown, stats] = frame(moved, 0.6f);
        EXPECT_EQ(stats.cachedLayersRedrawn, 1);
        expectFaded(shown, Render([&](Renderer& r) { moved.Draw(r, sky); }), 0.6f);
    }
}

// Into a render texture, whose alpha is its own, the landscape fading as one keeps, over its sky
// of one colour, only what its cloud and its hills cover, in one picture, the sky drawn around
// them, and the target shows the pixels of one picture of it all. The hills are kept in columns
// that follow their outline, and the cloud packed over their low side. While it stands still its
// picture is not drawn again.
TEST_F(CachedLayerTest, AFadingLayerOverOneColourKeepsPicturesOfWhatLiesOverItAlone) {
    const Landscape landscape;
    Ref<Texture> skyPicture = SolidTexture({4, 4}, Landscape::Sky);
    Ref<RenderTexture> target = RenderTexture::Create(ScreenSize);
    CachedLayer layer;
    auto frame = [&](float alpha, const Texture* sky) {
        Renderer& r = Draw();
        r.Begin(*target, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        r.ResetStats();
        FadingPass(r, layer, landscape, alpha, sky);
        const RenderStats stats = r.Stats();
        r.End();
        Image image = target->ReadPixels();
        Draw().LetUnusedPicturesGo();
        ReleaseQueue::Drain();
        return std::pair{std::move(image), stats};
    };
    auto pixelsHeld = [&] {
        return layer.Picture() ? int64_t(layer.Picture()->Width()) * layer.Picture()->Height() : 0;
    };
    for (float alpha : {0.2f, 0.5f, 0.9f}) {
        SCOPED_TRACE(fmt::format("alpha {}", alpha));
        // The sky from a picture of its own: one picture over the whole target.
        auto [reference, referenceStats] = frame(alpha, skyPicture.Raw());
        EXPECT_EQ(layer.PartCount(), 0u);
        EXPECT_EQ(pixelsHeld(), int64_t(ScreenSize.x) * ScreenSize.y);
        auto [shown, stats] = frame(alpha, nullptr);
        EXPECT_GT(layer.PartCount(), 2u) << "the cloud, and the hills in columns";
        // The hills' box runs over the whole width and 32 pixels up, the cloud's is 26 tall.
        EXPECT_LT(pixelsHeld(), int64_t(ScreenSize.x) * (32 + 26)) << "the cloud lies over the hills' low side";
        EXPECT_EQ(stats.cachedLayersRedrawn, 1);
        EXPECT_LE(Difference(shown, reference), 1);
        EXPECT_TRUE(PixelNear(shown, 180, 80, Blue, 0)) << "what sorts after the layer stays in front";
        auto [still, stillStats] = frame(alpha, nullptr);
        EXPECT_EQ(stillStats.cachedLayersRedrawn, 0);
        EXPECT_TRUE(std::ranges::equal(still.Bytes(), shown.Bytes()));
    }
    // At full alpha the layer is one picture, which can hide what lies beneath it.
    frame(1, nullptr);
    EXPECT_EQ(layer.PartCount(), 0u);
    EXPECT_EQ(pixelsHeld(), int64_t(ScreenSize.x) * ScreenSize.y);
    // Nothing holds the layer's picture once no pass draws it.
    frame(0.5f, nullptr);
    ASSERT_GT(layer.PartCount(), 0u);
    Draw().LetUnusedPicturesGo();
    ReleaseQueue::Drain();
    EXPECT_FALSE(layer.Picture());
}

// A kept picture that lets its pictures go: while it stands still, a texture that can be read again
// holds no GPU storage and the pass shows the same pixels; drawn again where its content moved, the
// texture is read again once and keeps its storage from then on, still or not.
TEST_F(CachedLayerTest, AStillPictureLetsThePicturesItShowsGoUntilItIsDrawnAgain) {
    Image picture(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x) picture.Set(x, y, (x / 5 + y / 5) % 2 ? Red : glm::u8vec4(0, 0, 255, 128));
    int rereads = 0;
    auto texture = TextureDrawnToSize(WithMipLevels(picture), [&] {
        ++rereads;
        return std::async(std::launch::deferred, [picture] { return WithMipLevels(picture); });
    });
    auto shown = Sprite::Whole(texture);
    auto reference = Sprite::Whole(Texture::FromImage(picture));
    CachedLayer layer;
    layer.SetLetsPicturesGo(true);
    auto kept = [&](glm::vec2 at) {
        return Render([&](Renderer& r) {
            ASSERT_TRUE(r.BeginCachedLayer(layer, {}));
            r.DrawSprite(*shown, {.size = glm::vec2(0.4f, 0.2f)}, AtPixels(at.x, at.y), {});
            r.EndCachedLayer();
        });
    };
    auto straight = [&](glm::vec2 at) {
        return Render(
            [&](Renderer& r) { r.DrawSprite(*reference, {.size = glm::vec2(0.4f, 0.2f)}, AtPixels(at.x, at.y), {}); });
    };
    const glm::vec2 first{60.5f, 40.5f}, moved{120.5f, 50.5f};
    // What the texture stores when drawn so, had it kept its storage.
    int twinRereads = 0;
    auto twin = TextureDrawnToSize(WithMipLevels(picture), [&] {
        ++twinRereads;
        return std::async(std::launch::deferred, [picture] { return WithMipLevels(picture); });
    });
    Render(
        [&](Renderer& r) { r.DrawSprite(*Sprite::Whole(twin), {.size = glm::vec2(0.4f, 0.2f)}, AtPixels(0, 0), {}); });
    const int64_t stored = twin->GpuBytes();
    ASSERT_GT(stored, 0);

    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_LE(Difference(kept(first), straight(first)), 1) << "frame " << frame;
        EXPECT_TRUE(texture->StorageSetAside()) << "from the frame that drew the picture on, frame " << frame;
        EXPECT_EQ(texture->GpuBytes(), 0);
    }
    EXPECT_EQ(layer.Redraws(), 1);
    EXPECT_EQ(rereads, 0) << "nothing is read while the picture stands still";

    EXPECT_LE(Difference(kept(moved), straight(moved)), 1) << "drawn again from the picture read again";
    EXPECT_EQ(layer.Redraws(), 2);
    EXPECT_EQ(rereads, 1);
    EXPECT_FALSE(texture->StorageSetAside());
    EXPECT_EQ(texture->GpuBytes(), stored) << "stored as its draws need, as before";
    EXPECT_LE(Difference(kept(moved), straight(moved)), 1);
    EXPECT_FALSE(texture->StorageSetAside()) << "brought back once, it stays";
    EXPECT_EQ(rereads, 1);
}

// A kept picture made again at another size, or given up with its layer, lets its memory go within
// the frame that replaces it, not at the frame's end: the textures never hold both pictures. A held
// pass that reads the old picture keeps it until it is drawn, and shows it.
TEST_F(CachedLayerTest, APictureReplacedLetsItsMemoryGoInTheFrameThatReplacesIt) {
    constexpr glm::u8vec4 Sky{191, 230, 255, 255};
    CachedLayer layer;
    // A box of `size` at (100, 50), over a sky of one colour when fading.
    auto draw = [&](Renderer& r, glm::vec2 size, float alpha) {
        if (!r.BeginCachedLayer(layer, {.sort = {0, 5}}, 0, alpha)) return;
        if (alpha < 1) r.Draw(Quad(ScreenSize, Sky), AtPixels(100, 50), {});
        r.Draw(Quad(size, Green), AtPixels(100.5f, 50.5f), {.sort = {0, 1}});
        r.EndCachedLayer();
    };
    // A fading one into a render texture: over the window's surface it would keep no picture.
    Ref<RenderTexture> target = RenderTexture::Create(ScreenSize);
    auto frame = [&](glm::vec2 size, float alpha, bool endFrame = true) {
        Image image;
        if (alpha < 1) {
            Draw().Begin(*target, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
            draw(Draw(), size, alpha);
            Draw().End();
        } else {
            image = Render([&](Renderer& r) { draw(r, size, alpha); });
        }
        if (endFrame) Draw().LetUnusedPicturesGo(), ReleaseQueue::Drain();
        return image;
    };
    const struct {
        const char* name;
        float alpha;
    } ways[]{{"a picture of the whole layer", 1}, {"a fading layer's parts over one colour", 0.5f}};
    const int64_t bare = Texture::AliveBytes();
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        frame({40, 20}, way.alpha);
        frame({40, 20}, way.alpha);
        ASSERT_TRUE(layer.Picture());
        const RenderTexture* old = layer.Picture();
        frame({80, 40}, way.alpha, false);
        ASSERT_TRUE(layer.Picture());
        EXPECT_NE(layer.Picture(), old);
        EXPECT_EQ(Texture::AliveBytes() - bare, layer.Picture()->GpuBytes()) << "grown: the old one is gone";
        ReleaseQueue::Drain();
        layer = CachedLayer{};
        EXPECT_EQ(Texture::AliveBytes(), bare) << "given up with its layer";
        frame({80, 40}, way.alpha, false);
        Draw().LetUnusedPicturesGo();
        Draw().LetUnusedPicturesGo();
        EXPECT_EQ(Texture::AliveBytes(), bare) << "drawn in no frame";
        ReleaseQueue::Drain();
    }

    // Over a held pass that shows the large picture, a small one is made in the next pass.
    Renderer& r = Draw();
    frame({80, 40}, 1);
    frame({80, 40}, 1);
    HoldScreenPasses(r, true);
    r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
    draw(r, {80, 40}, 1);
    r.End();
    r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
    r.Draw(Quad({20, 100}, Blue), AtPixels(10, 50), {});
    draw(r, {10, 10}, 1);
    r.End();
    HoldScreenPasses(r, false);
    const Image shown = r.ReadScreen(ScreenSize);
    EXPECT_TRUE(PixelNear(shown, 130, 50, Green, 0)) << "the held pass's large picture";
    EXPECT_TRUE(PixelNear(shown, 10, 50, Blue, 0));
    layer = CachedLayer{};
    Draw().LetUnusedPicturesGo();
    ReleaseQueue::Drain();
    EXPECT_EQ(Texture::AliveBytes(), bare);
}

#if PELLO_HEAP_GIVES_PAGES_BACK
// The heap's blocks in use, the driver's among them, in MiB.
double HeapInUseMiB() {
    struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks + heap.hblkhd) / (1 << 20);
}

// A picture drawn again while the driver is still drawing an earlier pass leaves the driver holding
// nothing of its drawing once frames of a single pass follow: drawn beside the busy pass, its work
// (tens of KiB for each of its draws) would wait in a part of the driver that only two passes in
// flight at once take again, which those frames never have.
TEST_F(CachedLayerTest, APictureDrawnAgainBehindABusyPassLeavesTheDriverNothingOfItsDrawing) {
    // Items of a picture each, so that each is a draw of its own.
    constexpr int Items = 200;
    std::vector<Ref<Texture>> pictures;
    for (int i = 0; i < Items; ++i) pictures.push_back(SolidTexture({2, 2}, {uint8_t(i), 120, 60, 255}));
    auto items = [&](Renderer& r) {
        for (int i = 0; i < Items; ++i)
            r.Draw(Quad({8, 8}), AtPixels(float(4 + i % 48 * 4), float(4 + i / 48 * 20)),
                   {.texture = pictures[size_t(i)].Raw(), .sort = {0, i}});
    };
    // A pass the driver takes long to draw: layers of half-clear quads over a large picture.
    Ref<RenderTexture> large = RenderTexture::Create({1024, 1024}, true, false);
    auto busyPass = [&](Renderer& r) {
        r.Begin(*large, Camera::ForTarget(large->Size()), glm::vec4(0));
        for (int i = 0; i < 40; ++i)
            r.Draw(Quad({1024, 1024}, {20, 40, 60, 128}), AtPixels(512, 512), {.sort = {0, i}});
        r.End();
    };
    auto singlePasses = [&](int frames) {
        for (int i = 0; i < frames; ++i)
            Render([](Renderer& r) { r.Draw(Quad({20, 20}, Blue), AtPixels(10, 10), {}); });
        Draw().Finish();
    };
    // Whatever the driver builds once for these draws, built before the count starts.
    Renderer& renderer = Draw();
    busyPass(renderer);
    renderer.Finish();
    renderer.Begin(*large, Camera::ForTarget(large->Size()), glm::vec4(0));
    items(renderer);
    renderer.End();
    singlePasses(3);
    const double before = HeapInUseMiB();

    CachedLayer layer;
    busyPass(renderer);
    Render([&](Renderer& r) {
        ASSERT_TRUE(r.BeginCachedLayer(layer, {}));
        items(r);
        r.EndCachedLayer();
    });
    ASSERT_EQ(layer.Redraws(), 1);
    layer = CachedLayer{};
    renderer.LetUnusedPicturesGo();
    ReleaseQueue::Drain();
    singlePasses(3);
    EXPECT_LT(HeapInUseMiB() - before, 1.0) << "MiB more in use after the picture's " << Items << " draws";
}
#endif

}  // namespace
}  // namespace engine::testing
