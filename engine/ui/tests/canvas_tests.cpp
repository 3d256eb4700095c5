/*
 * Builds small scenes with the fixture's helpers, renders them with Frame and compares single
 * pixels with the expected colours; other checks read raycasts, layout positions, rebuild counters
 * and picture holds. The numbers rest on a 640 by 360 frame with y pointing up, so a rectangle
 * placed at (x, y) from the canvas centre has its middle at pixel (320 + x, 180 + y). Most probes
 * are chosen where two things overlap, or just inside or outside an edge, so moving or resizing an
 * object means working out its probes again. Changes made between two frames within a test depend
 * on the state left by the earlier one, so their order matters.
 */
#include "ui_fixture.hpp"

#include <algorithm>
#include <cmath>

#include "engine/data/data_error.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/particles/particle_system.hpp"
#include "engine/scene_loading/scene_document.hpp"
#include "engine/scene_render/particle_renderer.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/skeleton_renderer.hpp"
#include "engine/scene_render/text_renderer.hpp"
#include "engine/skeleton/skeleton_animation.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/layout_rebuilder.hpp"
#include "engine/ui/rect_mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/ui_types.hpp"

namespace engine::testing {
namespace {

constexpr glm::u8vec4 Red{255, 0, 0, 255};
constexpr glm::u8vec4 Green{0, 255, 0, 255};
constexpr glm::u8vec4 Blue{0, 0, 255, 255};
constexpr glm::u8vec4 Yellow{255, 255, 0, 255};
// Half brightness is 127.5 in bytes and may land on either side, so comparisons with this grey
// allow a difference of 2.
constexpr glm::u8vec4 Grey{128, 128, 128, 255};

using CanvasTest = UiTest;

// Takes its position in world units, unlike the canvas helpers, whose positions are in canvas
// units from the centre.
SpriteRenderer& AddSprite(SceneObject& object, glm::vec3 position, Ref<Sprite> sprite, int order) {
    object.GetTransform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.SetSortingOrder(order);
    return renderer;
}

// Taking a world unit as 100 pixels, the red sprite covers x 100 to 300, the panel 170 to 470 and
// the green sprite 340 to 540. The probes at 220 and 420 lie in the two overlaps and so tell the
// order; the one at 150 shows that red is drawn at all.
TEST_F(CanvasTest, ACameraCanvasSortsBetweenSpritesAndAnOverlayCoversAll) {
    auto& camera = AddCamera(glm::vec4(0.5f, 0.5f, 0.5f, 1));
    AddSprite(Create("Below"), {2.0f, 1.8f, 0}, FlatSprite(Red, {200, 200}), 0);
    AddSprite(Create("Above"), {4.4f, 1.8f, 0}, FlatSprite(Green, {200, 200}), 10);
    auto& world = AddCanvas(CanvasMode::Camera, &camera);
    // Order 5 lies between the sprites' orders 0 and 10, so this canvas has to take part in the
    // same sorting as they do.
    world.sort = {0, 5};
    AddImage("Panel", world.Owner(), {0, 0}, {300, 120}, glm::vec4(0, 0, 1, 1));
    auto& overlay = AddCanvas();
    AddImage("Bar", overlay.Owner(), {0, 150}, {640, 40}, glm::vec4(1, 1, 0, 1));

    Image image = Frame();
    Save(image, "ui_canvases_mixed");
    EXPECT_TRUE(PixelNear(image, 220, 180, Blue));    // the canvas above the order-0 sprite
    EXPECT_TRUE(PixelNear(image, 150, 180, Red));     // the red sprite outside the panel
    EXPECT_TRUE(PixelNear(image, 420, 180, Green));   // the order-10 sprite above the canvas
    EXPECT_TRUE(PixelNear(image, 320, 330, Yellow));  // the overlay over everything (top edge)
    // Nothing covers the bottom edge here, so the camera's clear colour must still be there after
    // both canvases are drawn.
    EXPECT_TRUE(PixelNear(image, 320, 20, Grey, 2));
}

// The frame must stay 8 pixels wide at each size. Were the 32 pixel sprite simply stretched, its
// frame would be a quarter of the width, 15 pixels on the 60 wide button, and the probe 12 pixels
// in would hit the frame instead of the face.
TEST_F(CanvasTest, SlicedImagesKeepTheirFrameAtEverySize) {
    auto& canvas = AddCanvas();
    auto sprite = FramedSprite({20, 20, 120, 255}, {240, 240, 255, 255}, 32, 8);
    struct Case {
        glm::vec2 position, size;
    } cases[] = {{{-220, 0}, {60, 40}}, {{-40, 0}, {220, 80}}, {{200, 0}, {140, 200}}};
    for (const Case& c : cases) {
        auto& image = AddImage("Button", canvas.Owner(), c.position, c.size, glm::vec4(1));
        image.sprite = sprite;
        image.type = SpriteDrawMode::Sliced;
        AddText("Label", image.Owner(), {0, 0}, c.size, "OK", 24);
    }
    Image image = Frame();
    Save(image, "ui_sliced_buttons");
    for (const Case& c : cases) {
        // The middle of the left edge: for the first case 320 - 220 - 30 = 70, so the probes fall
        // at x 74 and 82.
        glm::ivec2 left(int(320 + c.position.x - c.size.x / 2), int(180 + c.position.y));
        EXPECT_TRUE(PixelNear(image, left.x + 4, left.y, {20, 20, 120, 255}, 4)) << c.size.x;     // in the frame
        EXPECT_TRUE(PixelNear(image, left.x + 12, left.y, {240, 240, 255, 255}, 4)) << c.size.x;  // past it
        // A point on the top edge, a quarter of the width right of the middle; the probe then goes
        // 4 pixels down into the frame.
        glm::ivec2 top(int(320 + c.position.x + c.size.x / 4), int(180 + c.position.y + c.size.y / 2));
        EXPECT_TRUE(PixelNear(image, top.x, top.y - 4, {20, 20, 120, 255}, 4)) << c.size.x;
    }
}

// A picture with a reading side (its light part at the left) faces the other way while the render
// system reads right to left, and only then; one flipped as authored turns back; a picture without
// a reading side, and what lies on the mirrored one, stay as they are.
TEST_F(CanvasTest, PicturesWithAReadingSideMirrorWhileTheTextReadsFromTheRight) {
    // Two flat colours, sampled without smoothing, so a probe well inside either half reads one of
    // them exactly and tells which way the picture faces.
    const glm::u8vec4 light{250, 240, 120, 255}, dark{40, 40, 160, 255};
    auto sideways = [&](bool mirrors) {
        Image pixels(40, 20, dark);  // opaque: no premultiplying to do
        pixels.Fill({0, 0, 20, 20}, light);
        auto texture = Texture::FromImage(std::move(pixels), {.mipmaps = false, .smooth = false});
        auto sprite = Sprite::Whole(texture);
        sprite->SetMirrorsRightToLeft(mirrors);
        return sprite;
    };
    auto& canvas = AddCanvas();
    struct Case {
        const char* name;
        bool mirrors, flipX;
        int y;
    } cases[] = {{"reading", true, false, 300}, {"flipped", true, true, 180}, {"plain", false, false, 60}};
    for (const Case& c : cases) {
        auto& image = AddImage(c.name, canvas.Owner(), {-80, float(c.y - 180)}, {200, 80}, glm::vec4(1));
        image.sprite = sideways(c.mirrors);
        image.flipX = c.flipX;
    }
    auto& onTop = AddImage("onTop", *canvas.Owner().Find("reading"), {200, 0}, {120, 60}, glm::vec4(1));
    onTop.sprite = sideways(false);
    // Each row's image spans x 140 to 340: its light half at the left, unless mirrored.
    auto lightAtLeft = [&](const Image& frame, int y) {
        // Both ends are compared, and exactly one of the two readings must hold. A picture that is
        // missing or drawn in other colours matches neither and fails here, instead of passing as
        // a mirrored one.
        bool atLeft = PixelNear(frame, 160, y, light, 4) && PixelNear(frame, 320, y, dark, 4);
        bool atRight = PixelNear(frame, 160, y, dark, 4) && PixelNear(frame, 320, y, light, 4);
        EXPECT_NE(atLeft, atRight) << "y " << y;
        return atLeft;
    };
    // The last round goes back to left to right, so a mirroring that stuck after the second round
    // would be noticed.
    for (bool rightToLeft : {false, true, false}) {
        render->SetRightToLeft(rightToLeft);
        Image frame = Frame();
        Save(frame, rightToLeft ? "ui_reading_side_rtl" : "ui_reading_side_ltr");
        EXPECT_EQ(lightAtLeft(frame, 300), !rightToLeft) << rightToLeft;
        // The authored flip and the reading direction cancel out: dark is at the left when reading
        // from the left, and light is at the left when reading from the right.
        EXPECT_EQ(lightAtLeft(frame, 180), rightToLeft) << rightToLeft;
        EXPECT_TRUE(lightAtLeft(frame, 60)) << rightToLeft;
        // Spanning x 380 to 500.
        EXPECT_TRUE(PixelNear(frame, 390, 300, light, 4) && PixelNear(frame, 490, 300, dark, 4))
            << "what lies on the mirrored picture, " << rightToLeft;
        // The flag is read after the frame, so it is compared with the direction that frame was
        // drawn in.
        auto& reading = *canvas.Owner().Find("reading")->GetComponent<UiImage>();
        EXPECT_EQ(reading.DrawsMirrored(), rightToLeft);
    }
}

// Clones a button put together by calls instead of loaded from a document, then draws both side by
// side. The copy needs its sprite, its draw mode, its child label and the label's fonts to look
// the same.
TEST_F(CanvasTest, ACopyOfAButtonMadeInCodeKeepsItsPictureAndLabel) {
    TypeRegistry registry;
    RegisterUiTypes(registry);
    auto& canvas = AddCanvas();
    auto& button = AddImage("Button", canvas.Owner(), {-160, 0}, {200, 100}, glm::vec4(1));
    button.sprite = FramedSprite({20, 20, 120, 255}, {240, 240, 255, 255}, 32, 8);
    button.type = SpriteDrawMode::Sliced;
    AddText("Label", button.Owner(), {0, 0}, {200, 100}, "OK", 40).color = glm::vec4(0, 0, 0, 1);

    auto& copy = CloneSceneObject(button.Owner(), &canvas.Owner(), &registry);
    copy.GetComponent<RectTransform>()->SetAnchoredPosition({160, 0});
    auto* label = copy.Find("Label")->GetComponent<UiText>();
    // Asserted, not just expected, so the test ends here if the fonts were not carried over to the
    // copy.
    ASSERT_TRUE(label->HasFontLibrary());
    EXPECT_EQ(label->Text(), "OK");
    EXPECT_EQ(label->Settings().size, 40);

    Image image = Frame();
    Save(image, "ui_copied_button");
    // The buttons stand 160 either side of the middle and are 200 wide, so centre - 96 is 4 pixels
    // inside the left edge, within the 8 pixel frame.
    for (int centre : {160, 480}) {
        EXPECT_TRUE(PixelNear(image, centre - 96, 180, {20, 20, 120, 255}, 4)) << centre;  // the frame
        int dark = 0;
        for (int y = 150; y < 210; ++y)
            for (int x = centre - 60; x < centre + 60; ++x) dark += image.At(x, y).r < 60;
        // The counted box reaches 60 to each side and 30 up and down, well inside the frame, whose
        // red of 20 would count as dark too. The face has a red of 240, so the black letters are
        // what is counted.
        EXPECT_GT(dark, 100) << centre;  // the label
    }
}

// Both text components take authored text only with a font library, given by the loader or
// named, and say which component lacks one.
TEST_F(CanvasTest, AuthoredTextNeedsAFontLibraryInTheWorldAndInUi) {
    TypeRegistry registry;
    RegisterSceneRenderTypes(registry);
    RegisterUiTypes(registry);
    auto& canvas = AddCanvas();
    // Runs the same three steps for each component: loading without fonts fails, loading with
    // injected fonts works, and one added in code without fonts fails when its label is asked for.
    for (std::string type : {"TextRenderer", "UiText"}) {
        std::string yaml = "- name: Sign\n  RectTransform: {}\n  " + type + ": { text: Hi, settings: { size: 30 } }\n";
        SceneDocumentOptions options;
        options.registry = &registry;
        try {
            LoadSceneDocument(*scene, ObjectDocument::ParseYaml(yaml, "sign.yaml"), &canvas.Owner(), options);
            // Reached only if the load did not throw, which would mean that the text was accepted
            // without fonts.
            ADD_FAILURE() << type << " took text without fonts";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("has no font library"), std::string::npos) << error.what();
        }
        // A failed load must leave no half-made object under the canvas. This also relies on the
        // end of the previous round, which destroys the sign that did load.
        EXPECT_EQ(canvas.Owner().Find("Sign"), nullptr) << type;

        // The loader hands components to this function; those that are not label holders, such as
        // the RectTransform, fail the cast and are passed over.
        options.inject = [](Component& component) {
            if (auto* text = dynamic_cast<LabelHolder*>(&component)) text->SetFontLibrary(Fonts());
        };
        auto roots = LoadSceneDocument(*scene, ObjectDocument::ParseYaml(yaml, "sign.yaml"), &canvas.Owner(), options);
        ASSERT_EQ(roots.size(), 1u);
        // The text component is written after the RectTransform in the document, so it is the last
        // one on the object.
        auto* text = dynamic_cast<LabelHolder*>(&roots[0]->Components().back().Get());
        ASSERT_NE(text, nullptr) << type;
        EXPECT_EQ(text->Label().Text(), "Hi");
        EXPECT_EQ(text->Label().Settings().size, 30);
        // Removed at once, as the next round uses the same name and checks that no such object
        // exists.
        roots[0]->DestroyImmediate();

        auto& bare = Create("Bare", &canvas.Owner());
        AddRect(bare, {0, 0}, {100, 40});
        // The two arms create different component types, so the cast to their shared base gives
        // the conditional a single reference type.
        LabelHolder& empty = type == "UiText" ? static_cast<LabelHolder&>(bare.AddComponent<UiText>())
                                              : bare.AddComponent<TextRenderer>();
        try {
            // Adding the component without fonts is allowed; it is asking for the label that
            // throws.
            empty.Label();
            ADD_FAILURE() << type << " gave a label without fonts";
        } catch (const std::logic_error& error) {
            // The whole message is compared: it must name the component type and the object's
            // path, so a reader of the error can find the object.
            EXPECT_EQ(std::string(error.what()), type + " on '" + bare.Path() + "' has no font library");
        }
        bare.DestroyImmediate();
    }
}

// The view covers y 80 to 280. Its content hangs from the top edge and is moved up by 150, so its
// top is at 430 and the 100 high rows reach down to 330, 230, 130 and so on. Only what lies within
// the view may be drawn or touched.
TEST_F(CanvasTest, AMaskClipsScrolledContentForDrawingAndTouches) {
    auto& canvas = AddCanvas();
    // Covers the whole frame for the grey probes but takes no touches; otherwise the raycast
    // outside the view would find it instead of nothing.
    AddImage("Back", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0.5f, 0.5f, 0.5f, 1)).raycastTarget = false;
    auto& view = AddImage("View", canvas.Owner(), {0, 0}, {200, 200}, glm::vec4(1));
    view.Owner().AddComponent<RectMask>();
    auto& content = Create("Content", &view.Owner());
    auto& contentRect = AddRect(content, {0, 0}, {200, 600});
    // Pivot and anchors both sit at the middle of the top edge, so an anchored position of zero
    // lines the content's top up with the view's, and a positive y scrolls it up.
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    contentRect.SetAnchoredPosition({0, 0});
    auto& layout = content.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 0;
    glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 6; ++i) AddImage("Row", content, {0, 0}, {200, 100}, colors[i % 3]);
    auto& scroll = view.Owner().AddComponent<ScrollRect>();
    scroll.content = Handle<RectTransform>(&contentRect);
    scroll.horizontal = false;
    contentRect.SetAnchoredPosition({0, 150});  // rows shifted up by one and a half

    Image image = Frame();
    Save(image, "ui_mask_scroll");
    // The green second row covers y 230 to 330, so it would show at 290 without the mask. In the
    // same way the red fourth row, 30 to 130, would show at 60.
    EXPECT_TRUE(PixelNear(image, 320, 290, Grey, 2));  // above the view: the masked-out rows
    EXPECT_TRUE(PixelNear(image, 320, 260, Green));    // second row, half shown
    EXPECT_TRUE(PixelNear(image, 320, 150, Blue));
    EXPECT_TRUE(PixelNear(image, 320, 60, Grey, 2));  // below the view
    // The clipped rows take no touches outside the view.
    EXPECT_EQ(events->Raycast({320, 290}).graphic, nullptr);
    // The same row that is untouchable at 290 does take the touch at 260, so the mask cuts the row
    // instead of switching it off.
    EXPECT_EQ(events->Raycast({320, 260}).object->Name(), "Row");
}

