#include "render_fixture.hpp"

#include "engine/render/layer_folding.hpp"
#include "engine/render/shapes.hpp"

namespace engine::testing {
namespace {

using MaterialTest = RenderTest;

Image DrawWith(const Material& material, glm::u8vec4 color = {255, 0, 0, 255}, double time = 0) {
    RenderTest::Draw().SetTime(time);
    return RenderTest::Render([&](Renderer& r) {
        r.Draw(RenderTest::Quad({200, 60}, color), RenderTest::AtPixels(100, 50), {.material = material});
    });
}

TEST_F(MaterialTest, FillAndSilhouetteRecolourKeepingAlpha) {
    EXPECT_TRUE(PixelNear(DrawWith(Material::Fill({0, 0, 1, 1}, 0.5f)), 100, 50, {128, 0, 128, 255}));
    EXPECT_TRUE(PixelNear(DrawWith(Material::Fill({0, 0, 1, 1}, 1)), 100, 50, Blue));
    // Half-clear red as a green silhouette: flat green at the same coverage.
    EXPECT_TRUE(PixelNear(DrawWith(Material::Silhouette({0, 1, 0, 1}), {128, 0, 0, 128}), 100, 50, {0, 128, 0, 255}));
    EXPECT_TRUE(PixelNear(DrawWith(Material::Silhouette({0, 1, 0, 0.5f})), 100, 50, {0, 128, 0, 255}));
}

TEST_F(MaterialTest, ShineBrightensABandThatMovesWithTime) {
    Material shine = Material::Shine({1, 1, 1, 1}, 0.25f, 0.2f, 0.5f);
    shine.shineAngle = 0;  // sweeping along x
    Image early = DrawWith(shine, {128, 0, 0, 255}, 0);
    Image later = DrawWith(shine, {128, 0, 0, 255}, 1);  // moved half the width
    EXPECT_GT(early.At(50, 50).g, 200);
    EXPECT_TRUE(PixelNear(early, 150, 50, {128, 0, 0, 255}));
    EXPECT_GT(later.At(150, 50).g, 200);
    EXPECT_TRUE(PixelNear(later, 50, 50, {128, 0, 0, 255}));
}

TEST_F(MaterialTest, WaveMovesVerticesUpAndDown) {
    // One wave over the two units of the screen: up at x = 0.5, down at x = 1.5.
    Material wave = Material::Wave(0.15f, 0.5f, 0);
    auto sprite = Sprite::Whole(SolidTexture({200, 60}, White));
    Image image = Render([&](Renderer& r) { r.DrawSprite(*sprite, {}, AtPixels(100, 50), {.material = wave}); });
    Save(image, "wave");
    EXPECT_TRUE(PixelNear(image, 50, 90, White));
    EXPECT_TRUE(PixelNear(image, 50, 25, Black));
    EXPECT_TRUE(PixelNear(image, 150, 10, White));
    EXPECT_TRUE(PixelNear(image, 150, 75, Black));

    // Kept as a picture, it is drawn as far as it waves, beyond the sprite's own box.
    CachedLayer layer;
    Image kept = Render([&](Renderer& r) {
        ASSERT_TRUE(r.BeginCachedLayer(layer, {}));
        r.DrawSprite(*sprite, {}, AtPixels(100, 50), {.material = wave});
        r.EndCachedLayer();
    });
    EXPECT_TRUE(PixelNear(kept, 50, 90, White));
    EXPECT_TRUE(PixelNear(kept, 150, 10, White));
    EXPECT_TRUE(PixelNear(kept, 150, 75, Black));
}

// A hole of no size, a fader's before it opens, shows the pixels of the default material and has
// a renderer link no program for it; the first hole that opens does.
TEST_F(MaterialTest, ClosedHoleDrawsAsTheDefaultMaterialUntilItOpens) {
    auto renderer = New<Renderer>();
    auto draw = [&](const Material& material) {
        renderer->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        renderer->Draw(Quad({200, 60}, {0, 0, 200, 160}), AtPixels(100, 50), {.material = material});
        renderer->End();
        return renderer->ReadScreen(ScreenSize);
    };
    Image plain = draw({});
    const int linked = renderer->LinkedPrograms();
    for (auto [material, name] : {std::pair{Material::CutOutHole({60, 50}, 0, HoleSpace::Screen), "closed"},
                                  std::pair{Material::CutOutHole({0.6f, 0.5f}, 0, HoleSpace::World, 0.1f), "soft"}}) {
        EXPECT_TRUE(std::ranges::equal(draw(material).Bytes(), plain.Bytes())) << name;
        EXPECT_EQ(renderer->LinkedPrograms(), linked) << name;
    }
    Image open = draw(Material::CutOutHole({60, 50}, 15, HoleSpace::Screen));
    EXPECT_EQ(renderer->LinkedPrograms(), linked + 1);
    EXPECT_TRUE(PixelNear(open, 60, 50, Black));
}

// Programs let go are those linked since the mark that the last two frames did not draw with: one
// of the mark's stays, idle as it is, and so does one drawn with in the frame before; one let go is
// linked again when next drawn with, and draws the same pixels.
TEST_F(MaterialTest, ProgramsLetGoAreThoseLinkedSinceTheMarkAndNotDrawnWithOfLate) {
    auto renderer = New<Renderer>();
    auto draw = [&](const Material& material) {
        renderer->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        renderer->Draw(Quad({200, 60}, {0, 0, 200, 160}), AtPixels(100, 50), {.material = material});
        renderer->End();
        return renderer->ReadScreen(ScreenSize);
    };
    draw(Material::Shine({1, 1, 1, 1}, 0.5f));
    draw({});
    const uint32_t kept = renderer->LinkedProgramSet();
    const int linked = renderer->LinkedPrograms();
    const Material hole = Material::CutOutHole({60, 50}, 15, HoleSpace::Screen);
    const Image withHole = draw(hole);
    ASSERT_EQ(renderer->LinkedPrograms(), linked + 1);

    draw({});
    renderer->LetProgramsGo(kept);
    EXPECT_EQ(renderer->LinkedPrograms(), linked + 1) << "drawn with in the frame before";
    draw({});
    renderer->LetProgramsGo(kept);
    EXPECT_EQ(renderer->LinkedProgramSet(), kept);
    EXPECT_TRUE(std::ranges::equal(draw(hole).Bytes(), withHole.Bytes()));
    EXPECT_EQ(renderer->LinkedPrograms(), linked + 1);
}

// The default program, which a game's fills and fades link, goes too once neither of the last two
// frames drew with it, whether or not it was linked before the mark. While it is not linked, a
// see-through layer of one colour over the whole screen is blended over what lies beneath it, for
// the pixels that mixing it into them gives, where the mix would link it again.
TEST_F(MaterialTest, TheDefaultProgramGoesOnceIdleAndALayerIsBlendedWhileItIsGone) {
    auto renderer = New<Renderer>();
    Ref<Texture> halfClear = SolidTexture({4, 4}, {0, 60, 120, 120});
    auto frame = [&](bool filled, bool dimmed) {
        renderer->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0.1f, 0.3f, 0.2f, 1));
        renderer->Draw(Quad({120, 60}, {200, 120, 40, 255}), AtPixels(70, 40), {});
        renderer->DrawSprite(*Sprite::Whole(halfClear), {.size = glm::vec2(0.6f)}, AtPixels(110, 50), {.sort = {0, 1}});
        if (filled)
            renderer->Draw(Quad({30, 30}, {90, 200, 90, 255}), AtPixels(40, 70),
                           {.material = Material::Fill({1, 0, 1, 1}, 0.4f), .sort = {0, 2}});
        if (dimmed) renderer->Draw(Quad(ScreenSize, {20, 31, 55, 196}), AtPixels(100, 50), {.sort = {0, 10}});
        renderer->End();
        renderer->LetUnusedPicturesGo();
        return renderer->ReadScreen(ScreenSize);
    };
    auto folding = [&](bool filled, bool dimmed) {
        const int before = LayersFolded(*renderer);
        Image image = frame(filled, dimmed);
        return std::pair{std::move(image), LayersFolded(*renderer) - before};
    };

