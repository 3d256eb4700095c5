// Frames over the window's surface drawn only where they differ from the last one drawn: the
// surface ends each frame as drawing it whole would leave it, a frame in which nothing changed
// draws nothing, and one in which an item changed draws about that item alone.

#include "engine/render/held_passes.hpp"
#include "engine/render/screen_boxes.hpp"
#include "render_fixture.hpp"

#include <fmt/format.h>

#include <optional>

namespace engine::testing {
namespace {

class ScreenFrameTest : public RenderTest {};

// A camera's pass and an overlay pass over it, as the render system draws a scene.
struct Scene {
    glm::vec4 clear{0, 0, 0, 1};
    glm::vec2 mover{50.5f, 50.5f};
    glm::u8vec4 moverColour = Red;
    glm::vec2 farMover{185.5f, 15.5f};  // in the corner across, over the backdrop alone
    bool badge = false;                 // an item added to the overlay
    glm::u8vec4 painted = Green;        // the picture's corner pixel
    bool pictureBetween = false;        // a render texture drawn into between the passes
    bool covered = false;               // a backdrop over the whole surface below the rest
    std::optional<glm::vec2> mask;      // a mask, and a picture of the whole surface seen only inside it
    glm::vec2 cameraMoved{0};           // pixels the camera's pass looks further right and up
};

// The box round those a frame drew in, or none when whole, and what it left on the surface.
struct Shown {
    bool changed = false;
    std::optional<glm::ivec4> box;
    std::vector<glm::ivec4> boxes;
    Image pixels;
    int drawCalls = 0;
};

class Frames {
public:
    Frames() : _picture(Texture::FromImage(Image(8, 8, Green))), _between(RenderTexture::Create({16, 16})) {}

    void Draw(Renderer& r, const Scene& scene) {
        if (scene.painted != _painted) _picture->SetPixel(0, 0, scene.painted);
        _painted = scene.painted;
        Camera camera = Camera::ForTarget(ScreenSize);
        camera.center += scene.cameraMoved / 100.0f;
        r.BeginScreen(ScreenSize, camera, scene.clear);
        if (scene.covered)
            r.Draw(RenderTest::Quad({200, 100}, {191, 230, 255, 255}), RenderTest::AtPixels(100, 50),
                   {.sort = {0, -1}});
        r.Draw(RenderTest::Quad({120, 60}, {200, 120, 40, 255}), RenderTest::AtPixels(70, 40), {});
        r.Draw(RenderTest::Quad({10, 10}, scene.moverColour), RenderTest::AtPixels(scene.mover.x, scene.mover.y),
               {.sort = {0, 1}});
        r.Draw(RenderTest::Quad({8, 8}, {160, 160, 0, 160}), RenderTest::AtPixels(scene.farMover.x, scene.farMover.y),
               {.sort = {0, 1}});
        r.DrawSprite(*Sprite::Whole(_picture), {.size = glm::vec2(0.16f)}, RenderTest::AtPixels(150.5f, 60.5f),
                     {.sort = {0, 2}});
        if (scene.mask) {
            r.Draw(RenderTest::Quad({30, 30}), RenderTest::AtPixels(scene.mask->x, scene.mask->y), {.writesMask = 0});
            r.Draw(RenderTest::Quad({200, 100}, Green), RenderTest::AtPixels(100, 50),
                   {.sort = {0, 3}, .maskInteraction = MaskInteraction::VisibleInside});
        }
        r.End();
        if (scene.pictureBetween) {
            r.Begin(*_between, Camera::ForTarget({16, 16}), glm::vec4(1));
            r.End();
        }
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize));
        r.Draw(RenderTest::Quad({20, 20}, Blue), RenderTest::AtPixels(180, 80), {});
        if (scene.badge) r.Draw(RenderTest::Quad({8, 8}, Green), RenderTest::AtPixels(20, 85), {.sort = {0, 1}});
        r.End();
    }

