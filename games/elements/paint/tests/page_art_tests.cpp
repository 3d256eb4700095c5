// The baked colouring pages: each area the baker found is filled by one bucket tap, exactly.

#include "cmake/build_tree.hpp"
#include "games/elements/paint/page_art.hpp"
#include "games/elements/paint/paint_canvas.hpp"
#include "games/elements/paint/tests/paint_fixture.hpp"

#include <gtest/gtest.h>

namespace games::paint {
namespace {

constexpr glm::u8vec4 Blue{40, 90, 220, 255};

class PageArtTest : public testing::PaintTest {
protected:
    void SetUp() override {
        PaintTest::SetUp();
        pack = engine::ContentPack::Open(PELLO_CONTENT_DIR);
    }
    engine::Ref<engine::ContentPack> pack;
};

TEST_F(PageArtTest, ABucketTapChangesExactlyItsAreaForEveryAreaOfABakedPage) {
    const auto art = LoadPageArt(*pack, "colouring_page_house");
    const auto& regions = art.Regions;
    ASSERT_EQ(regions.Size(), glm::ivec2(1024, 768));
    ASSERT_GE(regions.Count(), 12) << "the house, its roof, windows, door, sun, cloud, tree and the paper";
    const auto lines = pack->ReadPicture("colouring_page_house");
    PaintCanvas canvas(regions.Size(), regions);
    for (uint16_t region = 1; region <= regions.Count(); ++region) {
        SCOPED_TRACE(region);
        const auto bounds = regions.Bounds(region);
        ASSERT_FALSE(bounds.IsEmpty());
        glm::ivec2 tap{-1};
        for (int y = bounds.y; y < bounds.y + bounds.height && tap.x < 0; ++y)
            for (int x = bounds.x; x < bounds.x + bounds.width && tap.x < 0; ++x)
                if (regions.At({x, y}) == region) tap = {x, y};
        canvas.TakeChanged();
        EXPECT_EQ(canvas.Fill(glm::vec2(tap) + 0.5f, Blue), bounds);
        // Nothing outside the area's rectangle was touched; inside it, the area and only the area.
        EXPECT_EQ(canvas.TakeChanged(), bounds);
        const auto& paint = canvas.Pixels();
        for (int y = bounds.y; y < bounds.y + bounds.height; ++y)
            for (int x = bounds.x; x < bounds.x + bounds.width; ++x) {
                const bool mine = regions.At({x, y}) == region;
                ASSERT_EQ(paint.At(x, y), mine ? Blue : PaperWhite) << x << "," << y;
                if (mine) ASSERT_LT(lines.At(x, y).a, 128) << "an area under ink at " << x << "," << y;
            }
        canvas.Clear();
    }
}

// Read ahead on the pack's threads, the page is the page read at once, and its line art is
// decoded there too rather than when the page opens.
TEST_F(PageArtTest, APageReadAheadIsThePageReadAtOnce) {
    auto ahead = ReadPageArtAhead(*pack, "colouring_page_house");
    EXPECT_TRUE(ahead.Lines.valid());
    const auto now = LoadPageArt(*pack, "colouring_page_house");
    const auto later = LoadPageArt(*pack, std::move(ahead));
    ASSERT_EQ(later.Regions.Size(), now.Regions.Size());
    ASSERT_EQ(later.Regions.Count(), now.Regions.Count());
    for (int y = 0; y < now.Regions.Size().y; ++y)
        for (int x = 0; x < now.Regions.Size().x; ++x)
            ASSERT_EQ(later.Regions.At({x, y}), now.Regions.At({x, y})) << x << "," << y;
    EXPECT_EQ(later.LinesColour, now.LinesColour);
    EXPECT_EQ(later.Lines->SourceTexture()->CopyPixels().Bytes().size(),
              now.Lines->SourceTexture()->CopyPixels().Bytes().size());
}

// The line art is held as its coverage alone, a quarter of its picture's bytes on the GPU, and
// tinted with its colour it is its picture again, pixel for pixel.
TEST_F(PageArtTest, TheLineArtIsItsCoverageTintedWithItsColour) {
    for (const char* page : {"colouring_page_house", "colouring_page_fish"}) {
        SCOPED_TRACE(page);
        const auto art = LoadPageArt(*pack, page);
        const auto picture = pack->ReadPicture(page);
        auto& lines = *art.Lines->SourceTexture();
        lines.Upload();
        EXPECT_FALSE(lines.HoldsPixels());
        EXPECT_LT(lines.GpuBytes(), int64_t(picture.Width()) * picture.Height() * 2) << "a byte a pixel and its mips";
        EXPECT_NEAR(art.LinesColour.r, 0x2f / 255.0f, 0.01f);
        EXPECT_NEAR(art.LinesColour.g, 0x3a / 255.0f, 0.01f);
        EXPECT_NEAR(art.LinesColour.b, 0x4a / 255.0f, 0.01f);
        const auto drawn = LinesPicture(lines.CopyPixels(), art.LinesColour);
        ASSERT_EQ(drawn.Size(), picture.Size());
        // The coverage is exact; the colour is the lines' own, which the drawing's rasterising
        // leaves a shade or two off in places.
        int ink = 0, furthest = 0;
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x) {
                const auto want = picture.At(x, y), got = drawn.At(x, y);
                ASSERT_EQ(got.a, want.a) << x << "," << y;
                for (int channel = 0; channel < 3; ++channel)
                    furthest = std::max(furthest, std::abs(int(got[channel]) - int(want[channel])));
                ink += want.a == 255;
            }
        EXPECT_GT(ink, 1000);
        EXPECT_LE(furthest, 3);
    }
}

TEST_F(PageArtTest, APageWithoutItsRegionMapIsAContentError) {
    EXPECT_THROW(LoadPageArt(*pack, "flash_card"), engine::ContentError);
    EXPECT_THROW(LoadPageArt(*pack, "no_such_page"), engine::ContentError);
    EXPECT_THROW(ReadPageArtAhead(*pack, "flash_card"), engine::ContentError);
    EXPECT_THROW(LoadPageArt(*pack, PageArtAhead{}), std::logic_error);
}

}  // namespace
}  // namespace games::paint