    frame(false, false);
    const uint32_t kept = renderer->LinkedProgramSet();
    const int linked = renderer->LinkedPrograms();
    const Image filled = frame(true, false);
    ASSERT_EQ(renderer->LinkedPrograms(), linked + 1);
    const auto [mixed, foldedLinked] = folding(false, true);
    EXPECT_EQ(foldedLinked, 1);

    renderer->LetProgramsGo(kept);
    EXPECT_EQ(renderer->LinkedPrograms(), linked + 1) << "drawn with in the last frame";
    frame(false, false);
    EXPECT_EQ(renderer->LinkedPrograms(), linked + 1) << "drawn with in the frame before";
    frame(false, false);
    EXPECT_EQ(renderer->LinkedPrograms(), linked);

    const auto [blended, foldedGone] = folding(false, true);
    EXPECT_EQ(foldedGone, 0);
    EXPECT_EQ(renderer->LinkedPrograms(), linked);
    EXPECT_LE(Difference(blended, mixed), 1);
    EXPECT_LT(int(blended.At(70, 40).r), 100) << "the layer is there";

    // Linked again when next drawn with, for the same pixels, and layers are mixed in again.
    EXPECT_TRUE(std::ranges::equal(frame(true, false).Bytes(), filled.Bytes()));
    EXPECT_EQ(renderer->LinkedPrograms(), linked + 1);
    EXPECT_EQ(folding(false, true).second, 1);

