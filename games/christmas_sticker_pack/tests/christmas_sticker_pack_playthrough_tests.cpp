// The sticker pack played through the framework's playthrough world with its shipped scene and
// entry: opened after rewards were earned in other games, played by touch from its first-launch
// tutorial on (the present opened, stickers placed, one thrown away), the board kept across visits,
// and left at random moments with no error and no leak.

#include "cmake/build_tree.hpp"
#include "engine/storage/file_writer.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_game.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_player.hpp"
#include "games/christmas_sticker_pack/christmas_sticker_pack_scene.hpp"
#include "games/christmas_sticker_pack/module.hpp"
#include "games/christmas_sticker_pack/tests/sticker_store_fixture.hpp"
#include "games/elements/decor/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

#include <algorithm>

namespace games::christmas_sticker_pack::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &decor::RegisterTypes, &RegisterTypes},
    &ChristmasStickerPackScene::ClipSource, {&engine::TableOfEnum<ChristmasStickerPackAudioEnum>()});

// The rewards the child earned in the other games, as the app's reward system holds them.
class EarnedRewards final : public core::rewards::IRewardSystem {
public:
    const Rewards& AllRewards() const override { return rewards; }
    bool IsDailyLimitReached() const override { return limitReached; }
    int32_t RemainingProgress() override { return 0; }
    int32_t TotalProgress() const override { return 3; }
    void Initialize(const core::rewards::FlowSettings*) override {}
    void Dispose() override {}

    Rewards rewards;
    bool limitReached = false;
};

// The reward settings' ids: the flow's, then the starting ones.
const std::vector<std::string> ShippedIds{"sticker_fox",     "sticker_owl",     "sticker_whale",     "sticker_rocket",
                                          "sticker_rainbow", "sticker_turtle",  "sticker_butterfly", "sticker_lion",
                                          "sticker_balloon", "sticker_penguin", "sticker_star",      "sticker_sun"};

struct Earned {
    std::shared_ptr<EarnedRewards> rewards = std::make_shared<EarnedRewards>();
    std::shared_ptr<AvailableIds> ids = std::make_shared<AvailableIds>(ShippedIds);
};

Earned& Shared() {
    static Earned earned;
    return earned;
}

games::testing::GameUnderTest StickerPack() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::ChristmasStickerPack, PELLO_CONTENT_DIR);
    game.Settings.Services.RewardSystem = Shared().rewards;
    game.Settings.Services.AvailableRewardIds = Shared().ids;
    return game;
}

class StickerPackPlaythroughTest : public games::testing::GamePlaythroughTest {
protected:
    void SetUp() override {
        GamePlaythroughTest::SetUp();
        // The starting stickers, and three earned today in other games, not yet seen.
        Earned& earned = Shared();
        earned.rewards->limitReached = false;
        earned.rewards->rewards = {
            Held("sticker_star"), Held("sticker_sun"), Held("sticker_fox", core::rewards::Status::New),
            Held("sticker_owl", core::rewards::Status::New), Held("sticker_lion", core::rewards::Status::New)};
    }

    // Opens the room from game selection and waits until it plays.
    void OpenRoom() {
        launcher = engine::New<BaseGameLauncher>(LauncherServices(loader));
        const auto& data = GetParam().Data;
        foundation::FrameTaskExtensions::Run(
            launcher->LaunchGameAsync(std::make_shared<LauncherModel>(data, data->LevelsData().front())));
        ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsPlaying(); }, 10))
            << "the room did not open";
    }
    ChristmasStickerPackGame& Room() const { return CurrentGameAs<ChristmasStickerPackGame>(); }
    // The player's touches, given to the end.
    void PlayRoom() {
        auto player = GetParam().MakePlayer();
        auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
        ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 120)) << "the player did not finish";
        ASSERT_NE(task.Status(), engine::TaskStatus::Failed) << "the player failed";
    }
    std::vector<std::string> BoardIds() const {
        std::vector<std::string> ids;
        for (const auto* sticker : Room().PartsOfRoom().GameStickers->Stickers())
            if (dynamic_cast<const GameSticker*>(sticker)->Owner().ActiveInHierarchy())
                ids.push_back(sticker->StickerReward()->Id());
        return ids;
    }
    std::vector<std::string> BarIds() const {
        std::vector<std::string> ids;
        for (const auto* sticker : Room().PartsOfRoom().Bar->Stickers()) ids.push_back(sticker->StickerReward()->Id());
        return ids;
    }
    std::vector<glm::vec2> BoardPositions() const {
        std::vector<glm::vec2> positions;
        for (const auto& data : Room().PartsOfRoom().PlacedData->PlacedData()) positions.push_back(data.Position);
        return positions;
    }
};

