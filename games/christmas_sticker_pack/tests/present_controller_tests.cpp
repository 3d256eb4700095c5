/*
 * Tests how a present is filled, opened and emptied. TryToShow puts the last new sticker of its
 * list into the view, or hides the view and returns false if there is none. Open, called by the
 * test or by the timer after fifteen seconds, runs the view's opening; by its end the new stickers
 * are received and the clicked and hidden events have come, in that order. The controller works on
 * the game's task scope, so leaving the game ends the wait.
 */
#include "games/christmas_sticker_pack/present_controller.hpp"
#include "games/christmas_sticker_pack/tests/sticker_store_fixture.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gmock/gmock.h>

namespace games::christmas_sticker_pack {
namespace {

using core::rewards::Status;
using ::testing::ElementsAre;
using testing::Held;

// A present whose opening is over as soon as it began, once, as the drawn one's is.
class FakePresentView final : public IPresentView {
public:
    void Initialize(const RewardRef& sticker) override { inside = sticker; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    // Both events are raised inside the call, so the opening is over when the controller's Open
    // returns and a test can check the result without stepping the clock.
    void Open() override {
        ++opened;
        PresentStartedOpening.Raise();
        PresentOpened.Raise();
    }
    RewardRef inside;
    bool shown = false;
    int opened = 0;
};

class PresentControllerTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "christmas");
        present = engine::New<PresentController>(engine::Ref<engine::TaskScope>(&game->Tasks()), view,
                                                 engine::Handle<GamePartHost>(host.Raw()));
        present->PresentClicked.Add([this] { events.push_back("clicked"); });
        present->PresentHide.Add([this] { events.push_back("hidden"); });
    }
    void TearDown() override {
        LeaveGame();
        present = nullptr;
        host = nullptr;
        DrawnSceneTest::TearDown();
    }

    // A plain member of the fixture, so it still exists when TearDown drops the controller that
    // uses it.
    FakePresentView view;
    engine::Ref<games::testing::FakePartHost> host;
    engine::Ref<PresentController> present;
    std::vector<std::string> events;
};

TEST_F(PresentControllerTest, ThePresentHoldsTheNewestNewStickerAndOpensOnceReceivingThemAll) {
    const auto drum = Held("drum", Status::New), star = Held("star", Status::New);
    ASSERT_TRUE(present->TryToShow({Held("ball"), drum, Held("train"), star}));
    EXPECT_TRUE(view.shown);
    // The drum is new as well, but the star comes later in the list.
    EXPECT_EQ(view.inside, star);
    present->Open();
    EXPECT_EQ(drum->Status(), Status::None);
    EXPECT_EQ(star->Status(), Status::None);
    EXPECT_THAT(events, ElementsAre("clicked", "hidden"));
    EXPECT_THAT(host->audio->played, ElementsAre("Effects.Box_explode"));
    EXPECT_EQ(host->vibrations, 1);
    EXPECT_FALSE(view.shown);

    present->Open();
    Seconds(16);
    EXPECT_EQ(view.opened, 1) << "a second tap and the timer after the tap do nothing";
    EXPECT_THAT(events, ElementsAre("clicked", "hidden"));
}

TEST_F(PresentControllerTest, UntouchedThePresentOpensByItselfAfterFifteenSecondsAndWithoutNewStickersItHides) {
    // Set by hand, so that the refusal below can be seen to hide the view and not just leave it
    // hidden.
    view.shown = true;
    EXPECT_FALSE(present->TryToShow({Held("ball"), Held("drum")}));
    EXPECT_FALSE(view.shown);
    // A refusal must not start the timer: 16 s would be enough for it to run out.
    Seconds(16);
    EXPECT_EQ(view.opened, 0);

    const auto star = Held("star", Status::New);
    ASSERT_TRUE(present->TryToShow({star}));
    Seconds(14.8f);
    EXPECT_EQ(view.opened, 0);
    Seconds(0.3f);
    EXPECT_EQ(view.opened, 1);
    EXPECT_EQ(star->Status(), Status::None);
    EXPECT_THAT(events, ElementsAre("clicked", "hidden"));
}

TEST_F(PresentControllerTest, LeavingTheGameBeforeThePresentOpensLeavesItsRewardsNew) {
    const auto star = Held("star", Status::New);
    ASSERT_TRUE(present->TryToShow({star}));
    Seconds(5);
    LeaveGame();
    // 5 + 15 = 20 s after the present was shown, past its fifteen, so the timer must have ended
    // with the game.
    Seconds(15);
    EXPECT_EQ(view.opened, 0);
    EXPECT_EQ(star->Status(), Status::New) << "shown again next visit";
}

}  // namespace
}  // namespace games::christmas_sticker_pack
