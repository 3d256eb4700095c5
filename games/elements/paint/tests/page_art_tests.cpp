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
    const auto& lines = art.Lines->SourceTexture()->Pixels();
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
    EXPECT_TRUE(pack->DecodesAhead("colouring_page_house"));
    const auto now = LoadPageArt(*pack, "colouring_page_house");
    const auto later = LoadPageArt(*pack, std::move(ahead));
    ASSERT_EQ(later.Regions.Size(), now.Regions.Size());
    ASSERT_EQ(later.Regions.Count(), now.Regions.Count());
    for (int y = 0; y < now.Regions.Size().y; ++y)
        for (int x = 0; x < now.Regions.Size().x; ++x)
            ASSERT_EQ(later.Regions.At({x, y}), now.Regions.At({x, y})) << x << "," << y;
    EXPECT_EQ(later.Lines->SourceTexture(), now.Lines->SourceTexture());
}

TEST_F(PageArtTest, APageWithoutItsRegionMapIsAContentError) {
    EXPECT_THROW(LoadPageArt(*pack, "flash_card"), engine::ContentError);
    EXPECT_THROW(LoadPageArt(*pack, "no_such_page"), engine::ContentError);
    EXPECT_THROW(ReadPageArtAhead(*pack, "flash_card"), engine::ContentError);
    EXPECT_THROW(LoadPageArt(*pack, PageArtAhead{}), std::logic_error);
}

}  // namespace
}  // namespace games::paint
