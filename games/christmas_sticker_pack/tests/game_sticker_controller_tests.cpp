/*
 * Runs the board's sticker controller over stores on a temporary folder, with a fake sticker
 * factory and a fake host whose sounds and vibrations can be counted. A test plays a visit by
 * building a Board and driving its stickers with Drag and Release. For a second visit the Board
 * goes out of scope first, then NextVisit writes out every save, and a new Board starts from what
 * the first one stored. The expected centres near an edge follow from stickers of 100 by 100.
 */
#include "games/christmas_sticker_pack/game_sticker_controller.hpp"
#include "games/christmas_sticker_pack/tests/board_fixture.hpp"
#include "games/christmas_sticker_pack/tests/sticker_store_fixture.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gmock/gmock.h>

#include <memory>

namespace games::christmas_sticker_pack {
namespace {

using ::testing::ElementsAre;
using testing::FakeBoardSticker;
using testing::FakeStickerFactory;
using testing::Held;
using ::testing::IsEmpty;

// A board of the window's size with Tibo's corner kept clear, over stores that outlive a visit.
class GameStickerControllerTest : public testing::StickerStoreTest {
protected:
    // Members are built in the order of declaration and destroyed in reverse, so the controller,
    // which works on the ones above it, comes last. Tibo's corner is 200 wide and 400 high at the
    // right edge: on a board 1280 wide it covers x from 1080 to 1280 and y from 0 to 400.
    struct Board {
        Board(GameStickerControllerTest& test, glm::vec2 size)
            : order(test.available),
              placed(boardStore),
              placedData(test.available, boardStore),
              positions({{{{size.x - 100, 200}, {200, 400}}}}, [size] { return glm::ivec2(size); }),
              host(engine::New<games::testing::FakePartHost>(engine::New<engine::TaskScope>(), "christmas")),
              controller(engine::New<GameStickerController>(factory, placed, placedData, positions,
                                                            engine::Handle<GamePartHost>(host.Raw()),
                                                            [size] { return size; })) {
            placed.Initialize();
            controller->Initialize();
        }
        // The body of a destructor runs before the members go, so Dispose still finds the stores,
        // the factory and the host.
        ~Board() { controller->Dispose(); }
        FakeBoardSticker& Sticker(size_t index) { return *factory.made.at(index); }

