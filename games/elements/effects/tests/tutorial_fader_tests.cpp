/*
 * Checks the tutorial fader, a dimming overlay with a circular hole, first on a hand-built canvas
 * and then inside the scene built by the game scene template. The tests start a fade or an
 * opening, let scene time pass to a chosen moment, and compare task status, alpha, hole size and
 * drawn pixels. Showing closes the hole, so a test that wants it open places and opens it after
 * the show. The template's parts are registered globally and must be reset after each test that
 * uses them.
 */
#include "engine/data/type_registry.hpp"
#include "engine/scene_render/shape_renderer.hpp"
#include "engine/tween/sequence.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_image.hpp"
#include "games/elements/effects/hint_hand.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/framework/hints/tutorial_fader.hpp"
#include "games/framework/scene/game_scene_template.hpp"

#include <gtest/gtest.h>

namespace games::effects {
namespace {

using engine::TaskStatus;
using engine::testing::PixelNear;

// The colour of the bare backdrop. A pixel that no longer comes near it shows that the overlay is
// dimming that spot.
constexpr glm::u8vec4 Paper{255, 249, 236, 255};

// A scene of a coral disc in the screen's right half, under a fader on an overlay canvas.
class TutorialFaderTest : public games::testing::DrawnSceneTest {
protected:
    // The target's colour reads as about (255, 122, 107) in bytes, since 0.478 * 255 is 122 and
    // 0.420 * 255 is 107; the pixel checks below look for that value. The overlay starts with
    // alpha 0. The closing Step gives the fader its first frame, after which the overlay is hidden
    // and the 140 x 140 hole is on record as the designed size.
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        auto& target = Create("Target");
        target.GetTransform().SetLocalPosition({1.6f, 0.2f, 0});
        target.AddComponent<engine::ShapeRenderer>().SetDisc({0, 0}, 0.5f, glm::vec4(1.0f, 0.478f, 0.420f, 1));

        auto& canvas = AddOverlayCanvas();
        auto& overlay = Create("Fader", &canvas.Owner());
        overlay.AddComponent<engine::RectTransform>().Stretch();
        image = &overlay.AddComponent<engine::UiImage>();
        image->color = {0.18f, 0.16f, 0.35f, 0};
        auto& circleObject = Create("Circle", &overlay);
        circle = &circleObject.AddComponent<engine::RectTransform>();
        circle->SetSizeDelta({140, 140});
        fader = &canvas.Owner().AddComponent<TutorialFader>();
        fader->SetParts(*image, *circle);
        Step();
    }

