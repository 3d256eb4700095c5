// The tracing engine: touches on the pointer, stroke judgement, painting the reveal, and the rows
// of shapes, on small shapes made here.

#include "cmake/build_tree.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture.hpp"
#include "engine/tween/tween.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/elements/paths/linear_paths.hpp"
#include "games/tracing/engine/idle_scaling.hpp"
#include "games/tracing/engine/stroke_glyphs.hpp"
#include "games/tracing/engine/tests/tracing_test_world.hpp"

#include <cmath>
#include <fstream>

namespace games::tracing::testing {
namespace {

using Heard = std::vector<std::string>;

// Records what the touch controller raises, in order.
struct ControllerLog {
    explicit ControllerLog(TracingTouchController& controller) {
        controller.Clicked().Add([this](glm::vec2) { heard.push_back("clicked"); });
        controller.PointerClicked().Add([this] { heard.push_back("pointer"); });
        controller.ShapeClicked().Add([this](glm::vec2) { heard.push_back("shape"); });
        controller.PointerDragged().Add([this](glm::vec2, float) { heard.push_back("dragged"); });
        controller.DragInterrupted().Add([this](glm::vec2) { heard.push_back("interrupted"); });
        controller.PointerReleased().Add([this] { heard.push_back("released"); });
    }
    Heard heard;
};

class TouchTest : public TracingTestWorld {};

TEST_F(TouchTest, AHoldOnThePointerArmsWithItsFirstMoveDragsWithTheNextAndEndsOffThePointer) {
    auto& pointer = MakePointer("Pointer");
    auto& plain = scene->CreateObject("Shape");
    plain.GetTransform().SetPosition({3, 0, 0});
    plain.AddComponent<engine::CircleCollider2D>().SetRadius(0.5f);
    auto controller = engine::New<TracingTouchController>(engine::Handle<GameHints>(), input);
    controller->SetEnabled(true);
    ControllerLog log(*controller);

    struct Case {
        std::string name;
        std::vector<glm::vec2> moves;  // after the finger goes down at the first
        Heard heard;
    };
    for (const Case& c : {
             Case{"empty space", {{-3, 2}}, {"clicked", "released"}},
             Case{"the shape", {{3, 0}, {3.1f, 0}, {3.2f, 0}}, {"clicked", "shape", "released"}},
             Case{"one move", {{0, 0}, {0.1f, 0}}, {"clicked", "pointer", "released"}},
             Case{"two moves", {{0, 0}, {0.1f, 0}, {0.2f, 0}}, {"clicked", "pointer", "dragged", "released"}},
             Case{"off the pointer",
                  {{0, 0}, {0.1f, 0}, {0.2f, 0}, {1.5f, 0}, {0.1f, 0}},
                  {"clicked", "pointer", "dragged", "interrupted", "released", "released"}},
         }) {
        log.heard.clear();
        Down(c.moves.front());
        for (size_t i = 1; i < c.moves.size(); ++i) Hold(c.moves[i]);
        Up(c.moves.back());
        EXPECT_EQ(log.heard, c.heard) << c.name;
    }
    // Off: nothing is heard.
    controller->SetEnabled(false);
    log.heard.clear();
    Down({0, 0});
    Up({0, 0});
    EXPECT_TRUE(log.heard.empty());
    (void)pointer;
}

class ShapeSystemTest : public TracingTestWorld {
protected:
    void SetUp() override {
        TracingTestWorld::SetUp();
        auto& holder = scene->CreateObject("Shapes");
        auto& object = scene->CreateObject("System");
        controller = engine::New<TracingTouchController>(engine::Handle<GameHints>(), input);
        controller->SetEnabled(true);
        single = &object.AddComponent<SingleShapeSystem>();
        single->ShapeHolder = &holder;
        single->_playerPointer = &MakePointer("Pointer");
        single->Initialize(controller, {});
        single->ShapeCompleted().Add([this] { ++completed; });
        single->SwipeReactionRequested().Add([this](glm::vec2) { ++reactions; });
    }