    // Linked before the mark, it goes all the same once idle: the renderer links it again at need.
    renderer->LetProgramsGo(renderer->LinkedProgramSet());
    frame(false, false);
    frame(false, false);
    EXPECT_EQ(renderer->LinkedPrograms(), linked);
}

// Linked ahead (a game under its cover), the default program is there for the first fill, which
// links nothing then and draws the same pixels, and a let-go still pending no longer takes it.
TEST_F(MaterialTest, TheDefaultProgramLinkedAheadIsKeptAndDrawsTheSame) {
    auto renderer = New<Renderer>();
    auto frame = [&](bool filled) {
        renderer->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0.1f, 0.3f, 0.2f, 1));
        renderer->Draw(Quad({120, 60}, {200, 120, 40, 255}), AtPixels(70, 40), {});
        if (filled)
            renderer->Draw(Quad({30, 30}, {90, 200, 90, 255}), AtPixels(40, 70),
                           {.material = Material::Fill({1, 0, 1, 1}, 0.4f), .sort = {0, 2}});
        renderer->End();
        renderer->LetUnusedPicturesGo();
        return renderer->ReadScreen(ScreenSize);
    };
    frame(false);
    const int plain = renderer->LinkedPrograms();
    const Image filled = frame(true);
    renderer->LetProgramsGo(renderer->LinkedProgramSet());
    frame(false);
    frame(false);
    ASSERT_EQ(renderer->LinkedPrograms(), plain);

    renderer->LinkDefaultProgram();
    EXPECT_EQ(renderer->LinkedPrograms(), plain + 1);
    renderer->LinkDefaultProgram();
    EXPECT_EQ(renderer->LinkedPrograms(), plain + 1) << "linked once";
    EXPECT_TRUE(std::ranges::equal(frame(true).Bytes(), filled.Bytes()));
    EXPECT_EQ(renderer->LinkedPrograms(), plain + 1);

    // Asked to go while the last frame drew with it, then linked ahead: it stays through idle frames.
    renderer->LetProgramsGo(renderer->LinkedProgramSet());
    renderer->LinkDefaultProgram();
    frame(false);
    frame(false);
    frame(false);
    EXPECT_EQ(renderer->LinkedPrograms(), plain + 1);

    // Asked for soon, it is linked at the next wait for the loader's threads, not before, and a
    // wait with nothing asked for links nothing.
    auto gone = [&] {
        renderer->LetProgramsGo(renderer->LinkedProgramSet());
        frame(false);
        frame(false);
        return renderer->LinkedPrograms();
    };
    ASSERT_EQ(gone(), plain);
    renderer->WhileWaiting();
    EXPECT_EQ(renderer->LinkedPrograms(), plain) << "nothing asked for";
    renderer->LinkDefaultProgramSoon();
    frame(false);
    EXPECT_EQ(renderer->LinkedPrograms(), plain) << "not before the wait";
    renderer->WhileWaiting();
    EXPECT_EQ(renderer->LinkedPrograms(), plain + 1);
    EXPECT_TRUE(std::ranges::equal(frame(true).Bytes(), filled.Bytes()));

    // A let-go (a game left before its scene waited) calls it off.
    ASSERT_EQ(gone(), plain);
    renderer->LinkDefaultProgramSoon();
    ASSERT_EQ(gone(), plain);
    renderer->WhileWaiting();
    EXPECT_EQ(renderer->LinkedPrograms(), plain);
}