    // Drawn as a frame that is compared with the last one drawn so.
    Shown Compared(Renderer& r, const Scene& scene) {
        HoldScreenPasses(r, true);
        r.ResetStats();
        r.BeginScreenFrame();
        Draw(r, scene);
        Renderer::ScreenChange change = r.ScreenFrameChange();
        r.EndScreenFrame(change.changed, change.boxes);
        HoldScreenPasses(r, false);
        std::optional<glm::ivec4> box;
        if (!change.boxes.empty()) box = ScreenBoxes(change.boxes).Bounds();
        return {change.changed, box, change.boxes, r.ReadScreen(ScreenSize), r.Stats().drawCalls};
    }

    // Drawn whole, as a frame that nothing compares.
    Image Whole(Renderer& r, const Scene& scene) {
        HoldScreenPasses(r, true);
        Draw(r, scene);
        HoldScreenPasses(r, false);
        return r.ReadScreen(ScreenSize);
    }

private:
    Ref<Texture> _picture;
    glm::u8vec4 _painted = Green;
    Ref<RenderTexture> _between;
};

// What `draw` leaves on the surface in each of two colours, each drawn whole with a kept layer of
// its own: a frame drawn whole leaves nothing to compare with.
template <typename DrawInColour>
std::vector<Image> DrawnWholeInEachColour(Renderer& r, DrawInColour draw) {
    std::vector<Image> whole;
    for (glm::u8vec4 colour : {Green, Red}) {
        CachedLayer layer;
        HoldScreenPasses(r, true);
        draw(layer, colour);
        HoldScreenPasses(r, false);
        whole.push_back(r.ReadScreen(ScreenSize));
    }
    return whole;
}

// `draw` as a frame compared with the last one drawn so, with the renderer's stats of it alone.
template <typename DrawFrame>
Renderer::ScreenChange DrawnCompared(Renderer& r, DrawFrame draw) {
    HoldScreenPasses(r, true);
    r.ResetStats();
    r.BeginScreenFrame();
    draw();
    Renderer::ScreenChange change = r.ScreenFrameChange();
    r.EndScreenFrame(change.changed, change.boxes);
    HoldScreenPasses(r, false);
    return change;
}

bool Holds(const glm::ivec4& box, glm::ivec2 pixel) {
    return pixel.x >= box.x && pixel.x < box.x + box.z && pixel.y >= box.y && pixel.y < box.y + box.w;
}

TEST_F(ScreenFrameTest, AFrameIsDrawnOnlyWhereItDiffersFromTheLast) {
    struct Step {
        const char* name;
        Scene scene;
        bool changed;
        bool whole;
        // Pixels the box must hold, when drawn in part: where the change lay and lies.
        std::vector<glm::ivec2> within;
    };
    Scene moved{.mover = {80.5f, 50.5f}};
    Scene recoloured = moved;
    recoloured.moverColour = White;
    Scene badged = recoloured;
    badged.badge = true;
    Scene painted = badged;
    painted.painted = Red;
    Scene between = painted;
    between.pictureBetween = true;
    Scene cleared = painted;
    cleared.clear = {0, 0, 0.5f, 1};
    const Step steps[]{
        {"the first frame", Scene{}, true, true, {}},
        {"nothing changed", Scene{}, false, false, {}},
        {"an item moved", moved, true, false, {{46, 46}, {54, 54}, {76, 46}, {84, 54}}},
        {"still", moved, false, false, {}},
        {"its colour changed", recoloured, true, false, {{76, 46}, {84, 54}}},
        {"an item added over it", badged, true, false, {{17, 82}, {23, 88}}},
        {"a picture painted", painted, true, false, {{143, 53}}},
        {"a render texture drawn between the passes", between, true, true, {}},
        {"the clear colour changed", cleared, true, true, {}},
        {"still again", cleared, false, false, {}},
    };
    Frames frames;
    Renderer& r = Draw();
    // What each frame draws whole, first: a frame drawn whole leaves nothing to compare with.
    std::vector<Image> whole;
    for (const Step& step : steps) whole.push_back(frames.Whole(r, step.scene));
    frames.Whole(r, Scene{.clear = {1, 1, 1, 1}});
    for (size_t i = 0; i < std::size(steps); ++i) {
        const Step& step = steps[i];
        SCOPED_TRACE(step.name);
        Shown shown = frames.Compared(r, step.scene);
        EXPECT_EQ(shown.changed, step.changed);
        EXPECT_LE(Difference(shown.pixels, whole[i]), 0);
        if (!step.changed) EXPECT_EQ(shown.drawCalls, 0);
        if (!step.changed || step.whole) {
            EXPECT_FALSE(shown.box.has_value());
            continue;
        }
        ASSERT_TRUE(shown.box.has_value());
        EXPECT_LT(shown.box->z * shown.box->w, ScreenSize.x * ScreenSize.y / 8);
        for (glm::ivec2 pixel : step.within)
            EXPECT_TRUE(Holds(*shown.box, pixel)) << fmt::format("({}, {}) left out", pixel.x, pixel.y);
    }
}