    // The finger from `from` to `to` in steps of `step` units, held all the way.
    void Swipe(glm::vec2 from, glm::vec2 to, float step = 0.05f, bool lift = true) {
        Down(from);
        int steps = static_cast<int>(glm::distance(from, to) / step);
        for (int i = 0; i <= steps; ++i) Hold(glm::mix(from, to, static_cast<float>(i) / std::max(steps, 1)));
        if (lift) Up(to);
    }

    engine::Ref<TracingTouchController> controller;
    engine::Handle<SingleShapeSystem> single;
    int completed = 0;
    int reactions = 0;
};

TEST_F(ShapeSystemTest, AStrokeTracedForwardCompletesOnceAndABackwardOrSkippingFingerDoesNot) {
    GlyphShape bar(BarGlyph(folder), {.Height = 2.8f, .MaxPathDelta = 0.2f});
    single->CreateShape(bar, {});
    auto* path = single->CurrentPath();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->StartPoint(), glm::vec2(-0.7f, 0));
    EXPECT_EQ(glm::vec2(single->PlayerPointer()->GetTransform().Position()), path->StartPoint());

    // From the end backwards: the finger never holds the pointer.
    Swipe({0.7f, 0}, {-0.7f, 0});
    EXPECT_FLOAT_EQ(path->CurrentDistance, 0);
    // Held on the pointer, but moved backwards and then in one leap: progress stays put.
    Down({-0.7f, 0});
    Hold({-0.72f, 0});
    Hold({-0.75f, 0});
    EXPECT_FLOAT_EQ(path->CurrentDistance, 0);
    Up({-0.75f, 0});

    // Forward past four fifths: the pointer lands on the end, the stroke and the shape complete once.
    Swipe({-0.7f, 0}, {0.5f, 0.05f}, 0.05f, false);
    EXPECT_EQ(completed, 1);
    EXPECT_FLOAT_EQ(path->CurrentDistance, 1);
    EXPECT_EQ(glm::vec2(single->PlayerPointer()->GetTransform().Position()), path->EndPoint());
    int heardReactions = reactions;
    Hold({0.6f, 0});
    Up({0.6f, 0});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(reactions, heardReactions);  // the controller let go: later moves reach nothing
    EXPECT_FALSE(single->IsDragStarted());

