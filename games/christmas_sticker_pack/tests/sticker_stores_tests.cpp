/*
 * Checks how the bar's saved order, the list of placed rewards and the sticker positions carry
 * over from one visit to the next and stay in agreement. Many tests build a Visit in an inner
 * scope, change its providers, let it end, call NextVisit and look at what a new Visit restores;
 * others write a store file by hand first. Stored records are matched to held rewards by id and
 * status, so separate objects often stand for the same reward. The rule behind the later tests is
 * that a held reward is in the bar or on the board, not in both.
 */
#include "games/christmas_sticker_pack/sticker_positions.hpp"
#include "games/christmas_sticker_pack/tests/sticker_store_fixture.hpp"

#include <gmock/gmock.h>

namespace games::christmas_sticker_pack {
namespace {

using core::rewards::Status;
using ::testing::ElementsAre;
using testing::Held;
using testing::IdsOf;
using ::testing::IsEmpty;

// One visit of the game as its scene sets up: the placed rewards, the board, then the bar of
// everything held that is not placed.
struct Visit {
    Visit(const core::rewards::IAvailableRewardIdsProvider& available, const Rewards& held,
          glm::vec2 boardSize = {1280, 720})
        : order(available), placed(boardStore), positions(available, boardStore) {
        placed.Initialize();
        // Needs the placed list loaded above: it is what the saved positions are matched against.
        board = RestoreBoard(placed, positions, boardSize);
        // RestoreBoard takes a reward without a saved position out of the placed list, so
        // PlacedRewards() is read only after it. Read earlier, it would keep such a reward off
        // both the board and the bar.
        order.Initialize(GetDifference(held, placed.PlacedRewards()));
    }
    std::vector<std::string> BoardIds() const {
        std::vector<std::string> ids;
        for (const auto& data : board) ids.push_back(data.PlacedReward->Id());
        return ids;
    }
    RewardOrderProvider order;
    // Declared ahead of placed and positions, which are constructed with it: members are built in
    // the order of declaration, whatever the initialiser list says. Both providers work on this
    // one store.
    StickerBoardStore boardStore;
    PlacedRewardsProvider placed;
    PlacedStickerDataProvider positions;
    // The board as it stood when the visit began. Later Place and Remove calls do not change this
    // vector; PlacedData() of positions shows those.
    std::vector<PlacedRewardData> board;
};

using StickerStoresTest = testing::StickerStoreTest;

TEST(RewardComparerTest, MatchesOneHeldRewardPerPlacedOneOfTheSameIdAndStatus) {
    const auto ballNew = Held("ball", Status::New);
    const Rewards held{Held("ball"), Held("ball"), ballNew, Held("drum")};
    // One placed ball cancels one of the two plain balls. The new ball differs in status and
    // stays, so four held rewards less one leave three.
    EXPECT_THAT(IdsOf(GetDifference(held, {Held("ball")})), ElementsAre("ball", "ball", "drum"));
    // With one plain ball gone, the new ball moves from index 2 to index 1; the rewards that are
    // left keep their order.
    EXPECT_EQ(GetDifference(held, {Held("ball")})[1], ballNew) << "the first equal one goes, in order";
    EXPECT_THAT(IdsOf(GetDifference(held, {Held("drum", Status::New)})), ElementsAre("ball", "ball", "ball", "drum"))
        << "a record of another status cancels nothing";
    // Two nulls do not count as equal, so a missing reward cannot cancel another missing one.
    EXPECT_FALSE(RewardComparer::Equals(nullptr, nullptr));
    EXPECT_TRUE(RewardComparer::Equals(ballNew.Raw(), ballNew.Raw()));
    EXPECT_EQ(RewardComparer::Hash(Held("").Raw()), 0u);
}

TEST_F(StickerStoresTest, TheBarPutsNewRewardsFirstNewestFirstAndKeepsTheSavedOrderOfTheRest) {
    const auto ball = Held("ball"), drum = Held("drum"), train = Held("train", Status::New);
    {
        Visit first(available, {ball, drum});
        // With no order saved yet, the held list is taken as oldest first and turned round: ball,
        // drum becomes drum, ball.
        EXPECT_THAT(IdsOf(first.order.Order()), ElementsAre("drum", "ball")) << "first run: newest first";
        // Taking the drum out and putting it back gives ball, drum, the reverse of the first-run
        // order. That lets the next visit tell a saved order from one made afresh.
        first.order.RemoveReward(drum.Raw());
        first.order.AddReward(drum);
        EXPECT_THAT(IdsOf(first.order.Order()), ElementsAre("ball", "drum")) << "a received reward goes last";
    }
    NextVisit();
    Visit second(available, {ball, drum, train});
    EXPECT_THAT(IdsOf(second.order.Order()), ElementsAre("train", "ball", "drum"));
    int changes = 0;
    // Added after the constructor has run Initialize, so just the three calls below are counted.
    second.order.OrderChanged.Add([&] { ++changes; });
    second.order.RemoveReward(train.Raw());
    second.order.AddReward(train);
    EXPECT_THAT(IdsOf(second.order.Order()), ElementsAre("train", "ball", "drum")) << "a new reward goes first";
    // RemoveReward goes by the object itself, unlike GetDifference, which goes by id and status.
    second.order.RemoveReward(Held("ball").Raw());
    EXPECT_EQ(second.order.Order().size(), 3u) << "an equal copy is not the reward";
    // Removing the train, adding it again, and the removal that found nothing: the event is raised
    // for that last call too, so a listener must not take it as proof that the order differs.
    EXPECT_EQ(changes, 3);
}

TEST_F(StickerStoresTest, SavedOrderEntriesStillNewOrNoLongerOfferedAreDroppedOnStart) {
    // Of the five entries just ball and star can be used. One id is not among the held rewards,
    // the drum was saved while new, and the entry with a number for an id is skipped without
    // losing the star after it.
    WriteFile(RewardOrderProvider::StoreName,
              R"({"reward_order_storage":[{"Id":"ball","Status":0,"ReceivedDate":"2026-12-01T00:00:00.000000"},
                 {"Id":"gone","Status":0,"ReceivedDate":"2026-12-01T00:00:00.000000"},
                 {"Id":"drum","Status":1,"ReceivedDate":"2026-12-01T00:00:00.000000"},
                 {"Id":7},
                 {"Id":"star","Status":0,"ReceivedDate":"2026-12-01T00:00:00.000000"}]})");
    RewardOrderProvider order(available);
    order.Initialize({Held("ball"), Held("drum", Status::New), Held("star")});
    // Ball before star shows that the saved order was used, since a first run would put the later
    // held star ahead of the ball. The drum comes first because it is new, not because of its
    // entry.
    EXPECT_THAT(IdsOf(order.Order()), ElementsAre("drum", "ball", "star"));
    EXPECT_EQ(order.Order()[0]->Status(), Status::New) << "the held reward itself, at the front";
}

