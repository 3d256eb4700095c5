/*
 * Checks the transition views that cover the screen: the plain fade with its optional figure, the
 * view driven by screen effects, and the games' view with its backdrop. Each test starts a show or
 * hide, steps the clock by hand and looks at alphas and active flags between the steps, since the
 * order of the stages matters as much as their end state. The tasks returned by the views must
 * finish only when the last stage has.
 */
#include "engine/runtime/runtime.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/tween/tween_system.hpp"
#include "flows/transitions/effects_transition_screen_view.hpp"
#include "flows/transitions/fade_transition_screen_view.hpp"
#include "flows/transitions/game_transition_screen_view.hpp"
#include "ui/buttons/effects.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace flows::transitions {
namespace {

// Builds one fade view on a scene object with a canvas, a canvas group and a separate touch
// blocker. The raw pointers refer to objects owned by the scene, so they are valid only until
// TearDown resets the scenes.
class FadeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.emplace(engine::New<engine::SteppedClock>());
        scenes.emplace(*runtime);
        tweens.emplace(*runtime);
        engine::SceneObject& root = scenes->ActiveScene().CreateObject("Fade");
        blocker = &scenes->ActiveScene().CreateObject("Blocker");
        // Starts inactive so that the tests can see the show itself switch it on.
        blocker->SetActive(false);
        view = &root.AddComponent<FadeTransitionScreenView>();
        view->Root = engine::Handle<engine::Canvas>(&root.AddComponent<engine::Canvas>());
        group = &root.AddComponent<engine::CanvasGroup>();
        view->Group = engine::Handle<engine::CanvasGroup>(group);
        view->Blocker = engine::Handle<engine::SceneObject>(blocker);
        // The view starts switched off, the state a show has to bring it out of.
        view->SetViewEnabled(false);
    }
    void TearDown() override {
        // The reverse of SetUp: tweens and scenes were both built on the runtime, so it goes last.
        tweens.reset();
        scenes.reset();
        runtime.reset();
    }
    void Advance(float seconds) {
        // Rounds to whole frames: 0.3 s gives 18.5, cut to 18 steps of a sixtieth of a second.
        for (int frames = static_cast<int>(seconds * 60.0f + 0.5f); frames > 0; --frames) runtime->Step(1.0f / 60.0f);
    }
    std::optional<engine::Runtime> runtime;
    std::optional<engine::SceneManager> scenes;
    std::optional<engine::TweenSystem> tweens;
    FadeTransitionScreenView* view = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::SceneObject* blocker = nullptr;
};

TEST_F(FadeViewTest, CoversInHalfASecondAndBlocksTouchesUntilUncovered) {
    auto show = view->ShowAsync();
    // No frame has run yet: touches are blocked from the call itself, while the cover is still
    // fully transparent.
    EXPECT_TRUE(blocker->ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0);
    Advance(0.25f);
    EXPECT_FALSE(show.IsDone());
    // 15 and 18 frames make 33, three more than the half second of the fade needs.
    Advance(0.3f);
    EXPECT_TRUE(show.IsDone());
    EXPECT_FLOAT_EQ(group->alpha, 1);
    auto hide = view->HideAsync();
    Advance(0.25f);
    // Halfway through the hide the blocker must still be on; it goes off only with the view.
    EXPECT_TRUE(blocker->ActiveSelf());
    Advance(0.3f);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FALSE(blocker->ActiveSelf());
    EXPECT_FALSE(view->Owner().ActiveSelf());
}

