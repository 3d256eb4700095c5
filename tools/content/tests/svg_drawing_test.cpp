#include <gtest/gtest.h>

#include <cmath>

#include "tools/content/svg_drawing.hpp"

namespace content_baker {
namespace {

// The smallest box around the pixels with any ink, in drawing units of a 1:1 render.
SvgBox InkOf(const Image& image) {
    int minX = image.width, minY = image.height, maxX = -1, maxY = -1;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if ((image.pixels[static_cast<size_t>(y * image.width + x)] >> 24) != 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
    return SvgBox{double(minX), double(minY), double(maxX - minX + 1), double(maxY - minY + 1)};
}

TEST(SvgDrawingBounds, OpenStrokedPathsAreMeasuredWithTheirStroke) {
    // Each drawing holds one group; its box must hold exactly the pixels a 1:1 render inks.
    const std::vector<std::string> groups{
        R"(<path d="M40 40 Q100 90 160 40" fill="none" stroke="#2e2a5a" stroke-width="12" stroke-linecap="round"/>)",
        R"(<path d="M20 80 L180 80" stroke="#35c7b8" stroke-width="10"/>)",
        R"(<path d="M30 20 L100 60 L170 20" fill="none" stroke="#35c7b8" stroke-width="8" stroke-linejoin="round"/>)",
        R"(<circle cx="100" cy="50" r="30" fill="#35c7b8"/>)",
    };
    for (const auto& group : groups) {
        SvgDrawing drawing(
            R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100"><g id="part">)" + group + "</g></svg>",
            "test.svg");
        auto box = drawing.Bounds("part");
        auto ink = InkOf(drawing.Render(200, 100));
        EXPECT_NEAR(box.x, ink.x, 1.5) << group;
        EXPECT_NEAR(box.y, ink.y, 1.5) << group;
        EXPECT_NEAR(box.x + box.width, ink.x + ink.width, 1.5) << group;
        EXPECT_NEAR(box.y + box.height, ink.y + ink.height, 1.5) << group;
        // The part drawn alone fills its picture: ink touches every edge.
        int width = static_cast<int>(std::lround(box.width)), height = static_cast<int>(std::lround(box.height));
        auto alone = InkOf(drawing.Render(width, height, "part"));
        EXPECT_LE(alone.x, 1) << group;
        EXPECT_LE(alone.y, 1) << group;
        EXPECT_GE(alone.x + alone.width, width - 1) << group;
        EXPECT_GE(alone.y + alone.height, height - 1) << group;
    }
}

}  // namespace
}  // namespace content_baker