// The copy of a kept picture onto the surface, not made ready by a first frame that drew nothing
// (the app's), is made ready while the main thread waits for the loader's threads: the pixel it
// writes does not show, the next frame being drawn whole, and it is made ready once.
TEST_F(ScreenFrameTest, TheCopyMadeReadyWhileWaitingLeavesNoPixelOfItsOwn) {
    auto r = New<Renderer>();
    auto frame = [&] {
        return DrawnCompared(*r, [&] {
            r->BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(1, 0, 0, 1));
            r->End();
        });
    };
    r->WhileWaiting();  // before any pass over the surface: nothing to make ready
    frame();
    EXPECT_TRUE(frame().changed) << "drawn whole while the copy is still to be made ready";
    r->WhileWaiting();
    const Renderer::ScreenChange change = frame();
    EXPECT_TRUE(change.changed && change.boxes.empty()) << "drawn whole after the wait";
    EXPECT_EQ(Difference(r->ReadScreen(ScreenSize), Image(ScreenSize.x, ScreenSize.y, Red)), 0);
    EXPECT_FALSE(frame().changed) << "made ready";
    r->WhileWaiting();
    EXPECT_FALSE(frame().changed) << "made ready once";
}

// Items that move in corners apart are drawn each in a box of its own, and the frame leaves the
// surface as drawing it whole would: see-through ones blended once, what lies between them kept.
TEST_F(ScreenFrameTest, ItemsMovingApartAreDrawnInBoxesApart) {
    Frames frames;
    Renderer& r = Draw();
    const Scene before{};
    Scene after{.mover = {46.5f, 54.5f}, .farMover = {180.5f, 20.5f}};
    const Image whole = frames.Whole(r, after);
    frames.Whole(r, Scene{.clear = {1, 1, 1, 1}});
    frames.Compared(r, before);
    Shown shown = frames.Compared(r, after);
    ASSERT_TRUE(shown.changed);
    EXPECT_EQ(Difference(shown.pixels, whole), 0);
    ASSERT_EQ(shown.boxes.size(), 2u);
    int64_t pixels = 0;
    for (const glm::ivec4& box : shown.boxes) pixels += int64_t(box.z) * box.w;
    EXPECT_LT(pixels, ScreenSize.x * ScreenSize.y / 16);
    EXPECT_FALSE(Holds(shown.boxes[0], {120, 40}) || Holds(shown.boxes[1], {120, 40}));
    for (glm::ivec2 pixel : {glm::ivec2(46, 46), glm::ivec2(176, 24), glm::ivec2(188, 12)})
        EXPECT_TRUE(Holds(shown.boxes[0], pixel) || Holds(shown.boxes[1], pixel))
            << fmt::format("({}, {}) left out", pixel.x, pixel.y);
}

// A camera that moves moves every item of its pass on the surface, but the clear around them
// stays: the frame is drawn where they lay and lie, and the rest keeps its pixels.
TEST_F(ScreenFrameTest, ACameraThatMovesHasItsItemsDrawnAgainWhereTheyLayAndLieAlone) {
    Frames frames;
    Renderer& r = Draw();
    const Scene walked{.cameraMoved = {3.25f, 0}}, further{.cameraMoved = {6.5f, 0.5f}};
    const Image whole = frames.Whole(r, walked), wholeFurther = frames.Whole(r, further);
    frames.Whole(r, Scene{.clear = {1, 1, 1, 1}});
    frames.Compared(r, Scene{});
    for (const auto& [scene, expected] : {std::pair{walked, whole}, std::pair{further, wholeFurther}}) {
        Shown shown = frames.Compared(r, scene);
        ASSERT_TRUE(shown.changed);
        EXPECT_EQ(Difference(shown.pixels, expected), 0);
        ASSERT_FALSE(shown.boxes.empty());
        for (const glm::ivec4& box : shown.boxes) {
            EXPECT_FALSE(Holds(box, {100, 90}));  // the clear above the items, in both frames
            EXPECT_FALSE(Holds(box, {180, 80}));  // the overlay's item, whose camera stayed
        }
    }
}

