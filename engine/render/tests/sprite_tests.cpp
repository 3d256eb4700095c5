/*
 * Draws sprites through the fixture's renderer and compares chosen pixels with colours worked out
 * by hand, at 100 screen pixels to the unit with y running up. Small images painted in code become
 * textures and then sprites, so the place of each colour is known beforehand. Where a picture
 * can't settle the matter, the tests look at the generated mesh, the traced outline or the visible
 * rows instead. The tests of visible rows share one picture, and the rows found in it are set on a
 * sprite to show that trimming leaves the drawing unchanged.
 */
#include "render_fixture.hpp"

#include "engine/render/sprite_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::testing {
namespace {

using SpriteTest = RenderTest;

// Probes close to a colour border need texels that don't blend with their neighbours.
constexpr TextureOptions Sharp{.mipmaps = false, .smooth = false};

// 30x30 pixels: red corners of 10, green edges, blue centre; borders of 10 all round.
Ref<Sprite> FramedSprite() {
    Image image(30, 30, Green);
    image.Fill({10, 10, 10, 10}, Blue);
    for (glm::ivec2 corner : {glm::ivec2(0, 0), glm::ivec2(20, 0), glm::ivec2(0, 20), glm::ivec2(20, 20)})
        image.Fill({corner.x, corner.y, 10, 10}, Red);
    // At 100 pixels to the unit a border of 10 texels is 10 screen pixels wide, which is the
    // corner size the slicing test expects.
    return New<Sprite>(Texture::FromImage(image, Sharp), PixelRect{0, 0, 30, 30}, glm::vec2(0.5f), 100.0f,
                       SpriteBorder{10, 10, 10, 10});
}

TEST_F(SpriteTest, SlicedSpriteKeepsItsCornersAtEverySize) {
    auto sprite = FramedSprite();
    struct Case {
        glm::ivec2 pixels;  // drawn size, centred on the screen
        int corner;         // the corner squares' side after fitting
    };
    // The last case is too small for its borders: 10 + 10 doesn't fit in 12, so each corner
    // shrinks to 6.
    for (Case c : {Case{{100, 60}, 10}, Case{{180, 90}, 10}, Case{{12, 12}, 6}}) {
        Image image = Render([&](Renderer& r) {
            r.DrawSprite(*sprite, {.mode = SpriteDrawMode::Sliced, .size = glm::vec2(c.pixels) / 100.0f},
                         AtPixels(100, 50), {});
        });
        Save(image, fmt::format("sliced_{}x{}", c.pixels.x, c.pixels.y));
        // Both ends are inclusive pixels. For 100x60, low is (50, 20) and high is (149, 79).
        glm::ivec2 low = glm::ivec2(100, 50) - c.pixels / 2, high = low + c.pixels - 1;
        int in = c.corner / 2;  // the middle of a corner square
        for (glm::ivec2 p :
             {low + in, high - in, glm::ivec2(low.x + in, high.y - in), glm::ivec2(high.x - in, low.y + in)})
            EXPECT_TRUE(PixelNear(image, p.x, p.y, Red)) << c.pixels.x << "x" << c.pixels.y;
        // In the 12x12 case the corners meet and leave no room for edges or centre, so these
        // probes apply to the full-size corners alone.
        if (c.corner == 10) {
            EXPECT_TRUE(PixelNear(image, 100, low.y + 5, Green));
            EXPECT_TRUE(PixelNear(image, low.x + 5, 50, Green));
            EXPECT_TRUE(PixelNear(image, 100, 50, Blue));
        }
        EXPECT_TRUE(PixelNear(image, low.x - 1, 50, Black));
    }
}

TEST_F(SpriteTest, TiledSpriteRepeatsItsCentreAndCutsTheLastTile) {
    Image pattern(10, 10, Red);
    pattern.Fill({5, 0, 5, 10}, Blue);
    // The pivot is the lower left corner, so tile n starts at pixel 10 * n.
    auto sprite = New<Sprite>(Texture::FromImage(pattern, Sharp), PixelRect{0, 0, 10, 10}, glm::vec2(0));
    Image image = Render([&](Renderer& r) {
        // 35 pixels hold three whole tiles and the red half of a fourth. That is why 32 is probed
        // for red, while blue stops at 27 and pixel 36 is already background.
        r.DrawSprite(*sprite, {.mode = SpriteDrawMode::Tiled, .size = glm::vec2(0.35f, 0.1f)}, AtPixels(0, 0), {});
    });
    for (int x : {2, 12, 22, 32}) EXPECT_TRUE(PixelNear(image, x, 5, Red)) << x;
    for (int x : {7, 17, 27}) EXPECT_TRUE(PixelNear(image, x, 5, Blue)) << x;
    EXPECT_TRUE(PixelNear(image, 36, 5, Black));
    Mesh mesh;
    // A tile is 0.1 units wide, so this size would take 1000 x 1000 tiles; the builder must refuse
    // it rather than build so large a mesh.
    EXPECT_THROW(BuildSpriteMesh(*sprite, {.mode = SpriteDrawMode::Tiled, .size = glm::vec2(100, 100)}, mesh),
                 std::invalid_argument);
}

TEST_F(SpriteTest, FilledSpriteShowsThePartItsAmountAsks) {
    auto sprite = Sprite::Whole(SolidTexture({100, 100}, White));
    struct Case {
        const char* name;
        FillMethod method;
        FillOrigin origin;
        float amount;
        std::vector<glm::ivec2> shown, hidden;  // offsets from the sprite's centre
    };
    // The sprite covers 50 to 150 across and 0 to 100 up. A right quarter therefore starts at x =
    // 125, showing offset 40 (pixel 140) and hiding offset 20 (pixel 120). The radial cases probe
    // one point in each quadrant, where a quarter turn clockwise from the top uncovers the upper
    // right.
    const Case cases[] = {
        {"left half", FillMethod::Horizontal, FillOrigin::Left, 0.5f, {{-20, 0}}, {{20, 0}}},
        {"right quarter", FillMethod::Horizontal, FillOrigin::Right, 0.25f, {{40, 0}}, {{20, 0}, {-40, 0}}},
        {"top", FillMethod::Vertical, FillOrigin::Top, 0.3f, {{0, 40}}, {{0, 10}}},
        {"radial quarter clockwise from the top",
         FillMethod::Radial360,
         FillOrigin::Top,
         0.25f,
         {{20, 20}},
         {{-20, 20}, {20, -20}, {-20, -20}}},
        {"radial three quarters",
         FillMethod::Radial360,
         FillOrigin::Top,
         0.75f,
         {{20, 20}, {20, -20}, {-20, -20}},
         {{-20, 20}}},
        {"nothing", FillMethod::Radial360, FillOrigin::Top, 0, {}, {{20, 20}, {-20, -20}}},
    };
    for (const Case& c : cases) {
        Image image = Render([&](Renderer& r) {
            r.DrawSprite(*sprite,
                         {.mode = SpriteDrawMode::Filled,
                          .fillMethod = c.method,
                          .fillOrigin = c.origin,
                          .fillAmount = c.amount},
                         AtPixels(100, 50), {});
        });
        for (glm::ivec2 p : c.shown) EXPECT_TRUE(PixelNear(image, 100 + p.x, 50 + p.y, White)) << c.name;
        for (glm::ivec2 p : c.hidden) EXPECT_TRUE(PixelNear(image, 100 + p.x, 50 + p.y, Black)) << c.name;
    }
}

// Left half red, right half blue.
Ref<Sprite> TwoColourCard() {
    Image image(2, 1, Red);
    image.Set(1, 0, Blue);
    // Two pixels to the unit make the card 1 unit wide and 0.5 high, which is the size it takes
    // when a style gives none.
    return New<Sprite>(Texture::FromImage(image, Sharp), PixelRect{0, 0, 2, 1}, glm::vec2(0.5f), 2.0f);
}

TEST_F(SpriteTest, CardTurnedAboutYOrFlippedDrawsMirrored) {
    auto card = TwoColourCard();
    SpriteStyle style{.size = glm::vec2(1.0f, 0.6f)};
    // A half turn about y and a negative x scale both reverse the winding on screen, so these
    // cases also fail if back faces are culled. All three ways of mirroring must give the same
    // picture.
    glm::mat4 turned = glm::rotate(AtPixels(100, 50), std::numbers::pi_v<float>, glm::vec3(0, 1, 0));
    glm::mat4 negative = glm::scale(AtPixels(100, 50), glm::vec3(-1, 1, 1));
    SpriteStyle flipped = style;
    flipped.flipX = true;
    for (auto [model, drawn] :
         {std::pair{turned, style}, std::pair{negative, style}, std::pair{AtPixels(100, 50), flipped}}) {
        Image image = Render([&](Renderer& r) { r.DrawSprite(*card, drawn, model, {}); });
        EXPECT_TRUE(PixelNear(image, 70, 50, Blue));
        EXPECT_TRUE(PixelNear(image, 130, 50, Red));
    }
}

TEST_F(SpriteTest, CardTurningAboutYNarrowsAndStaysDrawnFromBehind) {
    // A card face: a rounded frame in violet around a paler centre, with a yellow mark on its left.
    Image face(60, 80, {0, 0, 0, 0});
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 60; ++x) {
            // Distance from the pixel's centre to an inner box of half size 20x30, zero inside it.
            // Keeping what lies within 10 rounds the corners: pixel (0, 0) gives (9.5, 9.5),
            // length 13.4, and stays clear, while (0, 40) gives (9.5, 0) and is painted.
            glm::vec2 d =
                glm::max(glm::abs(glm::vec2(x + 0.5f, y + 0.5f) - glm::vec2(30, 40)) - glm::vec2(20, 30), 0.0f);
            if (glm::length(d) <= 10) face.Set(x, y, {155, 123, 255, 255});
        }
    face.Fill({12, 12, 36, 56}, {240, 236, 255, 255});
    face.Fill({16, 50, 10, 14}, {255, 212, 73, 255});
    auto card = Sprite::Whole(Texture::FromImage(face));
    // Wide enough for four cards side by side, centred at 50, 150, 250 and 350, so this test runs
    // its own Begin and End instead of using Render.
    auto target = RenderTexture::Create({400, 120});
    const float angles[] = {0, 60, 120, 180};
    auto& r = Draw();
    r.Begin(*target, Camera::ForTarget({400, 120}), glm::vec4(1, 0.976f, 0.925f, 1));
    for (int i = 0; i < 4; ++i) {
        glm::mat4 model =
            glm::rotate(AtPixels(50.0f + 100.0f * float(i), 60), glm::radians(angles[i]), glm::vec3(0, 1, 0));
        r.DrawSprite(*card, {.size = glm::vec2(0.9f, 1.1f)}, model, {});
    }
    r.End();
    Image image = target->ReadPixels();
    Save(image, "card_turning");
    for (int i = 0; i < 4; ++i) {
        // The card is 90 pixels wide, so its half width on screen is 45 * |cos|: 45 at 0 and 180
        // degrees, about 22.5 at 60 and 120. The probes keep 2 pixels off that edge to clear the
        // blended rim.
        int centre = 50 + 100 * i, halfWidth = int(std::round(45 * std::abs(std::cos(glm::radians(angles[i])))));
        EXPECT_TRUE(PixelNear(image, centre, 60, {240, 236, 255, 255})) << angles[i];
        EXPECT_TRUE(PixelNear(image, centre + halfWidth + 2, 60, {255, 249, 236, 255})) << angles[i];
        EXPECT_TRUE(PixelNear(image, centre + halfWidth - 2, 60, {155, 123, 255, 255})) << angles[i];
    }
    // The mark is on the left of the face, and on the right once turned past a quarter.
    EXPECT_TRUE(PixelNear(image, 50 - 13, 60 + 23, {255, 212, 73, 255}));
    EXPECT_TRUE(PixelNear(image, 350 + 13, 60 + 23, {255, 212, 73, 255}));
}

