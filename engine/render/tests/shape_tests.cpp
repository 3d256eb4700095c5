/*
 * Builds shape meshes in world units, renders them through the fixture and probes pixels just
 * inside and just outside the expected edges. One unit covers 100 pixels, so a point at 0.5 lies
 * at pixel 50. The last test draws nothing and inspects the mesh built from collapsed input.
 */
#include "render_fixture.hpp"

#include "engine/render/shapes.hpp"

#include <cmath>

namespace engine::testing {
namespace {

using ShapeTest = RenderTest;

TEST_F(ShapeTest, DiscAndRoundedRectangleAreSolidInsideAndSmoothAtTheEdge) {
    Image image = Render([&](Renderer& r) {
        Mesh mesh;
        // The rim crosses column 50 at row 50 + 40 = 90, between the probes at 88 and 92.
        Shapes::Disc(mesh, {0.5f, 0.5f}, 0.4f, {1, 0, 0, 1});
        Shapes::RoundedRect(mesh, {1.1f, 0.1f}, {1.9f, 0.9f}, 0.2f, {0, 0, 1, 1});
        r.Draw(mesh, glm::mat4(1), {});
    });
    Save(image, "disc_and_rounded_rect");
    EXPECT_TRUE(PixelNear(image, 50, 50, Red));
    EXPECT_TRUE(PixelNear(image, 50, 88, Red));
    EXPECT_TRUE(PixelNear(image, 50, 92, Black));
    EXPECT_TRUE(PixelNear(image, 150, 50, Blue));
    // The corner arc is centred on (130, 30) with radius 20, and this pixel is about 26 away from
    // it.
    EXPECT_TRUE(PixelNear(image, 111, 11, Black));  // the rounded-off corner
    EXPECT_TRUE(PixelNear(image, 111, 50, Blue));
    // Some pixel on the disc's rim is partly covered.
    bool blended = false;
    // Row 50 meets the rim at x = 10, so the scan brackets it; a hard edge would give red near 0
    // or 255 alone.
    for (int x = 5; x < 15; ++x) blended = blended || (image.At(x, 50).r > 30 && image.At(x, 50).r < 225);
    EXPECT_TRUE(blended);
}

TEST_F(ShapeTest, LinesCoverTheirWidthAndJoinCorners) {
    const glm::vec2 corner[] = {{0.2f, 0.2f}, {1.0f, 0.2f}, {1.0f, 0.8f}};
    for (LineJoin join : {LineJoin::Miter, LineJoin::Bevel, LineJoin::Round}) {
        Image image = Render([&](Renderer& r) {
            Mesh mesh;
            // Half the width is 5 pixels, so the first segment fills rows 15 to 25 and the second
            // columns 95 to 105.
            Shapes::Line(mesh, corner, {.width = 0.1f, .join = join, .color = {0, 1, 0, 1}});
            r.Draw(mesh, glm::mat4(1), {});
        });
        if (join == LineJoin::Round) Save(image, "line_round_join");
        EXPECT_TRUE(PixelNear(image, 60, 20, Green));
        EXPECT_TRUE(PixelNear(image, 60, 23, Green));
        EXPECT_TRUE(PixelNear(image, 60, 28, Black));
        EXPECT_TRUE(PixelNear(image, 100, 50, Green));
        EXPECT_TRUE(PixelNear(image, 98, 18, Green));  // the inside of the corner
        glm::u8vec4 outer = image.At(104, 16);         // the outer corner: only a miter reaches it
        if (join == LineJoin::Miter)
            EXPECT_TRUE(PixelNear(image, 104, 16, Green));
        else
            EXPECT_LT(outer.g, 128);
        EXPECT_TRUE(PixelNear(image, 15, 20, Black));  // past the butt end
    }
}

TEST_F(ShapeTest, DegenerateShapesGiveNoTrianglesOrFiniteOnes) {
    Mesh mesh;
    const glm::vec2 same[] = {{1, 1}, {1, 1}, {1, 1}};
    Shapes::Line(mesh, same, {});
    Shapes::Disc(mesh, {0, 0}, 0, {1, 1, 1, 1});
    Shapes::ConvexPolygon(mesh, same, {1, 1, 1, 1});
    // Checked before the calls below append to the same mesh, since those do yield triangles.
    EXPECT_TRUE(mesh.indices.empty());
    const glm::vec2 backAndForth[] = {{0, 0}, {1, 0}, {0, 0}};
    // A full reversal has no finite miter point, so the join needs a limit.
    Shapes::Line(mesh, backAndForth, {.join = LineJoin::Miter});
    Shapes::RoundedRect(mesh, {0, 0}, {1, 0.5f}, 5, {1, 1, 1, 1});  // radius larger than the box
    Shapes::Line(mesh, Shapes::RoundedRectPoints({0, 0}, {1, 1}, 0.5f), {.closed = true});
    EXPECT_FALSE(mesh.indices.empty());
    for (const Vertex& v : mesh.vertices) ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
}

}  // namespace
}  // namespace engine::testing