// Pins one rectangle to the top right corner and stretches another along the bottom, then turns
// the window. Margins must keep their size in canvas units, and so grow in pixels with the scale
// factor.
TEST_F(CanvasTest, AnchorsHoldInPortraitAndLandscape) {
    auto& canvas = AddCanvas();
    auto& scaler = canvas.Owner().AddComponent<CanvasScaler>();
    scaler.referenceResolution = {640, 360};
    // With 1 the height alone sets the scale: 360 / 360 = 1 in landscape and 640 / 360 in
    // portrait, where the canvas is then only 202.5 units wide.
    scaler.matchWidthOrHeight = 1;
    auto& corner = AddImage("Corner", canvas.Owner(), {-10, -10}, {80, 40}, glm::vec4(1, 0, 0, 1));
    corner.Rect().SetPivot({1, 1});
    corner.Rect().SetAnchors({1, 1}, {1, 1});
    auto& bar = AddImage("Bar", canvas.Owner(), {0, 0}, {0, 30}, glm::vec4(0, 0, 1, 1));
    bar.Rect().SetPivot({0.5f, 0});
    bar.Rect().SetAnchors({0, 0}, {1, 0});
    // With the anchors on both side edges, the size is counted relative to the canvas width: -20
    // leaves 10 units free at each side, so in landscape the bar covers x 10 to 630 and y 10 to
    // 40.
    bar.Rect().SetSizeDelta({-20, 30});
    bar.Rect().SetAnchoredPosition({0, 10});

    Image landscape = Frame();
    Save(landscape, "ui_anchors_landscape");
    EXPECT_TRUE(PixelNear(landscape, 625, 345, Red));
    EXPECT_TRUE(PixelNear(landscape, 15, 20, Blue));
    EXPECT_TRUE(PixelNear(landscape, 625, 20, Blue));

    SharedWindow().SetOrientation(ScreenOrientation::Portrait);  // 360 x 640
    Image portrait = Frame();
    Save(portrait, "ui_anchors_portrait");
    float f = canvas.ScaleFactor();  // 640 / 360: matching the height
    EXPECT_NEAR(f, 640.0f / 360.0f, 1e-4f);
    // The landscape probes lie 15 units in from the corner, so here they lie int(15 * 1.78) = 26
    // pixels in.
    EXPECT_TRUE(PixelNear(portrait, 360 - int(15 * f), 640 - int(15 * f), Red));
    EXPECT_TRUE(PixelNear(portrait, int(15 * f), int(20 * f), Blue));
    EXPECT_TRUE(PixelNear(portrait, 360 - int(15 * f), int(20 * f), Blue));
    // The middle stays clear, so neither rectangle has grown across the screen.
    EXPECT_TRUE(PixelNear(portrait, 180, 320, {0, 0, 0, 255}));
}