        RewardOrderProvider order;
        StickerBoardStore boardStore;
        PlacedRewardsProvider placed;
        PlacedStickerDataProvider placedData;
        GameStickerPositionProvider positions;
        FakeStickerFactory factory;
        engine::Ref<games::testing::FakePartHost> host;
        engine::Ref<GameStickerController> controller;
    };
};

TEST_F(GameStickerControllerTest, TheBoardIsTheSameAfterARestartAndKeepsItsStickersOnItAtAnotherWindowShape) {
    const auto ball = Held("ball"), drum = Held("drum");
    {
        Board wide(*this, {2520, 1080});
        wide.controller->CreateGameSticker(ball, {1260, 540});
        wide.controller->CreateGameSticker(drum, {2470, 1040});  // its top past the board's
        // Half a sticker is 50: a centre at 1040 would reach 1090 on a board 1080 high and is
        // pulled back to 1030, while 2470 + 50 is just 2520, so x stays.
        EXPECT_EQ(wide.Sticker(1).centre, glm::vec2(2470, 1030));
    }
    NextVisit();
    {
        Board again(*this, {2520, 1080});
        ASSERT_EQ(again.factory.made.size(), 2u);
        EXPECT_EQ(again.Sticker(0).centre, glm::vec2(1260, 540));
        EXPECT_NEAR(again.Sticker(1).centre.x, 2470, 0.01f);
        EXPECT_NEAR(again.Sticker(1).centre.y, 1030, 0.01f);
    }
    NextVisit();
    Board square(*this, {1024, 768});
    ASSERT_EQ(square.factory.made.size(), 2u);
    EXPECT_EQ(square.Sticker(0).centre, glm::vec2(512, 384)) << "the middle of the board stays its middle";
    // 1024 - 50 = 974 and, below, 768 - 50 = 718.
    EXPECT_NEAR(square.Sticker(1).centre.x, 974, 0.01f) << "its corner, wholly on the narrower board";
    EXPECT_NEAR(square.Sticker(1).centre.y, 718, 0.01f);
}

TEST_F(GameStickerControllerTest, OneStickerMovesAtATimeAndADropOnARestrictedAreaIsMovedBesideItAndSaved) {
    Board board(*this, {1280, 720});
    board.controller->CreateGameSticker(Held("ball"), {300, 300});
    board.controller->CreateGameSticker(Held("drum"), {600, 300});
    std::vector<glm::vec2> dragged;
    board.controller->StickerIsDragging.Add([&](const BoardRect& rect) { dragged.push_back(rect.Centre); });
    int released = 0;
    board.controller->StickerEndDragging.Add([&](IBoardSticker&) { ++released; });
    board.host->audio->played.clear();

    auto& ball = board.Sticker(0);
    auto& drum = board.Sticker(1);
    ball.Drag({1150, 300});
    drum.Drag({700, 500});
    EXPECT_EQ(drum.centre, glm::vec2(600, 300)) << "a second finger's sticker stays frozen";
    // The frozen drum's release still raises StickerEndDragging, which is why released comes to 2,
    // but it plays nothing and moves nothing.
    drum.Release();
    ball.Release();
    EXPECT_THAT(dragged, ElementsAre(glm::vec2(1150, 300)));
    EXPECT_EQ(released, 2);
    // The corner begins at x 1080, so 1080 - 50 - 1 = 1029. That is a move of 121 to the left;
    // going up to 451 would take 151.
    EXPECT_EQ(ball.centre, glm::vec2(1029, 300)) << "just beside Tibo's corner";
    EXPECT_THAT(board.host->audio->played, ElementsAre("Effects.Tap_8", "Effects.Tap_9"));
    EXPECT_EQ(board.host->vibrations, 2);
    // The ball was created before the drum, yet after its move its record is the last one.
    EXPECT_EQ(board.placedData.PlacedData().back().Position, ToBoardRelative({1029, 300}, {1280, 720}));

    board.controller->SetSuspended(true);
    board.controller->CreateGameSticker(Held("star"), {200, 600});
    drum.Drag({400, 400});
    drum.Release();
    EXPECT_EQ(drum.centre, glm::vec2(400, 400)) << "moves while Tibo greets the child";
    EXPECT_THAT(board.host->audio->played, ElementsAre("Effects.Tap_8", "Effects.Tap_9")) << "but silently";
    EXPECT_EQ(board.host->vibrations, 2);
}

TEST_F(GameStickerControllerTest, AStickerThrownAwayLeavesTheBoardAndBothSavedLists) {
    {
        Board board(*this, {1280, 720});
        board.controller->CreateGameSticker(Held("ball"), {300, 300});
        board.controller->CreateGameSticker(Held("drum"), {600, 300});
        board.controller->Remove(board.Sticker(0));
        // The fake factory keeps what it made, so the index still reaches a sticker that has left
        // the board.
        EXPECT_TRUE(board.Sticker(0).hidden);
        EXPECT_THAT(testing::IdsOf(board.placed.PlacedRewards()), ElementsAre("drum"));
        ASSERT_EQ(board.placedData.PlacedData().size(), 1u);
    }
    NextVisit();
    Board next(*this, {1280, 720});
    ASSERT_EQ(next.factory.made.size(), 1u);
    EXPECT_EQ(next.Sticker(0).StickerReward()->Id(), "drum");
    EXPECT_THAT(next.host->audio->played, IsEmpty()) << "the board is made again without a sound";
}

}  // namespace
}  // namespace games::christmas_sticker_pack
