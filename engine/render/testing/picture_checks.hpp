#pragma once
// For test programs that draw: saving what they drew, and comparing pixels with a tolerance.

#include "engine/render/image.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <glm/common.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace engine::testing {

// Saves `image` as NAME.png in $PELLO_PICTURES, or the test's temporary folder, and returns the path.
inline std::filesystem::path SaveTestPicture(const Image& image, const std::string& name) {
    const char* folder = std::getenv("PELLO_PICTURES");
    std::filesystem::path path = std::filesystem::path(folder ? folder : ::testing::TempDir()) / (name + ".png");
    image.SavePng(path);
    return path;
}

// Each channel of the pixel at (x, y), counted from the bottom left, within `tolerance` of `expected`.
inline ::testing::AssertionResult PixelNear(const Image& image, int x, int y, glm::u8vec4 expected, int tolerance = 3) {
    glm::u8vec4 actual = image.At(x, y);
    for (int c = 0; c < 4; ++c)
        if (std::abs(int(actual[c]) - int(expected[c])) > tolerance)
            return ::testing::AssertionFailure()
                   << fmt::format("pixel ({}, {}) is ({}, {}, {}, {}), expected ({}, {}, {}, {})", x, y, actual.r,
                                  actual.g, actual.b, actual.a, expected.r, expected.g, expected.b, expected.a);
    return ::testing::AssertionSuccess();
}

// How far apart two pictures of one size are: the largest difference of any channel of any pixel.
inline int Difference(const Image& a, const Image& b) {
    int most = 0;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            glm::ivec4 d = glm::abs(glm::ivec4(a.At(x, y)) - glm::ivec4(b.At(x, y)));
            most = std::max({most, d.r, d.g, d.b, d.a});
        }
    return most;
}

}  // namespace engine::testing