TEST_F(StickerStoresTest, StickersOfOneIdTakeTheirSavedPositionsInOrderAndAPlacedOneMovesLast) {
    const auto ballA = Held("ball"), ballB = Held("ball"), drum = Held("drum");
    {
        Visit first(available, {ballA, ballB, drum});
        // The first pair is spelled out so that the element type of the list can be deduced from
        // it; the others convert to it.
        for (const auto& [reward, at] :
             {std::pair{ballA, glm::vec2(0.1f, 0.2f)}, {drum, {0.5f, 0.5f}}, {ballB, {0.9f, 0.8f}}}) {
            first.order.RemoveReward(reward.Raw());
            first.placed.Place(reward);
            first.positions.Place(reward, at);
        }
        // The position list now runs drum, ballB, ballA, while the placed list still runs ballA,
        // drum, ballB. The next visit has to join two lists of different order.
        first.positions.Place(ballA, {0.3f, 0.3f});
        EXPECT_EQ(first.positions.PlacedData().back().PlacedReward, ballA) << "replaced, and moved to the end";
        EXPECT_EQ(first.positions.PlacedData().size(), 3u);
    }
    NextVisit();
    Visit second(available, {ballA, ballB, drum});
    ASSERT_THAT(second.BoardIds(), ElementsAre("ball", "drum", "ball"));
    // Records of one id and status cannot be told apart, so balls and ball positions are paired by
    // their turn: saved (0.9, 0.8) goes to the first ball and (0.3, 0.3) to the second. The two
    // balls may swap places, but the board looks the same.
    EXPECT_EQ(second.board[0].Position, glm::vec2(0.9f, 0.8f)) << "the first placed ball takes the first saved";
    EXPECT_EQ(second.board[2].Position, glm::vec2(0.3f, 0.3f));
    EXPECT_THAT(second.order.Order(), IsEmpty());

    // Throwing a sticker away takes both calls, one for each list. The second can still use
    // board[1] because board is the visit's own vector.
    second.positions.Remove(second.board[1].PlacedReward.Raw());
    second.placed.Remove(second.board[1].PlacedReward.Raw());
    NextVisit();
    Visit third(available, {ballA, ballB, drum});
    EXPECT_THAT(third.BoardIds(), ElementsAre("ball", "ball"));
    EXPECT_THAT(IdsOf(third.order.Order()), ElementsAre("drum")) << "thrown away: back in the bar";
}

