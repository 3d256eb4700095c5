/*
 * Checks which voice a tap on a locked bar slot plays, and when it stays silent. Taps are raised
 * on fake slots that the controller obtained from the factory, the reward system's daily limit
 * picks the line, and the fake host records sounds and vibrations.
 */
#include "games/christmas_sticker_pack/closed_bar_stickers.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gmock/gmock.h>

#include <memory>

namespace games::christmas_sticker_pack {
namespace {

using ::testing::ElementsAre;

class FakeClosedSticker final : public IClosedBarSticker {};

class FakeClosedFactory final : public IClosedBarStickerFactory {
public:
    IClosedBarSticker& CreateClosedSticker() override {
        return *made.emplace_back(std::make_unique<FakeClosedSticker>());
    }
    std::vector<std::unique_ptr<FakeClosedSticker>> made;
};

// Only the daily limit matters here; the test flips it between taps.
class TodaysLimit final : public core::rewards::IRewardSystem {
public:
    const std::vector<engine::Ref<core::rewards::Reward>>& AllRewards() const override { return rewards; }
    bool IsDailyLimitReached() const override { return reached; }
    int32_t RemainingProgress() override { return 0; }
    int32_t TotalProgress() const override { return 0; }
    void Initialize(const core::rewards::FlowSettings*) override {}
    void Dispose() override {}
    std::vector<engine::Ref<core::rewards::Reward>> rewards;
    bool reached = false;
};

TEST(ClosedBarStickersTest, ALockedSlotTellsWhetherAGiftCanStillComeTodayCuttingEveryOtherVoice) {
    FakeClosedFactory factory;
    TodaysLimit limit;
    auto host = engine::New<games::testing::FakePartHost>(engine::New<engine::TaskScope>(), "christmas");
    host->audio->holdSounds = true;
    auto slots = engine::New<ClosedBarStickerController>(factory, limit, engine::Handle<GamePartHost>(host.Raw()));
    int othersStopped = 0;
    slots->AudioPlaying.Add([&] { ++othersStopped; });
    slots->Initialize();
    // Initialize has the factory make all twelve slots, so indices 0 to 11 below are valid.
    ASSERT_EQ(factory.made.size(), 12u);

    factory.made[0]->Clicked.Raise();
    // Changed after Initialize, so the second tap passes only if the limit is read at tap time
    // rather than stored.
    limit.reached = true;
    factory.made[11]->Clicked.Raise();
    EXPECT_THAT(host->audio->played,
                ElementsAre("Voice.Keep_playing_to_unlock_a_new_gift", "Voice.A_new_gift_is_coming_tomorrow"));
    EXPECT_TRUE(host->audio->held[0]->stopped) << "the earlier line cut";
    // One AudioPlaying for each of the two taps; the suspended tap further down must leave this
    // count at 2.
    EXPECT_EQ(othersStopped, 2);
    EXPECT_EQ(host->errorVibrations, 2);

    slots->StopAudio();
    EXPECT_TRUE(host->audio->held[1]->stopped);
    slots->SetSuspended(true);
    factory.made[3]->Clicked.Raise();
    EXPECT_EQ(host->audio->played.size(), 2u) << "silent while Tibo greets the child";
    EXPECT_EQ(othersStopped, 2);
    slots->Dispose();
}

}  // namespace
}  // namespace games::christmas_sticker_pack
