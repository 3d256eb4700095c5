/*
 * Checks when a TextLabel redoes its layout and what a growing glyph atlas leaves unchanged. The
 * label tests watch LayoutCount around the setters: repeated values and the visibility limit leave
 * it alone, while new text, settings or fallbacks raise it at the next Layout. The atlas tests
 * insert until the atlas has to grow, then compare regions, pixels and texture coordinates with
 * those from before.
 */
#include <gtest/gtest.h>

#include "engine/text/text_label.hpp"
#include "text_fixture.hpp"

namespace engine::test {
namespace {

class LabelTest : public TextTest {};

TEST_F(LabelTest, UnchangedTextAndSettingsAreNotLaidOutAgain) {
    Ref<TextLabel> label = New<TextLabel>(Shared());
    label->SetText("Memory cards");
    label->SetSettings(TextSettings{.box = {200, 0}});
    // Held as a reference, so that comparing addresses below shows the label hands out the same
    // stored layout again.
    const TextLayout& first = label->Layout();
    EXPECT_EQ(label->LayoutCount(), 1);

    label->SetText("Memory cards");
    label->SetSettings(TextSettings{.box = {200, 0}});
    EXPECT_EQ(&label->Layout(), &first);
    EXPECT_EQ(label->LayoutCount(), 1);

    label->SetMaxVisibleCharacters(3);
    EXPECT_LT(label->VisibleQuads().size(), first.quads.size());
    EXPECT_EQ(label->LayoutCount(), 1);

    label->SetText("Jigsaw");
    label->Layout();
    EXPECT_EQ(label->LayoutCount(), 2);
    label->SetSettings(TextSettings{.box = {200, 0}, .horizontal = HorizontalAlignment::Center});
    label->Layout();
    EXPECT_EQ(label->LayoutCount(), 3);

    // New fonts may change the fallback, so a layout made before them is redone.
    Library().SetFallbacks(Library().Fallbacks());
    // The fallbacks just set are the ones already in use, yet the layout is redone: setting them
    // counts, not a difference in the list.
    label->Layout();
    EXPECT_EQ(label->LayoutCount(), 4);
}

TEST_F(LabelTest, PreferredSizeMeasuresTheWrappedText) {
    Ref<TextLabel> label = New<TextLabel>(Shared());
    label->SetText("Hide and seek with the little rabbit");
    // A width of 0 means no wrapping, so this is the size of the text on a single line.
    glm::vec2 wide = label->PreferredSize(0);
    glm::vec2 narrow = label->PreferredSize(150);
    EXPECT_GT(wide.x, 150);
    EXPECT_LE(narrow.x, 150);
    // More than twice the single line's height, less a pixel of slack, proves at least two lines.
    EXPECT_GT(narrow.y, 2 * wide.y - 1);
    EXPECT_EQ(label->PreferredSize(150), narrow);
}

TEST(GlyphAtlasTest, GrowsKeepingRegionsInPlace) {
    // One 10 by 12 bitmap fits into 16 by 16 but two do not, as 10 + 10 and 12 + 12 both exceed
    // 16. The second Insert therefore has to grow the atlas.
    Ref<GlyphAtlas> atlas = New<GlyphAtlas>(16, 16, 64);
    std::vector<uint8_t> glyph(10 * 12);
    // The 120 values are all different, so a pixel copied to the wrong place shows.
    for (size_t i = 0; i < glyph.size(); ++i) glyph[i] = static_cast<uint8_t>(i);
    int first = atlas->Insert(10, 12, glyph);
    AtlasRegion placed = atlas->Regions()[static_cast<size_t>(first)];
    // The top row of the bitmap is the region's highest row.
    auto at = [&](int x, int y) { return atlas->Pixels()[static_cast<size_t>(y * atlas->Width() + x)]; };
    EXPECT_EQ(at(placed.x, placed.y + 11), glyph[0]);
    EXPECT_EQ(at(placed.x + 9, placed.y), glyph[11 * 10 + 9]);

    uint64_t generation = atlas->SizeGeneration();
    // Cleared before growing, so the dirty rectangle checked below comes from the second Insert
    // alone.
    atlas->ClearDirty();
    int second = atlas->Insert(10, 12, glyph);
    EXPECT_GT(atlas->SizeGeneration(), generation);
    EXPECT_EQ(atlas->Regions()[static_cast<size_t>(first)], placed);
    EXPECT_EQ(at(placed.x, placed.y + 11), glyph[0]);
    EXPECT_EQ(atlas->DirtyRect(), (AtlasRegion{0, 0, atlas->Width(), atlas->Height()}));
    glm::vec4 uv = atlas->Uv(second);
    EXPECT_LE(uv.z, 1);
    EXPECT_LE(uv.w, 1);

    std::vector<uint8_t> huge(100 * 100);
    EXPECT_THROW(atlas->Insert(100, 100, huge), std::length_error);
    // The bitmap has 120 bytes where 2 by 2 needs 4.
    EXPECT_THROW(atlas->Insert(2, 2, glyph), std::invalid_argument);
    atlas.Reset();
    ReleaseQueue::Drain();
}

TEST(TextAtlasTest, AtlasGrowthOnlyMovesCoordinatesOfCachedLayouts) {
    Ref<FontLibrary> library = New<FontLibrary>();
    library->LoadFamily("Andika", FontFile("andika/Andika-Regular.ttf"));
    Ref<TextLabel> label = New<TextLabel>(library);
    label->SetText("Mia");
    // A copy, because the label's own layout gets new coordinates once the atlas has grown.
    TextLayout before = label->Layout();
    ASSERT_EQ(library->Atlas().SizeGeneration(), 0u);

    // Laid out through the library and not the label, which fills the atlas without adding to the
    // label's count.
    LayoutText(*library, "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ", {});
    ASSERT_GT(library->Atlas().SizeGeneration(), 0u);
    const TextLayout& after = label->Layout();
    EXPECT_EQ(label->LayoutCount(), 1);
    ASSERT_EQ(after.quads.size(), before.quads.size());
    EXPECT_EQ(after.quads[0].region, before.quads[0].region);
    // Coordinates are fractions of the atlas size, so the same region gets other numbers when the
    // atlas grows.
    EXPECT_NE(after.quads[0].uvMax, before.quads[0].uvMax);
    glm::vec4 uv = library->Atlas().Uv(after.quads[0].region);
    EXPECT_EQ(after.quads[0].uvMax, glm::vec2(uv.z, uv.w));
    label.Reset();
    library.Reset();
    ReleaseQueue::Drain();
}

}  // namespace
}  // namespace engine::test
