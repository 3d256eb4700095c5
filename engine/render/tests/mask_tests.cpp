#include "render_fixture.hpp"

#include "engine/render/shapes.hpp"

namespace engine::testing {
namespace {

using MaskTest = RenderTest;

TEST_F(MaskTest, ItemsShowInsideOrOutsideTheMaskAndOthersIgnoreIt) {
    Image image = Render([&](Renderer& r) {
        Mesh disc;
        Shapes::Disc(disc, {0, 0}, 0.3f, {1, 1, 1, 1});
        r.Draw(disc, AtPixels(100, 50), {.writesMask = 0});
        // The mask is drawn first whatever its order, and leaves no colour.
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
               {.sort = {0, -5}, .maskInteraction = MaskInteraction::VisibleInside});
        r.Draw(Quad({200, 50}, Blue), AtPixels(100, 75), {.maskInteraction = MaskInteraction::VisibleOutside});
        r.Draw(Quad({10, 10}, Green), AtPixels(5, 5), {});
    });
    Save(image, "mask_inside_outside");
    EXPECT_TRUE(PixelNear(image, 100, 40, Red));   // inside, below the blue half
    EXPECT_TRUE(PixelNear(image, 100, 60, Red));   // inside: blue is kept out
    EXPECT_TRUE(PixelNear(image, 20, 40, Black));  // outside: red is kept out
    EXPECT_TRUE(PixelNear(image, 20, 80, Blue));   // outside, upper half
    EXPECT_TRUE(PixelNear(image, 5, 5, Green));    // no interaction
}

TEST_F(MaskTest, ChannelsSeparateMasks) {
    Image image = Render([&](Renderer& r) {
        r.Draw(Quad({50, 100}), AtPixels(25, 50), {.writesMask = 0});
        r.Draw(Quad({50, 100}), AtPixels(175, 50), {.writesMask = 3});
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
               {.maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 3});
    });
    EXPECT_TRUE(PixelNear(image, 25, 50, Black));
    EXPECT_TRUE(PixelNear(image, 175, 50, Red));
}

// Masks drawn into the stencil on channels spread apart, which the renderer draws in bits of its
// own choosing: an item reads the channels it names, and only those, a channel with no mask in the
// pass lets nothing inside and everything outside, on the surface as on a picture with a stencil.
TEST_F(MaskTest, MasksDrawnInTheStencilKeepTheirChannelsApart) {
    struct Case {
        const char* name;
        MaskInteraction interaction;
        uint8_t channels;
        std::array<bool, 4> shown;  // over the discs of channels 1, 4 and 6, and beside them
    };
    const Case cases[] = {
        {"inside one", MaskInteraction::VisibleInside, 1u << 4, {false, true, false, false}},
        {"inside either of two", MaskInteraction::VisibleInside, (1u << 1) | (1u << 6), {true, false, true, false}},
        {"outside one", MaskInteraction::VisibleOutside, 1u << 4, {true, false, true, true}},
        {"outside two", MaskInteraction::VisibleOutside, (1u << 1) | (1u << 4), {false, false, true, true}},
        {"inside one with no mask", MaskInteraction::VisibleInside, 1u << 5, {false, false, false, false}},
        {"outside one with no mask", MaskInteraction::VisibleOutside, 1u << 5, {true, true, true, true}},
    };
    const glm::ivec2 at[] = {{40, 50}, {100, 50}, {160, 50}, {100, 90}};
    for (const Case& c : cases) {
        auto scene = [&](Renderer& r) {
            Mesh disc;
            Shapes::Disc(disc, {0, 0}, 0.2f, {1, 1, 1, 1});
            r.Draw(disc, AtPixels(40, 50), {.writesMask = 1});
            r.Draw(disc, AtPixels(100, 50), {.writesMask = 4});
            r.Draw(disc, AtPixels(160, 50), {.writesMask = 6});
            r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
                   {.sort = {0, 1}, .maskInteraction = c.interaction, .maskChannels = c.channels});
        };
        for (bool stencil : {false, true}) {
            Image image = stencil ? RenderWithStencil(scene) : Render(scene);
            for (size_t i = 0; i < 4; ++i)
                EXPECT_TRUE(PixelNear(image, at[i].x, at[i].y, c.shown[i] ? Red : Black))
                    << c.name << (stencil ? ", on a picture with a stencil" : ", on the surface") << ", place " << i;
        }
    }
}