// Asks the scaler for bare numbers, with no canvas or frame, so each line can be checked by hand
// against the reference of 1280 by 720.
TEST_F(CanvasTest, TheShorterSideKeepsItsUnitsWhicheverWayTheScreenIsTurned) {
    auto made = New<CanvasScaler>();
    auto& scaler = *made;
    scaler.mode = ScaleMode::ScaleWithShorterSide;
    scaler.referenceResolution = {1280, 720};
    // Landscape: 720 units high at any aspect.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1280, 720}), 1.0f);
    // In landscape only the height counts: 720 / 720 = 1, although the width alone would give 960
    // / 1280 = 0.75.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({960, 720}), 1.0f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2520, 1080}), 1.5f);
    // Portrait: 720 wide on tall screens, and 1280 high where the screen is less tall than 9:16,
    // so that a page made for 720 x 1280 is never cut at the bottom.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({720, 1280}), 1.0f);
    // In portrait the reference is turned to 720 by 1280 and the smaller ratio wins: 1080 / 720 =
    // 1.5 against 2340 / 1280 = 1.83.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1080, 2340}), 1.5f);
    // Here the height is the tighter side: 1024 / 1280 = 0.8 against 768 / 720 = 1.07.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({768, 1024}), 0.8f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({0, 720}), 1.0f) << "a screen without size keeps units as pixels";

    // Held to the reference's pixels, it shrinks on a smaller window and no more grows.
    scaler.largestScale = 1;
    // 360 / 720 = 0.5 is under the limit and stays, while the two 1.5 results from above are held
    // at 1.
    EXPECT_FLOAT_EQ(scaler.ScaleFor({640, 360}), 0.5f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2520, 1080}), 1.0f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({1080, 2340}), 1.0f);
    // The limit belongs to the other mode as well: 2560 by 1440 would give 2 and is held at 1.
    scaler.mode = ScaleMode::ScaleWithScreenSize;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2560, 1440}), 1.0f);
    EXPECT_FLOAT_EQ(scaler.ScaleFor({640, 360}), 0.5f);
}

