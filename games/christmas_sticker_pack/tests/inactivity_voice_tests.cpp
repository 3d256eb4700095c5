/*
 * Checks on a stepped clock when the idle invitation is spoken. Start begins a count and
 * ResetInactiveTime begins it anew; after fifteen seconds the voice calls the callback it was
 * given and plays the line through the host. The tests step 14.8 s and then 0.3 s more, so the
 * line has to fall between 14.8 and 15.1 s.
 */
#include "games/christmas_sticker_pack/inactivity_voice.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "games/elements/testing/fake_part_host.hpp"

#include <gmock/gmock.h>

namespace games::christmas_sticker_pack {
namespace {

constexpr const char* InvitationLine = "Voice.Play_games_every_day_to_get_more_toys_for_my_room";

// The game's loop on the stepped 60 Hz clock, where a wait of 0.02 s takes two frames.
class InactivityVoiceTest : public games::testing::DrawnSceneTest {
protected:
    void SetUp() override {
        DrawnSceneTest::SetUp();
        EnterGame();
        host = engine::New<games::testing::FakePartHost>(engine::Ref<engine::TaskScope>(&game->Tasks()), "christmas");
        // A played sound lasts until the test calls Finish on it, so a test decides how long the
        // line goes on.
        host->audio->holdSounds = true;
        voice = engine::New<InactivityVoice>(engine::Ref<engine::TaskScope>(&game->Tasks()),
                                             engine::Handle<GamePartHost>(host.Raw()), [this] { ++stops; });
    }
    void TearDown() override {
        LeaveGame();
        voice = nullptr;
        host = nullptr;
        DrawnSceneTest::TearDown();
    }
    size_t Lines() const { return std::count(host->audio->played.begin(), host->audio->played.end(), InvitationLine); }

    engine::Ref<games::testing::FakePartHost> host;
    engine::Ref<InactivityVoice> voice;
    int stops = 0;
};

TEST_F(InactivityVoiceTest, TibosInvitationComesAfterFifteenSecondsWithoutATouchAndAgainOnlyAfterItEnded) {
    voice->Start();
    Seconds(14.8f);
    EXPECT_EQ(Lines(), 0u);
    Seconds(0.3f);
    // At 60 Hz each look takes 0.033 s, so counting 750 looks of 0.02 s would bring the line at 25
    // s.
    ASSERT_EQ(Lines(), 1u) << "fifteen seconds of game time, not 750 looks";
    EXPECT_EQ(stops, 1) << "every other voice stopped first";

    Seconds(20);
    EXPECT_EQ(Lines(), 1u) << "the count waits for the line";
    host->audio->held.back()->Finish();
    Seconds(14.8f);
    EXPECT_EQ(Lines(), 1u);
    Seconds(0.3f);
    EXPECT_EQ(Lines(), 2u);
}

TEST_F(InactivityVoiceTest, ATouchStartsTheCountAgainAndLeavingTheGameEndsIt) {
    voice->Start();
    Seconds(10);
    voice->ResetInactiveTime();
    Seconds(10);
    EXPECT_EQ(Lines(), 0u);
    voice->Stop();
    voice->Start();
    // A loop left over from the first Start would be due 5 s into this wait, 15 s after the reset.
    Seconds(14.8f);
    EXPECT_EQ(Lines(), 0u) << "a start counts from then, with one loop only";
    LeaveGame();
    Seconds(5);
    EXPECT_EQ(Lines(), 0u);
}

}  // namespace
}  // namespace games::christmas_sticker_pack