// Letters traced side by side, each shown inside a mask of its own: masks whose boxes lie apart
// share a bit of the stencil, each item drawn within its own mask's box, and masks whose boxes
// overlap keep bits of their own; each item lights its own mask's pixels alone either way.
TEST_F(MaskTest, ItemsInsideMasksLyingApartShowInTheirOwnMaskAlone) {
    struct Case {
        const char* name;
        glm::vec2 first, second;  // the discs' centres
        glm::vec2 between;        // a pixel in neither disc, within the box of the first
    };
    const Case cases[] = {
        {"boxes apart", {40, 50}, {100, 50}, {23, 33}},
        {"boxes overlapping", {40, 40}, {72, 72}, {56, 56}},
    };
    for (const Case& c : cases) {
        auto scene = [&](Renderer& r) {
            Mesh disc;
            Shapes::Disc(disc, {0, 0}, 0.2f, {1, 1, 1, 1});
            r.Draw(disc, AtPixels(c.first.x, c.first.y), {.writesMask = 2});
            r.Draw(disc, AtPixels(c.second.x, c.second.y), {.writesMask = 5});
            r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
                   {.sort = {0, 1}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 2});
            r.Draw(Quad({200, 100}, Blue), AtPixels(100, 50),
                   {.sort = {0, 2}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 5});
        };
        for (bool stencil : {false, true}) {
            Image image = stencil ? RenderWithStencil(scene) : Render(scene);
            const std::string where =
                std::string(c.name) + (stencil ? ", on a picture with a stencil" : ", on the surface");
            EXPECT_TRUE(PixelNear(image, int(c.first.x), int(c.first.y), Red)) << where;
            EXPECT_TRUE(PixelNear(image, int(c.second.x), int(c.second.y), Blue)) << where;
            EXPECT_TRUE(PixelNear(image, int(c.between.x), int(c.between.y), Black)) << where;
            EXPECT_TRUE(PixelNear(image, 170, 20, Black)) << where;
        }
    }
}

// Masks drawn from pictures lit in part, as letters' pictures are, whose see-through margins reach
// over the next letter's: each item lights what it lights with its own mask alone, whether the
// masks' lit parts lie apart or overlap, on the surface as on a picture with a stencil, and once
// the picture is painted where it was see-through.
TEST_F(MaskTest, MasksOfPicturesLitInPartShowEachItemWhereItsOwnMaskAloneWould) {
    // An opaque block off the picture's centre, towards a corner.
    Image pixels(40, 40);
    pixels.Fill({6, 22, 12, 12}, White);
    auto texture = Texture::FromImage(std::move(pixels), {.mipmaps = false});
    auto sprite = Sprite::Whole(texture);
    auto scene = [&](Renderer& r, std::optional<glm::vec2> first, std::optional<glm::vec2> second) {
        if (first) {
            r.DrawSprite(*sprite, {.size = glm::vec2(0.8f)}, AtPixels(first->x, first->y), {.writesMask = 2});
            r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
                   {.sort = {0, 1}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 2});
        }
        if (second) {
            r.DrawSprite(*sprite, {.size = glm::vec2(0.8f)}, AtPixels(second->x, second->y), {.writesMask = 5});
            r.Draw(Quad({200, 100}, Blue), AtPixels(100, 50),
                   {.sort = {0, 2}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 5});
        }
    };
    struct Case {
        const char* name;
        glm::vec2 first, second;
    };
    const Case cases[] = {{"lit parts apart", {50, 50}, {110, 50}}, {"lit parts overlapping", {50, 50}, {70, 45}}};
    for (bool painted : {false, true}) {
        // The block painted where the picture was see-through lights the masks there too.
        if (painted) texture->Write({26, 4}, Image(10, 10, White));
        for (const Case& c : cases)
            for (bool stencil : {false, true}) {
                auto render = [&](std::optional<glm::vec2> first, std::optional<glm::vec2> second) {
                    auto drawn = [&](Renderer& r) { scene(r, first, second); };
                    return stencil ? RenderWithStencil(drawn) : Render(drawn);
                };
                const Image both = render(c.first, c.second), first = render(c.first, {}),
                            second = render({}, c.second);
                int differing = 0, lit = 0;
                for (int y = 0; y < both.Height(); ++y)
                    for (int x = 0; x < both.Width(); ++x) {
                        // Blue is drawn over red.
                        const glm::u8vec4 alone = second.At(x, y) != Black ? second.At(x, y) : first.At(x, y);
                        differing += both.At(x, y) != alone;
                        lit += alone != glm::u8vec4(Black);
                    }
                EXPECT_EQ(differing, 0) << c.name << (stencil ? ", on a picture with a stencil" : ", on the surface")
                                        << (painted ? ", painted" : "");
                EXPECT_GT(lit, 2 * 200) << c.name;
            }
    }
}