// The two files are written apart: a kill between them leaves a placed reward with no position.
TEST_F(StickerStoresTest, APlacedRewardWhosePositionWasNotSavedGoesBackToTheBar) {
    const auto ball = Held("ball"), drum = Held("drum");
    {
        Visit first(available, {ball, drum});
        first.order.RemoveReward(ball.Raw());
        first.placed.Place(ball);
        first.positions.Place(ball, {0.2f, 0.2f});
        first.order.RemoveReward(drum.Raw());
        // Now the placed list holds ball and drum, but the positions hold just the ball.
        first.placed.Place(drum);  // killed before the position was written
    }
    NextVisit();
    {
        Visit second(available, {ball, drum});
        EXPECT_THAT(second.BoardIds(), ElementsAre("ball"));
        EXPECT_THAT(IdsOf(second.order.Order()), ElementsAre("drum"));
    }
    // The third visit checks that the second one also saved its repair: the drum must be gone from
    // the stored placed list, not merely left off the board once.
    NextVisit();
    Visit third(available, {ball, drum});
    EXPECT_THAT(IdsOf(third.placed.PlacedRewards()), ElementsAre("ball")) << "and the placed list says so";
    EXPECT_THAT(IdsOf(third.order.Order()), ElementsAre("drum"));
}

// Throwing a sticker away writes the bar's order first and the board's lists after: a kill between
// them leaves the sticker in the saved order and on the board.
TEST_F(StickerStoresTest, ASavedOrderEntryOfAStickerStillOnTheBoardIsDropped) {
    const auto ball = Held("ball"), drum = Held("drum");
    {
        Visit first(available, {ball, drum});
        first.order.RemoveReward(ball.Raw());
        first.placed.Place(ball);
        first.positions.Place(ball, {0.5f, 0.5f});
        // The ball is now in the saved order, in the placed list and among the positions at once.
        first.order.AddReward(ball);  // killed before the board let go of it
    }
    NextVisit();
    Visit second(available, {ball, drum});
    EXPECT_THAT(second.BoardIds(), ElementsAre("ball"));
    // The bar is given held less placed, which is the drum alone, so the ball's saved entry
    // matches nothing it was given and is dropped.
    EXPECT_THAT(IdsOf(second.order.Order()), ElementsAre("drum")) << "once, on the board";
}

