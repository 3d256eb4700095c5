/*
 * Plays visits of the sticker board with the flow, the board controller and the stores working
 * together, and with fakes for the bar, the can, the stickers, the host and the analytics. A
 * sticker comes to the board through the bar's CreateGameSticker, moves by Drag and Release, and
 * returns to the bar when let go over the can. Between visits the Game's scope closes and
 * NextVisit writes out the saves. The next Game gets its rewards anew, so a test can make their
 * statuses differ from what the board saved.
 */
#include "games/christmas_sticker_pack/sticker_board_flow.hpp"
#include "games/christmas_sticker_pack/tests/board_fixture.hpp"
#include "games/christmas_sticker_pack/tests/sticker_store_fixture.hpp"
#include "games/elements/testing/fake_part_host.hpp"
#include "integrations/analytics/analytic_service.hpp"
#include "integrations/analytics/statistic.hpp"

#include <gmock/gmock.h>

namespace games::christmas_sticker_pack {
namespace {

using core::rewards::Status;
using ::testing::ElementsAre;
using testing::Held;
using testing::IdsOf;

class FakeTrashCan final : public ITrashCanController {
public:
    void Initialize() override { shown = false; }
    void Hide() override { shown = false; }
    void TryToActivateTrashCan(const BoardRect&) override { shown = true; }
    // Inside the class the member's name hides the free function, so the call has to name the
    // namespace to reach it.
    bool IsOverlaps(const BoardRect& rect) const override { return christmas_sticker_pack::IsOverlaps(rect, can); }
    // Covers x 1140 to 1260 and y 20 to 140. A sticker of 100 by 100 let go at (1180, 100) spans
    // 1130 to 1230 and 50 to 150, so it overlaps; one at (700, 500) does not.
    BoardRect can{{1200, 80}, {120, 120}};
    bool shown = true;
};

class FakeBar final : public IStickerBarController {
public:
    void SetActive(bool active) override { this->active = active; }
    void UpdateOrder(const Rewards& order) override { shown = IdsOf(order); }
    std::vector<std::string> shown;
    bool active = false;
};

class SentEvents final : public integrations::IAnalyticService {
public:
    // Keeps the action events only, as JSON text. The tests compare whole strings, so the order of
    // the keys counts too.
    void SendEvent(const std::string& name, const integrations::EventData& data) override {
        if (name == StickerBoardFlow::ActionEvent) actions.push_back(data.dump());
    }
    std::string TypeName() const override { return "SentEvents"; }
    std::vector<std::string> actions;
};

// One visit of the game over the stores of the test's folder: a board of 1280 by 720.
class StickerBoardFlowTest : public testing::StickerStoreTest {
protected:
    void SetUp() override {
        StickerStoreTest::SetUp();
        integrations::Statistic::AddAnalyticService(sent);
    }
    void TearDown() override {
        // The services are registered globally, so without the reset the next test would still
        // send to this test's service.
        integrations::Statistic::Reset();
        StickerStoreTest::TearDown();
    }

    // The flow is declared last and so destroyed first, before the board and the fakes it was
    // given. There are no restricted areas here, so a sticker dropped well inside the board stays
    // where it was dropped.
    struct Game {
        Game(StickerBoardFlowTest& test, const Rewards& held)
            : order(test.available),
              placed(boardStore),
              placedData(test.available, boardStore),
              positions({}, [] { return glm::ivec2(1280, 720); }),
              host(engine::New<games::testing::FakePartHost>(engine::New<engine::TaskScope>(), "christmas")),
              board(engine::New<GameStickerController>(factory, placed, placedData, positions,
                                                       engine::Handle<GamePartHost>(host.Raw()),
                                                       [] { return glm::vec2(1280, 720); })),
              flow(engine::New<StickerBoardFlow>(order, placed, placedData, *board, trashCan, bar,
                                                 engine::Handle<GamePartHost>(host.Raw()), "christmas_sticker_pack")) {
            flow->Interacted.Add([this] { ++interactions; });
            // This call alone brings the saved stickers back: the constructor initializes neither
            // placed nor the board itself.
            flow->Initialize(held);
        }
        ~Game() { board->Dispose(); }
        testing::FakeBoardSticker& Sticker(size_t index) { return *factory.made.at(index); }
        // The child taps the bar's sticker of `reward`; it lands at `at`.
        void Take(const RewardRef& reward, glm::vec2 at) { bar.CreateGameSticker.Raise(reward, at); }