TEST_F(MaskTest, TexturePaintedOnTheCpuMasksByItsAlpha) {
    // A clear texture with an opaque square painted into its left half.
    auto texture = Texture::FromImage(Image(40, 20));
    texture->EditPixels({0, 0, 20, 20}).Fill({0, 0, 20, 20}, White);
    auto sprite = Sprite::Whole(texture);
    Image image = Render([&](Renderer& r) {
        r.DrawSprite(*sprite, {.size = glm::vec2(2, 1)}, AtPixels(100, 50), {.writesMask = 1});
        r.Draw(Quad({200, 100}, Blue), AtPixels(100, 50), {.maskInteraction = MaskInteraction::VisibleInside});
    });
    EXPECT_TRUE(PixelNear(image, 50, 50, Blue));
    EXPECT_TRUE(PixelNear(image, 150, 50, Black));
}

// An upright rectangle clips by a scissor box instead of the stencil: the pixels must be the same
// as those of the same rectangle made of two masks, which only the stencil can draw, wherever its
// edges fall between pixel centres, and the box's own mask is not drawn.
TEST_F(MaskTest, AnUprightRectangleClipsTheSamePixelsAsTheStencilWithoutDrawingItsMask) {
    struct Case {
        const char* name;
        glm::vec2 centre, size;
        // 3 where an edge runs through pixel centres, which the stencil decides; 1 where the box
        // is off the screen, and the red, which would light nothing in it, is not sent
        int boxedCalls;
    };
    const Case cases[] = {
        {"on whole pixels", {60, 50}, {80, 40}, 2},
        {"between pixels", {73.3f, 41.7f}, {61.2f, 33.9f}, 2},
        {"edges close to pixel centres", {100.49f, 50.51f}, {40.06f, 20.06f}, 2},
        {"edges on pixel centres", {100, 50}, {41, 21}, 3},
        {"partly outside the screen", {190.2f, 95.6f}, {50, 30}, 2},
        {"outside the screen", {400, 50}, {20, 20}, 1},
    };
    auto scene = [&](Renderer& r, const Case& c, bool split) {
        if (split) {
            glm::vec2 half{c.size.x / 2, c.size.y};
            r.Draw(Quad(half), AtPixels(c.centre.x - c.size.x / 4, c.centre.y), {.writesMask = 2});
            r.Draw(Quad(half), AtPixels(c.centre.x + c.size.x / 4, c.centre.y), {.writesMask = 2});
        } else {
            r.Draw(Quad(c.size), AtPixels(c.centre.x, c.centre.y), {.writesMask = 2});
        }
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
               {.maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 2});
        r.Draw(Quad({20, 100}, Blue), AtPixels(150, 50), {});
    };
    for (const Case& c : cases) {
        Draw().ResetStats();
        Image boxed = Render([&](Renderer& r) { scene(r, c, false); });
        int boxedCalls = Draw().Stats().drawCalls;
        Draw().ResetStats();
        Image stencilled = RenderWithStencil([&](Renderer& r) { scene(r, c, true); });
        EXPECT_TRUE(boxed.Bytes().size() == stencilled.Bytes().size() &&
                    std::equal(boxed.Bytes().begin(), boxed.Bytes().end(), stencilled.Bytes().begin()))
            << c.name;
        // The two halves are one batch.
        EXPECT_EQ(boxedCalls, c.boxedCalls) << c.name;
        EXPECT_EQ(Draw().Stats().drawCalls, 3) << c.name;
    }
}