TEST_F(SpriteTest, ZeroScaleDrawsNothingAndZeroDepthScaleDrawsNormally) {
    auto card = TwoColourCard();
    // The count must start from zero, as earlier drawing with the same renderer would otherwise
    // show in it.
    Draw().ResetStats();
    Image flat = Render([&](Renderer& r) {
        r.DrawSprite(*card, {}, glm::scale(AtPixels(100, 50), glm::vec3(0, 1, 1)), {});
        r.DrawSprite(*card, {}, glm::scale(AtPixels(100, 50), glm::vec3(1, 0, 1)), {});
    });
    EXPECT_EQ(Draw().Stats().drawCalls, 0);
    for (int x = 0; x < ScreenSize.x; ++x) ASSERT_TRUE(PixelNear(flat, x, 50, Black, 0));

    // This matrix is singular as well, yet the card still has area on screen. A zero determinant
    // is therefore not enough reason to skip a sprite.
    Image thin =
        Render([&](Renderer& r) { r.DrawSprite(*card, {}, glm::scale(AtPixels(100, 50), glm::vec3(1, 1, 0)), {}); });
    EXPECT_TRUE(PixelNear(thin, 90, 50, Red));

    // A sprite drawn at no size gives finite geometry in every mode.
    for (auto mode : {SpriteDrawMode::Simple, SpriteDrawMode::Sliced, SpriteDrawMode::Tiled, SpriteDrawMode::Filled}) {
        Mesh mesh;
        BuildSpriteMesh(*FramedSprite(),
                        {.mode = mode, .size = glm::vec2(0), .fillMethod = FillMethod::Radial360, .fillAmount = 0.4f},
                        mesh);
        for (const Vertex& v : mesh.vertices)
            EXPECT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.local.x) && std::isfinite(v.uv.x));
    }
}