// Items added or taken away, as a particle is born and another moves: the items between them in
// the drawing order that stayed as they were, matched again past those added, are not drawn again.
TEST_F(ScreenFrameTest, ItemsAddedAmongStillOnesLeaveTheStillOnesOut) {
    Renderer& r = Draw();
    auto draw = [&](glm::vec2 mover, bool badge) {
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        r.Draw(RenderTest::Quad({10, 10}, Red), RenderTest::AtPixels(mover.x, mover.y), {.sort = {0, 1}});
        r.Draw(RenderTest::Quad({60, 40}, {200, 120, 40, 255}), RenderTest::AtPixels(100, 50), {.sort = {0, 2}});
        if (badge) r.Draw(RenderTest::Quad({8, 8}, Green), RenderTest::AtPixels(180.5f, 85.5f), {.sort = {0, 3}});
        r.Draw(RenderTest::Quad({8, 8}, Blue), RenderTest::AtPixels(180.5f, 15.5f), {.sort = {0, 4}});
        r.End();
    };
    HoldScreenPasses(r, true);
    draw({24.5f, 20.5f}, true);
    HoldScreenPasses(r, false);
    const Image whole = r.ReadScreen(ScreenSize);
    Renderer::ScreenChange change;
    for (auto [mover, badge] : {std::pair{glm::vec2(20.5f, 20.5f), false}, std::pair{glm::vec2(24.5f, 20.5f), true}}) {
        HoldScreenPasses(r, true);
        r.BeginScreenFrame();
        draw(mover, badge);
        change = r.ScreenFrameChange();
        r.EndScreenFrame(change.changed, change.boxes);
        HoldScreenPasses(r, false);
    }
    EXPECT_EQ(Difference(r.ReadScreen(ScreenSize), whole), 0);
    ASSERT_TRUE(change.changed);
    ASSERT_FALSE(change.boxes.empty()) << "drawn whole";
    for (const glm::ivec4& box : change.boxes)
        EXPECT_FALSE(Holds(box, {100, 50}) || Holds(box, {180, 15}))
            << fmt::format("({}, {}, {}, {})", box.x, box.y, box.z, box.w);
}

// A kept layer whose items change in every frame is drawn straight into the pass: the frame is drawn
// again over its picture's place alone, and leaves the surface as drawing it whole would.
TEST_F(ScreenFrameTest, ALayerDrawnStraightIsDrawnAgainOverItsPlaceAlone) {
    Renderer& r = Draw();
    auto draw = [&](CachedLayer& layer, glm::u8vec4 colour) {
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        r.Draw(RenderTest::Quad({120, 60}, {200, 120, 40, 255}), RenderTest::AtPixels(70, 40), {});
        ASSERT_TRUE(r.BeginCachedLayer(layer, {.sort = {0, 1}}));
        r.Draw(RenderTest::Quad({20, 20}, colour), RenderTest::AtPixels(150.5f, 50.5f), {});
        r.Draw(RenderTest::Quad({6, 6}, White), RenderTest::AtPixels(150.5f, 50.5f), {.sort = {0, 1}});
        r.EndCachedLayer();
        r.End();
    };
    const std::vector<Image> whole = DrawnWholeInEachColour(r, draw);
    CachedLayer shown;
    int straightFrames = 0;
    // The first frame has none before it to be compared with.
    for (int frame = -1; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        const glm::u8vec4 colour = (frame + 2) % 2 ? Red : Green;
        const Renderer::ScreenChange change = DrawnCompared(r, [&] { draw(shown, colour); });
        const bool straight = r.Stats().cachedLayersStraight > 0;
        EXPECT_LE(Difference(r.ReadScreen(ScreenSize), whole[size_t(frame + 2) % 2]), 1);
        if (!straight || frame < 0) continue;
        ++straightFrames;
        ASSERT_FALSE(change.boxes.empty()) << "drawn whole";
        for (const glm::ivec4& box : change.boxes) {
            EXPECT_TRUE(box.x >= 138 && box.y >= 38 && box.x + box.z <= 163 && box.y + box.w <= 63)
                << fmt::format("({}, {}, {}, {})", box.x, box.y, box.z, box.w);
        }
    }
    EXPECT_GE(straightFrames, 3);
}