// A list scrolled in a box, as game selection's is: the items that lie wholly beyond the box are
// not sent to the driver, and the pixels are those of the same list clipped by the stencil, which
// draws every item.
TEST_F(MaskTest, ItemsWhollyOutsideTheirMasksBoxAreNotDrawn) {
    std::vector<Ref<Texture>> pictures;
    for (glm::u8vec4 colour : {Red, Green, Blue, White, Red}) pictures.push_back(SolidTexture({2, 2}, colour));
    auto scene = [&](Renderer& r, bool split) {
        if (split) {
            r.Draw(Quad({40, 60}), AtPixels(80, 50), {.writesMask = 0});
            r.Draw(Quad({40, 60}), AtPixels(120, 50), {.writesMask = 0});
        } else {
            r.Draw(Quad({80, 60}), AtPixels(100, 50), {.writesMask = 0});
        }
        // Five cards 40 pixels apart: the third lies in the box, the second and fourth cross its
        // edges, the first and fifth lie beyond them.
        for (int i = 0; i < 5; ++i)
            r.Draw(Quad({30, 40}), AtPixels(20 + 40 * float(i) + 2, 50),
                   {.texture = pictures[size_t(i)].Raw(), .maskInteraction = MaskInteraction::VisibleInside});
    };
    Draw().ResetStats();
    Image boxed = Render([&](Renderer& r) { scene(r, false); });
    EXPECT_EQ(Draw().Stats().drawCalls, 3);
    Draw().ResetStats();
    Image stencilled = RenderWithStencil([&](Renderer& r) { scene(r, true); });
    EXPECT_EQ(Draw().Stats().drawCalls, 6);
    EXPECT_EQ(Difference(boxed, stencilled), 0);
    EXPECT_TRUE(PixelNear(boxed, 102, 50, Blue));
    EXPECT_TRUE(PixelNear(boxed, 137, 50, White));  // the crossing card, inside the box
    EXPECT_TRUE(PixelNear(boxed, 22, 50, Black));
}

// The box serves only items that read nothing else: a rectangle read from outside, together with
// another channel, or turned is still a mask in the stencil.
TEST_F(MaskTest, RectangleMasksStillInTheStencilWhereABoxCannotServe) {
    Image image = Render([&](Renderer& r) {
        r.Draw(Quad({100, 100}), AtPixels(50, 50), {.writesMask = 0});
        r.Draw(Quad({40, 40}), AtPixels(160, 50), {.writesMask = 1});
        r.Draw(Quad({200, 20}, Green), AtPixels(100, 90), {.maskInteraction = MaskInteraction::VisibleInside});
        r.Draw(Quad({200, 20}, Blue), AtPixels(100, 10),
               {.maskInteraction = MaskInteraction::VisibleOutside, .maskChannels = 1u << 0});
        r.Draw(Quad({200, 20}, Red), AtPixels(100, 50),
               {.maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 1});
    });
    EXPECT_TRUE(PixelNear(image, 20, 90, Green));   // inside channel 0
    EXPECT_TRUE(PixelNear(image, 120, 90, Black));  // inside neither
    EXPECT_TRUE(PixelNear(image, 20, 10, Black));   // outside: kept out of channel 0
    EXPECT_TRUE(PixelNear(image, 120, 10, Blue));
    EXPECT_TRUE(PixelNear(image, 160, 50, Red));  // inside channel 1 alone
    EXPECT_TRUE(PixelNear(image, 120, 50, Black));

    glm::mat4 turned = glm::rotate(AtPixels(100, 50), glm::radians(45.0f), glm::vec3(0, 0, 1));
    image = Render([&](Renderer& r) {
        r.Draw(Quad({40, 40}), turned, {.writesMask = 3});
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
               {.maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 3});
    });
    EXPECT_TRUE(PixelNear(image, 100, 75, Red));    // the diamond's top corner reaches 28 pixels up
    EXPECT_TRUE(PixelNear(image, 118, 68, Black));  // inside its bounds, outside the diamond
}