// Places children on a diagonal, each one step right and down: a layout written outside the
// module, through the same passes.
class DiagonalLayout final : public LayoutGroup {
public:
    float step = 30;
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        SetLayoutInputForAxis(0, step * float(RectChildren().size()), 0, 0);
    }
    // Left empty: this layout puts in no size of its own for the vertical axis, and placing the
    // children does not depend on one.
    void CalculateLayoutInputVertical() override {}
    void SetLayoutHorizontal() override { Place(0); }
    void SetLayoutVertical() override { Place(1); }

private:
    // Serves both axes with the same offsets, which is what makes the diagonal: child 1 lies 30
    // from the left and 30 from the top. Offsets on axis 1 run downwards, so local y falls as they
    // grow.
    void Place(int axis) {
        CountPlacement();
        for (size_t i = 0; i < RectChildren().size(); ++i) SetChildAlongAxis(*RectChildren()[i], axis, step * float(i));
    }
};

// Uses the rebuild and label counters to show that work is done only after a change, then lays out
// a group at once without a frame, and lastly reorders children and lets the next frame pick it
// up.
TEST_F(CanvasTest, LayoutsRebuildOnlyWhenSomethingChangedAndCanBeForcedAtOnce) {
    auto& canvas = AddCanvas();
    auto& column = Create("Column", &canvas.Owner());
    AddRect(column, {0, 0}, {300, 100});
    auto& group = column.AddComponent<VerticalLayoutGroup>();
    group.spacing = 10;
    group.padding = {5, 5, 5, 5};
    group.childForceExpandHeight = false;
    auto& fitter = column.AddComponent<ContentSizeFitter>();
    // The fitter sets the column's height from its content, so the 100 given above is only a start
    // and a longer text makes the column taller.
    fitter.verticalFit = FitMode::PreferredSize;
    auto& first = AddText("First", column, {0, 0}, {100, 100}, "One");
    AddText("Second", column, {0, 0}, {100, 100}, "Two lines\nof text");

    Frame();
    // Read after a first frame, so the building of the column is already counted and the later
    // checks see only new work.
    int rebuilds = canvas.LayoutRebuilds();
    int labelLayouts = first.Label().LayoutCount();
    float height = column.GetComponent<RectTransform>()->Rect().Size().y;
    EXPECT_GT(height, 100);  // three lines, spacing and padding
    Step(5);
    EXPECT_EQ(canvas.LayoutRebuilds(), rebuilds);  // nothing changed, nothing rebuilt
    EXPECT_EQ(first.Label().LayoutCount(), labelLayouts);

    first.SetText("One\nTwo\nThree");
    Frame();
    // Exactly one more: the label, the group and the fitter are all affected by the new text but
    // share one rebuild.
    EXPECT_EQ(canvas.LayoutRebuilds(), rebuilds + 1);
    EXPECT_GT(column.GetComponent<RectTransform>()->Rect().Size().y, height);
    // Setting an equal text must not mark the layout as changed.
    first.SetText("One\nTwo\nThree");  // the same text
    Frame();
    EXPECT_EQ(canvas.LayoutRebuilds(), rebuilds + 1);

    auto& diagonal = Create("Diagonal", &canvas.Owner());
    AddRect(diagonal, {0, 0}, {200, 200});
    diagonal.AddComponent<DiagonalLayout>();
    auto& a = AddImage("A", diagonal, {0, 0}, {20, 20}, glm::vec4(1));
    auto& b = AddImage("B", diagonal, {0, 0}, {20, 20}, glm::vec4(1));
    // The positions are read straight after this call, with no frame between, so they can come
    // only from the forced rebuild.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*diagonal.GetComponent<RectTransform>());
    glm::vec3 pa = a.GetTransform().LocalPosition(), pb = b.GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(pb.x - pa.x, 30);
    EXPECT_FLOAT_EQ(pb.y - pa.y, -30);
    EXPECT_FLOAT_EQ(pa.x, -100 + 10);  // from the left edge, by the child's pivot

    // B becomes child 0 and A child 1, so the two must exchange their places along the diagonal.
    b.Owner().SetAsFirstSibling();  // a new order is laid out before the next picture
    Frame();
    EXPECT_FLOAT_EQ(b.GetTransform().LocalPosition().x, pa.x);
    EXPECT_FLOAT_EQ(a.GetTransform().LocalPosition().x, pb.x);
}