// A see-through kept layer, which is never drawn straight, whose picture is drawn again where one
// of its items changed: the frame is drawn again over that item's place in the picture alone, and
// leaves the surface as drawing it whole would.
TEST_F(ScreenFrameTest, AKeptPictureDrawnAgainInPartIsDrawnAgainOverThatPartAlone) {
    Renderer& r = Draw();
    // A picture of its own, so that the item changing is drawn in a batch of its own.
    Ref<Texture> picture = Texture::FromImage(Image(8, 8, Green));
    auto draw = [&](CachedLayer& layer, glm::u8vec4 colour) {
        picture->SetPixel(0, 0, colour);
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        r.Draw(RenderTest::Quad({40, 40}, Blue), RenderTest::AtPixels(30, 30), {});
        ASSERT_TRUE(r.BeginCachedLayer(layer, {.sort = {0, 1}}, 0, 0.8f));
        r.Draw(RenderTest::Quad({120, 60}, {200, 120, 40, 255}), RenderTest::AtPixels(90, 50), {});
        r.DrawSprite(*Sprite::Whole(picture), {.size = glm::vec2(0.1f)}, RenderTest::AtPixels(130.5f, 50.5f),
                     {.sort = {0, 1}});
        r.EndCachedLayer();
        r.End();
    };
    const std::vector<Image> whole = DrawnWholeInEachColour(r, draw);
    CachedLayer shown;
    int redrawnInPart = 0;
    // The first frames make the picture and draw it whole.
    for (int frame = 0; frame < 6; ++frame) {
        SCOPED_TRACE(frame);
        const glm::u8vec4 colour = frame % 2 ? Red : Green;
        const Renderer::ScreenChange change = DrawnCompared(r, [&] { draw(shown, colour); });
        EXPECT_LE(Difference(r.ReadScreen(ScreenSize), whole[size_t(frame % 2)]), 1);
        if (frame < 2) continue;
        EXPECT_EQ(r.Stats().cachedLayersRedrawn, 1);
        ASSERT_TRUE(change.changed);
        ASSERT_FALSE(change.boxes.empty()) << "drawn whole";
        for (const glm::ivec4& box : change.boxes)
            EXPECT_TRUE(box.x >= 123 && box.y >= 43 && box.x + box.z <= 138 && box.y + box.w <= 58)
                << fmt::format("({}, {}, {}, {})", box.x, box.y, box.z, box.w);
        ++redrawnInPart;
    }
    EXPECT_EQ(redrawnInPart, 4);
}