        RewardOrderProvider order;
        StickerBoardStore boardStore;
        PlacedRewardsProvider placed;
        PlacedStickerDataProvider placedData;
        GameStickerPositionProvider positions;
        testing::FakeStickerFactory factory;
        FakeTrashCan trashCan;
        FakeBar bar;
        engine::Ref<games::testing::FakePartHost> host;
        engine::Ref<GameStickerController> board;
        engine::Ref<StickerBoardFlow> flow;
        int interactions = 0;
    };

    std::shared_ptr<SentEvents> sent = std::make_shared<SentEvents>();
};

// A new sticker taken from the bar while the present is still closed, then the present opened.
TEST_F(StickerBoardFlowTest, ANewStickerPlacedBeforeThePresentOpensIsOnTheBoardAloneNextVisit) {
    const auto ball = Held("ball"), drum = Held("drum"), star = Held("star", Status::New);
    {
        Game game(*this, {ball, drum, star});
        // New stickers come first, then the others with the last held in front.
        EXPECT_THAT(IdsOf(game.order.Order()), ElementsAre("star", "drum", "ball"));
        game.Take(star, {400, 400});
        EXPECT_THAT(game.bar.shown, ElementsAre("drum", "ball"));
        star->Received();
        game.flow->OnPresentClicked({star});
        EXPECT_EQ(sent->actions.back(),
                  R"({"game_name":"christmas_sticker_pack","action":"open_prize","state":"prize"})");
    }
    NextVisit();
    Game next(*this, {ball, drum, Held("star")});
    ASSERT_EQ(next.factory.made.size(), 1u);
    EXPECT_EQ(next.Sticker(0).StickerReward()->Id(), "star");
    EXPECT_NEAR(next.Sticker(0).centre.x, 400, 0.01f);
    EXPECT_NEAR(next.Sticker(0).centre.y, 400, 0.01f);
    EXPECT_THAT(IdsOf(next.order.Order()), ElementsAre("drum", "ball")) << "and not in the bar";
}

// The reward system keeps the received status at once; the board's lists follow in the same
// frame. A kill between the two must not show the sticker twice either.
TEST_F(StickerBoardFlowTest, ANewStickerOnTheBoardWhoseReceiptWasNotWrittenIsReceivedNextVisit) {
    const auto ball = Held("ball"), drum = Held("drum", Status::New), star = Held("star", Status::New);
    {
        Game game(*this, {ball, drum, star});
        game.Take(star, {400, 400});
        game.Take(drum, {800, 400});
    }
    NextVisit();
    {
        // Here the board's record and the rewards agree: both stickers are placed and new, so the
        // bar offers neither.
        Game unopened(*this, {ball, Held("drum", Status::New), Held("star", Status::New)});
        EXPECT_THAT(IdsOf(unopened.order.Order()), ElementsAre("ball")) << "still new on both sides";
        // The present opened and the reward system wrote the star received; the game was killed then.
    }
    NextVisit();
    // Now they differ: the board saved the star as new, while the reward system holds it as
    // received. The star must still be matched to its place on the board, or the bar would offer
    // it a second time.
    Game next(*this, {ball, Held("drum", Status::New), Held("star")});
    EXPECT_EQ(next.factory.made.size(), 2u);
    EXPECT_THAT(IdsOf(next.order.Order()), ElementsAre("ball")) << "the star once, on the board";
    // The drum was taken after the star, so it is at index 1.
    EXPECT_EQ(next.placed.PlacedRewards()[1]->Status(), Status::New) << "the drum, still new, stays so";
}

// A kill finds the data folder between two replacements of its files: each change of the board (a
// sticker taken from the bar, moved, received or thrown away) replaces the board's one file, once,
// with the whole board after it.
TEST_F(StickerBoardFlowTest, EachChangeOfTheBoardIsOneReplacementOfItsOneFile) {
    const auto ball = Held("ball"), star = Held("star", Status::New);
    const std::string boardFile(PlacedStickerDataProvider::StoreName);
    // The bar's order, worked out again from what the board does not hold, is no part of it.
    auto boardWrites = [&] {
        // Replaced gives what happened since its last call, so each use of this lambda also clears
        // the record for the next step.
        auto names = Replaced();
        std::erase(names, std::string(RewardOrderProvider::StoreName));
        return names;
    };
    // The first call only starts the watch. It comes before the Game is built, so a write of the
    // board's file at the start would appear as a second name in the first check.
    Replaced();
    {
        Game game(*this, {ball, star});
        game.Take(ball, {300, 300});
        EXPECT_THAT(boardWrites(), ElementsAre(boardFile)) << "taken from the bar";
        game.Sticker(0).Drag({700, 500});
        game.Sticker(0).Release();
        EXPECT_THAT(boardWrites(), ElementsAre(boardFile)) << "moved";
        game.Take(star, {600, 300});
        // Taking the star writes the file as well; reading that away here leaves the receipt alone
        // for the next check.
        boardWrites();
        star->Received();
        game.flow->OnPresentClicked({star});
        EXPECT_THAT(boardWrites(), ElementsAre(boardFile)) << "received";
        // This drop ends over the can. Saving the new position first and the removal after it
        // would make two replacements, and the check allows one.
        game.Sticker(0).Drag({1180, 100});
        game.Sticker(0).Release();
        EXPECT_THAT(boardWrites(), ElementsAre(boardFile)) << "thrown away";
    }
    NextVisit();
    Game next(*this, {ball, Held("star")});
    ASSERT_EQ(next.factory.made.size(), 1u);
    EXPECT_EQ(next.Sticker(0).StickerReward()->Id(), "star");
    EXPECT_EQ(next.Sticker(0).centre, glm::vec2(600, 300));
    EXPECT_THAT(IdsOf(next.order.Order()), ElementsAre("ball"));
}

TEST_F(StickerBoardFlowTest, AStickerLetGoOverTheTrashCanGoesBackToTheBarNewOnesFirst) {
    const auto ball = Held("ball"), drum = Held("drum"), star = Held("star", Status::New);
    Game game(*this, {ball, drum, star});
    game.Take(ball, {300, 300});
    game.Take(star, {600, 300});
    game.host->audio->played.clear();

    auto& onBoard = game.Sticker(0);
    onBoard.Drag({700, 500});
    EXPECT_TRUE(game.trashCan.shown);
    onBoard.Release();
    EXPECT_FALSE(game.trashCan.shown) << "let go elsewhere: the can just hides";
    EXPECT_FALSE(onBoard.hidden);

    onBoard.Drag({1180, 100});
    onBoard.Release();
    EXPECT_TRUE(onBoard.hidden);
    EXPECT_THAT(game.bar.shown, ElementsAre("drum", "ball")) << "a received sticker at the end";
    // The thrown ball keeps its index in the factory's list, so the star is still number 1.
    game.Sticker(1).Drag({1210, 70});
    game.Sticker(1).Release();
    EXPECT_THAT(game.bar.shown, ElementsAre("star", "drum", "ball")) << "a new one at the front";
    EXPECT_THAT(IdsOf(game.placed.PlacedRewards()), ::testing::IsEmpty());
    EXPECT_EQ(game.host->errorVibrations, 2);
    // Each drag plays Tap_8 and each release Tap_9; a release over the can plays Garbage_01 before
    // its Tap_9.
    EXPECT_THAT(game.host->audio->played,
                ElementsAre("Effects.Tap_8", "Effects.Tap_9", "Effects.Tap_8", "Effects.Garbage_01", "Effects.Tap_9",
                            "Effects.Tap_8", "Effects.Garbage_01", "Effects.Tap_9"));
    EXPECT_EQ(sent->actions.back(),
              R"({"game_name":"christmas_sticker_pack","action":"delete_prize","prize_name":"star"})");
    // Two takes, three drags and three releases make eight.
    EXPECT_GE(game.interactions, 8);
}

TEST_F(StickerBoardFlowTest, WhileTiboGreetsTheChildTheTrashCanWorksSilently) {
    const auto ball = Held("ball");
    Game game(*this, {ball, Held("drum")});
    int added = 0;
    game.flow->StickerAdded.Add([&] { ++added; });
    game.flow->SetSuspended(true);
    game.board->SetSuspended(true);
    game.Take(ball, {300, 300});
    game.Sticker(0).Drag({1200, 80});
    game.Sticker(0).Release();
    EXPECT_TRUE(game.Sticker(0).hidden);
    EXPECT_EQ(added, 0);
    EXPECT_TRUE(game.host->audio->played.empty());
    EXPECT_EQ(game.host->errorVibrations, 0);

    // The flow is still suspended, yet the bar's event is sent: the silence covers sounds and
    // vibrations, not this report.
    game.bar.ChangedBarState.Raise(false);
    EXPECT_EQ(sent->actions.back(), R"({"game_name":"christmas_sticker_pack","action":"close_bar"})");
}

}  // namespace
}  // namespace games::christmas_sticker_pack