    engine::UiImage* image = nullptr;
    engine::RectTransform* circle = nullptr;
    TutorialFader* fader = nullptr;
};

TEST_F(TutorialFaderTest, StartsHiddenWithTheDesignedSizeRecorded) {
    EXPECT_FALSE(image->Owner().ActiveSelf());
    EXPECT_EQ(fader->FaderCircleSizeDelta(), glm::vec2(140, 140));
}

// Activation and the closing of the hole happen inside the call itself, before any frame. Only the
// alpha takes time: it is partway at 0.15 of 0.3 seconds and exactly 0.7 after 0.35.
TEST_F(TutorialFaderTest, ShowActivatesWithTheHoleClosedAndReachesTheAlpha) {
    auto show = fader->ShowAsync(0.3f, 0.7f);
    EXPECT_TRUE(image->Owner().ActiveSelf());
    EXPECT_EQ(circle->SizeDelta(), glm::vec2(0, 0));
    Seconds(0.15f);
    EXPECT_GT(image->color.a, 0.0f);
    EXPECT_LT(image->color.a, 0.7f);
    EXPECT_EQ(show.Status(), TaskStatus::Running);
    Seconds(0.2f);
    EXPECT_EQ(show.Status(), TaskStatus::Succeeded);
    EXPECT_FLOAT_EQ(image->color.a, 0.7f);
}

TEST_F(TutorialFaderTest, HideFadesOutThenDeactivates) {
    // A show of zero length still needs one frame to take effect, hence the Step after it here and
    // in the tests below.
    fader->Show(0, 0.7f);
    Step();
    auto hide = fader->HideAsync(0.2f);
    Seconds(0.1f);
    // Halfway through the fade the overlay must still be active, or the dimming would vanish at
    // once instead of fading.
    EXPECT_TRUE(image->Owner().ActiveSelf());
    Seconds(0.15f);
    EXPECT_EQ(hide.Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(image->Owner().ActiveSelf());

    fader->Show(0, 0.5f);
    Step();
    // The tween form has to switch the overlay off at its end just as the awaited form does.
    auto tween = fader->Hide(0.2f);
    Seconds(0.3f);
    EXPECT_FALSE(image->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
}

TEST_F(TutorialFaderTest, LeavingTheGameDuringHideCancelsAndLeavesTheOverlay) {
    fader->Show(0, 0.7f);
    Step();
    auto hide = fader->HideAsync(0.4f);
    Seconds(0.1f);
    LeaveGame();
    EXPECT_EQ(hide.Status(), TaskStatus::Cancelled);
    // The wait runs past the 0.4 seconds the hide would have taken, to show that a cancelled hide
    // does not deactivate the overlay later on.
    Seconds(0.5f);
    EXPECT_TRUE(image->Owner().ActiveSelf());
}

// The hide would end at 0.4 seconds, while the show runs from 0.1 to 0.3. Looking at 0.6 proves
// that the end of the older hide does not switch off an overlay shown since. The overtaken hide
// still reports success, so code awaiting it carries on.
TEST_F(TutorialFaderTest, AShowDuringAHideKeepsTheOverlay) {
    fader->Show(0, 0.7f);
    Step();
    auto hide = fader->HideAsync(0.4f);
    Seconds(0.1f);
    auto show = fader->ShowAsync(0.2f, 0.6f);
    Seconds(0.5f);
    EXPECT_EQ(hide.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(show.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(image->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.6f);
}

// Both tweens are created before either plays, so merely building the hide must not cancel the
// show. The show runs from 0 to 0.2 seconds, the gap lasts to 0.4 and the hide to 0.6; the checks
// at 0.3 and 0.7 fall in the gap and after the end.
TEST_F(TutorialFaderTest, AShowAndAHideBuiltIntoOneSequenceBothPlay) {
    auto sequence = engine::New<engine::Sequence>();
    sequence->Append(fader->Show(0.2f, 0.7f));
    sequence->AppendInterval(0.2f);
    sequence->Append(fader->Hide(0.2f));
    Seconds(0.3f);
    EXPECT_TRUE(image->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(image->color.a, 0.7f);
    Seconds(0.4f);
    EXPECT_TRUE(sequence->IsComplete());
    EXPECT_FLOAT_EQ(image->color.a, 0.0f);
    EXPECT_FALSE(image->Owner().ActiveSelf());
}

// The hole is placed by a screen point or by a world point seen through the camera, and lets the
// target through while the rest of the screen is dimmed.
TEST_F(TutorialFaderTest, TheHoleOpensOverScreenAndWorldPoints) {
    fader->Show(0, 0.75f);
    Step();
    struct Case {
        const char* name;
        bool world;
    };
    for (Case c : {Case{"screen", false}, Case{"world", true}}) {
        SCOPED_TRACE(c.name);
        // The previous case leaves the hole open, so it is closed again before each placement.
        circle->SetSizeDelta({0, 0});
        if (c.world)
            fader->PlaceCircleAtWorldPoint({1.6f, 0.2f, 0}, *camera);
        else
            fader->PlaceCircleAtScreenPoint(Pixel({1.6f, 0.2f}));
        EXPECT_NEAR(glm::distance(fader->CircleScreenPoint(), Pixel({1.6f, 0.2f})), 0.0f, 0.01f);
        engine::Image closed = Frame();
        // With the hole closed the disc's pixel is dimmed and must not match the coral. Once the
        // hole is open, the same pixel has to show the undimmed colour.
        EXPECT_FALSE(PixelNear(closed, 480, 200, {255, 122, 107, 255}, 12));

        auto open = fader->OpenCircle(0.5f);
        Seconds(0.25f);
        engine::Image half = Frame();
        Save(half, std::string("tutorial_fader_opening_") + c.name);
        Seconds(0.3f);
        engine::Image opened = Frame();
        Save(opened, std::string("tutorial_fader_open_") + c.name);
        EXPECT_TRUE(PixelNear(opened, 480, 200, {255, 122, 107, 255}, 12));
        // This pixel lies far from the hole, where the paper must stay dimmed.
        EXPECT_FALSE(PixelNear(opened, 100, 300, Paper, 12));
    }
}

// Round around a box of the world: the hole grows until its diameter spans the box's diagonal, so
// that the whole box shows through it; a box smaller than the designed hole keeps the designed size.
TEST_F(TutorialFaderTest, TheHoleOpensAroundAWorldBoxWhole) {
    fader->Show(0, 0.75f);
    Step();
    const glm::vec2 centre{1.6f, 0.2f}, half{1.2f, 0.8f};
    // The call takes the full size of the box, not its half extents: 2.4 by 1.6 world units, with
    // a diagonal of about 2.88.
    fader->OpenCircleAround({centre, 0}, half * 2.0f, *camera, 0.2f);
    Seconds(0.3f);
    EXPECT_NEAR(glm::distance(fader->CircleScreenPoint(), Pixel(centre)), 0.0f, 0.01f);
    const float diagonal = glm::distance(Pixel(centre - half), Pixel(centre + half));
    // This guards the case being tested: if the diagonal came out below the designed 140, the hole
    // would keep that size and the growth would go unchecked.
    ASSERT_GT(diagonal, 140);
    EXPECT_NEAR(circle->SizeDelta().x, diagonal, 1.0f);
    EXPECT_NEAR(circle->SizeDelta().y, diagonal, 1.0f);

    fader->OpenCircleAround({centre, 0}, {0.1f, 0.1f}, *camera, 0);
    Seconds(0.1f);
    EXPECT_EQ(circle->SizeDelta(), glm::vec2(140, 140));
}

TEST(EffectsModuleTest, ScenesCreateTheFaderByName) {
    engine::TypeRegistry registry;
    RegisterTypes(registry);
    const auto* type = registry.Find("TutorialFader");
    // Assert rather than expect, because the type is dereferenced on the next line.
    ASSERT_NE(type, nullptr);
    EXPECT_NE(dynamic_cast<TutorialFader*>(type->createObject().Raw()), nullptr);
}

}  // namespace
}  // namespace games::effects

namespace games::effects {
namespace {

class GameSceneFaderTest : public games::testing::DrawnSceneTest {
protected:
    void TearDown() override {
        // The parts registered by a test are static state of the template and would otherwise end
        // up in scenes built by later tests.
        GameSceneTemplate::ResetParts();
        DrawnSceneTest::TearDown();
    }
};

TEST_F(GameSceneFaderTest, EveryGameSceneGetsAHiddenFaderUnderTheMenuButton) {
    RegisterGameSceneParts();
    camera->Owner().SetActive(false);  // the template brings the game camera
    GameScene parts = GameSceneTemplate::Build(*scene, {});
    EnterGame();
    auto* fader = parts.TutorialFader.TryGet();
    ASSERT_NE(fader, nullptr);
    Step();
    // The overlay is reached as the parent of the circle, and it is the overlay that gets switched
    // off.
    EXPECT_FALSE(fader->FaderCircle().Owner().Parent()->ActiveSelf());
    // The scene's hand is a hint hand that fades its own sprite.
    auto* hand = parts.Hand->GetComponent<HintHand>();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->image.TryGet(), parts.Hand->GetComponent<engine::SpriteRenderer>());

    // The show has to come first, because it closes the hole; opening before it would be undone.
    auto show = fader->ShowAsync(0.2f, 0.75f);
    fader->PlaceCircleAtWorldPoint({2, 0.5f, 0}, *parts.Camera);
    fader->OpenCircle(0);
    Seconds(0.3f);
    EXPECT_EQ(show.Status(), TaskStatus::Succeeded);
    engine::Image dimmed = Frame();
    Save(dimmed, "game_scene_fader_shown");
    // The menu button's canvas draws over the dimming: it takes taps while the tutorial runs.
    int presses = 0;
    parts.Services.MenuButton->Clicked().Add([&] { ++presses; });
    events->Tap(parts.MenuButton->ScreenCentre(ScreenSize));
    EXPECT_EQ(presses, 1);
}

// A tutorial that starts at once (its voice has no length) uses the game scene's fader before the
// scene's first frame: the fader stays shown and its hole still opens to the designed size.
TEST_F(GameSceneFaderTest, AFaderShownBeforeTheScenesFirstFrameStaysShownAndOpens) {
    RegisterGameSceneParts();
    camera->Owner().SetActive(false);
    GameScene parts = GameSceneTemplate::Build(*scene, {});
    EnterGame();
    auto* fader = parts.TutorialFader.TryGet();
    ASSERT_NE(fader, nullptr);
    // The size is read before the show sets it to zero. The assertion that it is positive keeps
    // the later comparisons from passing on a hole that never opens.
    const glm::vec2 designed = fader->FaderCircle().SizeDelta();
    ASSERT_GT(designed.x, 0.0f);
    // No frame is stepped between building the scene and this call, so the fader's first frame
    // runs with the show already under way and must neither hide the overlay nor record the closed
    // hole as the designed size.
    auto show = fader->ShowAsync(0.2f, 0.75f);
    Seconds(0.3f);
    EXPECT_EQ(show.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(fader->FaderCircle().Owner().ActiveInHierarchy());
    EXPECT_EQ(fader->FaderCircleSizeDelta(), designed);
    fader->OpenCircle(0.2f);
    Seconds(0.3f);
    EXPECT_EQ(fader->FaderCircle().SizeDelta(), designed);
}

}  // namespace
}  // namespace games::effects
