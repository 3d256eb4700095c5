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

}  // namespace
}  // namespace engine::testing
