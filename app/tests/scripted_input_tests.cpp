// Scripted input drives the real app through the window's touch queue: a sequence taps game
// selection's adjust-games button by its path and types a grown-up's year into the parental gate;
// gestures at objects that the objects finder finds, and the simulated mouse, do the same, and a
// swipe from one game to an earlier one scrolls its category row.
#include "app/testing/app_touch_test.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "menu/entry/menu_scene.hpp"
#include "menu/game_selection/game_selection_screen.hpp"
#include "menu/game_selection/game_selection_views.hpp"
#include "ui/scripted_input/scripted_input.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

namespace input = ui::scripted_input;

class ScriptedInputAppTest : public testing::AppTouchTest {
protected:
    void SetUp() override {
        AppTouchTest::SetUp();
        Launch(3);
        Steps(6);
        input::Do::Init(input::WindowTouchSink(app->GetWindow()));
    }
    void TearDown() override {
        input::Do::Dispose();
        AppTouchTest::TearDown();
    }
    void Play(const engine::Ref<input::Sequence>& sequence) {
        app->Step(1 / 60.0f, true);  // the canvases fit the window when a frame is drawn
        auto done = sequence->Completion();
        for (int frame = 0; frame < 600 && !done.IsDone(); ++frame) app->Step(1 / 60.0f, false);
        ASSERT_EQ(done.Status(), engine::TaskStatus::Succeeded);
    }
};

TEST_F(ScriptedInputAppTest, ASequenceOpensTheParentalGateAndPassesItByTouch) {
    auto* adjust = Menu().GameSelection()->Header()->adjustGamesButton.TryGet();
    ASSERT_TRUE(adjust && adjust->Owner().ActiveInHierarchy());
    auto open = input::Do::NewSequence();
    open->Append(input::Do::TouchTapOn(adjust->Owner().Name())).AppendDelay(0.5f);
    Play(open);
    ASSERT_TRUE(Shown("ParentalGate"));

    auto year = input::Do::NewSequence();
    for (char digit : std::to_string(CurrentYear() - 30))
        year->Append(input::Do::TouchTapOn(std::string("Digit") + digit)).AppendDelay(0.1f);
    year->AppendDelay(1);
    Play(year);
    EXPECT_FALSE(Shown("ParentalGate"));
    EXPECT_TRUE(Shown("AdjustGamesFlow"));

    auto missing = input::Do::TouchTapOn("NoSuchButton");
    EXPECT_THROW(missing->Completion().Result(), std::runtime_error) << "a missing path fails the tap at once";
}

TEST_F(ScriptedInputAppTest, GesturesAtFoundObjectsAndTheMousePassTheParentalGate) {
    auto* adjust = Menu().GameSelection()->Header()->adjustGamesButton.TryGet();
    ASSERT_TRUE(adjust && adjust->Owner().ActiveInHierarchy());
    EXPECT_EQ(input::ObjectsFinder::FindByPath(adjust->Owner().Path()), &adjust->Owner());
    EXPECT_EQ(input::ObjectsFinder::FindByName(adjust->Owner().Name()), &adjust->Owner());
    EXPECT_TRUE(input::ObjectsFinder::FindByComponent<menu::game_selection::GameSelectionHeaderView>());
    EXPECT_EQ(input::ObjectsFinder::FindByPath("/" + adjust->Owner().Path()), nullptr);

    // The button itself: the tap goes to the middle of its rectangle.
    auto open = input::Do::NewSequence();
    open->Append(input::Do::TouchTap(*adjust)).AppendDelay(0.5f);
    Play(open);
    ASSERT_TRUE(Shown("ParentalGate"));

    // The first digit pressed and released by the mouse, after a hover onto it; each run of a
    // repeated digit as one tap with loops.
    auto year = std::to_string(CurrentYear() - 30);
    auto* first = input::ObjectsFinder::FindByName(std::string("Digit") + year[0]);
    ASSERT_TRUE(first);
    auto digits = input::Do::NewSequence();
    digits->Append(input::Do::MouseMove(*first, 0.1f))
        .Append(input::Do::MouseDown(*first))
        .Append(input::Do::MouseUp(*first))
        .AppendDelay(0.1f);
    for (size_t at = 1; at < year.size();) {
        size_t run = 1;
        while (at + run < year.size() && year[at + run] == year[at]) ++run;
        auto* digit = input::ObjectsFinder::FindByName(std::string("Digit") + year[at]);
        ASSERT_TRUE(digit);
        digits->Append(
            input::Do::TouchTap(*digit)->SetLoops(static_cast<int>(run)).SetInterval(0.1f).SetAfterDelay(0.1f));
        at += run;
    }
    digits->AppendDelay(1);
    Play(digits);
    EXPECT_FALSE(Shown("ParentalGate"));
    EXPECT_TRUE(Shown("AdjustGamesFlow"));
}

TEST_F(ScriptedInputAppTest, ASwipeFromAGameToAnEarlierOneScrollsItsCategoryRow) {
    auto* row = input::ObjectsFinder::FindByComponent<menu::game_selection::GamesCategoryView>();
    ASSERT_TRUE(row);
    auto& selectors = row->GetComponent<menu::game_selection::GamesCategoryView>()->SelectorsRoot();
    ASSERT_GE(selectors.Children().size(), 3u);
    auto& later = *selectors.Children()[2];
    auto& earlier = *selectors.Children()[0];
    float before = selectors.GetTransform().Position().x;
    auto swipe = input::Do::NewSequence();
    swipe->Append(input::Do::TouchSwipe(later, earlier, 0.3f)).AppendDelay(0.5f);
    Play(swipe);
    EXPECT_LT(selectors.GetTransform().Position().x, before - 100) << "the games moved left with the finger";
}

}  // namespace
}  // namespace app