// The nested canvas covers x 220 to 320 and the green sibling 270 to 370. The probe at 300 lies in
// the overlap and tells which is in front; those at 260 and 330 show that each stands in its own
// place.
TEST_F(CanvasTest, ANestedCanvasLiesInItsOuterCanvasAndCanSortAboveItsSiblings) {
    auto& canvas = AddCanvas();
    auto& inner = Create("Inner", &canvas.Owner());
    AddRect(inner, {-50, 0}, {100, 100});
    auto& nested = inner.AddComponent<Canvas>();
    nested.overrideSorting = true;
    nested.sort = {0, 10};
    AddImage("Red", inner, {0, 0}, {100, 100}, glm::vec4(1, 0, 0, 1));
    AddImage("Green", canvas.Owner(), {0, 0}, {100, 100}, glm::vec4(0, 1, 0, 1));
    Image image = Frame();
    EXPECT_TRUE(PixelNear(image, 260, 180, {255, 0, 0, 255}));  // placed by its rectangle, not the screen
    EXPECT_TRUE(PixelNear(image, 330, 180, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(image, 300, 180, {255, 0, 0, 255}));  // its own order puts it over the later sibling
    // Without its own order the nested canvas falls back to its place in the tree, where the green
    // image comes later and so covers it.
    nested.overrideSorting = false;
    image = Frame();
    EXPECT_TRUE(PixelNear(image, 300, 180, {0, 255, 0, 255}));
}

// Each child is 100 wide before scaling, so they take 100, 50, 0 and 100 in the row, with 10
// between neighbours.
TEST_F(CanvasTest, ScaledChildrenTakeTheirScaledRoomInARowDownToZero) {
    auto& canvas = AddCanvas();
    auto& row = Create("Row", &canvas.Owner());
    AddRect(row, {0, 0}, {400, 100});
    auto& group = row.AddComponent<HorizontalLayoutGroup>();
    group.spacing = 10;
    group.childControlWidth = false;
    group.childForceExpandWidth = false;
    group.childScaleWidth = true;
    const float scales[] = {1, 0.5f, 0, 1};
    // The running sum of scaled widths and spacing: 0, then 100 + 10 = 110, then 110 + 50 + 10 =
    // 170. The child scaled to zero still takes its spacing, so the last one starts at 180.
    const float lefts[] = {0, 110, 170, 180};
    std::vector<UiImage*> children;
    for (float scale : scales) {
        children.push_back(&AddImage("Child", row, {0, 0}, {100, 50}, glm::vec4(1)));
        children.back()->GetTransform().SetLocalScale({scale, 1, 1});
    }
    Frame();
    for (size_t i = 0; i < children.size(); ++i) {
        float x = children[i]->GetTransform().LocalPosition().x;
        // The row's left edge is at -200, and the position is that of the child's centre, so half
        // the scaled width is added.
        EXPECT_FLOAT_EQ(x, -200 + lefts[i] + 100 * scales[i] * 0.5f) << i;
        // The group makes room for the scale but must not write it into the size, or the child
        // would be shrunk twice.
        EXPECT_FLOAT_EQ(children[i]->Rect().SizeDelta().x, 100) << i;
    }
}

// Lays out a row and a column with the same three lengths in reverse, checks that the children
// themselves are not reordered, and then clears the flag on the row alone.
TEST_F(CanvasTest, AReversedRowAndColumnPlaceTheirLastChildFirstAndFlipBackWhenCleared) {
    auto& canvas = AddCanvas();
    auto& row = Create("Row", &canvas.Owner());
    AddRect(row, {0, 0}, {300, 100});
    auto& across = row.AddComponent<HorizontalLayoutGroup>();
    across.spacing = 10;
    across.childControlWidth = across.childForceExpandWidth = false;
    auto& column = Create("Column", &canvas.Owner());
    AddRect(column, {0, 0}, {100, 300});
    auto& down = column.AddComponent<VerticalLayoutGroup>();
    down.childControlHeight = down.childForceExpandHeight = false;
    std::vector<UiImage*> cells, rows;
    const float widths[] = {40, 60, 80};
    for (float width : widths) {
        cells.push_back(&AddImage("Cell", row, {0, 0}, {width, 50}, glm::vec4(1)));
        rows.push_back(&AddImage("Line", column, {0, 0}, {100, width}, glm::vec4(1)));
    }
    across.SetReverseArrangement(true);
    down.SetReverseArrangement(true);
    Frame();
    // Last to first: 80 at the left edge, then 60, then 40; the column from the top likewise.
    const float lefts[] = {160, 90, 0};
    // The column sets no spacing, so the tops are plain sums, 0, 80 and 80 + 60 = 140, where the
    // row adds 10 between cells.
    const float tops[] = {140, 80, 0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(cells[i]->GetTransform().LocalPosition().x, -150 + lefts[i] + widths[i] / 2) << i;
        EXPECT_FLOAT_EQ(rows[i]->GetTransform().LocalPosition().y, 150 - tops[i] - widths[i] / 2) << i;
    }
    EXPECT_EQ(row.Children().front().Raw(), &cells[0]->Owner());  // the tree keeps its order

    across.SetReverseArrangement(false);
    Frame();
    // The first child, 40 wide, is back at the left edge, so its centre lies 20 in from -150.
    EXPECT_FLOAT_EQ(cells[0]->GetTransform().LocalPosition().x, -150 + 20);
}

TEST_F(CanvasTest, AGridFillsRowsOfCellsFromTheTopLeft) {
    auto& canvas = AddCanvas();
    auto& grid = Create("Grid", &canvas.Owner());
    AddRect(grid, {0, 0}, {200, 200});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = {50, 40};
    layout.spacing = {10, 5};
    layout.columns = 3;
    // The first number is the room at the left and the third the room at the top, as the expected
    // positions below use 4 for x and 6 for y.
    layout.padding = {4, 0, 6, 0};
    std::vector<UiImage*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(&AddImage("Cell", grid, {0, 0}, {1, 1}, glm::vec4(1)));
    Frame();
    for (int i = 0; i < 5; ++i) {
        glm::vec3 p = cells[size_t(i)]->GetTransform().LocalPosition();
        // Cells repeat every 50 + 10 = 60 across and 40 + 5 = 45 down. Cell 4 is in column 1 of
        // row 1, so its centre is at x -100 + 4 + 60 + 25 = -11 and y 100 - 6 - 45 - 20 = 29.
        EXPECT_FLOAT_EQ(p.x, -100 + 4 + float(i % 3) * 60 + 25) << i;
        EXPECT_FLOAT_EQ(p.y, 100 - 6 - float(i / 3) * 45 - 20) << i;
        // The images were made 1 by 1, so this size can come only from the grid.
        EXPECT_EQ(cells[size_t(i)]->Rect().Rect().Size(), glm::vec2(50, 40));
    }
}

// A scale of zero has no inverse, so turning a screen point into the rectangle's own space could
// divide by zero. A scale of -1 does have one: it turns the rectangle over but leaves it as large
// as before.
TEST_F(CanvasTest, CollapsedUiTakesNoTouchesAndMirroredUiStillDoes) {
    auto& canvas = AddCanvas();
    auto& flat = AddImage("Flat", canvas.Owner(), {-150, 0}, {100, 100}, glm::vec4(1, 0, 0, 1));
    flat.GetTransform().SetLocalScale({0, 1, 1});
    // Text under the collapsed image shares its zero scale, so it too must be neither drawn nor
    // touched.
    AddText("Label", flat.Owner(), {0, 0}, {100, 100}, "Zero");
    auto& mirrored = AddImage("Mirrored", canvas.Owner(), {150, 0}, {100, 100}, glm::vec4(0, 1, 0, 1));
    mirrored.GetTransform().SetLocalScale({-1, 1, 1});
    Image image = Frame();
    EXPECT_EQ(events->Raycast({170, 180}).graphic, nullptr);
    EXPECT_EQ(events->Raycast({470, 180}).object.TryGet(), &mirrored.Owner());
    EXPECT_TRUE(PixelNear(image, 470, 180, {0, 255, 0, 255}));
    EXPECT_TRUE(PixelNear(image, 170, 180, {0, 0, 0, 255}));
    glm::vec2 local = flat.Rect().WorldToLocal({170, 180, 0});
    // The result has no useful meaning here, but it must be finite so that NaN or infinity does
    // not spread into later sums.
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y));
}

