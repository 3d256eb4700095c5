/*
 * Checks random draws from a range and the cutting of textures into vertical strips. The range
 * test works on plain values, while the slicer test builds its textures from images made on the
 * spot and so needs the drawing context its fixture opens first.
 */
#include "engine/core/object.hpp"
#include "engine/window/testing/drawing_context.hpp"
#include "games/elements/layout/range_value.hpp"
#include "games/elements/layout/vertical_image_slicer.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace games::layout {
namespace {

TEST(RangeValueTest, WholeRangesIncludeBothEndsAndBadRangesSayWhy) {
    engine::Random::SeedShared(3);
    EXPECT_EQ(RangeValue<int>(3, 3).GetRandomValue(), 3);
    std::set<int> drawn;
    // The set drops repeats, so equality with the four values demands that both ends turn up and
    // nothing outside them does.
    for (int i = 0; i < 200; ++i) drawn.insert(RangeValue<int>(2, 5).GetRandomValue());
    EXPECT_EQ(drawn, (std::set<int>{2, 3, 4, 5}));
    float value = RangeValue<float>(0.5f, 1.5f).GetRandomValue();
    EXPECT_GE(value, 0.5f);
    EXPECT_LE(value, 1.5f);
    try {
        RangeValue<int>(5, 2).GetRandomValue();
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        // Searching backwards from position 0 can match just at the start; the type name that
        // follows is left open.
        EXPECT_EQ(std::string(error.what()).rfind("Invalid range: Min (5) > Max (2) for type ", 0), 0u);
    }
    // The range itself is valid here; it is the type double that is refused.
    EXPECT_THROW(RangeValue<double>(1, 2).GetRandomValue(), std::logic_error);
}

// Textures live in a drawing context: one offscreen window for the program.
class VerticalImageSlicerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::testing::DrawingContextWindow(); }
};

TEST_F(VerticalImageSlicerTest, OuterStripsShareWhatTheMiddleOnesLeave) {
    struct Case {
        int width, slices, middle;
        std::vector<int> widths;
    };
    VerticalImageSlicer slicer;
    // The two outer strips halve the remainder: 1000 - 3 * 200 gives 200 each, and 1001 - 300 =
    // 701 gives 350 each with one column left out.
    for (const auto& c : {Case{1000, 5, 200, {200, 200, 200, 200, 200}}, Case{1001, 3, 300, {350, 300, 350}}}) {
        engine::Image image(c.width, 2);
        image.Set(350, 1, glm::u8vec4(255));
        auto texture = engine::Texture::FromImage(image);
        auto strips = slicer.GetSlicedTextures(*texture, c.slices, c.middle);
        std::vector<int> widths;
        for (const auto& strip : strips) {
            widths.push_back(strip->Width());
            EXPECT_FALSE(strip->HoldsPixels()) << "a strip is on the GPU alone once cut";
        }
        EXPECT_EQ(widths, c.widths);
        if (c.slices == 3) EXPECT_EQ(strips[1]->Pixels().At(0, 1), glm::u8vec4(255));  // column 350
    }
    auto texture = engine::Texture::FromImage(engine::Image(100, 1));
    EXPECT_THROW(slicer.GetSlicedTextures(*texture, 1, 0), std::invalid_argument);
    EXPECT_THROW(slicer.GetSlicedTextures(*texture, 3, 0), std::invalid_argument);
    EXPECT_THROW(slicer.GetSlicedTextures(*texture, 4, 60), std::invalid_argument);  // 120 of middle in 100
    EXPECT_THROW(slicer.GetSlicedTextures({texture.Raw(), texture.Raw()}, 2, 10), std::invalid_argument);
    EXPECT_EQ(slicer.GetSlicedTextures({texture.Raw()}, 2, 10).at(texture.Raw()).size(), 2u);
    engine::ReleaseQueue::Drain();
}

}  // namespace
}  // namespace games::layout
