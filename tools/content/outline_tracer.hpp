#pragma once
// Hit-test outlines: the outer edge of each opaque region of a picture, simplified to few points.
// Points are in the picture's pixels with the origin at the bottom left, as the engine's textures are.

#include <array>
#include <cstdint>
#include <vector>

#include "tools/content/image.hpp"

namespace content_baker {

using Polygon = std::vector<std::array<float, 2>>;

struct OutlineSettings {
    uint8_t alphaThreshold = 128;  // a pixel at or above this alpha is solid
    double tolerance = 1.0;        // pixels a simplified edge may stray from the traced one
    int minimumArea = 16;          // smaller regions (specks) get no outline
    int maximumPolygons = 8;       // the largest regions are kept
};

// Outer edges only: holes inside a region count as solid for hit tests. Regions touch when they
// share a side; pixels meeting at a corner form separate regions. Largest region first.
std::vector<Polygon> TraceOutline(const Image& image, const OutlineSettings& settings = {});

// The areas of a colouring page's line art: pixels of less ink than `inkThreshold` joined by their
// sides, numbered from one in reading order (top row first); ink and areas smaller than
// `minimumArea` (gaps in the ink's rim) are zero. Throws std::length_error past 65535 areas.
struct PaperRegionSettings {
    uint8_t inkThreshold = 128;
    int minimumArea = 12;
};
std::vector<uint16_t> LabelPaperRegions(const Image& lines, const PaperRegionSettings& settings = {});

// The areas as the app reads them: opaque pixels whose red is the low byte of the number and green
// the high byte.
Image RegionMapPicture(const std::vector<uint16_t>& regions, int width, int height);

// Whether a point lies inside any of the polygons (even-odd rule per polygon).
bool OutlineContains(const std::vector<Polygon>& outline, float x, float y);

}  // namespace content_baker