TEST_F(CanvasTest, CanvasGroupsFadeAndStopTouches) {
    auto& canvas = AddCanvas();
    auto& back = AddImage("Back", canvas.Owner(), {0, 0}, {200, 200}, glm::vec4(0, 0, 1, 1));
    auto& front = AddImage("Front", canvas.Owner(), {0, 0}, {100, 100}, glm::vec4(1, 1, 1, 1));
    auto& group = front.Owner().AddComponent<CanvasGroup>();
    group.alpha = 0.5f;
    group.blocksRaycasts = false;
    Image image = Frame();
    // White at half alpha over blue: red and green come to 128, and blue stays at 255.
    EXPECT_TRUE(PixelNear(image, 320, 180, {128, 128, 255, 255}, 3));
    EXPECT_EQ(events->Raycast({320, 180}).object.TryGet(), &back.Owner());
    group.blocksRaycasts = true;
    // No frame is drawn after the change, so the raycast must read the group's flag as it is now.
    EXPECT_EQ(events->Raycast({320, 180}).object.TryGet(), &front.Owner());
}

// A full-screen cover fading in over a scene: its backdrop hides what lies under it in the cover,
// at every alpha, and the cover still sorts in tree order among its siblings.
TEST_F(CanvasTest, AGroupFadedAsOneShowsNoPartOfItThroughAnother) {
    auto& canvas = AddCanvas();
    AddImage("Scene", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    auto& cover = Create("Cover", &canvas.Owner());
    AddRect(cover, {0, 0}, {640, 360});
    auto& group = cover.AddComponent<CanvasGroup>();
    group.fadeAsOne = true;
    group.alpha = 0.5f;
    auto& hill = AddImage("Hill", cover, {0, 0}, {200, 200}, glm::vec4(1, 0, 0, 1));
    AddImage("Backdrop", cover, {0, 0}, {100, 100}, glm::vec4(0, 0, 1, 1));
    AddImage("Later", canvas.Owner(), {0, 0}, {20, 20}, glm::vec4(0, 1, 0, 1));

    // Also while what it holds moves in every frame: it is still faded as one picture.
    for (float x : {0.0f, 2.0f, 4.0f}) {
        // The hill, 200 wide, still covers the probes at 355 and 395 after moving by 4, so the
        // same colours are expected in each round.
        hill.Owner().GetComponent<RectTransform>()->SetAnchoredPosition({x, 0});
        Image image = Frame();
        // Each colour faded on its own would give the hill a quarter's share under the backdrop.
        EXPECT_TRUE(PixelNear(image, 355, 180, {64, 64, 191, 255}, 3)) << "the hill shows through the backdrop";
        // Only the hill lies here, past the backdrop's edge at 370: half red and half grey give
        // 191, 64, 64. Under the backdrop, half blue and half grey give 64, 64, 191 instead.
        EXPECT_TRUE(PixelNear(image, 395, 180, {191, 64, 64, 255}, 3));
        EXPECT_TRUE(PixelNear(image, 320, 180, Green)) << "a later sibling stays in front of the cover";
        EXPECT_TRUE(group.HoldsPicture());
    }

    group.alpha = 1;
    Image image = Frame();
    EXPECT_TRUE(PixelNear(image, 355, 180, Blue));
    EXPECT_FALSE(group.HoldsPicture()) << "a group standing still keeps no picture";
    group.alpha = 0;
    image = Frame();
    // At zero the cover leaves the scene behind it as it was.
    EXPECT_TRUE(PixelNear(image, 355, 180, Grey, 2));
}

// A popup's dimming leaves out the box its opaque card hides: the frame is the same to the byte as
// the one dimmed whole, wherever the card's edges fall between pixels and where it runs off the
// screen, so no pixel around the box is dimmed twice or left undimmed.
TEST_F(CanvasTest, ADimmingLeavesOutTheBoxItsCardHidesWithTheSamePixels) {
    struct Placement {
        glm::vec2 position, size;
    };
    // One card on whole pixels, one with fractional edges, and one that runs off at the left and
    // the top: -250.4 - 130.25 is past -320, and 120.6 + 95.1 is past 180.
    for (Placement card : {Placement{{0, 0}, {300, 170}}, Placement{{13.3f, -7.7f}, {301.7f, 171.3f}},
                           Placement{{-250.4f, 120.6f}, {260.5f, 190.2f}}}) {
        SCOPED_TRACE(fmt::format("card at {}, {}", card.position.x, card.position.y));
        auto& canvas = AddCanvas();
        AddImage("Stripe", canvas.Owner(), {-100, 0}, {90, 360}, glm::vec4(0.9f, 0.3f, 0.1f, 1));
        auto& dim = AddImage("Dim", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0.1f, 0.1f, 0.3f, 0.55f));
        auto& face = AddImage("Card", canvas.Owner(), card.position, card.size, glm::vec4(1, 1, 0.9f, 1));
        auto& box = Create("Box", &face.Owner()).AddComponent<RectTransform>();
        // The box is set in from the card's edges, so the card's partly covered edge pixels,
        // through which the dimming shows, stay outside it.
        box.Stretch({2.5f, 0.5f}, {2.5f, 0.5f});
        // The frame before LeaveOut is the reference; nothing else changes until the second frame,
        // so any differing byte comes from leaving out the box.
        Image whole = Frame();
        dim.LeaveOut(Handle<RectTransform>(&box));
        Image around = Frame();
        EXPECT_TRUE(std::ranges::equal(whole.Bytes(), around.Bytes()));
        // Destroyed at once, so the next placement is not drawn on top of this one.
        canvas.Owner().DestroyImmediate();
    }
}