TEST_F(MaterialTest, CutOutHoleInScreenOrWorldPoints) {
    for (auto [material, name] : {std::pair{Material::CutOutHole({60, 50}, 15, HoleSpace::Screen), "screen"},
                                  std::pair{Material::CutOutHole({0.6f, 0.5f}, 0.15f, HoleSpace::World), "world"}}) {
        Image image = DrawWith(material, {0, 0, 100, 200});
        EXPECT_TRUE(PixelNear(image, 60, 50, Black)) << name;
        EXPECT_TRUE(PixelNear(image, 70, 50, Black)) << name;
        EXPECT_TRUE(PixelNear(image, 80, 50, {0, 0, 100, 255})) << name;
    }
    Image soft = DrawWith(Material::CutOutHole({60, 50}, 20, HoleSpace::Screen, 10), {0, 0, 200, 255});
    EXPECT_GT(soft.At(75, 50).b, 20);
    EXPECT_LT(soft.At(75, 50).b, 180);
}

TEST_F(MaterialTest, TutorialFaderDarkensAllButAHoleOverTheTarget) {
    Image image = Render([&](Renderer& r) {
        Mesh scene;
        Shapes::RoundedRect(scene, {0.1f, 0.1f}, {1.9f, 0.9f}, 0.15f, {0.36f, 0.72f, 1, 1});
        Shapes::Disc(scene, {1.4f, 0.5f}, 0.25f, {1, 0.85f, 0.29f, 1});
        r.Draw(scene, glm::mat4(1), {});
        r.Draw(Quad({200, 100}, {0, 0, 0, 160}), AtPixels(100, 50),
               {.material = Material::CutOutHole({1.4f, 0.5f}, 0.3f, HoleSpace::World, 0.05f), .sort = {1, 0}});
    });
    Save(image, "tutorial_fader");
    EXPECT_TRUE(PixelNear(image, 140, 50, {255, 217, 74, 255}));  // the target, untouched
    EXPECT_TRUE(PixelNear(image, 40, 50, {34, 69, 95, 255}, 4));  // the rest, darkened
}

TEST_F(MaterialTest, DistanceFieldGivesCoverageFromDistanceAndGrowsByOffset) {
    // A field that is outside the edge on the left (0.25) and inside on the right (0.75).
    std::vector<uint8_t> field(4 * 2, 64);
    for (int y = 0; y < 2; ++y) field[size_t(y * 4 + 2)] = field[size_t(y * 4 + 3)] = 191;
    auto atlas = Texture::FromImage(Image::FromAlpha(4, 2, field), {.mipmaps = false, .smooth = false});
    std::vector<TexturedQuad> glyphs{
        {.min = {0, 0}, .max = {2, 1}, .uvMin = {0, 0}, .uvMax = {1, 1}, .color = {1, 0, 0, 1}}};
    struct Case {
        Material material;
        glm::u8vec4 left, right;
    };
    const Case cases[] = {
        {Material::DistanceField(4), Black, Red},
        {Material::DistanceField(4, 2), Red, Red},                        // an outline's reach
        {Material::DistanceField(1), {64, 0, 0, 255}, {191, 0, 0, 255}},  // a soft edge over a narrow range
    };
    for (const Case& c : cases) {
        Image image = Render(
            [&](Renderer& r) { r.DrawQuads(glyphs, glm::mat4(1), {.texture = atlas.Raw(), .material = c.material}); });
        EXPECT_TRUE(PixelNear(image, 25, 50, c.left, 4));
        EXPECT_TRUE(PixelNear(image, 175, 50, c.right, 4));
    }
}

}  // namespace
}  // namespace engine::testing