TEST_P(StickerPackPlaythroughTest, ThePresentIsOpenedStickersPlacedAndOneThrownAwayFromTheTutorialOn) {
    OpenRoom();
    auto& room = Room();
    ASSERT_TRUE(room.IsPresentShowed());
    // The present holds the newest new reward; the hand shows it to the child.
    const auto& parts = room.PartsOfRoom();
    EXPECT_EQ(parts.Present->OpenedReward()->Id(), "sticker_lion");
    ASSERT_TRUE(RunUntil([&] { return room.Installer().HelperHand().IsShown(); }, 5)) << "no hand showed the present";
    EXPECT_EQ(BoardIds(), std::vector<std::string>{});
    PlayRoom();
    // Every new reward was received as the present opened.
    for (const auto& reward : Shared().rewards->rewards) EXPECT_EQ(reward->Status(), core::rewards::Status::None);
    EXPECT_TRUE(parts.Tutorial->IsDone());
    // Two stickers came onto the board and one of them went back into the bar.
    EXPECT_EQ(BoardIds().size(), 1u);
    EXPECT_EQ(BarIds().size(), 4u);
    EXPECT_EQ(parts.PlacedRewards->PlacedRewards().size(), 1u);
    const auto board = BoardIds();
    const auto positions = BoardPositions();
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});

    // The next visit, with a sticker earned meanwhile, finds the board as it was left and the new
    // present, without the lesson: the tutorial is played once.
    engine::FileWriter::Shared().Flush();
    Shared().rewards->rewards.push_back(Held("sticker_penguin", core::rewards::Status::New));
    OpenRoom();
    ASSERT_TRUE(Room().IsPresentShowed());
    Frames(60);
    EXPECT_FALSE(Room().Installer().HelperHand().IsShown());
    EXPECT_FALSE(Room().PartsOfRoom().Tutorial->IsPlaying());
    EXPECT_EQ(BoardIds(), board);
    ASSERT_EQ(BoardPositions().size(), positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        EXPECT_NEAR(BoardPositions()[i].x, positions[i].x, 1e-4f);
        EXPECT_NEAR(BoardPositions()[i].y, positions[i].y, 1e-4f);
    }
    EXPECT_EQ(BarIds().size(), 5u);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Once his greeting is over, a tap on Tibo plays one of his reactions.
