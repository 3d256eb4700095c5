/*
 * Checks that the parts of a rig are packed onto one sheet without overlapping or bleeding into
 * each other, and that they are drawn there as they would be alone. Owners turns a layout into a
 * map of pixels and ExpectLevelsApart shrinks that map level by level, both working on rectangles
 * without any drawing. The last test bakes a small rig in a ContentTree and compares pixels in the
 * files written. Rectangles count y from the bottom of the sheet and image rows count from the
 * top, so the pixel comparison has to convert.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "tools/content/atomic_file.hpp"
#include "tools/content/image.hpp"
#include "tools/content/picture_sheet.hpp"
#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

// Which part each pixel of the sheet belongs to, -1 for the gaps, rows from the bottom.
std::vector<int> Owners(const SheetLayout& layout) {
    // The size is worked out in size_t, so that a large sheet does not overflow int.
    std::vector<int> owners(size_t(layout.width) * layout.height, -1);
    for (size_t part = 0; part < layout.rects.size(); ++part) {
        const auto& rect = layout.rects[part];
        for (int y = rect.y; y < rect.y + rect.height; ++y)
            for (int x = rect.x; x < rect.x + rect.width; ++x) {
                // The checked access throws for a rectangle that passes the top of the sheet. One
                // that passes the right edge would wrap into the next row instead; the caller's
                // own bounds checks find that.
                auto& owner = owners.at(size_t(y) * layout.width + x);
                // EXPECT and not ASSERT, because the fatal form returns without a value and cannot
                // be used in a function that returns one.
                EXPECT_EQ(owner, -1) << "parts " << owner << " and " << part << " overlap at " << x << "," << y;
                owner = int(part);
            }
    }
    return owners;
}

// At each mip level whose pixel is at most the alignment wide, every pixel of the level averages one
// part's pixels at most, and the pixels around it (what smooth sampling blends with it) hold no other
// part's: no level the parts are drawn from bleeds one into another.
void ExpectLevelsApart(const SheetLayout& layout) {
    auto owners = Owners(layout);
    // The blocks double from 1 up to the alignment, as mip levels do, and each level is built anew
    // from the full-size map.
    for (int block = 1; block <= SheetAlignment; block *= 2) {
        // The sides must divide by the block. With a remainder, x / block could reach columns and
        // land in the next row of the level.
        const int columns = layout.width / block, rows = layout.height / block;
        std::vector<int> level(size_t(columns) * rows, -1);
        for (int y = 0; y < layout.height; ++y)
            for (int x = 0; x < layout.width; ++x) {
                int owner = owners[size_t(y) * layout.width + x];
                if (owner < 0) continue;
                // At block 4 the pixel (5, 9) goes to column 1, row 2. The cell takes the first
                // part found in it, and a second part in the same cell fails.
                int& cell = level[size_t(y / block) * columns + x / block];
                ASSERT_TRUE(cell == -1 || cell == owner) << "a " << block << "-pixel block holds two parts";
                cell = owner;
            }
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x) {
                int owner = level[size_t(y) * columns + x];
                if (owner < 0) continue;
                // Looks at the cell and its eight neighbours. Sharing no cell is not enough: two
                // parts in adjoining cells would still be blended by smooth sampling, so a free
                // cell must lie between them, diagonally too.
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= columns || ny >= rows) continue;
                        int near = level[size_t(ny) * columns + nx];
                        ASSERT_TRUE(near == -1 || near == owner)
                            << "parts " << owner << " and " << near << " touch at the " << block << "-pixel level";
                    }
            }
    }
}

// The cases take a character's real mix of sizes with equal pairs, a single pixel, sizes just
// around 16, and one very wide part. A rectangle must keep the order and exact size of its input,
// since callers find a part by its index.
TEST(PictureSheet, PartsLieAlignedApartAndEveryDrawnLevelKeepsThemApart) {
    const std::vector<std::vector<std::array<int, 2>>> cases = {
        {{361, 307},
         {272, 224},
         {116, 158},
         {116, 158},
         {100, 100},
         {100, 100},
         {290, 34},
         {195, 24},
         {120, 56},
         {120, 56},
         {100, 71},
         {79, 26},
         {40, 48},
         {84, 38},
         {58, 14},
         {300, 32},
         {84, 92}},
        {{1, 1}},
        {{17, 3}, {3, 17}, {16, 16}, {15, 15}, {33, 1}},
        {{2500, 40}, {10, 10}},  // wider than the widest sheet tried
    };
    for (const auto& sizes : cases) {
        auto layout = LayOutSheet(sizes);
        ASSERT_EQ(layout.rects.size(), sizes.size());
        EXPECT_EQ(layout.width % SheetSideStep, 0);
        EXPECT_EQ(layout.height % SheetSideStep, 0);
        for (size_t part = 0; part < sizes.size(); ++part) {
            const auto& rect = layout.rects[part];
            EXPECT_EQ(rect.width, sizes[part][0]);
            EXPECT_EQ(rect.height, sizes[part][1]);
            EXPECT_EQ(rect.x % SheetAlignment, 0);
            EXPECT_EQ(rect.y % SheetAlignment, 0);
            EXPECT_LE(rect.x + rect.width, layout.width);
            EXPECT_LE(rect.y + rect.height, layout.height);
        }
        // Runs after the checks on sides and bounds, whose results its indexing depends on.
        ExpectLevelsApart(layout);
        // The same sizes must give the same places, or baking unchanged content would write a
        // different sheet.
        auto again = LayOutSheet(sizes);
        for (size_t part = 0; part < sizes.size(); ++part)
            EXPECT_TRUE(again.rects[part].x == layout.rects[part].x && again.rects[part].y == layout.rects[part].y);
    }
    // The parts of a character fill a good share of their sheet.
    auto tibo = LayOutSheet(cases.front());
    // The first case's parts add up to 288797 pixels, so the sheet must have fewer than 577594;
    // one of 1024 x 512 would be about 55 percent full.
    int64_t parts = 0;
    for (const auto& rect : tibo.rects) parts += int64_t(rect.width) * rect.height;
    EXPECT_GT(double(parts) / (double(tibo.width) * tibo.height), 0.5) << tibo.width << "x" << tibo.height;
}

using testing::ContentTree;
using testing::TwoPartDrawing;

// A rig's own parts go on one sheet, each drawn as the same group baked alone draws it; a held thing
// and an outfit's piece stay pictures of their own.
TEST(PictureSheet, ARigsOwnPartsAreBakedOntoOneSheetAndDrawTheSamePixels) {
    // Both drawings have the same content, so only the way the rig refers to a group decides where
    // it goes: square and disc are shown by slots, while ball and hat name a picture from
    // items.svg.
    ContentTree tree;
    tree.Write("content/doll.svg", TwoPartDrawing);
    tree.Write("content/items.svg", TwoPartDrawing);
    tree.Write("content/doll.rig.yaml",
               "drawing: doll.svg\nbones:\n  root: { at: [50, 50] }\n"
               "slots:\n  body: { bone: root, show: square }\n  face: { bone: root, show: disc }\n"
               "  held: { bone: root }\n  hat: { bone: root, show: hat }\n"
               "attachments:\n  ITEMS/ball: { slot: held, picture: items.svg#disc }\n"
               "skins:\n  _Sun: { hat: { slot: hat, picture: items.svg#square } }\n"
               "animations:\n  Idle: { duration: 1 }\n");
    // The heights equal those in the drawing, 50 for the square and twice the radius of 20 for the
    // disc, so the parts baked alone have the rig's scale and can be compared pixel by pixel.
    tree.Write("content/pictures.yaml",
               "square: { source: doll.svg#square, height: 50 }\n"
               "disc: { source: doll.svg#disc, height: 40 }\n");
    tree.Bake();
    auto index = nlohmann::json::parse(ReadFile(tree.Pack() / "pictures.json"))["pictures"];
    EXPECT_EQ(index["doll/ITEMS/ball"]["file"], "pictures/doll/ITEMS/ball.png");
    EXPECT_EQ(index["doll/_Sun/hat"]["file"], "pictures/doll/_Sun/hat.png");
    // A part on the sheet must not be written a second time as a picture of its own.
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "pictures/doll/square.png"));
    auto sheet = Image::ReadPng(tree.Pack() / "sheets/doll.png");
    for (const char* part : {"square", "disc"}) {
        const auto& record = index["doll/" + std::string(part)];
        EXPECT_EQ(record["file"], "sheets/doll.png");
        EXPECT_EQ(record["sheetSize"], nlohmann::json({sheet.width, sheet.height}));
        EXPECT_EQ(record["size"], index[part]["size"]);
        EXPECT_EQ(record["outline"], index[part]["outline"]) << "relative to its own rectangle";
        auto alone = Image::ReadPng(tree.Pack() / ("pictures/" + std::string(part) + ".png"));
        const int x = record["rect"][0], y = record["rect"][1];
        // These stop the test, because the loops below take their limits from the lone picture.
        ASSERT_EQ(record["rect"][2], alone.width);
        ASSERT_EQ(record["rect"][3], alone.height);
        // Turns the rectangle's bottom edge into the image's top row: on a sheet 64 high, a part
        // 40 high at y 16 starts at row 64 - 16 - 40 = 8.
        const int top = sheet.height - y - alone.height;
        int differing = 0;
        for (int row = 0; row < alone.height; ++row)
            for (int column = 0; column < alone.width; ++column)
                differing += sheet.Pixel(x + column, top + row) != alone.Pixel(column, row);
        EXPECT_EQ(differing, 0) << part;
    }
    // Nothing changed, so the second bake must neither bake an item nor write a file.
    auto again = tree.Bake();
    EXPECT_EQ(again.baked, 0);
    EXPECT_EQ(again.written, 0) << "the sheet is the same file";
}

}  // namespace
}  // namespace content_baker
