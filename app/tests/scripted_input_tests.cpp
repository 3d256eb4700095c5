// Scripted input drives the real app through the window's touch queue: a sequence taps game
// selection's adjust-games button by its path and types a grown-up's year into the parental gate.
#include "app/testing/app_touch_test.hpp"
#include "menu/entry/menu_scene.hpp"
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
        input::Do::Init([this](engine::TouchPhase phase, engine::TouchId finger, glm::vec2 at) {
            app->GetWindow().QueueTouch(phase, finger, {at.x, static_cast<float>(app->GetWindow().Size().y) - at.y});
        });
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

}  // namespace
}  // namespace app
