/*
 * Checks the order of events when the child enters: Tibo's intro, a short pause, effects switched
 * back on, then the inactivity count. The fakes record what the greeting asks of Tibo, the bar and
 * the two suspendable parts, while the tests step time around Tibo's three-second intro. The voice
 * writes to the fake host, whose played sounds are counted as invitations.
 */
#include "engine/tasks/waits.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "games/christmas_sticker_pack/entry_greeting.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gmock/gmock.h>

#include <stdexcept>

namespace games::christmas_sticker_pack {
namespace {

using ::testing::ElementsAre;

class FakeTibo final : public engine::Object, public ITiboIntros {
public:
    engine::Task<> PlayIntroAsync(EntryIntro intro) override {
        played.push_back(intro);
        co_await engine::Delay(3);
        // Thrown after the delay, so the failure reaches the greeting three seconds in, not at the
        // call.
        if (fails) throw std::runtime_error("no such animation");
    }
    std::vector<EntryIntro> played;
    bool fails = false;
};

class EntryBar final : public IStickerBarController {
public:
    void SetActive(bool active) override { shown.push_back(active); }
    void UpdateOrder(const Rewards&) override {}
    std::vector<bool> shown;
};

class Muted final : public IEffectsActionSuspension {
public:
    void SetSuspended(bool isSuspended) override { suspended = isSuspended; }
    bool suspended = false;
};

class EntryGreetingTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        // The greeting and the voice run in the game's own task scope, so leaving the game also
        // ends their waits.
        auto scope = engine::Ref<engine::TaskScope>(&game->Tasks());
        host = engine::New<games::testing::FakePartHost>(scope, "christmas");
        voice = engine::New<InactivityVoice>(scope, engine::Handle<GamePartHost>(host.Raw()), nullptr);
        tibo = engine::New<FakeTibo>();
        entry = engine::New<EntryGreeting>(scope, *tibo, bar, std::vector<IEffectsActionSuspension*>{&board, &slots},
                                           *voice);
    }
    void TearDown() override {
        // The game is left first, while the objects its tasks use are still alive; the greeting is
        // then released before the voice it refers to.
        LeaveGame();
        entry = nullptr;
        voice = nullptr;
        host = nullptr;
        DrawnSceneTest::TearDown();
    }
    void Play(int count, bool present, bool limit) {
        foundation::FrameTaskExtensions::Run(entry->PlayEntrySceneAsync(count, present, limit));
    }
    size_t Invitations() const { return host->audio->played.size(); }

    engine::Ref<games::testing::FakePartHost> host;
    engine::Ref<InactivityVoice> voice;
    engine::Ref<FakeTibo> tibo;
    EntryBar bar;
    Muted board, slots;
    engine::Ref<EntryGreeting> entry;
};

TEST_F(EntryGreetingTest, EffectsAreMutedWhileTiboGreetsTheChildAndTheInactivityCountStartsAfter) {
    Play(2, true, false);
    EXPECT_THAT(tibo->played, ElementsAre(EntryIntro::WithDefaultSticker));
    EXPECT_THAT(bar.shown, ElementsAre(false)) << "the bar waits for the present";
    EXPECT_TRUE(board.suspended && slots.suspended && entry->IsEffectActionsSuspended());
    // Tibo ends at 3 s. Effects are still muted at 3.1 s and back by 3.3 s, which brackets the
    // pause.
    Seconds(3.1f);
    EXPECT_TRUE(board.suspended) << "the short pause after him";
    Seconds(0.2f);
    EXPECT_FALSE(board.suspended || slots.suspended || entry->IsEffectActionsSuspended());
    // This reaches 18.1 s, and the next step 18.4 s. Fifteen seconds counted from the entry or
    // from Tibo's last moment at 3 s would already have brought the invitation by now.
    Seconds(14.8f);
    EXPECT_EQ(Invitations(), 0u);
    Seconds(0.3f);
    EXPECT_EQ(Invitations(), 1u) << "counted from the end of the greeting";
}

TEST_F(EntryGreetingTest, AFailedGreetingStillBringsTheEffectsBackAndNoGreetingOnlyPauses) {
    tibo->fails = true;
    Play(5, false, true);
    EXPECT_THAT(tibo->played, ElementsAre(EntryIntro::NonDefaultStickerCannotGetNewStickerToday));
    // With a normal intro the effects are still muted at 3.1 s; after a failure they are already
    // back.
    Seconds(3.1f);
    EXPECT_FALSE(board.suspended);

    tibo->played.clear();
    Play(1, false, false);
    EXPECT_TRUE(tibo->played.empty());
    EXPECT_THAT(bar.shown, ElementsAre(true)) << "left as the first greeting set it";
    Seconds(0.25f);
    EXPECT_FALSE(board.suspended);
}

TEST_F(EntryGreetingTest, LeavingDuringTheGreetingStartsNothingAfterIt) {
    Play(3, false, false);
    Seconds(1);
    LeaveGame();
    // 21 s in total, past the 18.4 s by which a finished greeting would have led to an invitation.
    Seconds(20);
    EXPECT_EQ(Invitations(), 0u);
}

}  // namespace
}  // namespace games::christmas_sticker_pack
