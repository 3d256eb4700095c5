// The parental gate in front of a grown-ups' feature of game selection, played by touch in the
// app: a wrong year keeps the gate up, the close button refuses, a year an adult was born in opens
// the adjust-games flow, whose close button leads back to game selection.
#include "app/testing/app_touch_test.hpp"
#include "menu/entry/menu_scene.hpp"

#include <gtest/gtest.h>

namespace app {
namespace {

class MenuGateTest : public testing::AppTouchTest {
protected:
    void SetUp() override {
        AppTouchTest::SetUp();
        Launch(3);
        Steps(6);
    }
    static menu::game_selection::GameSelectionHeaderView& Header() { return *Menu().GameSelection()->Header(); }
};

TEST_F(MenuGateTest, TheAdjustGamesButtonAsksTheGateAndOpensTheFlowOnlyOnceItPasses) {
    auto* adjust = Header().adjustGamesButton.TryGet();
    ASSERT_TRUE(adjust && adjust->Owner().ActiveInHierarchy()) << "the gate is offered, so the button is too";

    Tap(adjust->Owner());
    ASSERT_TRUE(Shown("ParentalGate"));
    TypeYear(CurrentYear() - 5);  // a child's year
    EXPECT_TRUE(Shown("ParentalGate"));
    EXPECT_FALSE(Shown("AdjustGamesFlow"));
    TapNamed("CloseButton");
    EXPECT_FALSE(Shown("ParentalGate"));
    EXPECT_FALSE(Shown("AdjustGamesFlow")) << "a refused gate opens nothing";

    Tap(adjust->Owner());
    TypeYear(CurrentYear() - 30);
    EXPECT_FALSE(Shown("ParentalGate"));
    ASSERT_TRUE(Shown("AdjustGamesFlow"));
    ASSERT_TRUE(Shown("GamesScreen"));
    TapNamed("CloseButton");
    Steps(1);
    EXPECT_FALSE(Shown("AdjustGamesFlow"));
    EXPECT_TRUE(Header().Owner().ActiveInHierarchy()) << "game selection is still there";
}

}  // namespace
}  // namespace app