// A new sticker placed while the present is still closed: opening it marks the reward received,
// and the board's records must follow, or next visit the sticker is on the board and in the bar.
TEST_F(StickerStoresTest, RewardsReceivedFromThePresentUpdateTheirPlacedRecords) {
    const auto ball = Held("ball"), drum = Held("drum", Status::New), star = Held("star", Status::New);
    {
        Visit first(available, {ball, drum, star});
        first.order.RemoveReward(drum.Raw());
        first.placed.Place(drum);
        first.positions.Place(drum, {0.4f, 0.6f});
        // From here the held drum is no longer new while its placed record may still say so.
        // GetDifference would find no match between the two and leave the drum in the bar as well.
        drum->Received();
        star->Received();
        // The star was never placed, so the list passed in may hold rewards without a record. The
        // placed list is updated first, then the positions and the bar's order are brought into
        // line.
        first.placed.UpdateReceived({drum, star});
        first.positions.UpdateOrder();
        first.order.UpdateOrder();
    }
    NextVisit();
    {
        // Fresh objects with the received status stand for what the child holds on the next visit;
        // the stored records must match them by value.
        Visit second(available, {ball, Held("drum"), Held("star")});
        EXPECT_THAT(second.BoardIds(), ElementsAre("drum"));
        EXPECT_THAT(IdsOf(second.order.Order()), ElementsAre("star", "ball")) << "the drum once, on the board";
        EXPECT_EQ(second.board[0].PlacedReward->Status(), Status::None);
    }
    // Placed on an earlier visit whose present was left closed: the record read from the store is
    // another object than the reward the present receives.
    const auto bear = Held("bear", Status::New);
    {
        Visit third(available, {ball, Held("drum"), Held("star"), bear});
        // The bar is not told about the bear here. The next visit still keeps it out of the bar,
        // because its placed record cancels the held bear.
        third.placed.Place(bear);
        third.positions.Place(bear, {0.7f, 0.1f});
    }
    NextVisit();
    {
        const auto heldBear = Held("bear", Status::New);
        Visit fourth(available, {ball, Held("drum"), Held("star"), heldBear});
        EXPECT_THAT(IdsOf(fourth.order.Order()), ElementsAre("star", "ball")) << "still new on both sides";
        heldBear->Received();
        // By now heldBear is received while the stored record is still new, so the record has to
        // be found although neither the object nor the status is the same.
        fourth.placed.UpdateReceived({heldBear});
        fourth.positions.UpdateOrder();
    }
    NextVisit();
    Visit fifth(available, {ball, Held("drum"), Held("star"), Held("bear")});
    EXPECT_THAT(fifth.BoardIds(), ElementsAre("drum", "bear"));
    EXPECT_THAT(IdsOf(fifth.order.Order()), ElementsAre("star", "ball"));
}

TEST_F(StickerStoresTest, PositionsAreKeptRelativeToTheBoardAndClampedOntoItWhenRead) {
    const auto ball = Held("ball"), drum = Held("drum");
    {
        Visit first(available, {ball, drum}, {2520, 1080});
        first.placed.Place(ball);
        // Pixels divided by the board size, each axis on its own: 2400 / 2520 is about 0.952 and
        // 540 / 1080 is 0.5.
        first.positions.Place(ball, glm::vec2(2400, 540) / glm::vec2(2520, 1080));
        first.placed.Place(drum);
        first.positions.Place(drum, {1.4f, -0.2f});
        EXPECT_EQ(first.positions.PlacedData()[1].Position, glm::vec2(1.0f, 0.0f)) << "clamped as placed";
    }
    NextVisit();
    // Place has already clamped the drum, so the file is replaced by hand to bring in a position
    // off the board and test the clamp on reading.
    WriteFile(
        PlacedStickerDataProvider::StoreName,
        R"({"reward_game_placed_storage_key":[{"Id":"ball","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"},
                 {"Id":"drum","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"}],
                 "placed_sticker_board_data":[
                 {"Reward":{"Id":"ball","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"},"Position":{"x":0.952381,"y":0.5}},
                 {"Reward":{"Id":"drum","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"},"Position":{"x":3.5,"y":-1}}]})");
    Visit narrow(available, {ball, drum}, {1024, 768});
    ASSERT_EQ(narrow.board.size(), 2u);
    // 0.952381 of a board 1024 wide is about 975.2 pixels.
    EXPECT_NEAR(ToBoardPixels(narrow.board[0].Position, {1024, 768}).x, 975.2f, 0.1f) << "the same place on the board";
    EXPECT_EQ(narrow.board[1].Position, glm::vec2(1.0f, 0.0f)) << "a stored value off the board is clamped";
}