// What the box shows is only what is drawn over it, so it is left out only while that can hide it:
// not while the popup fades in its group, nor once the box's object is hidden.
TEST_F(CanvasTest, ADimmingIsDrawnWholeWhileItsPopupFadesOrItsBoxIsHidden) {
    // The half clear card makes it visible whether the dimming is drawn beneath it, which an
    // opaque card would hide.
    auto& canvas = AddCanvas();
    AddImage("Scene", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0.5f, 0.5f, 0.5f, 1));
    auto& popup = Create("Popup", &canvas.Owner());
    AddRect(popup, {0, 0}, {640, 360});
    auto& dim = AddImage("Dim", popup, {0, 0}, {640, 360}, glm::vec4(0, 0, 0, 0.5f));
    auto& card = AddImage("Card", popup, {0, 0}, {200, 100}, glm::vec4(1, 1, 1, 0.5f));
    auto& box = Create("Box", &card.Owner()).AddComponent<RectTransform>();
    // Without insets the box covers the whole card, so the probe in the card's middle lies in the
    // part left out.
    box.Stretch();
    dim.LeaveOut(Handle<RectTransform>(&box));
    // The card here lets what is under it show: left out, the dimming is not there.
    const glm::u8vec4 undimmed{191, 191, 191, 255}, dimmed{159, 159, 159, 255};
    EXPECT_TRUE(PixelNear(Frame(), 320, 180, undimmed, 2));
    EXPECT_TRUE(PixelNear(Frame(), 100, 180, {64, 64, 64, 255}, 2)) << "dimmed around the box";
    auto& group = popup.AddComponent<CanvasGroup>();
    // So close to 1 that the colours stay within the tolerance, yet enough to count as fading and
    // bring the whole dimming back.
    group.alpha = 0.999f;
    EXPECT_TRUE(PixelNear(Frame(), 320, 180, dimmed, 2)) << "fading";
    group.alpha = 1;
    // The alpha is put back to 1 first, so the hidden box is the only thing left that can bring
    // the dimming back.
    box.Owner().SetActive(false);
    EXPECT_TRUE(PixelNear(Frame(), 320, 180, dimmed, 2)) << "hidden";
}

// The loading pill inside a cover: hidden with the cover, it holds no picture, and shows as before
// when the cover comes back.
TEST_F(CanvasTest, AGroupHiddenWithWhatHoldsItLetsItsPictureGo) {
    auto& canvas = AddCanvas();
    auto& cover = Create("Cover", &canvas.Owner());
    AddRect(cover, {0, 0}, {640, 360});
    auto& outer = cover.AddComponent<CanvasGroup>();
    auto& pill = Create("Pill", &cover);
    AddRect(pill, {0, 0}, {100, 40});
    auto& group = pill.AddComponent<CanvasGroup>();
    group.fadeAsOne = true;
    group.alpha = 0.5f;
    AddImage("Shade", pill, {0, -4}, {100, 40}, glm::vec4(0, 0, 1, 1));
    AddImage("Face", pill, {0, 0}, {100, 40}, glm::vec4(1, 0, 0, 1));

    Image shown = Frame();
    // Asserted first, since finding no picture later proves something only if there was one to let
    // go.
    ASSERT_TRUE(group.HoldsPicture());
    // The pill's own alpha stays at 0.5; it goes out of sight only through the group around it.
    outer.alpha = 0;
    Frame();
    EXPECT_FALSE(group.HoldsPicture()) << "nothing draws the pill";
    outer.alpha = 1;
    Image again = Frame();
    EXPECT_TRUE(group.HoldsPicture());
    EXPECT_TRUE(std::ranges::equal(again.Bytes(), shown.Bytes()));
    // Half of the face's red over black. Had the two images faded one by one, the blue shade would
    // add a quarter of its colour here.
    EXPECT_TRUE(PixelNear(shown, 320, 180, {128, 0, 0, 255}, 2)) << "the face over its shade, faded as one";
}

// Two masked views side by side, each in a subtree of its own: the wide content of the first
// must not show through the second's rectangle.
TEST_F(CanvasTest, SiblingMasksKeepTheirContentApart) {
    auto& canvas = AddCanvas();
    AddImage("Back", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0.5f, 0.5f, 0.5f, 1)).raycastTarget = false;
    auto& left = Create("Left", &canvas.Owner());
    AddRect(left, {-160, 0}, {200, 200});
    left.AddComponent<RectMask>();
    // 800 wide around x 160, it would reach to x 560 and so across most of the second view, which
    // covers 380 to 580.
    AddImage("Wide", left, {0, 0}, {800, 200}, glm::vec4(1, 0, 0, 1));
    auto& right = Create("Right", &canvas.Owner());
    AddRect(right, {160, 0}, {200, 200});
    right.AddComponent<RectMask>();
    AddImage("Small", right, {0, 0}, {40, 40}, glm::vec4(0, 0, 1, 1));

    Image image = Frame();
    Save(image, "ui_sibling_masks");
    EXPECT_TRUE(PixelNear(image, 160, 180, Red));      // the first view's own content
    EXPECT_TRUE(PixelNear(image, 320, 180, Grey, 2));  // between the views
    // Inside the second view but beside its small image, which covers 460 to 500, so only leaking
    // red could change the grey.
    EXPECT_TRUE(PixelNear(image, 540, 180, Grey, 2)) << "the first view's content leaks into the second";
    EXPECT_TRUE(PixelNear(image, 480, 180, Blue));
}

TEST_F(CanvasTest, AControlFollowsItsGroupClosingAndOpeningAgain) {
    auto& canvas = AddCanvas();
    auto& face = AddImage("Button", canvas.Owner(), {0, 0}, {100, 100}, glm::vec4(1, 1, 1, 1));
    auto& button = face.Owner().AddComponent<Button>();
    // The group sits on the canvas, above the button, so the button has to follow a change that is
    // not made on itself.
    auto& group = canvas.Owner().AddComponent<CanvasGroup>();
    Step();
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal);
    group.interactable = false;
    // The state is read after a step, not straight after the flag is set.
    Step();
    EXPECT_EQ(button.CurrentState(), SelectionState::Disabled);
    EXPECT_EQ(face.color, button.colors.disabled);
    group.interactable = true;
    Step();
    EXPECT_EQ(button.CurrentState(), SelectionState::Normal) << "the disabled look goes with the group";
    EXPECT_EQ(face.color, button.colors.normal);
}

// Answers any key with the same white picture and notes the keys it was asked to read ahead, so
// tests can tell a picture from the source by its colour and see when it was requested.
class Pictures final : public PictureSource {
public:
    Ref<Sprite> white = FlatSprite({255, 255, 255, 255});
    std::vector<std::string> prefetched;
    Ref<Sprite> FindPicture(std::string_view) override { return white; }
    void PrefetchPicture(std::string_view key) override { prefetched.emplace_back(key); }
};

TEST_F(CanvasTest, AnImageGivenAPictureByKeyHasItReadAheadOfItsFirstDrawing) {
    Pictures pictures;
    render->SetPictures(&pictures);
    auto& canvas = AddCanvas();
    auto& image = AddImage("Icon", canvas.Owner(), {0, 0}, {100, 100}, glm::vec4(1));
    // Red, so that the white seen later cannot come from the sprite set here.
    image.sprite = FlatSprite({255, 0, 0, 255});
    image.SetPicture("games/icon");
    // Checked before any step or frame, so the reading ahead must start in SetPicture itself.
    EXPECT_EQ(pictures.prefetched, std::vector<std::string>{"games/icon"});
    EXPECT_FALSE(image.sprite) << "the key takes the sprite's place";
    Step();
    EXPECT_TRUE(PixelNear(Frame(), 320, 180, {255, 255, 255, 255})) << "drawn from the source";
    image.SetPicture("");
    EXPECT_EQ(pictures.prefetched.size(), 1u) << "no key, nothing to read";
}