TEST_F(FadeViewTest, HidingDuringTheFadeInStartsFromTheCurrentAlpha) {
    view->ShowAsync().Forget();
    Advance(0.25f);
    float reached = group->alpha;
    auto hide = view->HideAsync();
    // A single frame shows where the hide began. Had it started from full alpha, the value would
    // be above the one reached; had it jumped to the end, it would be 0.
    runtime->Step(1.0f / 60.0f);
    EXPECT_LT(group->alpha, reached);
    EXPECT_GT(group->alpha, 0.0f);
    Advance(0.5f);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

// The figure (a title, the mascot) shows only on an opaque cover: what lies beneath never shows
// through it, nor it through what lies beneath. A cover hidden while it comes up drops it at once.
TEST_F(FadeViewTest, TheFigureShowsOnlyWhileTheCoverIsOpaque) {
    auto& figureObject = scenes->ActiveScene().CreateObject("Figure", &view->Owner());
    auto* figure = &figureObject.AddComponent<engine::CanvasGroup>();
    view->Figure = engine::Handle<engine::CanvasGroup>(figure);

    auto show = view->ShowAsync();
    // The cover alone takes these 30 frames. It is opaque now, but the show is not done because
    // the figure has yet to come.
    Advance(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_FLOAT_EQ(figure->alpha, 0);
    EXPECT_FALSE(show.IsDone());
    // The stages follow one another: 6 frames into its own fade the figure is partly visible, and
    // 9 frames later, 0.75 s after the start, it is full and the show ends.
    Advance(0.1f);
    EXPECT_GT(figure->alpha, 0);
    Advance(0.15f);
    EXPECT_TRUE(show.IsDone());
    EXPECT_FLOAT_EQ(figure->alpha, 1);

    auto hide = view->HideAsync();
    // The hide runs the stages backwards. After 6 frames only the figure has dimmed; after 15 it
    // is gone and the cover has begun to fade.
    Advance(0.1f);
    EXPECT_LT(figure->alpha, 1);
    EXPECT_FLOAT_EQ(group->alpha, 1) << "the cover waits for its figure to leave";
    Advance(0.15f);
    EXPECT_FLOAT_EQ(figure->alpha, 0);
    EXPECT_LT(group->alpha, 1);
    Advance(0.5f);
    EXPECT_TRUE(hide.IsDone());

    view->ShowAsync().Forget();
    // Stops the show at frame 15 of the cover's 30, before the figure's stage. The hide then has
    // no figure to wait for, so the cover must move in the very next frame.
    Advance(0.25f);
    float reached = group->alpha;
    auto early = view->HideAsync();
    runtime->Step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(figure->alpha, 0);
    EXPECT_LT(group->alpha, reached) << "the cover fades at once";
    // Runs on past the moment at which the interrupted show would have brought the figure in, to
    // prove that it stays at 0.
    Advance(0.5f);
    EXPECT_TRUE(early.IsDone());
    EXPECT_FLOAT_EQ(figure->alpha, 0) << "the interrupted show brings the figure no more";
}

TEST_F(FadeViewTest, DestroyingTheViewDuringAFadeCancelsTheWait) {
    auto show = view->ShowAsync();
    Advance(0.1f);
    view->Owner().Destroy();
    // Gives the waiting task frames in which to notice that its view is gone. It must end as
    // cancelled, not as done, and must not hang.
    Advance(0.1f);
    EXPECT_EQ(show.Status(), engine::TaskStatus::Cancelled);
}

// The effects view waits for the effects of a shown screen before it counts as shown, and switches
// off only after those of a completed one; the authoring check finds canvas and effects beside it.
TEST_F(FadeViewTest, TheEffectsViewComesAndGoesByItsAuthoredEffects) {
    auto& object = scenes->ActiveScene().CreateObject("Effects");
    auto& canvas = object.AddComponent<engine::Canvas>();
    auto& effects = object.AddComponent<screens::ScreenStatefulEffects>();
    // The two lengths differ, 0.5 s for shown and 0.25 s for completed, so the waits below also
    // tell which effects were played.
    for (auto [event, seconds] :
         {std::pair{screens::ScreenEvent::Shown, 0.5f}, {screens::ScreenEvent::Completed, 0.25f}}) {
        auto wait = std::make_shared<ui::buttons::WaitEffect>();
        wait->_duration = seconds;
        effects.EffectsSetup.push_back({event, ui::buttons::EffectExecutionMode::Parallel, {wait}});
    }
    auto& effectsView = object.AddComponent<EffectsTransitionScreenView>();
    // Has to come after the canvas and effects were added, because it looks for them on the same
    // object.
    effectsView.Validate();
    ASSERT_TRUE(effectsView._root.IsAlive());
    ASSERT_TRUE(effectsView._effects.IsAlive());
    // Both the canvas and its object start off, so the show has to switch on each of them.
    canvas.SetEnabled(false);
    object.SetActive(false);

    auto show = effectsView.ShowAsync();
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(canvas.Enabled());
    Advance(0.4f);
    EXPECT_FALSE(show.IsDone());
    // 0.4 s is short of the half-second effect and 0.6 s is past it.
    Advance(0.2f);
    EXPECT_TRUE(show.IsDone());

    auto hide = effectsView.HideAsync();
    Advance(0.1f);
    EXPECT_FALSE(hide.IsDone());
    EXPECT_TRUE(object.ActiveSelf()) << "up while its effects play";
    // 0.35 s in all, past the quarter second of the completed effect; only now may the object and
    // canvas go off.
    Advance(0.25f);
    EXPECT_TRUE(hide.IsDone());
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(canvas.Enabled());
}

// The games' view fades in over the mascot's opaque backdrop at every show: the hide before a
// later show switched the backdrop off, and the cover then showed the mascot's scene, went blank
// when the backdrop came back, and showed the scene again as it faded away.
TEST_F(FadeViewTest, TheGamesViewFadesInOverTheMascotsOpaqueBackdropAtEveryShow) {
    engine::SceneObject& root = scenes->ActiveScene().CreateObject("Game");
    auto& game = root.AddComponent<GameTransitionScreenView>();
    game.Root = engine::Handle<engine::Canvas>(&root.AddComponent<engine::Canvas>());
    game.Group = engine::Handle<engine::CanvasGroup>(&root.AddComponent<engine::CanvasGroup>());
    game.Blocker = engine::Handle<engine::SceneObject>(blocker);
    engine::SceneObject& backdrop = scenes->ActiveScene().CreateObject("Backdrop", &root);
    backdrop.AddComponent<engine::RectTransform>();
    auto& image = backdrop.AddComponent<engine::UiImage>();
    game._tiboBackground = engine::Handle<engine::UiImage>(&image);
    auto& loading = scenes->ActiveScene().CreateObject("Loading", &root).AddComponent<engine::CanvasGroup>();
    game._loadingGroup = engine::Handle<engine::CanvasGroup>(&loading);
    engine::SceneObject& tibo = scenes->ActiveScene().CreateObject("Tibo", &root);
    // Starts inactive, so the check during the fade-in can tell whether the show brought it up too
    // early.
    tibo.SetActive(false);
    game._tibo = engine::Handle<engine::SceneObject>(&tibo);
    game.SetViewEnabled(false);
    // The second pass starts from whatever the first hide left behind, which a single show could
    // not test.
    for (const char* show : {"first show", "later show"}) {
        SCOPED_TRACE(show);
        auto shown = game.ShowAsync();
        // 15 frames in, the backdrop must already be active and opaque, with neither the loading
        // group nor the mascot visible yet.
        Advance(0.25f);
        EXPECT_TRUE(backdrop.ActiveSelf());
        EXPECT_FLOAT_EQ(image.color.a, 1);
        EXPECT_FLOAT_EQ(loading.alpha, 0);
        EXPECT_FALSE(tibo.ActiveSelf());
        // Another 90 frames let the whole show run out: by its end the mascot is active and the
        // backdrop has turned transparent, which the next pass has to undo.
        Advance(1.5f);
        ASSERT_TRUE(shown.IsDone());
        EXPECT_TRUE(tibo.ActiveSelf());
        EXPECT_FLOAT_EQ(image.color.a, 0);
        auto hidden = game.HideAsync();
        Advance(1.5f);
        ASSERT_TRUE(hidden.IsDone());
    }
}

}  // namespace
}  // namespace flows::transitions