TEST_F(StickerStoresTest, ABoardOfTheEarlierFormIsReadOnceAndWrittenRelativeInOneFile) {
    WriteFile(
        PlacedRewardsProvider::StoreName,
        R"({"reward_game_placed_storage_key":[{"Id":"ball","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"},
                 {"Id":"drum","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"}]})");
    // Positions under this key are pixels of the board in use, with a z that the restored position
    // does not keep.
    WriteFile(PlacedStickerDataProvider::StoreName,
              R"({"placed_sticker_data":[
                 {"Reward":{"Id":"ball","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"},"Position":{"x":640,"y":180,"z":0}},
                 {"Reward":{"Id":"drum","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"},"Position":{"x":2000,"y":900,"z":0}}]})");
    const Rewards held{Held("ball"), Held("drum")};
    {
        Visit first(available, held, {1280, 720});
        ASSERT_THAT(first.BoardIds(), ElementsAre("ball", "drum"));
        // 640 / 1280 is 0.5 and 180 / 720 is 0.25.
        EXPECT_EQ(first.board[0].Position, glm::vec2(0.5f, 0.25f));
        // 2000 / 1280 is 1.5625 and 900 / 720 is 1.25, so both axes are clamped to 1.
        EXPECT_EQ(first.board[1].Position, glm::vec2(1.0f, 1.0f)) << "off a board that since shrank: clamped";
    }
    const std::string written = ReadFile(PlacedStickerDataProvider::StoreName);
    EXPECT_EQ(written.find("\"placed_sticker_data\""), std::string::npos) << written;
    EXPECT_NE(written.find("placed_sticker_board_data"), std::string::npos) << written;
    EXPECT_NE(written.find(PlacedRewardsProvider::RewardPlacedStorageKey), std::string::npos)
        << "the placed rewards moved into the board's file: " << written;
    EXPECT_FALSE(std::filesystem::exists(folder / PlacedRewardsProvider::StoreName));
    // A board of another size would show a second conversion: 0.5 taken as pixels of 2520 would
    // come out near 0.0002.
    Visit second(available, held, {2520, 1080});
    ASSERT_EQ(second.board.size(), 2u);
    EXPECT_EQ(second.board[0].Position, glm::vec2(0.5f, 0.25f)) << "not read as pixels a second time";
}

TEST_F(StickerStoresTest, RecordsOfRewardsNoLongerOfferedAreDroppedAndTheFileWrittenAgain) {
    // The first record names a reward that is not among those passed in, and the last has no
    // reward and a text for a number. Neither may cost the good record between them.
    WriteFile(PlacedStickerDataProvider::StoreName,
              R"({"placed_sticker_board_data":[
                 {"Reward":{"Id":"gone","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"},"Position":{"x":0.5,"y":0.5}},
                 {"Reward":{"Id":"ball","Status":0,"ReceivedDate":"2026-12-20T00:00:00.000000"},"Position":{"x":0.25,"y":0.5}},
                 {"Position":{"x":"left"}}]})");
    StickerBoardStore boardStore;
    PlacedStickerDataProvider positions(available, boardStore);
    const auto ball = Held("ball");
    // Initialize is called directly here, with the ball as the placed rewards, so no
    // PlacedRewardsProvider takes part.
    EXPECT_THAT(positions.Initialize({ball}, {1280, 720}), IsEmpty());
    ASSERT_EQ(positions.PlacedData().size(), 1u);
    // The entry must hold the object that was passed in rather than one made from the file, since
    // other calls compare rewards by object.
    EXPECT_EQ(positions.PlacedData()[0].PlacedReward, ball) << "the placed reward itself";
    EXPECT_EQ(ReadFile(PlacedStickerDataProvider::StoreName).find("gone"), std::string::npos);
}

}  // namespace
}  // namespace games::christmas_sticker_pack