    // The traced bar is revealed inside the mask, the soft edge keeps its own third.
    const auto& pixels = single->CurrentShape()->GetDrawer()->CurrentColors();
    EXPECT_EQ(pixels.At(100, 140), glm::u8vec4(255));
    EXPECT_EQ(pixels.At(100, 125), glm::u8vec4(85, 85, 85, 85));
    EXPECT_EQ(pixels.At(100, 200).a, 0);
}

// Nothing is revealed until a stroke is traced: the reveal's mask and fill, which would cover the
// whole shape and show nothing, are drawn only from the first traced part on.
TEST_F(ShapeSystemTest, AShapesRevealIsDrawnOnlyOnceSomethingOfItIsTraced) {
    GlyphShape bar(BarGlyph(folder), {.Height = 2.8f, .MaxPathDelta = 0.2f});
    single->CreateShape(bar, {});
    const auto& reveal = single->CurrentShape()->_shapeMask;
    auto drawn = [&] { return reveal->_mask->IsActiveAndEnabled() || reveal->_fill->IsActiveAndEnabled(); };
    EXPECT_FALSE(drawn()) << "the reveal is drawn before anything is traced";
    Swipe({0.7f, 0}, {-0.7f, 0});
    EXPECT_FALSE(drawn()) << "a finger off the pointer traced nothing, yet the reveal is drawn";
    Swipe({-0.7f, 0}, {0, 0}, 0.05f, false);
    EXPECT_TRUE(reveal->_mask->IsActiveAndEnabled());
    EXPECT_TRUE(reveal->_fill->IsActiveAndEnabled());
    Up({0, 0});
}

TEST_F(ShapeSystemTest, ALevelsMasksAreReadAheadAndMadeBeforeItsShapesWhichThenNeitherReadNorSendThem) {
    auto masks = std::make_shared<GlyphMasks>(engine::ContentPack::Open(PELLO_CONTENT_DIR));
    auto bar = BarGlyph(folder);
    auto glyph = [&](const char* name) {
        StrokeGlyph copy = bar;
        copy.MaskFile = folder / name;
        std::filesystem::copy_file(bar.MaskFile, copy.MaskFile);
        return copy;
    };
    auto a = glyph("a.png"), b = glyph("b.png"), c = glyph("c.png");
    auto make = [&](std::vector<const StrokeGlyph*> level) {
        masks->ReadAhead(level);
        foundation::FrameTaskExtensions::Run(masks->MakeAsync());
        RunFor(0.1f);
    };

    make({&a, &b});
    EXPECT_EQ(masks->MadeCount(), 2u);
    EXPECT_EQ(masks->ReadingCount(), 0u);
    // Made, the masks' files are read no more, and the shape's first frame sends nothing for them.
    std::filesystem::remove(a.MaskFile);
    uint64_t sends = engine::Texture::Sends();
    GlyphShape shape(a, {.Height = 2.8f}, masks);
    auto& view = shape.Instantiate(*single->ShapeHolder);
    EXPECT_EQ(engine::Texture::Sends(), sends);
    EXPECT_EQ(view.Reference()->SourceTexture()->CopyPixels().At(100, 140), glm::u8vec4(255));

    // The next level keeps what it shows again, reads only what is new, and lets the rest go.
    masks->ReadAhead(std::vector<const StrokeGlyph*>{&a, &c});
    EXPECT_EQ(masks->ReadingCount(), 1u);
    make({&a, &c});
    EXPECT_EQ(masks->MadeCount(), 2u);

    // A damaged mask leaves the making to go on, and its shape fails naming it.
    std::ofstream(b.MaskFile) << "not a picture";
    make({&b});
    EXPECT_EQ(masks->MadeCount(), 0u);
    try {
        (void)masks->Mask(b);
        ADD_FAILURE() << "a damaged mask was made";
    } catch (const engine::ImageError& error) {
        EXPECT_NE(std::string(error.what()).find("b.png"), std::string::npos) << error.what();
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(ShapeSystemTest, ATapOnThePointerCompletesOnlyASingleTapStroke) {
    GlyphShape bar(BarGlyph(folder), {.Height = 2.8f});
    single->CreateShape(bar, {});
    Down({-0.7f, 0});
    Up({-0.7f, 0});
    EXPECT_EQ(completed, 0);

    // The same stroke as a single-tap segment.
    auto& data = single->CurrentShape()->PathsData[0];
    auto& polyline = dynamic_cast<paths::LinearMultiPointsPath&>(data.Path->Path());
    auto& tap = polyline.Owner().AddComponent<paths::SingleTapPath>();
    tap.Points = {polyline._points.front(), polyline._points.back()};
    tap.Initialize();
    data.Path->_path = &tap;
    single->SetPath();
    Down({-0.7f, 0});
    Up({-0.7f, 0});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(glm::vec2(single->PlayerPointer()->GetTransform().Position()), tap.EndPoint());
}

TEST_F(ShapeSystemTest, TheHelpHandRunsAlongTheStrokeAtItsSpeedAndWaitsOutItsTime) {
    GlyphShape bar(BarGlyph(folder), {.Height = 2.8f});
    single->_helpHand = &MakePointer("Hand");
    single->CreateShape(bar, {});
    bool done = false;
    auto help = single->PlayHelpAsync(1, 2, [&] { done = true; });
    RunFor(1.0f);
    // Half a stroke a second: about half-way.
    EXPECT_NEAR(single->HelpHand()->GetTransform().Position().x, 0, 0.05f);
    RunFor(0.9f);
    EXPECT_FALSE(done);
    RunFor(0.2f);
    EXPECT_TRUE(done);
    EXPECT_NEAR(single->HelpHand()->GetTransform().Position().x, 0.7f, 0.02f);
}

TEST_F(ShapeSystemTest, ARowOfShapesIsCompletedAfterTheLastStrokeOfTheLastShape) {
    auto& object = scene->CreateObject("Row");
    auto& row = object.AddComponent<MultipleShapeSystem>();
    row.ShapeHolder = single->ShapeHolder;
    row._playerPointer = single->_playerPointer;
    single->Initialize({}, {});
    row.Initialize(controller, {});
    std::vector<int> shapes;
    int all = 0;
    row.ShapesCompleted().Add([&] { ++all; });
    auto bar = std::make_shared<GlyphShape>(BarGlyph(folder, 2), GlyphLook{.Height = 2.8f});
    row.CreateShapes(
        {{bar, {-2, 0}, 1, false, false}, {bar, {0, 0}, 1, false, false}, {bar, {2, 0.0f}, 0.5f, false, false}}, {});
    ASSERT_EQ(row.Shapes().size(), 3u);
    EXPECT_TRUE(row.Shapes()[0]->Owner().ActiveSelf());
    EXPECT_FALSE(row.Shapes()[1]->Owner().ActiveSelf());
    for (int shape = 0; shape < 3; ++shape)
        for (int stroke = 0; stroke < 2; ++stroke) {
            EXPECT_EQ(all, 0);
            auto* path = row.CurrentPath();
            Swipe(path->StartPoint(), path->EndPoint(), 0.03f);
        }
    EXPECT_EQ(all, 1);
    EXPECT_EQ(row.CurrentShapeIndex(), 3);
    row.Complete();
    EXPECT_TRUE(row.Shapes().empty());
    EXPECT_FALSE(row.PlayerPointer()->Owner().ActiveSelf());
}

// Masks fill the stencil before any fill reads it, whatever the sorting groups: shapes side by
// side, whose pictures overlap, write and read channels of their own, or tracing one would show
// its colour over what is traced of the other.
TEST_F(ShapeSystemTest, ShapesInARowRevealThroughStencilChannelsOfTheirOwn) {
    auto& row = scene->CreateObject("Row").AddComponent<MultipleShapeSystem>();
    row.ShapeHolder = single->ShapeHolder;
    row._playerPointer = single->_playerPointer;
    row.Initialize(controller, {});
    auto bar = std::make_shared<GlyphShape>(BarGlyph(folder, 2), GlyphLook{.Height = 2.8f});
    std::vector<PositionedShapeData> shapes;
    for (int i = 0; i < engine::MaskChannelCount + 1; ++i)
        shapes.push_back({bar, {0.5f * float(i), 0}, 1, false, false});
    row.CreateShapes(shapes, {});
    ASSERT_EQ(row.Shapes().size(), shapes.size());
    for (size_t i = 0; i < row.Shapes().size(); ++i) {
        const auto& mask = row.Shapes()[i]->_shapeMask;
        const int channel = mask->_mask->channel;
        EXPECT_EQ(mask->_fill->MaskChannels(), 1u << channel) << i;
        for (size_t other = i + 1; other < std::min(row.Shapes().size(), i + engine::MaskChannelCount); ++other)
            EXPECT_NE(row.Shapes()[other]->_shapeMask->_mask->channel, channel) << i << " and " << other;
    }
}

class DrawerTest : public TracingTestWorld {
protected:
    Drawer Make(engine::Image reference) {
        auto texture =
            engine::Texture::FromImage(engine::Image(reference.Width(), reference.Height()), {.mipmaps = false});
        auto sprite = engine::Sprite::Whole(texture);
        return Drawer(sprite, texture, std::move(reference), {});
    }
};

TEST_F(DrawerTest, DiscsAreStampedHalfARadiusApartAndCutAtTheTexturesColumns) {
    auto drawer = Make(engine::Image(40, 20, glm::u8vec4(255)));
    auto one = drawer.Disc({5, 5}, 1);
    EXPECT_EQ(one, (std::vector<glm::ivec2>{{5, 4}, {5, 5}}));
    for (auto pixel : drawer.Disc({0, 10}, 4)) EXPECT_GE(pixel.x, 0);
    for (auto pixel : drawer.Disc({39, 10}, 4)) EXPECT_LE(pixel.x, 39);

    // Samples a pixel apart along the middle row (world units are hundredths around the centre).
    // The last sample is stamped too, however near the one before: the stroke's round end.
    std::vector<glm::vec2> samples;
    for (int x = 0; x <= 33; ++x) samples.emplace_back((x - 20) / 100.0f, 0);
    drawer.ChangePath(10, samples);
    const auto& discs = drawer.PointsPixels();
    for (size_t k = 0; k < discs.size(); ++k) EXPECT_EQ(discs[k].empty(), k % 5 != 0 && k != 33) << k;

    // At the start nothing is painted; short of the end everything before the nearest sample's
    // disc; at the end the last disc as well, so that no cap of the track shows past the fill.
    drawer.Paint(samples.front());
    EXPECT_EQ(drawer.CurrentColors().At(0, 10).a, 0);
    drawer.Paint(samples[32]);
    EXPECT_EQ(drawer.LastDrawIndex(), 32);
    EXPECT_EQ(drawer.CurrentColors().At(30, 10).a, 255);
    EXPECT_EQ(drawer.CurrentColors().At(39, 16).a, 0);  // only the disc at 33 reaches there
    drawer.Paint(samples.back());
    EXPECT_EQ(drawer.CurrentColors().At(39, 16).a, 255);
    // Pixels above or below the texture are skipped, never wrapped into another row.
    drawer.ChangePath(30, {{-0.2f, -0.09f}, {0.2f, -0.09f}});
    EXPECT_NO_THROW(drawer.Paint({0.2f, -0.09f}));
}

TEST(LocalizedAudioKeyDescriptorTest, TheLanguagesOwnEntryWinsThenEnglishsThenNone) {
    using services::localization::Language;
    auto key = [](int value) { return engine::EnumKey(static_cast<engine::LoopType>(value)); };
    LocalizedAudioKeyDescriptor descriptor;
    descriptor._localizedKeys = {{{Language::English, Language::French}, key(0)},
                                 {{Language::German, Language::French}, key(1)}};
    EXPECT_EQ(descriptor.GetAudioEnum(Language::German), key(1));
    EXPECT_EQ(descriptor.GetAudioEnum(Language::Spanish), key(0));
    EXPECT_EQ(descriptor.GetAudioEnum(Language::French), key(0));  // the first listing wins
    descriptor._localizedKeys.erase(descriptor._localizedKeys.begin());
    EXPECT_EQ(descriptor.GetAudioEnum(Language::Spanish), std::nullopt);
}

TEST(StrokeGlyphsTest, TheIndexIsReadInOrderAndAFaultNamesTheGlyph) {
    auto glyphs = StrokeGlyphs::Parse(
        R"({"format": 1, "sets": {"latin": {"T": {"mask": "strokes/latin/0054.png", "size": [200, 280], "pen": 28,
            "strokes": [[100, 260, 100, 20], [28, 260, 172, 260]]}, "A": {"mask": "a.png", "size": [200, 280],
            "pen": 28, "strokes": [[0, 0, 1, 1]]}}}})",
        "/pack");
    ASSERT_NE(glyphs.Find("latin", "T"), nullptr);
    EXPECT_EQ(glyphs.Find("latin", "T")->Strokes.size(), 2u);
    EXPECT_EQ(glyphs.Find("latin", "T")->Strokes[1][1], glm::vec2(172, 260));
    EXPECT_EQ(glyphs.Find("latin", "T")->MaskFile, std::filesystem::path("/pack/strokes/latin/0054.png"));
    EXPECT_EQ(glyphs.Characters("latin"), (std::vector<std::string>{"T", "A"}));
    EXPECT_EQ(glyphs.Find("latin", "Q"), nullptr);
    EXPECT_EQ(glyphs.Find("greek", "T"), nullptr);

    for (const char* broken : {R"({"sets": {"latin": {"T": {"size": [200, 280], "pen": 28, "strokes": []}}}})",
                               R"({"sets": {"latin": {"T": {"mask": "t.png", "size": [200, 280], "pen": 28,
                                   "strokes": [[1, 2]]}}}})",
                               R"({"sets": {"latin": {"T": {"mask": "t.png", "size": [0, 280], "pen": 28,
                                   "strokes": [[1, 2, 3, 4]]}}}})"}) {
        try {
            (void)StrokeGlyphs::Parse(broken, "/pack");
            ADD_FAILURE() << broken;
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("latin T"), std::string::npos) << error.what();
        }
    }
    EXPECT_THROW((void)StrokeGlyphs::Parse("[]", "/pack"), std::runtime_error);
}

}  // namespace
}  // namespace games::tracing::testing