// A kept picture takes a stencil of its size only once a mask inside it is drawn into one: a list
// clipped by an upright rectangle, as a scrolling menu is, needs none.
TEST_F(MaskTest, AKeptPictureTakesAStencilOnlyForMasksThatABoxCannotServe) {
    auto scene = [&](CachedLayer& layer, const glm::mat4& mask) {
        return Render([&](Renderer& r) {
            ASSERT_TRUE(r.BeginCachedLayer(layer, {}));
            r.Draw(Quad({40, 40}), mask, {.writesMask = 2});
            r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
                   {.maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 2});
            r.EndCachedLayer();
        });
    };
    CachedLayer boxed;
    Image image = scene(boxed, AtPixels(100, 50));
    ASSERT_TRUE(boxed.Picture());
    EXPECT_FALSE(boxed.Picture()->HasStencil());
    EXPECT_TRUE(PixelNear(image, 100, 50, Red));
    EXPECT_TRUE(PixelNear(image, 60, 50, Black));

    CachedLayer stencilled;
    image = scene(stencilled, glm::rotate(AtPixels(100, 50), glm::radians(45.0f), glm::vec3(0, 0, 1)));
    ASSERT_TRUE(stencilled.Picture());
    EXPECT_TRUE(stencilled.Picture()->HasStencil());
    EXPECT_TRUE(PixelNear(image, 100, 75, Red));
    EXPECT_TRUE(PixelNear(image, 118, 68, Black));
}

// A kept picture whose items stay the same but for one mask growing, as a part of a colouring page
// revealed, is drawn again only over what that mask covered and covers: each frame shows what a
// picture drawn afresh shows, and a pixel clear of the mask is not drawn again.
TEST_F(MaskTest, AKeptPictureWhoseMaskGrowsIsDrawnAgainOnlyWhereTheMaskWasOrIs) {
    auto scene = [&](Renderer& r, CachedLayer& layer, float grown) {
        ASSERT_TRUE(r.BeginCachedLayer(layer, {}));
        r.Draw(Quad({180, 80}, Blue), AtPixels(100, 50), {});
        Mesh round;
        Shapes::Disc(round, {0, 0}, 0.25f, {1, 1, 1, 1});
        // A mask read from the stencil, and one that a box serves.
        r.Draw(round, glm::scale(AtPixels(60, 50), glm::vec3(grown, grown, 1)), {.writesMask = 0});
        r.Draw(Quad({30, 30}), AtPixels(165, 50), {.writesMask = 1});
        r.Draw(Quad({90, 80}, Red), AtPixels(60, 50),
               {.sort = {0, 1}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 0});
        r.Draw(Quad({60, 60}, Green), AtPixels(160, 50),
               {.sort = {0, 1}, .maskInteraction = MaskInteraction::VisibleInside, .maskChannels = 1u << 1});
        r.EndCachedLayer();
    };
    CachedLayer kept;
    for (float grown : {0.0f, 0.2f, 0.5f, 0.9f, 1.0f, 0.6f}) {
        SCOPED_TRACE(grown);
        Image image = Render([&](Renderer& r) { scene(r, kept, grown); });
        CachedLayer fresh;
        Image expected = Render([&](Renderer& r) { scene(r, fresh, grown); });
        EXPECT_TRUE(std::equal(image.Bytes().begin(), image.Bytes().end(), expected.Bytes().begin()));
    }
    // A mark put into the picture where the mask never reaches stays through its next change.
    ASSERT_TRUE(kept.Picture());
    auto& picture = const_cast<RenderTexture&>(*kept.Picture());
    const glm::vec2 mark = glm::vec2(150, 20) - glm::vec2(kept.Origin());  // in the picture's pixels
    Draw().Begin(picture, Camera::ForTarget(picture.Size()));
    Draw().Draw(Quad({4, 4}, White), AtPixels(mark.x, mark.y), {});
    Draw().End();
    Image image = Render([&](Renderer& r) { scene(r, kept, 0.8f); });
    EXPECT_TRUE(PixelNear(image, 150, 20, White)) << "drawn again clear of the mask";
    EXPECT_TRUE(PixelNear(image, 60, 50, Red));
    EXPECT_TRUE(PixelNear(image, 160, 50, Green));
}