TEST_F(SpriteTest, TintMultipliesAndStaysPremultiplied) {
    auto sprite = Sprite::Whole(SolidTexture({10, 10}, White));
    // Premultiplied, the tint is (0.5, 0, 0, 0.5), which over opaque black gives red 128 and alpha
    // 255. Without the multiplication red would come out at 255.
    Image image = Render([&](Renderer& r) { r.DrawSprite(*sprite, {.tint = {1, 0, 0, 0.5f}}, AtPixels(100, 50), {}); });
    EXPECT_TRUE(PixelNear(image, 100, 50, {128, 0, 0, 255}));
}

// Makes a square image, white where the predicate holds and otherwise left as the image was
// created.
Image Painted(int size, const std::function<bool(int, int)>& solid) {
    Image image(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (solid(x, y)) image.Set(x, y, White);
    return image;
}

TEST_F(SpriteTest, OutlineFollowsTheOpaquePixels) {
    auto disc = Sprite::Whole(
        Texture::FromImage(Painted(40, [](int x, int y) { return std::hypot(x + 0.5 - 20, y + 0.5 - 20) <= 15; })));
    ASSERT_EQ(disc->Shape().size(), 1u);
    EXPECT_GE(disc->Shape()[0].size(), 8u);
    // The radius of 15 pixels is 0.15 units, and the outline may stray from it by 1.5 pixels.
    for (glm::vec2 p : disc->Shape()[0]) EXPECT_NEAR(glm::length(p), 0.15f, 0.015f);
    EXPECT_TRUE(disc->ShapeContains({0, 0}));
    // Inside the disc's bounding box but about 0.2 from its centre, so a test against the box
    // alone would wrongly accept it.
    EXPECT_FALSE(disc->ShapeContains({0.14f, 0.14f}));

    // A ring has a hole; pixels touching only at a corner stay apart.
    auto ring = Sprite::Whole(Texture::FromImage(Painted(40, [](int x, int y) {
        double r = std::hypot(x + 0.5 - 20, y + 0.5 - 20);
        return r <= 16 && r >= 8;
    })));
    // One loop is the outer rim and the other the hole, and a point in the hole must count as
    // outside.
    EXPECT_EQ(ring->Shape().size(), 2u);
    EXPECT_FALSE(ring->ShapeContains({0, 0}));
    EXPECT_TRUE(ring->ShapeContains({0.12f, 0}));
    auto diagonal = Sprite::Whole(Texture::FromImage(Painted(4, [](int x, int y) { return x == y && x < 2; })));
    EXPECT_EQ(diagonal->Shape().size(), 2u);
    auto empty = Sprite::Whole(SolidTexture({8, 8}, {0, 0, 0, 0}));
    EXPECT_TRUE(empty->Shape().empty());
}

// 96x96 pixels, clear but for a soft disc at the upper left and a dot at the lower right, each
// of many colours: the strips across show rows of different heights, and some none.
Image DiscAndDot() {
    Image image(96, 96);
    for (int y = 0; y < 96; ++y)
        for (int x = 0; x < 96; ++x) {
            const double disc = std::hypot(x + 0.5 - 28, y + 0.5 - 62);
            // The disc is half opaque up to 21 pixels from its centre and fades out by 22. The dot
            // is fully opaque.
            const double alpha = std::clamp(22.0 - disc, 0.0, 1.0) * 0.5 + (x >= 86 && x < 89 && y >= 4 && y < 7) * 1.0;
            const auto a = uint8_t(std::min(alpha, 1.0) * 255);
            // The colours are premultiplied: x * 2 stays below 255, so no channel exceeds the
            // alpha.
            image.Set(x, y, {uint8_t(x * 2 * a / 255), uint8_t(y * 2 * a / 255), uint8_t(a / 2), a});
        }
    return image;
}

TEST_F(SpriteTest, VisibleRowsFollowWhatIsNotClearStripByStrip) {
    const Image picture = DiscAndDot();
    const auto rows = FindVisibleRows(picture, {0, 0, 96, 96});
    ASSERT_EQ(rows.size(), 4u);  // a strip for each 24 pixels
    // The end row is exclusive. The disc is centred on row 62 with reach 22, so its rows are 40 to
    // 83, written {40, 84}.
    EXPECT_EQ(rows[0], (VisibleRows{40, 84}));
    EXPECT_EQ(rows[1], (VisibleRows{40, 84}));
    EXPECT_EQ(rows[2], (VisibleRows{54, 70}));  // the disc's right edge alone
    EXPECT_EQ(rows[3], (VisibleRows{4, 7}));    // the dot
    // A rectangle of its own on a sheet, and one that nearly all shows, keep none.
    EXPECT_EQ(FindVisibleRows(picture, {72, 0, 24, 24}), (std::vector<VisibleRows>{{4, 7}}));
    // An empty list means there is nothing worth trimming, unlike the clear picture below, whose
    // strips exist but hold no rows.
    EXPECT_TRUE(FindVisibleRows(Image(48, 48, White), {0, 0, 48, 48}).empty());
    // 90 + 10 passes the picture's 96 pixels, so the answer is an empty list and not an exception.
    EXPECT_TRUE(FindVisibleRows(picture, {90, 90, 10, 10}).empty());  // leaves the picture
    // A clear picture shows no row at all.
    auto clear = FindVisibleRows(Image(48, 8), {0, 0, 48, 8});
    ASSERT_EQ(clear.size(), 2u);
    EXPECT_TRUE(clear[0].IsEmpty() && clear[1].IsEmpty());

    auto sprite = Sprite::Whole(Texture::FromImage(picture));
    // Row 97 lies beyond the 96 there are, and the next line asks for more strips than the sprite
    // has columns.
    EXPECT_THROW(sprite->SetVisibleStrips({{0, 97}}), std::invalid_argument);
    EXPECT_THROW(sprite->SetVisibleStrips(std::vector<VisibleRows>(97)), std::invalid_argument);
}

TEST_F(SpriteTest, DrawnOverItsVisibleRowsASpriteShowsWhatItShowsWholeAtEveryScale) {
    const Image picture = DiscAndDot();
    auto texture = Texture::FromImage(picture);
    auto whole = Sprite::Whole(texture);
    auto trimmed = Sprite::Whole(texture);
    trimmed->SetVisibleStrips(FindVisibleRows(picture, {0, 0, 96, 96}));

    // Over a picture that shows through, magnified, at its size, shrunk through the mip levels,
    // turned, under a fill and a shine, and filled down from its top and across from its right.
    auto backdrop = Texture::FromImage(DiscAndDot());
    struct Case {
        float size, turn;
        Material material;
        SpriteStyle style{};
    };
    const SpriteStyle downFromTop{.mode = SpriteDrawMode::Filled,
                                  .fillMethod = FillMethod::Vertical,
                                  .fillOrigin = FillOrigin::Top,
                                  .fillAmount = 0.57f};
    const SpriteStyle fromRight{.mode = SpriteDrawMode::Filled, .fillOrigin = FillOrigin::Right, .fillAmount = 0.8f};
    // Shrinking matters most here: at 0.11 the 96 texels fall on 11 pixels, and mip levels spread
    // colour past the rows found at full size. Geometry cut exactly to those rows would lose that
    // fringe.
    for (const Case& c :
         {Case{2.3f, 0, {}}, Case{0.96f, 0, {}}, Case{0.37f, 0, {}}, Case{0.11f, 0, {}}, Case{0.6f, 0.5f, {}},
          Case{0.8f, 0, Material::Fill({0, 0, 1, 1}, 0.4f)}, Case{0.8f, 0, Material::Shine({1, 1, 1, 1}, 0.5f, 0.3f)},
          Case{0.9f, 0, {}, downFromTop}, Case{0.45f, 0, {}, fromRight}}) {
        auto draw = [&](const Sprite& sprite) {
            return Render([&](Renderer& r) {
                r.DrawSprite(*Sprite::Whole(backdrop), {.size = glm::vec2(2, 1)}, AtPixels(100, 50), {});
                // The fractional position keeps texels from lining up with pixels, so filtering
                // takes part in the comparison.
                const glm::mat4 at = glm::rotate(AtPixels(97.3f, 48.6f), c.turn, glm::vec3(0, 0, 1));
                SpriteStyle style = c.style;
                style.size = glm::vec2(c.size);
                // The higher sort value puts the sprite over the backdrop, which shows through its
                // half-clear disc.
                r.DrawSprite(sprite, style, at, {.material = c.material, .sort = {0, 1}});
            });
        };
        const Image expected = draw(*whole), drawn = draw(*trimmed);
        int worst = 0;
        for (int y = 0; y < ScreenSize.y; ++y)
            for (int x = 0; x < ScreenSize.x; ++x) {
                const glm::ivec4 difference = glm::abs(glm::ivec4(expected.At(x, y)) - glm::ivec4(drawn.At(x, y)));
                worst = std::max({worst, difference.r, difference.g, difference.b, difference.a});
            }
        // One step in 255 is allowed for rounding, since the two meshes interpolate from different
        // corners.
        EXPECT_LE(worst, 1) << "size " << c.size << ", turned " << c.turn;
    }

    // Drawn so, it covers less than half its rectangle; given no margin, all of it.
    auto area = [](const Mesh& mesh) {
        float sum = 0;
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const glm::vec3 a = mesh.vertices[mesh.indices[i]].position,
                            b = mesh.vertices[mesh.indices[i + 1]].position,
                            c = mesh.vertices[mesh.indices[i + 2]].position;
            sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        return sum;
    };
    Mesh strips, rectangle;
    // With a margin of 0 the strips hold just their rows: (44 + 44 + 16 + 3) / (4 * 96), about
    // 0.28 of the unit square.
    BuildSpriteMesh(*trimmed, {.size = glm::vec2(1)}, strips, 0);
    BuildSpriteMesh(*trimmed, {.size = glm::vec2(1)}, rectangle);
    EXPECT_LT(area(strips), 0.5f);
    EXPECT_FLOAT_EQ(area(rectangle), 1.0f);
}

TEST_F(SpriteTest, BadRectanglesAndBordersAreRefused) {
    auto texture = SolidTexture({16, 16}, White);
    // 8 + 10 runs past the texture's 16 columns.
    EXPECT_THROW(New<Sprite>(texture, PixelRect{8, 8, 10, 4}), std::invalid_argument);
    // Left and right borders of 10 overlap within 16 pixels. Borders must fit the source rectangle
    // at construction, although they may shrink later when drawn small.
    EXPECT_THROW(New<Sprite>(texture, PixelRect{0, 0, 16, 16}, glm::vec2(0.5f), 100.0f, SpriteBorder{10, 0, 10, 0}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace engine::testing
