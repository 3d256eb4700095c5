/*
 * Drives the paged fade views, their video page and the scrolling text fader through simulated
 * touches and counted frames. The fixture builds a canvas, lays a view with pages and dots over
 * it, and wakes the view by hand once its fields are set. Drags and taps then go in through the
 * event system, and steps let fades and waits advance. The tests read back the active index, page
 * opacities and the events raised. Waits are counted at sixty steps to a second, so step counts
 * and durations must be changed together.
 */
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/video/theora_encoder.hpp"
#include "engine/video/video_player.hpp"
#include "ui/core/testing/tap_fixture.hpp"
#include "ui/tools/faded_scroll_view.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace ui::tools {
namespace {

using engine::MoveDirection;

// Three pages and their dots over the whole canvas; drags and taps land in the middle.
class FadedScrollTest : public ui::testing::TapTest {
protected:
    void SetUp() override {
        TapTest::SetUp();
        root = &CanvasRoot("Screen");
    }

    // Builds a view of the given type with one dot for each page. The order matters: the component
    // is attached, then its fields are filled, then configure may override them, and only then
    // does Awaken run, so that it finds containers and settings in place.
    template <class View>
    View& MakeView(int pages, const std::function<void(View&)>& configure = {}) {
        auto& object = Create("Pages", root);
        engine::testing::PlaceRect(object, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        object.AddComponent<engine::UiImage>().color = glm::vec4(0);  // takes the touches
        auto& content = Create("Content", &object);
        auto& dots = Create("Dots", &object);
        for (int i = 0; i < pages; ++i) {
            auto& page = Create("Page" + std::to_string(i), &content);
            page.AddComponent<FadeScrollItem>();
            Create("Dot" + std::to_string(i), &dots).AddComponent<engine::UiImage>();
        }
        auto component = engine::New<View>();
        // Taken before the move below, which empties component; the reference stays good because
        // the scene object then holds the view.
        View& view = *component;
        object.AttachComponent(std::move(component), false);
        view.contentContainer = &content;
        view.indicatorContainer = &dots;
        view.fadeDuration = 0.2f;
        view.activeIndicatorColor = {1, 0, 0, 1};
        view.inactiveIndicatorColor = {0, 0, 1, 1};
        if (configure) configure(view);
        view.Awaken();
        Step();
        return view;
    }
    // The index is not checked, so page must be below ItemCount().
    static float OpacityOf(FadedScrollView& view, int page) { return view.ContentItems()[page]->Opacity(); }

    // Moves in four equal parts with a frame after each one, so the view sees a gradual drag: -60
    // passes x = 305, 290, 275 and 260. The release comes at the last point. A whole drag costs
    // six steps, which tests that count waits must include.
    void Drag(float dx) {
        glm::vec2 from{320, 180};
        events->Press(engine::MouseTouchId, from);
        Step();
        for (int i = 1; i <= 4; ++i) {
            events->Move(engine::MouseTouchId, from + glm::vec2(dx * i / 4, 0));
            Step();
        }
        events->Release(engine::MouseTouchId, from + glm::vec2(dx, 0));
        Step();
    }

    engine::SceneObject* root = nullptr;
};

TEST_F(FadedScrollTest, ADragCrossFadesOnePageEitherWayAndColoursTheDots) {
    auto& view = MakeView<FadedScrollView>(3);
    // Each entry pairs the page arrived at with whether a hand moved it there.
    std::vector<std::pair<int, bool>> swiped;
    view.Swiped.Add([&](int index, bool byHand) { swiped.emplace_back(index, byHand); });
    EXPECT_EQ(OpacityOf(view, 0), 1);
    EXPECT_EQ(OpacityOf(view, 1), 0);

    Drag(-60);  // left: the next page
    EXPECT_EQ(view.ActiveItemIndex, 1);
    // A fade of 0.2 s takes 12 steps, so 20 leave both pages at rest and the opacities can be
    // compared exactly.
    Step(20);
    EXPECT_EQ(OpacityOf(view, 0), 0);
    EXPECT_EQ(OpacityOf(view, 1), 1);
    // Child 1 is the dots object, because MakeView creates the content first.
    auto* dots = view.Owner().Child(1).Children().data();
    EXPECT_EQ(dots[1]->GetComponent<engine::UiImage>()->color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(dots[0]->GetComponent<engine::UiImage>()->color, glm::vec4(0, 0, 1, 1));

    Drag(60);  // right: back
    Drag(60);  // nothing before the first page
    EXPECT_EQ(view.ActiveItemIndex, 0);
    // The second drag to the right changed nothing and must raise no event either, hence two
    // entries for three drags.
    EXPECT_EQ(swiped, (std::vector<std::pair<int, bool>>{{1, true}, {0, true}}));

    // Switching interaction off stops drags but not ForceMove, which still turns the page below.
    view.IsInteractable = false;
    Drag(-60);
    EXPECT_EQ(view.ActiveItemIndex, 0);
    view.ForceMove(MoveDirection::Right, 0);  // a delta below one counts as one
    EXPECT_EQ(view.ActiveItemIndex, 1);
    EXPECT_TRUE(FeedHas("DeltaIndex 0 is less than 1. Set to 1 by default"));

    // A page hidden half-way into its fade-in finishes it at once before fading out.
    view.ForceMove(MoveDirection::Right);
    // Three of the fade's 12 steps bring page 2 only about a quarter in. An opacity above 0.9 one
    // step after turning back therefore shows that the fade-in was completed first, not reversed
    // from where it stood.
    Step(3);
    view.ForceMove(MoveDirection::Left);
    Step();
    EXPECT_GT(OpacityOf(view, 2), 0.9f);
    Step(20);
    EXPECT_EQ(OpacityOf(view, 2), 0);
}

TEST_F(FadedScrollTest, OnlyThePageShownTakesTouchesThoughTheOthersLieAboveIt) {
    auto& view = MakeView<FadedScrollView>(3);
    std::vector<int> tapped;
    // The content is stretched as well, since the pages are stretched relative to it and all have
    // to cover the tapped point.
    engine::testing::PlaceRect(*view.contentContainer, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The dots come after the content among the view's children, so their images could take the
    // tap in place of a page.
    for (auto* dot : view.indicatorContainer->GetComponentsInChildren<engine::UiImage>()) dot->raycastTarget = false;
    for (int i = 0; i < view.ItemCount(); ++i) {
        auto& page = view.ContentItems()[i]->Owner();
        engine::testing::PlaceRect(page, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        page.AddComponent<engine::UiImage>();
        page.AddComponent<engine::Button>().Clicked.Add([&tapped, i] { tapped.push_back(i); });
    }
    Step();
    Tap({320, 180});
    view.ForceMove(MoveDirection::Right);
    Step(2);  // the page left is still fading out above the one shown
    Tap({320, 180});
    Step(20);
    Tap({320, 180});
    // The first tap reaches page 0 although pages 1 and 2 cover the same area. The second comes
    // two steps into a 12-step fade and already belongs to page 1, and the third confirms this
    // once the fade is over.
    EXPECT_EQ(tapped, (std::vector<int>{0, 1, 1}));
}

TEST_F(FadedScrollTest, ContainersAndPagesThatDoNotFitAreReported) {
    auto& object = Create("Broken", root);
    auto& content = Create("Content", &object);
    Create("Plain", &content);
    auto component = engine::New<FadedScrollView>();
    // Passed without a move, so component stays usable for the rest of the test. The indicator
    // container is left unset on purpose, which gives the second message expected below.
    object.AttachComponent(component, false);
    component->contentContainer = &content;
    component->Awaken();
    EXPECT_TRUE(FeedHas("No component of type FadeScrollItem found in child Plain"));
    EXPECT_TRUE(FeedHas("Container is null for type UiImage"));
    EXPECT_EQ(component->ItemCount(), 0);
    component->ForceMove(MoveDirection::Right);  // no pages: nothing
    // The index is set before Awaken, which has to bring it into range: with two pages, 7 becomes
    // 1.
    auto& two = MakeView<FadedScrollView>(2, [](FadedScrollView& v) { v.ActiveItemIndex = 7; });
    EXPECT_EQ(two.ActiveItemIndex, 1);  // clamped
}

TEST_F(FadedScrollTest, TheAutomaticViewLoopsAndAHandMoveRestartsItsWait) {
    auto& view = MakeView<AutoFadedScrollView>(3, [](AutoFadedScrollView& v) { v.scrollIn = 1; });
    std::vector<int> seen;
    view.Swiped.Add([&](int index, bool) { seen.push_back(index); });
    // Three waits of 60 steps and two to spare. The third move wraps from the last page to page 0.
    Step(60 * 3 + 2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0}));

    Step(30);
    Drag(-60);  // to page 1 by hand, half-way through the wait
    // Since the last automatic move some 2 + 30 + 6 + 45 = 83 steps have passed, well over one
    // wait of 60, but only about 45 to 50 since the hand move. The 20 steps that follow take the
    // new wait past 60.
    Step(45);
    EXPECT_EQ(view.ActiveItemIndex, 1);  // the old wait would have moved by now
    Step(20);
    EXPECT_EQ(view.ActiveItemIndex, 2);

    view.Owner().SetActive(false);
    EXPECT_FALSE(view.IsRunning());
}

TEST_F(FadedScrollTest, TheCarouselTapsOnLoopsRoundAndReportsSwipesOfDragsOnly) {
    auto& view = MakeView<FadedCarouselScrollView>(3, [](FadedCarouselScrollView& v) { v.loop = true; });
    std::vector<int> swiped, tapped;
    view.Swiped.Add([&](int index, bool) { swiped.push_back(index); });
    view.Tapped.Add([&](int index, bool) { tapped.push_back(index); });
    TapAt({320, 180});
    EXPECT_EQ(view.ActiveItemIndex, 1);
    // Tapped reports the page that was tapped, 0, and not the page the tap leads to. Swiped
    // reports the page arrived at.
    EXPECT_EQ(tapped, std::vector<int>{0});
    EXPECT_TRUE(swiped.empty());

    Drag(60);  // back to 0
    Drag(60);  // back from the first page: the last
    EXPECT_EQ(view.ActiveItemIndex, 2);
    EXPECT_EQ(swiped, (std::vector<int>{0, 2}));
    EXPECT_EQ(tapped.size(), 1u);  // the clicks that ended the drags are no taps
    EXPECT_TRUE(view.HasUserInteracted());
}

TEST_F(FadedScrollTest, AutomaticCarouselMovesFollowTheirPolicyTowardsTouches) {
    // One row of the table: the policy, the page count, and whether automatic moves are expected
    // to go on after a touch. A single page has nowhere to go and so does not run under any row
    // here.
    struct Case {
        AutoSwipeMode mode;
        int pages;
        bool runsAfterTouch;
    };
    for (auto [mode, pages, runsAfterTouch] :
         {Case{AutoSwipeMode::UntilFirstInteraction, 3, false}, Case{AutoSwipeMode::ResumeAfterIdle, 3, true},
          Case{AutoSwipeMode::None, 3, true}, Case{AutoSwipeMode::None, 1, false}}) {
        // Names the row in a failure message, as all rows share the same checks.
        SCOPED_TRACE(engine::EnumName(mode) + " with " + std::to_string(pages));
        auto& view = MakeView<FadedCarouselScrollView>(pages, [mode](FadedCarouselScrollView& v) {
            v.autoSwipeEnabled = true;
            v.autoSwipeMode = mode;
            v.loop = true;
            v.autoSwipeStartDelay = 1;
            v.autoSwipeInterval = 1;
            v.autoSwipeResumeAfterIdleDelay = 0.5f;
        });
        // The start delay ends at step 60 and the next move would come at about 120, so 70 steps
        // hold exactly one automatic move.
        Step(70);
        EXPECT_EQ(view.ActiveItemIndex, pages > 1 ? 1 : 0);
        EXPECT_EQ(view.IsAutoRunning(), pages > 1);
        if (pages == 1) {
            // Each row's view covers the whole canvas, so the old one has to be gone before the
            // next row sends touches.
            view.Owner().Destroy();
            Step();
            continue;
        }
        // Press and release at one point, without a move between them, count as a tap. Only 72
        // steps have passed by then, so the step to page 2 comes from the tap and not from the
        // timer.
        events->Press(engine::MouseTouchId, {320, 180});
        Step();
        events->Release(engine::MouseTouchId, {320, 180});  // a tap: one page on
        Step();
        EXPECT_EQ(view.ActiveItemIndex, 2);
        Step(60 * 4);
        if (!runsAfterTouch) {
            EXPECT_FALSE(view.IsAutoRunning());
            EXPECT_EQ(view.ActiveItemIndex, 2);
        } else {
            // With three pages in a loop, every third move lands on page 2 again. This check needs
            // a move count that is not a multiple of three, so take care when changing the delays
            // or the four seconds above.
            EXPECT_NE(view.ActiveItemIndex, 2);
        }
        view.Owner().Destroy();
        Step();
    }
}

TEST_F(FadedScrollTest, AVideoPageMovesTheViewWhenItsClipEndsAndHidesItsPreviewOnce) {
    auto clip = (std::filesystem::path(::testing::TempDir()) / "pello_faded_page.ogv").string();
    {
        // Six frames at 30 a second make a clip of 0.2 s. The picture has four bytes for each
        // pixel. The encoder is finished and destroyed inside this block, so the file is complete
        // before the player is given its path.
        engine::TheoraEncoder encoder(clip, {.width = 32, .height = 16, .framesPerSecond = 30});
        std::vector<uint8_t> picture(32 * 16 * 4, 200);
        for (int i = 0; i < 6; ++i) encoder.AddFrame(picture);
        encoder.Finish();
    }
    auto& object = Create("Pages", root);
    auto& content = Create("Content", &object);
    auto& dots = Create("Dots", &object);
    auto& first = Create("Still", &content);
    first.AddComponent<FadeScrollItem>();
    auto& page = Create("Video", &content);
    auto& player = page.AddComponent<engine::VideoPlayer>();
    player.SetPath(clip);
    auto& preview = Create("Preview", &page).AddComponent<engine::UiImage>();
    auto video = engine::New<VideoFadeScrollItem>();
    page.AttachComponent(video, false);
    video->videoPlayer = &player;
    video->preview = &preview;
    // The video is the last of two pages, so a move to the left is the one that can be seen when
    // the clip ends.
    video->moveDirectionOnVideoEnd = MoveDirection::Left;
    // The item is woken by hand after its player and preview are set, and before the view that
    // will show it.
    video->Awaken();
    for (int i = 0; i < 2; ++i) Create("Dot", &dots).AddComponent<engine::UiImage>();
    auto view = engine::New<FadedScrollView>();
    object.AttachComponent(view, false);
    view->contentContainer = &content;
    view->indicatorContainer = &dots;
    view->Awaken();

    view->ForceMove(MoveDirection::Right);
    EXPECT_TRUE(player.IsPlaying());
    Step(11);
    EXPECT_FALSE(preview.Owner().ActiveSelf());
    // Real time passes along with the stepped frames. The count bounds the wait: a clip that never
    // ends fails the check below and does not hang the test.
    for (int i = 0; i < 3000 && view->ActiveItemIndex == 1; ++i) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(view->ActiveItemIndex, 0);  // the clip ended: back one page
    EXPECT_FALSE(player.IsPlaying());
    // Leaving the page stops the player and also rewinds it to the first frame.
    EXPECT_EQ(player.Frame(), 0);
    std::filesystem::remove(clip);
}

TEST_F(FadedScrollTest, TextsFadeAsTheListScrollsDown) {
    auto& object = Create("List", root);
    engine::testing::PlaceRect(object, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 200});
    auto& content = Create("Content", &object);
    // Content of 800 in a viewport of 200 leaves 600 to scroll. Anchors and pivot at the top make
    // position 1 the start of the list.
    engine::testing::PlaceRect(content, {0, 1}, {1, 1}, {0, 0}, {0, 800});
    content.GetComponent<engine::RectTransform>()->SetPivot({0.5f, 1});
    auto& scroll = object.AddComponent<engine::ScrollRect>();
    scroll.content = content.GetComponent<engine::RectTransform>();
    scroll.viewport = object.GetComponent<engine::RectTransform>();
    scroll.horizontal = false;
    scroll.movementType = engine::MovementType::Clamped;
    auto& text = Label(content, "Hello", 20, {0, 0, 0, 1});
    auto fader = engine::New<ScrollingTextFader>();
    object.AttachComponent(fader, false);
    fader->scrollRect = &scroll;
    fader->texts = {&text};
    fader->fadeDistance = 0.5f;
    fader->Awaken();
    // The alpha is 1 - (1 - position) / fadeDistance, held at zero: 0.75 gives 1 - 0.25 / 0.5 =
    // 0.5, 0.5 gives 0, and 0.2 would give -0.6 and stays at 0.
    for (auto [position, alpha] : {std::pair{1.0f, 1.0f}, {0.75f, 0.5f}, {0.5f, 0.0f}, {0.2f, 0.0f}}) {
        scroll.SetNormalizedPosition({0, position});
        Step();
        EXPECT_NEAR(text.color.a, alpha, 0.02f) << position;
    }
}

}  // namespace
}  // namespace ui::tools