// A picture read only when asked, counting its readings and the fields that hold it.
class CountedPicture final : public AssetSource {
public:
    // Takes over the caller's reference, so straight after construction the count is 1 and Held is
    // false.
    explicit CountedPicture(Ref<Sprite> sprite) : sprite(std::move(sprite)) {}
    std::shared_ptr<const void> Load() override {
        ++reads;
        // Hands out the same sprite at each reading, so what a reader keeps shows up in its
        // reference count.
        return ShareObject(sprite);
    }
    // Whether a field or an image holds it.
    bool Held() const { return sprite->RefCount() > 1; }
    Ref<Sprite> sprite;
    int reads = 0;
};

// A badge or a popup's panel that the screen seldom shows: its picture is read at its first
// drawing, not while it is hidden or already given another, and let go as it hides.
TEST_F(CanvasTest, AShownPictureIsReadAtItsFirstDrawingAndHeldOnlyWhileDrawnFromIt) {
    // Follows one picture through hiding, copying, destroying and replacing. The reading counter
    // tells when it is loaded, and Held tells whether anyone besides its source still keeps it.
    TypeRegistry registry;
    RegisterUiTypes(registry);
    auto& canvas = AddCanvas();
    auto badge = std::make_shared<CountedPicture>(FlatSprite(Blue));
    auto& image = AddImage("Badge", canvas.Owner(), {0, 0}, {100, 100}, glm::vec4(1));
    image.Owner().SetActive(false);
    // Given while the image is hidden, so neither this call nor the step after it may cause a
    // reading.
    image.SetShownPicture(LazyAssetRef<Sprite>("badge", badge));
    Step();
    EXPECT_EQ(badge->reads, 0) << "hidden";
    image.Owner().SetActive(true);
    EXPECT_EQ(badge->reads, 0) << "shown, not yet drawn";
    EXPECT_TRUE(PixelNear(Frame(), 320, 180, Blue));
    EXPECT_EQ(badge->reads, 1);

    // Copied while the first image holds the picture. The copy must take over only the means to
    // read it, or the picture would still be held once the first image hides.
    auto& copy = CloneSceneObject(image.Owner(), &canvas.Owner(), &registry);
    copy.GetComponent<RectTransform>()->SetAnchoredPosition({200, 0});
    image.Owner().SetActive(false);
    EXPECT_FALSE(badge->Held()) << "let go once hidden, and the copy had not drawn yet";
    EXPECT_TRUE(PixelNear(Frame(), 520, 180, Blue)) << "the copy reads its own";
    // The first image had let its picture go, so the copy's drawing is a second reading.
    EXPECT_EQ(badge->reads, 2);
    copy.Destroy();
    // Destroy is followed by a step before the check, as the object need not be gone when the call
    // returns.
    Step();
    EXPECT_FALSE(badge->Held());

    // Given its own picture before it is drawn, as a placeholder is, it never reads the shown one.
    image.sprite = FlatSprite(Red);
    image.Owner().SetActive(true);
    EXPECT_TRUE(PixelNear(Frame(), 320, 180, Red));
    // Still 2: an image with a sprite of its own draws that one and leaves the shown picture
    // unread.
    EXPECT_EQ(badge->reads, 2);
    image.sprite.Reset();
    EXPECT_TRUE(PixelNear(Frame(), 320, 180, Blue)) << "nothing else given: the shown picture again";
    EXPECT_TRUE(badge->Held());
    // The replacement comes while the shown picture is held, and the hold is checked after the
    // next frame has drawn the green one.
    image.sprite = FlatSprite(Green);
    EXPECT_TRUE(PixelNear(Frame(), 320, 180, Green));
    EXPECT_FALSE(badge->Held()) << "let go once given another";
}

// Skeletons and particles are drawn by renderers of their own, yet here they must take their place
// between the images before and after them in the tree.
TEST_F(CanvasTest, SkeletonsAndParticlesDrawInsideUiInTreeOrder) {
    Pictures pictures;
    // The skeleton names its picture by a key, and this source answers with white, so the red seen
    // below is the slot's own colour.
    render->SetPictures(&pictures);
    auto& canvas = AddCanvas();
    AddImage("Back", canvas.Owner(), {0, 0}, {640, 360}, glm::vec4(0, 0, 1, 1));
    auto& puppet = Create("Puppet", &canvas.Owner());
    AddRect(puppet, {-100, 0}, {100, 100});
    puppet.GetTransform().SetLocalScale({100, 100, 1});  // skeleton units are the object's
    puppet.AddComponent<SkeletonAnimation>().SetData(ReadSkeletonData(R"({"name": "p", "bones": [{"name": "root"}],
        "slots": [{"name": "s", "bone": "root", "attachment": "a", "color": "ff0000ff"}],
        "skins": [{"name": "default", "attachments": {"s": {"a": {"picture": "any"}}}}], "animations": {}})",
                                                                      "p.json"));
    puppet.AddComponent<SkeletonRenderer>();
    auto& sparks = Create("Sparks", &canvas.Owner());
    AddRect(sparks, {100, 0}, {10, 10});
    auto& system = sparks.AddComponent<ParticleSystem>();
    // Without speed the particles stay on their spot at x 420, and with a size of 60 they cover
    // 390 to 450.
    system.startSpeed = {0, 0};
    system.startSize = {60, 60};
    // Long enough for the particles to be still alive when the frame is drawn after the steps
    // below.
    system.startLifetime = {5, 5};
    system.startColor = glm::vec4(0, 1, 0, 1);
    sparks.AddComponent<ParticleRenderer>();
    // Covers x 425 to 465, so it overlaps only the right part of the particles: 410 shows them
    // alone and 440 shows the cover in front.
    AddImage("Cover", canvas.Owner(), {125, 0}, {40, 40}, glm::vec4(1, 1, 0, 1));
    Step(10);
    Image image = Frame();
    Save(image, "ui_skeleton_particles");
    EXPECT_TRUE(PixelNear(image, 220, 180, {255, 0, 0, 255}));       // the skeleton's slot over the back
    EXPECT_TRUE(PixelNear(image, 410, 180, {0, 255, 0, 255}));       // particles over the back
    EXPECT_TRUE(PixelNear(image, 440, 180, {255, 255, 0, 255}, 3));  // a later sibling over the particles
    EXPECT_TRUE(PixelNear(image, 320, 300, {0, 0, 255, 255}));
}

}  // namespace
}  // namespace engine::testing
