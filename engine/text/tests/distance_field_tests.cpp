#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/text/distance_field.hpp"

namespace engine::test {
namespace {

// A shape by its signed distance in pixels, positive inside.
using SignedDistance = std::function<float(float x, float y)>;

// Anti-aliased coverage of a shape, as a rasteriser gives it: the share of each pixel inside,
// sampled 16 x 16 times a pixel.
std::vector<uint8_t> Coverage(const SignedDistance& shape, int width, int rows, int pitch) {
    constexpr int Samples = 16;
    std::vector<uint8_t> pixels(static_cast<size_t>(pitch) * static_cast<size_t>(rows), 0);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            int inside = 0;
            for (int sy = 0; sy < Samples; ++sy)
                for (int sx = 0; sx < Samples; ++sx)
                    inside += shape(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / Samples,
                                    static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / Samples) > 0;
            pixels[static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x)] =
                static_cast<uint8_t>(std::lround(255.0 * inside / (Samples * Samples)));
        }
    }
    return pixels;
}

TEST(DistanceFieldTest, FieldFollowsTheTrueDistanceOfSmoothAndCorneredShapes) {
    constexpr int Spread = 6;
    constexpr float StepsPerPixel = 128.0f / Spread;
    struct Case {
        const char* name;
        int width, rows, pitch;
        SignedDistance shape;
        // How far off the outline may be placed: a little for smooth shapes, more beside outer
        // corners, whose coverage cannot tell where the corner lies.
        float onOutline;
    };
    const auto disc = [](float cx, float cy, float radius) {
        return [=](float x, float y) { return radius - std::hypot(x - cx, y - cy); };
    };
    // A box by its centre and half sides, turned by an angle: straight edges and sharp outer corners.
    const auto box = [](float cx, float cy, float halfWidth, float halfHeight, float angle) {
        return [=](float x, float y) {
            float c = std::cos(angle), s = std::sin(angle);
            float u = std::fabs(c * (x - cx) + s * (y - cy)) - halfWidth;
            float v = std::fabs(-s * (x - cx) + c * (y - cy)) - halfHeight;
            return -(std::hypot(std::max(u, 0.0f), std::max(v, 0.0f)) + std::min(std::max(u, v), 0.0f));
        };
    };
    // A ring: the hole's pixels lie outside, though the shape surrounds them.
    const SignedDistance ring = [](float x, float y) { return 3.2f - std::fabs(std::hypot(x - 16.4f, y - 15.7f) - 9); };

    for (const Case& c : {Case{"disc", 30, 29, 30, disc(15.3f, 14.6f, 10.4f), 0.2f},
                          Case{"turned square", 29, 28, 29, box(14.2f, 13.6f, 8, 8, 0.5236f), 0.45f},
                          Case{"ring", 33, 32, 33, ring, 0.2f},
                          // Sides partway through pixels, and rows padded beyond the width.
                          Case{"upright box", 14, 7, 18, box(5.97f, 3.1f, 3.37f, 1.7f, 0), 0.45f}}) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> coverage = Coverage(c.shape, c.width, c.rows, c.pitch);
        std::vector<uint8_t> field = DistanceFieldFromCoverage(coverage, c.width, c.rows, c.pitch, Spread);
        const int fieldWidth = c.width + 2 * Spread;
        const int fieldRows = c.rows + 2 * Spread;
        ASSERT_EQ(field.size(), static_cast<size_t>(fieldWidth * fieldRows));

        float worstOnOutline = 0;
        float worstWithinSpread = 0;
        int wrongSide = 0;
        for (int y = 0; y < fieldRows; ++y) {
            for (int x = 0; x < fieldWidth; ++x) {
                float distance = c.shape(static_cast<float>(x - Spread) + 0.5f, static_cast<float>(y - Spread) + 0.5f);
                float expected = std::clamp(128 + distance * StepsPerPixel, 0.0f, 255.0f);
                float error = std::fabs(field[static_cast<size_t>(y * fieldWidth + x)] - expected) / StepsPerPixel;
                // Near the outline the field decides where it is drawn; further out it only softens
                // outlines and shadows.
                if (std::fabs(distance) < 1) worstOnOutline = std::max(worstOnOutline, error);
                if (std::fabs(distance) < Spread - 1) worstWithinSpread = std::max(worstWithinSpread, error);
                // Beyond the spread, only which side the pixel lies on is left.
                bool inside = field[static_cast<size_t>(y * fieldWidth + x)] > 128;
                if (std::fabs(distance) > 0.5f && inside != (distance > 0)) ++wrongSide;
            }
        }
        EXPECT_LT(worstOnOutline, c.onOutline);
        EXPECT_LT(worstWithinSpread, 0.5f);
        EXPECT_EQ(wrongSide, 0);
    }
}

TEST(DistanceFieldTest, EmptyCoverageIsFarOutsideAndBadSizesAreRefused) {
    std::vector<uint8_t> empty(5 * 4, 0);
    std::vector<uint8_t> field = DistanceFieldFromCoverage(empty, 5, 4, 5, 3);
    ASSERT_EQ(field.size(), static_cast<size_t>(11 * 10));
    EXPECT_TRUE(std::all_of(field.begin(), field.end(), [](uint8_t v) { return v == 0; }));

    EXPECT_THROW(DistanceFieldFromCoverage(empty, 5, 5, 5, 3), std::invalid_argument);  // one row short
    EXPECT_THROW(DistanceFieldFromCoverage(empty, 6, 4, 5, 3), std::invalid_argument);  // pitch under width
    EXPECT_THROW(DistanceFieldFromCoverage(empty, 5, 4, 5, 0), std::invalid_argument);  // no spread
}

}  // namespace
}  // namespace engine::test
