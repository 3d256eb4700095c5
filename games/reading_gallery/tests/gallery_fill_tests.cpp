// Filling a level's columns: each row of tiles across the columns is one whole picture, the target
// in the last row, and every tile shows its word's letter at its column's place.

#include "engine/render/sprite.hpp"
#include "engine/render/texture_levels.hpp"
#include "engine/window/testing/drawing_context.hpp"
#include "games/reading_gallery/gallery_columns.hpp"

#include <gtest/gtest.h>

#include <future>
#include <stdexcept>

namespace games::reading_gallery {
namespace {

// Textures live in a drawing context: one offscreen window for the program.
class GalleryFill : public ::testing::Test {
protected:
    void SetUp() override { engine::testing::DrawingContextWindow(); }
    void TearDown() override { engine::ReleaseQueue::Drain(); }

    // A picture of the given width whose every pixel column holds its own x, so a strip tells where
    // it was cut from; its red channel names the word.
    static WordDataHolder Word(std::string word, ScrollItemType type, uint8_t red, int width = 10) {
        engine::Image image(width, 1);
        for (int x = 0; x < width; ++x) image.Set(x, 0, glm::u8vec4(red, static_cast<uint8_t>(x), 0, 255));
        WordDataHolder holder;
        auto sprite = engine::Sprite::Whole(engine::Texture::FromImage(std::move(image)));
        holder.Texture = engine::LazyAssetRef<engine::Sprite>::Held(word, engine::ShareObject(std::move(sprite)));
        holder.BackgroundColor = glm::vec4(red / 255.0f, 0, 0, 1);
        holder.Word = std::move(word);
        holder.ScrollItemType = type;
        return holder;
    }
};

TEST_F(GalleryFill, RowsAreWholePicturesWithTheTargetLast) {
    const auto target = Word("cat", ScrollItemType::Cat, 1);
    const std::vector decoys{Word("dog", ScrollItemType::Dog, 2), Word("pig", ScrollItemType::Pig, 3)};
    layout::VerticalImageSlicer slicer;
    const auto tiles = FillColumns(target, decoys, 3, 4, slicer);

    ASSERT_EQ(tiles.size(), 3u);
    const std::vector<std::string> letters[] = {{"D", "P", "C"}, {"O", "I", "A"}, {"G", "G", "T"}};
    // 10 pixels in 3 strips with a middle of 4: 3, 4 and 3 pixels, starting at x 0, 3 and 7.
    const int firstX[] = {0, 3, 7}, widths[] = {3, 4, 3};
    for (size_t column = 0; column < 3; ++column) {
        ASSERT_EQ(tiles[column].size(), 3u);
        for (size_t row = 0; row < 3; ++row) {
            const auto& tile = tiles[column][row];
            const uint8_t red = row == 2 ? 1 : static_cast<uint8_t>(row + 2);
            EXPECT_EQ(tile.Letter, letters[column][row]) << column << "," << row;
            EXPECT_EQ(tile.Strip->Width(), widths[column]);
            EXPECT_EQ(tile.Strip->Pixels().At(0, 0), glm::u8vec4(red, firstX[column], 0, 255)) << column << "," << row;
            EXPECT_EQ(tile.BackgroundColor.r, red / 255.0f);
        }
        EXPECT_EQ(tiles[column][2].ScrollItemType, ScrollItemType::Cat) << "the last tile holds the target";
        EXPECT_EQ(tiles[column][0].ScrollItemType, ScrollItemType::Dog);
    }
    EXPECT_FALSE(target.Texture.IsLoaded()) << "a picture is let go once its strips are cut";
    for (const auto& decoy : decoys) EXPECT_FALSE(decoy.Texture.IsLoaded()) << decoy.Word;
}

TEST_F(GalleryFill, ALevelThatCannotBeCutIsRefused) {
    layout::VerticalImageSlicer slicer;
    const auto target = Word("cat", ScrollItemType::Cat, 1);
    const std::vector decoys{Word("ox", ScrollItemType::Cow, 2)};
    EXPECT_THROW(FillColumns(target, decoys, 3, 4, slicer), std::invalid_argument) << "a word shorter than the columns";
    EXPECT_THROW(FillColumns(target, {}, 1, 4, slicer), std::invalid_argument) << "a single column";
    EXPECT_THROW(FillColumns(target, {}, 3, 0, slicer), std::invalid_argument) << "no middle width";
    EXPECT_THROW(FillColumns(target, {}, 3, 12, slicer), std::invalid_argument) << "a picture too narrow";
    EXPECT_FALSE(target.Texture.IsLoaded()) << "a refused cut lets its picture go";
    for (const auto& decoy : decoys) EXPECT_FALSE(decoy.Texture.IsLoaded()) << decoy.Word;
}

// A picture read ahead waits on the CPU with its levels until its first draw, as the pack's do: it
// is cut from those pixels, and only its strips are sent to the GPU.
TEST_F(GalleryFill, APictureReadAheadIsCutWithoutBeingSent) {
    engine::Image image(10, 2);
    for (int x = 0; x < 10; ++x) image.Set(x, 1, glm::u8vec4(7, static_cast<uint8_t>(x), 0, 255));
    engine::PictureRereader reread = [image] {
        return std::async(std::launch::deferred, [image] { return engine::WithMipLevels(image); });
    };
    auto texture = engine::TextureDrawnToSize(engine::WithMipLevels(image), reread);
    WordDataHolder word;
    word.Texture = engine::LazyAssetRef<engine::Sprite>::Held(
        "cat", engine::ShareObject(engine::Sprite::Whole(std::move(texture))));
    word.Word = "cat";
    layout::VerticalImageSlicer slicer;

    const auto sends = engine::Texture::Sends();
    const auto row = FillRow(word, 3, 4, slicer);
    EXPECT_EQ(engine::Texture::Sends() - sends, 3u) << "the three strips, and not the picture they were cut from";
    ASSERT_EQ(row.size(), 3u);
    EXPECT_EQ(row[1].Strip->Pixels().At(0, 1), glm::u8vec4(7, 3, 0, 255));
}

}  // namespace
}  // namespace games::reading_gallery