TEST_P(StickerPackPlaythroughTest, TiboReactsToATapOnceHisGreetingIsOver) {
    Shared().rewards->rewards = {Held("sticker_star"), Held("sticker_sun"), Held("sticker_fox")};
    OpenRoom();
    auto& tibo = Room().Installer().Tibo();
    const auto centre = [&] {
        const auto* body = tibo.Owner().GetComponent<engine::BoxCollider2D>();
        return tibo.GetTransform().Position() +
               glm::vec3(body->Offset() * glm::vec2(tibo.GetTransform().LossyScale()), 0);
    };
    const std::vector<std::string> reactions{"Laugh", "Sneeze", "Happy"};
    const auto reacting = [&] { return std::ranges::find(reactions, tibo.CurrentState()) != reactions.end(); };
    ASSERT_TRUE(RunUntil([&] { return Room().IsInFreePlay(); }, 60)) << "Tibo's greeting never ended";
    EXPECT_FALSE(reacting()) << tibo.CurrentState();
    auto tap = touches->TapAsync(centre());
    ASSERT_TRUE(RunUntil([&] { return tap.IsDone(); }, 2));
    Frames(5);
    EXPECT_TRUE(reacting()) << tibo.CurrentState();
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(StickerPackPlaythroughTest, TiboGreetsByTheRewardsHeldAndAsksForMoreGamesWhenLeftAlone) {
    // Only the starting stickers: his greeting for them, the bar out of the way meanwhile.
    Shared().rewards->rewards = {Held("sticker_star"), Held("sticker_sun")};
    OpenRoom();
    ASSERT_FALSE(Room().IsPresentShowed());
    EXPECT_TRUE(Room().IsEffectActionsSuspended());
    ASSERT_TRUE(RunUntil([&] { return Room().IsInFreePlay(); }, 60)) << "Tibo's greeting never ended";
    EXPECT_FALSE(Room().IsEffectActionsSuspended());
    EXPECT_TRUE(Room().Installer().BarView().IsShown());
    // Fifteen seconds of game time without a touch bring his invitation.
    ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(Room().PartsOfRoom().Inactivity->Stream()); }, 20));
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Left alone, the lesson opens the present itself after fifteen seconds, flies the sticker into the
// bar and shows again and again how to pull one out, until the child takes one.
TEST_P(StickerPackPlaythroughTest, UntouchedTheLessonOpensThePresentItselfAndDemonstratesUntilAStickerIsTaken) {
    OpenRoom();
    auto& room = Room();
    const auto& parts = room.PartsOfRoom();
    auto& present = room.Installer().Present();
    int frames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            ++frames;
            return present.IsOpened();
        },
        20));
    EXPECT_GE(frames * FrameSeconds, TutorialController::PresentPartDuration - 0.1f);
    ASSERT_TRUE(RunUntil([&] { return parts.Tutorial->IsDemonstrating(); }, 10)) << "no sticker flew into the bar";
    int handShown = 0;
    bool wasShown = false;
    RunUntil(
        [&] {
            const bool shown = room.Installer().HelperHand().IsShown();
            if (shown && !wasShown) ++handShown;
            wasShown = shown;
            return false;
        },
        8);
    EXPECT_GE(handShown, 2) << "the hand did not show the gesture again";
    auto* sticker = ChristmasStickerPackPlayer::ReachableBarSticker(room);
    ASSERT_TRUE(sticker);
    auto tap = touches->TapAsync(sticker->GetTransform().Position());
    ASSERT_TRUE(RunUntil([&] { return tap.IsDone() && parts.Tutorial->IsDone(); }, 5));
    EXPECT_FALSE(room.Installer().HelperHand().IsShown());
    ASSERT_TRUE(RunUntil([&] { return !parts.Tutorial->IsPlaying(); }, 5));
    EXPECT_EQ(BoardIds().size(), 1u);
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Tibo stands where the camera's fit puts him: a sticker let go over him moves off him.
TEST_P(StickerPackPlaythroughTest, AStickerPulledOntoTiboMovesOffHim) {
    Shared().rewards->rewards = {Held("sticker_star"), Held("sticker_sun"), Held("sticker_fox")};
    OpenRoom();
    ASSERT_TRUE(RunUntil([&] { return Room().IsInFreePlay(); }, 60)) << "Tibo's greeting never ended";
    Frames(30);
    auto* sticker = ChristmasStickerPackPlayer::ReachableBarSticker(Room());
    ASSERT_TRUE(sticker);
    auto& tibo = Room().Installer().Tibo();
    const auto* body = tibo.Owner().GetComponent<engine::BoxCollider2D>();
    ASSERT_TRUE(body);
    const glm::vec3 scale = tibo.GetTransform().LossyScale();
    const glm::vec3 centre = tibo.GetTransform().Position() + glm::vec3(body->Offset() * glm::vec2(scale), 0);
    const auto& board = *Room().PartsOfRoom().Board;
    const BoardRect him{board.ToPixels(centre), body->Size() * glm::vec2(scale) * board.PixelsPerUnit()};
    auto task = ChristmasStickerPackPlayer::PullOutAsync(touches, sticker->GetTransform().Position(), centre);
    ASSERT_TRUE(RunUntil([&] { return task.IsDone(); }, 10));
    Frames(10);
    ASSERT_EQ(BoardIds().size(), 1u);
    const auto* placed = Room().PartsOfRoom().GameStickers->Stickers().front();
    EXPECT_FALSE(IsOverlaps(placed->Rect(), him))
        << "the sticker lies on Tibo at " << placed->Rect().Centre.x << ", " << placed->Rect().Centre.y;
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Every sticker held: the bar is longer than its strip. Dragged sideways, on a sticker as on the
// bar, it scrolls and stops at its ends, the markers showing on the side where more lies.
TEST_P(StickerPackPlaythroughTest, TheBarScrollsSidewaysToItsEndsWithItsMarkersOnTheSideWhereMoreLies) {
    Shared().rewards->rewards.clear();
    for (const auto& id : ShippedIds) Shared().rewards->rewards.push_back(Held(id));
    OpenRoom();
    ASSERT_TRUE(RunUntil([&] { return Room().IsInFreePlay(); }, 60)) << "Tibo's greeting never ended";
    Frames(30);
    auto& scroll = Room().Installer().BarView().Scroll();
    auto& left = *scroll.Owner().Find("Left");
    auto& right = *scroll.Owner().Find("Right");
    EXPECT_EQ(scroll.Offset(), 0);
    EXPECT_FALSE(left.ActiveSelf());
    EXPECT_TRUE(right.ActiveSelf());
    const auto along = [&](float from, float to) {
        const float y = scroll.GetTransform().Position().y;
        return touches->DragAsync({from, y, 0}, {to, y, 0}, 0.5f);
    };
    // A sideways drag that starts on a sticker scrolls the bar and takes no sticker out.
    auto* sticker = ChristmasStickerPackPlayer::ReachableBarSticker(Room());
    ASSERT_TRUE(sticker);
    const float x = sticker->GetTransform().Position().x;
    auto first = along(x, x - 2);
    ASSERT_TRUE(RunUntil([&] { return first.IsDone(); }, 5));
    Frames(120);
    EXPECT_LT(scroll.Offset(), -1);
    EXPECT_EQ(BoardIds(), std::vector<std::string>{});
    EXPECT_EQ(BarIds().size(), ShippedIds.size());
    // Far further than the bar is long: it stops at its end.
    for (int i = 0; i < 6; ++i) {
        auto drag = along(x + 1, x - 5);
        ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 5));
    }
    Frames(120);
    EXPECT_FLOAT_EQ(scroll.Offset(), scroll.MinOffset());
    EXPECT_TRUE(left.ActiveSelf());
    EXPECT_FALSE(right.ActiveSelf());
    for (int i = 0; i < 6; ++i) {
        auto drag = along(x + 0.5f, x + 5.5f);
        ASSERT_TRUE(RunUntil([&] { return drag.IsDone(); }, 5));
    }
    Frames(120);
    EXPECT_EQ(scroll.Offset(), 0);
    EXPECT_FALSE(left.ActiveSelf());
    Leave();
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_P(StickerPackPlaythroughTest, LeftAtRandomMomentsWithoutErrorOrLeak) {
    std::mt19937 random(11);
    auto round = [&](int frames) {
        OpenRoom();
        {
            engine::TaskScope::Enter inGame(&sceneSystem->CurrentGame()->Tasks());
            foundation::FrameTaskExtensions::Run(
                GetParam().MakePlayer()->WinLevelAsync(touches, sceneSystem->CurrentGame()));
        }
        Frames(frames);
        Leave();
        Frames(30);
    };
    // The first visit warms what the pack and the fonts keep.
    round(60);
    const auto before = Live();
    for (int i = 0; i < 4; ++i) round(static_cast<int>(random() % 900) + 1);
    const auto after = Live();
    EXPECT_EQ(after.objects, before.objects);
    EXPECT_EQ(after.tasks, before.tasks);
    EXPECT_EQ(after.tweens, before.tweens);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The room has no level to win: the framework's own playthrough, which wins levels, is not played.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(GamePlaythroughTest);
INSTANTIATE_TEST_SUITE_P(ChristmasStickerPack, StickerPackPlaythroughTest, ::testing::Values(StickerPack()));

}  // namespace
}  // namespace games::christmas_sticker_pack::testing
