// The decorative motions over stepped frames: waves, frame animations, the endless strip, the spin.
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene_render/scene_render_types.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "engine/tween/testing/tween_scene_test.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "engine/ui/ui_types.hpp"
#include "foundation/tasks/deferred_calls.hpp"
#include "ui/tools/motion_views.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace ui::tools {
namespace {

// Gives each test a canvas of 1000 by 800 and helpers that build wave templates by hand. The types
// are put into the global registry before anything is created and taken out again afterwards.
class MotionViewsTest : public engine::testing::TweenSceneTest {
protected:
    void SetUp() override {
        TweenSceneTest::SetUp();
        engine::RegisterUiTypes(engine::TypeRegistry::Global());
        engine::RegisterSceneRenderTypes(engine::TypeRegistry::Global());
        RegisterMotionTypes(engine::TypeRegistry::Global());
        canvas = &Create("Canvas");
        canvas->AddComponent<engine::Canvas>().Fit({1000, 800});
    }
    void TearDown() override {
        // The order matters: the next-frame calls are reset while the scene still stands, and the
        // registry is cleared last, once the base class has taken the scene down.
        foundation::NextFrameCall::Reset();
        TweenSceneTest::TearDown();
        engine::TypeRegistry::Global().Reset();
    }
    // Both anchors sit on one point, so the size delta is the full size. With the default anchor
    // at the left middle, x counts from the parent's left edge, which the position checks rely on.
    engine::RectTransform& Rect(const std::string& name, engine::SceneObject& parent, glm::vec2 size,
                                glm::vec2 anchor = {0, 0.5f}) {
        auto& object = scenes->ActiveScene().CreateObject(name, &parent);
        auto& rect = object.AddComponent<engine::RectTransform>();
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        return rect;
    }
    // A wave template: a root with one piece of the given width.
    Wave& WaveModel(engine::SceneObject& parent, float pieceWidth, float height) {
        // The width of 100 is only a start: Initialize gives the root the width it is passed, as
        // the check against 1000 shows. The height stays and is scaled.
        auto& root = Rect("Wave", parent, {100, height}, {0.5f, 0.5f});
        auto& piece = Rect("Piece", root.Owner(), {pieceWidth, height});
        piece.Owner().AddComponent<engine::UiImage>();
        auto& wave = root.Owner().AddComponent<Wave>();
        wave.root = &root;
        wave.viewReference = &piece;
        return wave;
    }
    std::vector<float> Xs(const Wave& wave) {
        std::vector<float> xs;
        for (const auto& view : wave.Views()) xs.push_back(view->AnchoredPosition().x);
        return xs;
    }
    engine::SceneObject* canvas = nullptr;
};

TEST_F(MotionViewsTest, AWaveMakesEnoughPiecesEdgeToEdgeAndRecyclesThePastOnes) {
    struct Case {
        float pieceWidth, scale;
        // The scaled widths are 300, 1000 and 1200 for a root of 1000. The first fits 3.33 times,
        // which rounds to 3, and two spare pieces make 5. A piece as wide as the root or wider
        // gives just 2.
        size_t pieces;
    } cases[] = {{150, 2, 5}, {500, 2, 2}, {1200, 1, 2}};
    for (auto c : cases) {
        auto& wave = WaveModel(*canvas, c.pieceWidth, 80);
        wave.Initialize(1000, 60, c.scale, {0.2f, 0.6f, 0.9f, 1});
        ASSERT_EQ(wave.Views().size(), c.pieces) << c.pieceWidth;
        EXPECT_EQ(wave.Root().SizeDelta().x, 1000);
        float width = c.pieceWidth * c.scale;
        for (size_t i = 0; i < wave.Views().size(); ++i) {
            EXPECT_EQ(wave.Views()[i]->SizeDelta(), glm::vec2(width, 80 * c.scale));
            // The first piece starts flush with the left edge, so pieces of 300 have their centres
            // at 150, 450, 750, 1050 and 1350.
            EXPECT_FLOAT_EQ(wave.Views()[i]->AnchoredPosition().x, width / 2 + width * i);
            EXPECT_EQ(wave.Views()[i]->GetComponent<engine::UiImage>()->color, glm::vec4(0.2f, 0.6f, 0.9f, 1));
        }
        wave.Owner().Destroy();
    }

    auto& wave = WaveModel(*canvas, 300, 80);
    wave.Initialize(1000, 200, 1, glm::vec4(1));  // 3.33 rounds to 3, and two to spare
    ASSERT_EQ(wave.Views().size(), 5u);
    // With a width of 300 the left edge is at 1160 - 150 = 1010, beyond the root's 1000, so this
    // piece is due for recycling.
    wave.Views()[4]->SetAnchoredPosition({1160, 0});  // its left edge past the right edge
    wave.Activate();
    // A speed of 200 would give 200 / 60 = 3.33 units in this step, but the limit cuts it to 1, so
    // the first piece goes from 150 to 151.
    runtime->Step(1.0f / 60);  // the first step only moves: at most one unit a frame
    EXPECT_FLOAT_EQ(wave.Views()[0]->AnchoredPosition().x, 151);
    runtime->Step(1.0f / 60);
    // The recycled piece is placed one width left of the left-most, at 151 - 300 = -149, and then
    // moves with the others to -148. Placing it after the move instead would open a gap of one
    // unit.
    EXPECT_FLOAT_EQ(wave.Views()[4]->AnchoredPosition().x, 151 - 300 + 1);  // just left of the left-most
    EXPECT_FLOAT_EQ(wave.Views()[0]->AnchoredPosition().x, 152);
    wave.Deactivate();
    runtime->Step(1.0f / 60);
    EXPECT_FLOAT_EQ(wave.Views()[0]->AnchoredPosition().x, 152);
}

TEST_F(MotionViewsTest, ASlowOrBackwardWaveStillDriftsRight) {
    auto& slow = WaveModel(*canvas, 300, 80);
    slow.Initialize(600, 30, 1, glm::vec4(1));
    auto& backward = WaveModel(*canvas, 300, 80);
    backward.Initialize(600, -30, 1, glm::vec4(1));
    slow.Activate();
    backward.Activate();
    // A speed of 30 over 0.02 s gives 0.6, under the limit of one unit, so 150 becomes 150.6. The
    // speed of -30 must give the same step to the right.
    runtime->Step(0.02f);
    EXPECT_NEAR(slow.Views()[0]->AnchoredPosition().x, 150.6f, 1e-3f);
    EXPECT_NEAR(backward.Views()[0]->AnchoredPosition().x, 150.6f, 1e-3f);
}

TEST_F(MotionViewsTest, TheAnimatorStacksItsWavesFromTheTopAFrameAfterBeingShown) {
    auto& holder = Rect("Holder", *canvas, {1000, 600}, {0.5f, 0.5f});
    auto& models = scenes->ActiveScene().CreateObject("Models", canvas);
    auto& model = WaveModel(models, 200, 100);
    // The template's parent is inactive, so the template itself neither shows nor moves; only the
    // waves made from it do.
    models.SetActive(false);
    foundation::NextFrameCall::Initialize();
    auto& animatorObject = scenes->ActiveScene().CreateObject("Waves", canvas);
    // The fields are filled while the object is inactive, so the later SetActive(true) is the
    // moment the animator is shown, with its settings complete.
    animatorObject.SetActive(false);
    auto& animator = animatorObject.AddComponent<WaveAnimator>();
    animator.holder = &holder;
    animator.speedRange = {20, 40};
    animator.scaleRange = {1, 1};
    animator.vertialOffset = {0, 20};
    animator.colorsSequence = {{1, 0, 0, 1}, {0, 1, 0, 1}};
    animator.waves = {&model};
    // The 10 is the middle of the offset range 0 to 20, and 600 / 110 = 5.45 is cut down to 5.
    EXPECT_EQ(animator.CalculateWavesCount(), 5);  // 600 / (100 + 10)

    animatorObject.SetActive(true);
    // Showing the animator makes no waves within the call itself. They must be there after the two
    // steps that follow.
    EXPECT_TRUE(animator.CurrentWaves().empty());
    runtime->Step(1.0f / 60);
    runtime->Step(1.0f / 60);
    ASSERT_EQ(animator.CurrentWaves().size(), 5u);
    const auto& first = *animator.CurrentWaves()[0];
    // The position is that of the root's centre, measured from the holder's centre. Half the
    // root's height of 100 leads to its top edge, and half the holder's 600 is the 300 it must
    // meet.
    EXPECT_FLOAT_EQ(first.Root().AnchoredPosition().y + 50, 300);  // the top edge at the start level
    float previous = first.Root().AnchoredPosition().y;
    for (size_t i = 1; i < 5; ++i) {
        const auto& wave = *animator.CurrentWaves()[i];
        float y = wave.Root().AnchoredPosition().y;
        // Each wave lies one root height of 100 plus an offset between 0 and 20 below the one
        // before. The offset varies within its range, so the check is for a band and not for one
        // value.
        EXPECT_GE(y, previous - 120);  // a root height below, and its offset
        EXPECT_LE(y, previous - 100);
        // The sibling order must follow the stacking order, and the two colours take turns: even
        // waves are red, odd ones green.
        EXPECT_EQ(wave.Owner().SiblingIndex(), i);
        EXPECT_EQ(wave.Views()[0]->GetComponent<engine::UiImage>()->color,
                  i % 2 ? glm::vec4(0, 1, 0, 1) : glm::vec4(1, 0, 0, 1));
        EXPECT_TRUE(wave.IsMoving());
        previous = y;
    }
    // Hiding stops the waves but keeps them. Showing again sets the same five moving; building a
    // new set would make the count 10.
    animatorObject.SetActive(false);
    EXPECT_FALSE(animator.CurrentWaves()[0]->IsMoving());
    animatorObject.SetActive(true);
    runtime->Step(1.0f / 60);
    EXPECT_EQ(animator.CurrentWaves().size(), 5u);  // made once
    EXPECT_TRUE(animator.CurrentWaves()[0]->IsMoving());
}

TEST_F(MotionViewsTest, FramesPlayInTurnAndStopQuietlyWithoutTheirRenderer) {
    auto& object = Create("Bubble");
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    auto& animation = object.AddComponent<SpriteRendererFrameAnimation>();
    // The renderer is set but there are no frames yet, and that alone makes Reset throw. The same
    // call succeeds further down, once the frames are filled in.
    EXPECT_THROW(
        {
            animation.spriteRenderer = &renderer;
            animation.Reset();
        },
        std::logic_error);
    animation.framesData = {{{}, "bubble_1", 0.1f}, {{}, "bubble_2", 0.2f}, {{}, "bubble_3", 0.1f}};
    int completed = 0;
    auto play = animation.PlayAnimationAsync([&] { ++completed; });
    // The first picture is up as soon as the call returns, before any frame has been stepped.
    EXPECT_EQ(renderer.picture, "bubble_1");
    // The frames last 0.1, 0.2 and 0.1 s, so the second shows from 0.1 to 0.3 s and 0.15 falls
    // inside it. The next run ends at 0.5 s, past the total of 0.4.
    RunFor(0.15f, 0.05f);
    EXPECT_EQ(renderer.picture, "bubble_2");
    RunFor(0.35f, 0.05f);
    EXPECT_TRUE(play.IsDone());
    EXPECT_EQ(completed, 1);
    animation.Reset();
    EXPECT_EQ(renderer.picture, "bubble_1");

    auto cut = animation.PlayAnimationAsync([&] { ++completed; });
    // Losing the renderer in mid-play ends the task without an exception and without the callback,
    // so the count stays at 1.
    renderer.Destroy();
    RunFor(0.5f, 0.05f);
    EXPECT_TRUE(cut.IsDone());
    EXPECT_EQ(completed, 1);
}

TEST_F(MotionViewsTest, TheStripLeapFrogsItsCopyAndTheSpinIgnoresPauses) {
    auto& strip = Rect("Grid", *canvas, {400, 500}, {0.5f, 0.5f});
    auto& scroller = strip.Owner().AddComponent<InfiniteGridDoubleStrip>();
    scroller.speedPxPerSec = 100;
    // The copy exists as soon as the component is added, before any step, and hangs one strip
    // height of 500 below the original.
    auto* copy = scroller.StripB();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Owner().Name(), "Grid_copy");
    EXPECT_EQ(copy->AnchoredPosition(), glm::vec2(0, -500));
    RunFor(1, 0.1f);
    EXPECT_EQ(copy->Owner().GetComponent<InfiniteGridDoubleStrip>(), nullptr);  // the copy does not scroll
    EXPECT_FLOAT_EQ(strip.AnchoredPosition().y, -100);
    // Five seconds at 100 pixels a second carry the strip one full height. The check is made
    // relative to the copy, because the two must stay exactly 500 apart for the strip to look
    // endless.
    RunFor(4, 0.1f);  // A reaches -500: just above B
    EXPECT_FLOAT_EQ(strip.AnchoredPosition().y, copy->AnchoredPosition().y + 500);

    auto& spinner = Create("Sun");
    auto& spin = spinner.AddComponent<Rotate>();
    spin.itemToRotate = &spinner;
    runtime->SetTimeScale(0);
    RunFor(0.5f, 0.1f);
    // The spin keeps going at a time scale of 0, so it does not run on scaled time. Its speed is
    // not set here: 20 degrees in 0.5 s rests on the component's default of 40 a second.
    EXPECT_NEAR(spinner.GetTransform().LocalEulerAngles().z, 20, 1e-3f);
}

}  // namespace
}  // namespace ui::tools