// A kept picture over the whole surface (a still backdrop) is copied onto it in a frame drawn whole,
// and drawn as a quad within the boxes of a frame drawn in part, which draws each box without
// ending the driver's work between them: the same pixels either way.
TEST_F(ScreenFrameTest, ABackdropKeptInAPictureIsDrawnWithinTheBoxesNotCopiedIntoEach) {
    Renderer& r = Draw();
    CachedLayer backdrop;
    auto draw = [&](glm::vec2 mover, glm::vec2 farMover) {
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        ASSERT_TRUE(r.BeginCachedLayer(backdrop, {}));
        r.Draw(RenderTest::Quad(glm::vec2(ScreenSize), {90, 160, 220, 255}), RenderTest::AtPixels(100, 50), {});
        r.Draw(RenderTest::Quad({120, 60}, {200, 120, 40, 255}), RenderTest::AtPixels(70, 40), {.sort = {0, 1}});
        r.EndCachedLayer();
        r.Draw(RenderTest::Quad({10, 10}, Red), RenderTest::AtPixels(mover.x, mover.y), {.sort = {0, 1}});
        r.Draw(RenderTest::Quad({8, 8}, {160, 160, 0, 160}), RenderTest::AtPixels(farMover.x, farMover.y),
               {.sort = {0, 1}});
        r.End();
    };
    struct Frame {
        glm::vec2 mover, farMover;
        bool inPart;
    };
    const Frame frames[]{
        {{50.5f, 50.5f}, {185.5f, 15.5f}, false},  // the picture drawn
        {{50.5f, 50.5f}, {185.5f, 15.5f}, false},  // nothing changed
        {{56.5f, 48.5f}, {180.5f, 20.5f}, true},   // two boxes apart
    };
    for (const Frame& frame : frames) {
        HoldScreenPasses(r, true);
        draw(frame.mover, frame.farMover);
        HoldScreenPasses(r, false);
    }
    const Image whole = r.ReadScreen(ScreenSize);
    r.ResetStats();
    HoldScreenPasses(r, true);
    draw(frames[1].mover, frames[1].farMover);
    HoldScreenPasses(r, false);
    EXPECT_EQ(r.Stats().copied, 1) << "the backdrop is not copied in a frame drawn whole";
    for (const Frame& frame : frames) {
        HoldScreenPasses(r, true);
        r.ResetStats();
        r.BeginScreenFrame();
        draw(frame.mover, frame.farMover);
        const Renderer::ScreenChange change = r.ScreenFrameChange();
        r.EndScreenFrame(change.changed, change.boxes);
        HoldScreenPasses(r, false);
        if (!frame.inPart) continue;
        ASSERT_EQ(change.boxes.size(), 2u);
        EXPECT_EQ(r.Stats().copied, 0);
        EXPECT_EQ(Difference(r.ReadScreen(ScreenSize), whole), 0);
    }
}

// Asked to let the driver drop the storage let go, the next two frames are drawn whole, whether
// the pass clears the surface or a backdrop covers it, and the frames after only where they differ.
TEST_F(ScreenFrameTest, FramesAfterTheStorageLetGoIsDroppedAreComparedAgain) {
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "covered" : "cleared");
        Frames frames;
        Renderer& r = Draw();
        Scene scene{.covered = covered};
        frames.Whole(r, Scene{.clear = {1, 1, 1, 1}});
        frames.Compared(r, scene);
        DropStorageLetGo();
        for (int frame = 0; frame < 2; ++frame) {
            Shown shown = frames.Compared(r, scene);
            EXPECT_TRUE(shown.changed && !shown.box) << frame;
        }
        EXPECT_FALSE(frames.Compared(r, scene).changed);
        scene.mover = {80.5f, 50.5f};
        Shown moved = frames.Compared(r, scene);
        EXPECT_TRUE(moved.changed);
        EXPECT_TRUE(moved.box.has_value());
        EXPECT_EQ(Difference(moved.pixels, frames.Whole(r, scene)), 0);
    }
}

// The same where the pass that clears the surface draws nothing and the next, which gives no
// clear, covers it all: the menu's scene camera under game selection. The clears owed are given all
// the same, rather than owed for ever with every frame drawn whole for them.
TEST_F(ScreenFrameTest, FramesAfterTheStorageLetGoIsDroppedAreComparedAgainUnderAPassOverTheWholeSurface) {
    Renderer& r = Draw();
    auto draw = [&] {
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), glm::vec4(0, 0, 0, 1));
        r.End();
        r.BeginScreen(ScreenSize, Camera::ForTarget(ScreenSize), std::nullopt);
        r.Draw(RenderTest::Quad(glm::vec2(ScreenSize), {90, 160, 220, 255}), RenderTest::AtPixels(100, 50), {});
        r.Draw(RenderTest::Quad({10, 10}, Red), RenderTest::AtPixels(50.5f, 50.5f), {.sort = {0, 1}});
        r.End();
    };
    for (int frame = 0; frame < 2; ++frame) DrawnCompared(r, draw);
    ASSERT_FALSE(DrawnCompared(r, draw).changed);
    const Image before = r.ReadScreen(ScreenSize);
    DropStorageLetGo();
    for (int frame = 0; frame < 2; ++frame) {
        const Renderer::ScreenChange change = DrawnCompared(r, draw);
        EXPECT_TRUE(change.changed && change.boxes.empty()) << frame;
    }
    EXPECT_FALSE(DrawnCompared(r, draw).changed) << "still drawn whole for the storage let go";
    EXPECT_EQ(Difference(r.ReadScreen(ScreenSize), before), 0);
}