// The window's surface has no stencil: a pass over it that masks is drawn over a copy of what the
// passes before it left there, and its picture goes once a frame passes without masks.
TEST_F(MaskTest, AMaskedPassOnTheSurfaceKeepsWhatLayBeneathAndItsStandInGoes) {
    Renderer& r = Draw();
    const size_t before = Texture::AliveBytes();
    enum class Masking { Mask, ReadOnly, None };
    auto frame = [&](Masking masking) {
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        r.Draw(Quad({200, 100}, Green), AtPixels(100, 50), {});
        r.End();
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
        if (masking == Masking::Mask) {
            Mesh disc;
            Shapes::Disc(disc, {0, 0}, 0.3f, {1, 1, 1, 1});
            r.Draw(disc, AtPixels(100, 50), {.writesMask = 0});
        }
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
               {.maskInteraction = masking == Masking::None ? MaskInteraction::None : MaskInteraction::VisibleInside});
        r.End();
        Image image = r.ReadScreen(ScreenSize);
        r.LetUnusedPicturesGo();
        return image;
    };
    Image image = frame(Masking::Mask);
    EXPECT_TRUE(PixelNear(image, 100, 50, Red));
    EXPECT_TRUE(PixelNear(image, 20, 50, Green)) << "the pass before shows outside the mask";
    EXPECT_GT(Texture::AliveBytes(), before);
    EXPECT_TRUE(PixelNear(frame(Masking::ReadOnly), 100, 50, Green)) << "inside no mask: a cleared stencil";
    EXPECT_TRUE(PixelNear(frame(Masking::None), 100, 50, Red));
    frame(Masking::None);
    EXPECT_EQ(Texture::AliveBytes(), before);
}

// On a surface without a stencil only the masked items, and what sorts between them, are drawn
// through a stand-in as large as the box they light: the pixels are those of the same pass on a
// picture that has a stencil, the items before and after them on the surface alike.
TEST_F(MaskTest, MaskedItemsAmongOthersOnTheSurfaceShowAsOnAPictureWithAStencil) {
    Renderer& r = Draw();
    const glm::vec4 surface(0.2f, 0.4f, 0.6f, 1);
    auto scene = [&] {
        r.Draw(Quad({200, 30}, Blue), AtPixels(100, 50), {});
        Mesh disc;
        Shapes::Disc(disc, {0, 0}, 0.2f, {1, 1, 1, 1});
        r.Draw(disc, AtPixels(70, 50), {.sort = {0, 1}, .writesMask = 0});
        r.Draw(Quad({200, 100}, Red), AtPixels(100, 50),
               {.sort = {0, 1}, .maskInteraction = MaskInteraction::VisibleInside});
        r.Draw(Quad({16, 16}, {255, 255, 255, 128}), AtPixels(60, 50), {.sort = {0, 2}});
        r.Draw(Quad({60, 20}, Green), AtPixels(70, 80),
               {.sort = {0, 3}, .maskInteraction = MaskInteraction::VisibleOutside});
        r.Draw(Quad({40, 80}, {0, 0, 128, 128}), AtPixels(150, 50), {.sort = {0, 4}});
    };
    const size_t before = Texture::AliveBytes();
    r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), surface);
    scene();
    r.End();
    Image onSurface = r.ReadScreen(ScreenSize);
    const size_t standIn = Texture::AliveBytes() - before;
    Image expected = RenderWithStencil([&](Renderer&) { scene(); }, surface);
    Save(onSurface, "mask_among_others");
    EXPECT_EQ(Difference(onSurface, expected), 0);
    EXPECT_TRUE(PixelNear(onSurface, 70, 50, Red));
    EXPECT_TRUE(PixelNear(onSurface, 185, 50, Blue));
    EXPECT_TRUE(PixelNear(onSurface, 70, 85, Green)) << "outside the mask";
    EXPECT_GT(standIn, 0u);
    EXPECT_LT(standIn, size_t(ScreenSize.x * ScreenSize.y * 4)) << "as large as the disc's box, not the screen";
}

}  // namespace
}  // namespace engine::testing
