/*
 * Bakes small content folders written on the spot and checks the pack that comes out: picture
 * sizes, colours and metadata, region maps, icons, and the cache behind them. A picture test
 * writes drawings and a pictures.yaml into a ContentTree, calls Bake, then compares pictures.json
 * and sampled PNG pixels with numbers worked out from the drawing. Writing the same path again and
 * baking once more plays an edit, so the order of those calls carries the rebake checks. The last
 * two tests use BakeCache directly.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "tools/content/bake_cache.hpp"
#include "tools/content/image.hpp"
#include "tools/content/tests/content_tree.hpp"

namespace content_baker {
namespace {

using testing::ContentTree;
using testing::TwoPartDrawing;

// Malformed JSON makes parse throw, which fails the calling test. Callers that keep one member in
// an auto variable get a copy, so the temporary document may go.
nlohmann::json ReadJson(const std::filesystem::path& file) { return nlohmann::json::parse(ReadFile(file)); }

// The halves round down: an 80 by 80 picture is read at (40, 40). The mask drops the alpha byte,
// so callers compare the colour alone.
uint32_t CentrePixel(const std::filesystem::path& png) {
    auto image = Image::ReadPng(png);
    return image.Pixel(image.width / 2, image.height / 2) & 0xFFFFFF;
}

TEST(BakePictures, StatedSizeBordersPivotAndVariants) {
    ContentTree tree;
    tree.Write("content/parts.svg", TwoPartDrawing);
    tree.Write("content/pictures.yaml",
               "whole:\n  source: parts.svg\n  height: 100\n  pivot: [0.25, 0]\n  borders: [10, 5, 10, 5]\n"
               "  variants:\n    whole_pink: { \"#35C7B8\": \"#FF8FC2\" }\n"
               "disc: { source: parts.svg#disc, width: 80 }\n");
    tree.Bake();
    auto index = ReadJson(tree.Pack() / "pictures.json")["pictures"];
    // The drawing is 100 by 50 units, so a stated height of 100 means a scale of 2 and a width of
    // 200. Borders are stated in drawing units and indexed in pixels, 10 becoming 20 and 5
    // becoming 10, while the pivot is not scaled.
    EXPECT_EQ(index["whole"]["size"], nlohmann::json({200, 100}));
    EXPECT_EQ(index["whole"]["borders"], nlohmann::json({20, 10, 20, 10}));
    EXPECT_EQ(index["whole"]["pivot"], nlohmann::json({0.25, 0.0}));
    EXPECT_EQ(index["disc"]["size"], nlohmann::json({80, 80}));
    // The box stays in drawing units: the disc is 40 units wide there and 80 pixels wide in its
    // picture.
    EXPECT_EQ(index["disc"]["box"], nlohmann::json({55.0, 5.0, 40.0, 40.0}));
    // The square's centre shows the base colour, and the variant's its replacement.
    auto image = Image::ReadPng(tree.Pack() / "pictures/whole.png");
    // At scale 2 this pixel is unit (25, 25) of the drawing, inside the square.
    EXPECT_EQ(image.Pixel(50, 50) & 0xFFFFFF, 0x35C7B8u);
    EXPECT_EQ(Image::ReadPng(tree.Pack() / "pictures/whole_pink.png").Pixel(50, 50) & 0xFFFFFF, 0xFF8FC2u);
    EXPECT_EQ(CentrePixel(tree.Pack() / "pictures/disc.png"), 0x1BA094u);
    // The square and the disc are apart, so each has its own outline.
    EXPECT_EQ(index["whole"]["outline"].size(), 2u);
}

// Both entries draw the same page and differ in the regions flag alone, so page_regions must come
// from that flag. At width 100 one drawing unit is one pixel, which lets the checks use the
// drawing's own coordinates.
TEST(BakePictures, AColouringPageGetsItsAreasBetweenTheLinesAsARegionMap) {
    // A frame cut in two by a line, a ring in the left half: the paper round the frame, the left
    // half about the ring, the ring's inside and the right half.
    ContentTree tree;
    tree.Write("content/page.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" viewBox="0 0 100 60">)"
               R"(<g fill="none" stroke="#222222" stroke-width="3"><rect x="5" y="5" width="90" height="50"/>)"
               R"(<line x1="50" y1="5" x2="50" y2="55"/><circle cx="27" cy="30" r="12"/></g></svg>)");
    tree.Write("content/pictures.yaml",
               "page: { source: page.svg, width: 100, outline: false, regions: true }\n"
               "plain: { source: page.svg, width: 100, outline: false }\n");
    tree.Bake();
    auto index = ReadJson(tree.Pack() / "pictures.json")["pictures"];
    ASSERT_TRUE(index.contains("page_regions"));
    EXPECT_FALSE(index.contains("plain_regions"));
    EXPECT_EQ(index["page_regions"]["size"], index["page"]["size"]);
    const auto lines = Image::ReadPng(tree.Pack() / "pictures/page.png");
    const auto map = Image::ReadPng(tree.Pack() / index["page_regions"]["file"].get<std::string>());
    ASSERT_EQ(map.width, lines.width);
    ASSERT_EQ(map.height, lines.height);
    // An area's number is split over two channels, low byte in red and high byte in green: 300, or
    // 0x012C, would be red 0x2C and green 0x01. Zero means no area. The alpha check is an EXPECT
    // because ASSERT needs a function that returns void.
    auto area = [&](int x, int y) {
        const uint32_t pixel = map.Pixel(x, y);
        EXPECT_EQ(pixel >> 24, 0xffu) << x << "," << y;
        return ((pixel >> 16) & 0xff) | (((pixel >> 8) & 0xff) << 8);
    };
    std::set<uint32_t> areas;
    for (int y = 0; y < map.height; ++y)
        for (int x = 0; x < map.width; ++x) {
            const uint32_t here = area(x, y);
            // Alpha of 128 or more counts as ink, which must belong to no area. Fainter pixels at
            // a line's edge may have an area or be 0, so they go on to the neighbour checks.
            if (lines.Alpha(x, y) >= 128) {
                ASSERT_EQ(here, 0u) << "ink at " << x << "," << y;
                continue;
            }
            if (here != 0) areas.insert(here);
            // No area meets another: a line or a speck always stands between.
            if (x + 1 < map.width && here != 0 && area(x + 1, y) != 0) ASSERT_EQ(area(x + 1, y), here);
            // Looking right and down is enough: the left and upper neighbours were compared when
            // the loop stood on them.
            if (y + 1 < map.height && here != 0 && area(x, y + 1) != 0) ASSERT_EQ(area(x, y + 1), here);
        }
    // Zeros were kept out of the set, so this asks for numbers from 1 without a gap, one for each
    // of the four areas.
    EXPECT_EQ(areas, (std::set<uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(area(1, 1), 1u);  // the paper round the frame comes first, in reading order
    // The ring's ink reaches 13.5 from its centre (radius 12 plus half the stroke of 3), so on the
    // left it begins at x 13.5. The point (12, 30) is just outside it, in the left half.
    const uint32_t ring = area(27, 30), left = area(12, 30), right = area(75, 30);
    EXPECT_NE(ring, left);
    EXPECT_NE(right, left);
    EXPECT_NE(ring, right);
    EXPECT_EQ(area(75, 10), right);
}

TEST(BakePictures, RebakeUsesTheCacheAndRedoesOnlyWhatChanged) {
    ContentTree tree;
    tree.Write("content/parts.svg", TwoPartDrawing);
    tree.Write("content/other.svg", TwoPartDrawing);
    tree.Write("content/pictures.yaml", "a: { source: parts.svg, height: 20 }\nb: { source: other.svg, height: 20 }\n");
    // Both files hold the same drawing, yet two pictures are baked. With nothing changed, the next
    // bake must neither bake nor write.
    EXPECT_EQ(tree.Bake().baked, 2);
    auto again = tree.Bake();
    EXPECT_EQ(again.baked, 0);
    EXPECT_EQ(again.written, 0);

    std::string changed = TwoPartDrawing;
    // The 7 characters are the # and its six digits. Were the colour not in the drawing, find
    // would give npos and replace would throw.
    changed.replace(changed.find("#35C7B8"), 7, "#FFA63D");
    tree.Write("content/other.svg", changed);
    auto third = tree.Bake();
    EXPECT_EQ(third.baked, 1);
    // At height 20 the scale is 0.4, so pixel (10, 10) is unit (25, 25), in the square whose
    // colour was changed.
    EXPECT_EQ(Image::ReadPng(tree.Pack() / "pictures/b.png").Pixel(10, 10) & 0xFFFFFF, 0xFFA63Du);

    // A picture removed from the table leaves the pack too.
    tree.Write("content/pictures.yaml", "a: { source: parts.svg, height: 20 }\n");
    tree.Bake();
    EXPECT_FALSE(std::filesystem::exists(tree.Pack() / "pictures/b.png"));
    // Using count looks the name up without adding it, as operator[] would on a document that can
    // be changed.
    EXPECT_EQ(ReadJson(tree.Pack() / "manifest.json")["files"].count("pictures/b.png"), 0u);
}

TEST(BakePictures, PartsKeptInDefsAreDrawnAndPlacedButNotInTheWhole) {
    ContentTree tree;
    tree.Write("content/face.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 40"><defs><g id="wink">)"
                                   R"(<rect x="20" y="10" width="10" height="4" fill="#2E2A5A"/></g></defs>)"
                                   R"(<rect id="skin" width="10" height="10" fill="#35C7B8"/></svg>)");
    tree.Write("content/pictures.yaml",
               "face: { source: face.svg, height: 40 }\nwink: { source: face.svg#wink, height: 4 }\n");
    tree.Bake();
    auto index = ReadJson(tree.Pack() / "pictures.json")["pictures"];
    // A part in defs is skipped when the whole face is drawn, but asked for by its id it gets a
    // picture, and its box still tells where on the face it belongs.
    EXPECT_EQ(index["wink"]["box"], nlohmann::json({20.0, 10.0, 10.0, 4.0}));
    EXPECT_EQ(CentrePixel(tree.Pack() / "pictures/wink.png"), 0x2E2A5Au);
    // At one pixel a unit, (25, 12) lies in the wink's place, x 20 to 30 and y 10 to 14, and clear
    // of the skin, which ends at 10. A wink drawn with the whole would show here.
    EXPECT_EQ(Image::ReadPng(tree.Pack() / "pictures/face.png").Alpha(25, 12), 0);
}

TEST(BakePictures, PaintedPictureBesideTheDrawingWins) {
    ContentTree tree;
    tree.Write("content/parts.svg", TwoPartDrawing);
    tree.Write("content/pictures.yaml", "a: { source: parts.svg, height: 10 }\n");
    Image painted(4, 2);
    for (auto& pixel : painted.pixels) pixel = 0xFFFF7A6B;
    // The table goes on naming parts.svg; the PNG with the same stem next to it is what gets used.
    tree.Write("content/parts.png", painted.PngBytes());
    tree.Bake();
    auto index = ReadJson(tree.Pack() / "pictures.json")["pictures"];
    // The painted 4 by 2 image and the drawing are both twice as wide as high, so the size is 20
    // by 10 either way. The colour is what tells them apart, and a flat one survives scaling.
    EXPECT_EQ(index["a"]["size"], nlohmann::json({20, 10}));
    EXPECT_EQ(CentrePixel(tree.Pack() / "pictures/a.png"), 0xFF7A6Bu);
}

TEST(BakePictures, IconsComeFromTheSetWithAliases) {
    ContentTree tree;
    tree.Write("content/pictures.yaml", "noto:dot: { height: 32 }\nleft: { source: noto:dot-left, height: 32 }\n");
    // Icons are read from this folder, so the test puts a set of its own there. Its one icon fills
    // just the left half of its 16 units, which makes a mirrored copy easy to tell from the plain
    // one.
    auto icons = tree.Settings().icons;
    WriteFileAtomically(icons / "package.json", R"({"version": "1.0.0"})");
    WriteFileAtomically(icons / "icons.json",
                        R"({"prefix":"noto","width":16,"height":16,)"
                        R"("icons":{"dot":{"body":"<rect width=\"8\" height=\"16\" fill=\"#5BB8FF\"/>"}},)"
                        R"("aliases":{"dot-left":{"parent":"dot","hFlip":true}}})");
    tree.Bake();
    // The colon in noto:dot becomes a folder in the pack.
    auto dot = Image::ReadPng(tree.Pack() / "pictures/noto/dot.png");
    auto left = Image::ReadPng(tree.Pack() / "pictures/left.png");
    // Height 32 doubles the icon, so blue covers x 0 to 16: pixel 4 is blue and 28 is clear. The
    // flipped alias has them the other way round.
    EXPECT_EQ(dot.Pixel(4, 16) & 0xFFFFFF, 0x5BB8FFu);
    EXPECT_EQ(dot.Alpha(28, 16), 0);
    EXPECT_EQ(left.Alpha(4, 16), 0);
    EXPECT_EQ(left.Pixel(28, 16) & 0xFFFFFF, 0x5BB8FFu);

    tree.Write("content/pictures.yaml", "noto:cat: { height: 32 }\n");
    EXPECT_NE(tree.BakeFailure().find("pictures.yaml:1: the icon set has no 'cat'"), std::string::npos);
}

// A scene drawn as a backdrop of ours with icons of the set placed over it, last on top.
TEST(BakePictures, IconsPlacedOverADrawingDrawOnTopWhereTheySit) {
    ContentTree tree;
    tree.Write("content/meadow.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
               R"(<rect width="100" height="50" fill="#6FCF6A"/></svg>)");
    tree.Write("content/pictures.yaml",
               "meadow:\n  source: meadow.svg\n  height: 50\n  icons:\n"
               "    - { icon: noto:dot, at: [25, 25], size: 20 }\n"
               "    - { icon: noto:dot, at: [75, 25], size: 20, flip: true }\n");
    auto icons = tree.Settings().icons;
    WriteFileAtomically(icons / "package.json", R"({"version": "1.0.0"})");
    WriteFileAtomically(icons / "icons.json",
                        R"({"prefix":"noto","width":16,"height":16,)"
                        R"("icons":{"dot":{"body":"<rect width=\"8\" height=\"16\" fill=\"#5BB8FF\"/>"}}})");
    tree.Bake();
    // An icon's place is its centre: 20 units round x 25 reach from 15 to 35 with blue up to 25,
    // so 18 and 32 fall on either side of the middle. The flipped one reaches from 65 to 85.
    auto meadow = Image::ReadPng(tree.Pack() / "pictures/meadow.png");
    // The left icon's left half is blue, its right half shows the meadow; the flipped one the other way.
    EXPECT_EQ(meadow.Pixel(18, 25) & 0xFFFFFF, 0x5BB8FFu);
    EXPECT_EQ(meadow.Pixel(32, 25) & 0xFFFFFF, 0x6FCF6Au);
    EXPECT_EQ(meadow.Pixel(68, 25) & 0xFFFFFF, 0x6FCF6Au);
    EXPECT_EQ(meadow.Pixel(82, 25) & 0xFFFFFF, 0x5BB8FFu);
    EXPECT_EQ(meadow.Pixel(50, 5) & 0xFFFFFF, 0x6FCF6Au);

    // Over one group of a drawing of several, the icons draw with that group, placed in its own
    // box: here the right one, whose box starts at x 50.
    tree.Write("content/scenes.svg",
               R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 50">)"
               R"(<g id="field"><rect width="50" height="50" fill="#6FCF6A"/></g>)"
               R"(<g id="sea"><g><rect x="50" width="50" height="50" fill="#35C7B8"/></g></g></svg>)");
    tree.Write("content/pictures.yaml",
               "sea:\n  source: scenes.svg#sea\n  height: 50\n  icons:\n"
               "    - { icon: noto:dot, at: [25, 25], size: 20 }\n");
    tree.Bake();
    // Counted from the group's box, x 25 is x 75 of the drawing. Counted from the drawing's edge,
    // the icon would sit over the field and miss this picture.
    auto sea = Image::ReadPng(tree.Pack() / "pictures/sea.png");
    EXPECT_EQ(sea.Pixel(18, 25) & 0xFFFFFF, 0x5BB8FFu);
    EXPECT_EQ(sea.Pixel(32, 25) & 0xFFFFFF, 0x35C7B8u);

    tree.Write("content/pictures.yaml",
               "meadow:\n  source: meadow.svg\n  height: 50\n  icons: [{ icon: noto:cat, at: [1, 1], size: 4 }]\n");
    EXPECT_NE(tree.BakeFailure().find("the icon set has no 'cat'"), std::string::npos);
    tree.Write("content/pictures.yaml",
               "meadow:\n  source: meadow.svg\n  height: 50\n  icons: [{ icon: cat, at: [1, 1] }]\n");
    // The icons list is on the table's fourth line. A name without the noto: prefix is refused for
    // how it is written, with a different message from a well-formed name that the set lacks.
    EXPECT_NE(tree.BakeFailure().find("pictures.yaml:4: an icon needs icon (noto:name)"), std::string::npos);
}

TEST(BakeCache, AnEntryThatFailsHalfwayIsNeverPublished) {
    ContentTree tree;
    BakeCache cache(tree.Settings().cache);
    const std::string key = "0123456789abcdef";
    // The filler writes a file before it throws, so there is something for Store to clear away.
    // Its exception must reach the caller, leaving the key unknown and tmp empty.
    EXPECT_THROW(cache.Store(key,
                             [](const std::filesystem::path& entry) {
                                 WriteFileAtomically(entry / "half.png", "partial");
                                 throw std::runtime_error("stopped");
                             }),
                 std::runtime_error);
    EXPECT_FALSE(cache.Find(key));
    EXPECT_TRUE(std::filesystem::is_empty(cache.Root() / "tmp"));
    // A failed try does not spoil the key: it can be stored again, and Find then gives the folder
    // that Store returned.
    auto stored = cache.Store(key, [](const std::filesystem::path& entry) { WriteFileAtomically(entry / "a", "x"); });
    EXPECT_EQ(cache.Find(key), stored);
    EXPECT_EQ(ReadFile(stored / "a"), "x");
}

TEST(BakeCache, BakesDoingTheSameJobAtOnceScratchApart) {
    // Two bakes on one cache synthesising the same new line: the one that ends first removes its
    // folder while the other's synthesiser still writes and reads in its own.
    ContentTree tree;
    BakeCache first(tree.Settings().cache);
    BakeCache second(tree.Settings().cache);
    auto mine = first.MakeWorkFolder("speech-0123456789abcdef");
    auto theirs = second.MakeWorkFolder("speech-0123456789abcdef");
    // This has to be an ASSERT: with one shared folder, the remove_all below would take the other
    // bake's line with it.
    ASSERT_NE(mine, theirs);
    EXPECT_TRUE(std::filesystem::is_empty(mine));
    WriteFileAtomically(theirs / "line0.wav", "sound");
    std::filesystem::remove_all(mine);
    EXPECT_EQ(ReadFile(theirs / "line0.wav"), "sound");
}

}  // namespace
}  // namespace content_baker