// A pass with a mask changes only where its triangles differ, the mask's among them: where a mask
// lay and lies, what it clips shows otherwise, and nowhere else.
TEST_F(ScreenFrameTest, AFrameWithMasksIsDrawnWhereItsTrianglesDifferTheMasksAmongThem) {
    struct Step {
        const char* name;
        Scene scene;
        bool whole;
        std::vector<glm::ivec2> within;  // pixels the box must hold
    };
    const glm::vec2 beside{30.5f, 50.5f};
    const Step steps[]{
        {"the first frame", Scene{.mask = glm::vec2(150.5f, 40.5f)}, true, {}},
        {"an item beside the mask moved",
         Scene{.mover = beside, .mask = glm::vec2(150.5f, 40.5f)},
         false,
         {{46, 46}, {26, 46}}},
        {"the mask moved", Scene{.mover = beside, .mask = glm::vec2(120.5f, 40.5f)}, false, {{164, 54}, {106, 26}}},
        {"the mask off the surface", Scene{.mover = beside, .mask = glm::vec2(-60, 40)}, false, {{106, 26}, {134, 54}}},
        {"the mask back", Scene{.mover = beside, .mask = glm::vec2(60.5f, 70.5f)}, false, {{46, 56}, {74, 84}}},
    };
    Frames frames;
    Renderer& r = Draw();
    std::vector<Image> whole;
    for (const Step& step : steps) whole.push_back(frames.Whole(r, step.scene));
    frames.Whole(r, Scene{.clear = {1, 1, 1, 1}});
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(steps[i].name);
        Shown shown = frames.Compared(r, steps[i].scene);
        EXPECT_TRUE(shown.changed);
        EXPECT_LE(Difference(shown.pixels, whole[i]), 0);
        ASSERT_EQ(shown.box.has_value(), !steps[i].whole);
        if (!shown.box) continue;
        EXPECT_LT(shown.box->z * shown.box->w, ScreenSize.x * ScreenSize.y / 4);
        for (glm::ivec2 pixel : steps[i].within)
            EXPECT_TRUE(Holds(*shown.box, pixel)) << fmt::format("({}, {}) left out", pixel.x, pixel.y);
    }
}

// Drawn within boxes, a frame leaves every pixel outside them as the surface held it, its clear
// colour and its items drawn in each.
TEST_F(ScreenFrameTest, AFrameDrawnInBoxesLeavesTheRestOfTheSurface) {
    Frames frames;
    Renderer& r = Draw();
    Scene before{};
    Scene after{.clear = {0, 0, 0.5f, 1}, .mover = {50.5f, 30.5f}};
    const Image kept = frames.Whole(r, before);
    HoldScreenPasses(r, true);
    r.BeginScreenFrame();
    frames.Draw(r, after);
    const glm::ivec4 boxes[]{{40, 20, 30, 60}, {175, 5, 20, 20}};
    r.EndScreenFrame(true, boxes);
    HoldScreenPasses(r, false);
    const Image drawn = r.ReadScreen(ScreenSize);
    const Image all = frames.Whole(r, after);
    EXPECT_NE(kept.At(45, 75), all.At(45, 75));
    for (glm::ivec2 pixel : {glm::ivec2(5, 5), glm::ivec2(45, 85), glm::ivec2(39, 75), glm::ivec2(70, 75),
                             glm::ivec2(120, 15), glm::ivec2(174, 15)})
        EXPECT_EQ(drawn.At(pixel.x, pixel.y), kept.At(pixel.x, pixel.y)) << pixel.x << ", " << pixel.y;
    for (glm::ivec2 pixel :
         {glm::ivec2(50, 30), glm::ivec2(45, 75), glm::ivec2(69, 79), glm::ivec2(185, 15), glm::ivec2(192, 22)})
        EXPECT_EQ(drawn.At(pixel.x, pixel.y), all.At(pixel.x, pixel.y)) << pixel.x << ", " << pixel.y;
}

}  // namespace
}  // namespace engine::testing
