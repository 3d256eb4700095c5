/*
 * Checks how a HelpController feeds its invokers: idle time through UpdateTimeWithoutAction and
 * mis-taps through IncreaseMisTapsCount, both counted only while it is enabled. The first two
 * tests drive the controller by hand; the last gives it to a launched game, whose frames, pause
 * and input lock then decide when idle time advances.
 */
#include "game_fixture.hpp"
#include "games/framework/help_controller.hpp"

namespace games::testing {
namespace {

using HelpControllerTest = GameFixture;

TEST_F(HelpControllerTest, IdleEntriesFireOnceEachInKeyOrderUntilReset) {
    auto idle = std::make_shared<TimeHelpInvoker>();
    std::vector<std::string> fired;
    std::vector<double> at;
    // Keys are idle seconds, registered here out of order to show that firing follows the key.
    // Only the one-shot entries note their time, so at[0] belongs to "five" and at[1] to "ten".
    idle->ActionRegistration(10, [&] { fired.push_back("ten"), at.push_back(runtime->Time().time); }, false);
    idle->ActionRegistration(5, [&] { fired.push_back("five"), at.push_back(runtime->Time().time); }, false);
    idle->ActionRegistration(4, [&] { fired.push_back("loop"); }, true);
    // A key can be taken once. The refused registration leaves the first entry for 5 in place, as
    // "five" still fires below.
    EXPECT_THROW(idle->ActionRegistration(5, [] {}, false), std::invalid_argument);
    HelpController controller;
    controller.AddTimeHelperInvoker(idle);
    controller.AddTimeHelperInvoker(nullptr);  // logged and ignored
    const double start = runtime->Time().time;
    for (int i = 0; i < 100; ++i) {
        runtime->Step(0.1f);
        controller.UpdateTimeWithoutAction();  // disabled: nothing counts
    }
    EXPECT_TRUE(fired.empty());
    controller.SetEnabled(true);
    const double enabled = runtime->Time().time;
    for (int i = 0; i < 130; ++i) {
        runtime->Step(0.1f);
        controller.UpdateTimeWithoutAction();
    }
    // 130 steps of 0.1 s make 13 s: the loop fires around 4, 8 and 12 s, with "five" and "ten"
    // once each between them.
    EXPECT_EQ(fired, (std::vector<std::string>{"loop", "five", "loop", "ten", "loop"}));
    // The entry fires one step after its 5 s, and the tolerance of half a step admits no other
    // update.
    EXPECT_NEAR(at[0] - enabled, 5.1, 0.05);
    EXPECT_NEAR(at[1] - enabled, 10.1, 0.05);
    (void)start;
    controller.ResetAllHelpers();
    EXPECT_EQ(idle->IdleTime(), 0);
    fired.clear();
    for (int i = 0; i < 52; ++i) {
        runtime->Step(0.1f);
        controller.UpdateTimeWithoutAction();
    }
    // 5.2 s after the reset, "five" has fired a second time: resetting re-arms one-shot entries as
    // well as clearing the clock.
    EXPECT_EQ(fired, (std::vector<std::string>{"loop", "five"}));
}

TEST_F(HelpControllerTest, MisTapsFireOneShotEntriesAndLoopsAtMultiples) {
    auto taps = std::make_shared<MisTapHelpInvoker>();
    HelpController controller;
    controller.AddMisTapHelperInvoker(taps);
    controller.SetEnabled(true);
    controller.IncreaseMisTapsCount();  // nothing registered: not counted
    EXPECT_EQ(taps->MisTapCount(), 0);
    std::vector<int> fired;
    taps->ActionRegistration(3, [&] { fired.push_back(3); }, false);
    auto five = taps->ActionRegistration(5, [&] { fired.push_back(5); }, false);
    taps->ActionRegistration(2, [&] { fired.push_back(2); }, true);
    for (int i = 0; i < 6; ++i) controller.IncreaseMisTapsCount();
    // Taps 1 to 6: the loop fires at 2, 4 and 6, the one-shot entries at 3 and 5.
    EXPECT_EQ(fired, (std::vector<int>{2, 3, 2, 5, 2}));
    // Unregistering re-arms the others but keeps the count.
    taps->ActionUnregistration(five);
    EXPECT_EQ(taps->MisTapCount(), 6);
    EXPECT_EQ(taps->GetRegisteredActions().size(), 2u);
    controller.SetEnabled(false);
    controller.IncreaseMisTapsCount();
    // Disabling stops the counting but keeps the count; only the explicit reset clears it, and
    // that works while disabled.
    EXPECT_EQ(taps->MisTapCount(), 6);
    controller.ResetMisTapsCount();
    EXPECT_EQ(taps->MisTapCount(), 0);

    std::vector<std::string> shown;
    controller.SetHelpAction(GameHelp([&] { shown.push_back("hand"); }, [&] { shown.push_back("-hand"); }), false);
    // Passing true adds this help to the one already set, so both show. It has no hide action, and
    // hiding then runs just the first one's.
    controller.SetHelpAction(GameHelp([&] { shown.push_back("voice"); }, nullptr), true);
    controller.ShowHelp();
    EXPECT_TRUE(shown.empty());
    controller.SetEnabled(true);
    controller.ShowHelp();
    controller.HideHelp();
    EXPECT_EQ(shown, (std::vector<std::string>{"hand", "voice", "-hand"}));
    controller.Dispose();
    EXPECT_FALSE(controller.Enabled());
}

}  // namespace
}  // namespace games::testing

namespace games::testing {
namespace {

TEST_F(HelpControllerTest, TheGameAdvancesIdleTimeEachFrameAndLocksItWithInput) {
    // Longer than the 17 s or so this test runs, so the level doesn't end by itself.
    TestGame::LevelSeconds = 100;
    auto launcher = engine::New<BaseGameLauncher>(Services());
    Launch(*launcher, MakeGame("g", GameType::Cooking, Levels({"a"})));
    Frames(1);
    auto controller = std::make_shared<HelpController>();
    auto idle = std::make_shared<TimeHelpInvoker>();
    int shown = 0;
    idle->ActionRegistration(2, [&] { ++shown; }, true);
    controller->AddTimeHelperInvoker(idle);
    CurrentGame().UseHelpController(controller);
    CurrentGame().UnlockInputAndHelpers();
    // Past the first 2 s of the loop but short of the second round at 4 s.
    Run(2.15f);
    EXPECT_EQ(shown, 1);
    CurrentGame().ChangeGamePause(true);  // game time stands still
    Run(5);
    EXPECT_EQ(shown, 1);
    // Resumed before the lock, so that the next 5 s test the lock alone. Locking also sets idle
    // time back to 0, where the pause merely held it.
    CurrentGame().ChangeGamePause(false);
    CurrentGame().LockInputAndHelpers();
    Run(5);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(idle->IdleTime(), 0);
    CurrentGame().InterruptGame(InterruptionReason::MenuButton);
    Frames(2);
    EXPECT_FALSE(controller->Enabled());  // disposed with the game
}

}  // namespace
}  // namespace games::testing
