/*
 * Checks a mouth made of frame objects that changes frames at random while a line or a given time
 * plays, and a component that turns animation events into sounds. The mouth picks its next frame
 * from chances and skip lists, closes during silence in the clip and returns to its idle frame at
 * the end. However a playback ends here, its task succeeds. ClipStream supplies clips made by the
 * tests, so loudness and decoding time are under their control.
 */
#include "engine/data/enum_table.hpp"
#include "engine/sound/audio_clip.hpp"
#include "games/elements/fun/lip_sync.hpp"
#include "games/elements/fun/testing/fake_audio_controller.hpp"
#include "games/elements/testing/drawn_scene_test.hpp"
#include "services/audio/testing/silent_audio_stream.hpp"

#include <gtest/gtest.h>

#include <future>
#include <set>
#include <stdexcept>

namespace games::fun {
namespace {

using engine::TaskStatus;

// Second exists so that a duplicate key resolved to the wrong entry would show up in the played
// list.
PELLO_ENUM(PopSound, int32_t, None = 0, Pop, Second, Whoosh)

// A one-second stream over a clip of our own.
class ClipStream final : public services::audio::testing::SilentAudioStream {
public:
    explicit ClipStream(engine::Ref<engine::AudioClip> clip) : _clip(std::move(clip)) {}
    float Length() const override { return static_cast<float>(_clip->Length()); }
    // The raw pointer is good for as long as this stream lives, since _clip holds a reference to
    // the clip.
    engine::AudioClip* AudioClip() const override { return _clip.Raw(); }

private:
    engine::Ref<engine::AudioClip> _clip;
};

class LipSyncTest : public games::testing::DrawnSceneTest {
protected:
    // Builds a mouth with the given number of frames as children of its object, so destroying the
    // mouth takes the frames with it.
    FakeLipSync& Mouth(int frames) {
        auto& mouth = Create("Mouth").AddComponent<FakeLipSync>();
        for (int i = 0; i < frames; ++i)
            mouth.mouthFrames.emplace_back(&Create("Frame" + std::to_string(i), &mouth.Owner()));
        // A fixed seed gives the same draws on each run, so checks on random frames can't pass one
        // time and fail the next.
        mouth.SetRandom(engine::Random(7));
        return mouth;
    }
    // The indices of the frames shown.
    static std::vector<int> Shown(const FakeLipSync& mouth) {
        // Collects every active frame instead of stopping at the first, so a mouth showing two
        // frames or none is noticed.
        std::vector<int> shown;
        for (size_t i = 0; i < mouth.mouthFrames.size(); ++i)
            if (mouth.mouthFrames[i]->ActiveSelf()) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // Only the neighbouring step is left to chance.
    static void StepOnly(FakeLipSync& mouth) {
        mouth.repeatChance = 0;
        mouth.idleChance = 0;
        mouth.randomIndexChance = 0;
    }
};

TEST_F(LipSyncTest, SkippedFramesAreNeverChosenAndStepsWrapToTheFirstFrame) {
    auto& mouth = Mouth(3);
    mouth.stateSkipConfig = {{.State = 0, .SkipFrames = {1}}};
    StepOnly(mouth);
    EXPECT_EQ(mouth.GetNextRandomFrame(0), 2);  // 1 is skipped twice, then 2

    // Repeating, idling, a random index and the neighbouring step are all possible now, and none
    // of them may yield the skipped frame.
    mouth.repeatChance = 0.25f;
    mouth.idleChance = 0.5f;
    mouth.randomIndexChance = 0.15f;
    int previous = 0;
    for (int i = 0; i < 500; ++i) {
        // The result is fed back as the next previous frame, so the draws walk through the frames
        // as a playback would.
        previous = mouth.GetNextRandomFrame(previous);
        ASSERT_NE(previous, 1);
    }

    // From 2 the step is 3; 4 and everything past the end read as frame 0, so 1 and 2 are never
    // reached and the step itself is the answer.
    auto& five = Mouth(5);
    five.stateSkipConfig = {{.State = 0, .SkipFrames = {}}, {.State = 0, .SkipFrames = {3, 4, 0}}};
    StepOnly(five);
    EXPECT_EQ(five.GetNextRandomFrame(2), 3);
    five.stateSkipConfig = {{.State = 0, .SkipFrames = {3}}};
    // From 2 the step gives 3, which is skipped, so the search goes on to 4.
    EXPECT_EQ(five.GetNextRandomFrame(2), 4);
    five.changeDirectionChance = 1;
    EXPECT_EQ(five.GetNextRandomFrame(0), 4);  // backwards from 0 wraps to the last frame
}

TEST_F(LipSyncTest, TheIdleFrameIsClampedAndShownWhileNothingPlays) {
    auto& mouth = Mouth(4);
    // Four frames have the indices 0 to 3, so 9 becomes 3 and, further down, -2 becomes 0. With
    // nothing playing, the new idle frame is shown at once.
    mouth.SetIdleFrameIndex(9);
    EXPECT_EQ(mouth.IdleFrameIndex(), 3);
    EXPECT_EQ(Shown(mouth), std::vector<int>{3});
    mouth.SetIdleFrameIndex(-2);
    EXPECT_EQ(Shown(mouth), std::vector<int>{0});
    mouth.SetFrame(12);
    EXPECT_EQ(Shown(mouth), std::vector<int>{3});

    auto& none = Mouth(0);
    none.SetIdleFrameIndex(5);
    // Without frames the highest index is 0, not -1, which keeps the clamping range valid.
    EXPECT_EQ(none.IdleFrameIndex(), 0);
    EXPECT_EQ(none.MaxIndex(), 0);
}

TEST_F(LipSyncTest, APlaybackMovesTheMouthForItsTimeAndEndsOnTheIdleFrame) {
    auto& mouth = Mouth(4);
    // Frame 2 is not the idle frame, so a play of zero seconds that touched the mouth at all would
    // be seen.
    mouth.SetFrame(2);
    auto nothing = mouth.PlayForSecondsAsync(0);
    EXPECT_EQ(nothing.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(Shown(mouth), std::vector<int>{2});

    mouth.idleChance = 0;
    auto task = mouth.PlayForSecondsAsync(0.5f);
    EXPECT_TRUE(mouth.IsPlaying());
    std::set<int> seen;
    for (int i = 0; i < 25; ++i) {
        Step();
        auto shown = Shown(mouth);
        // Exactly one frame must be visible after each step, never a gap or an overlap while
        // frames change.
        ASSERT_EQ(shown.size(), 1u);
        seen.insert(shown[0]);
    }
    EXPECT_GT(seen.size(), 1u);
    Seconds(0.5f);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(mouth.IsPlaying());
    EXPECT_EQ(Shown(mouth), std::vector<int>{0});
}

TEST_F(LipSyncTest, ANewPlaybackOrAStopOrTheCallersTokenEndsTheRunningOneQuietly) {
    auto& mouth = Mouth(3);
    auto first = mouth.PlayForSecondsAsync(5);
    Step(3);
    auto second = mouth.PlayForSecondsAsync(5);
    // No step lies between the calls: the second play ends the first before it returns. The first
    // one's ending must not clear the playing state that now belongs to the second.
    EXPECT_EQ(first.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(second.Status(), TaskStatus::Running);
    EXPECT_TRUE(mouth.IsPlaying());

    mouth.Stop();
    EXPECT_EQ(second.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(Shown(mouth), std::vector<int>{0});

    engine::CancellationSource caller;
    auto third = mouth.PlayForSecondsAsync(5, caller.Token());
    Step(2);
    caller.Cancel();
    EXPECT_EQ(third.Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(mouth.IsPlaying());
    // The token is already cancelled here, so the play finishes at once without starting the
    // mouth.
    EXPECT_EQ(mouth.PlayForSecondsAsync(5, caller.Token()).Status(), TaskStatus::Succeeded);
    EXPECT_FALSE(mouth.IsPlaying());

    // Disabling stops; destroying ends the playback without touching the gone frames.
    auto fourth = mouth.PlayForSecondsAsync(5);
    mouth.SetEnabled(false);
    EXPECT_EQ(fourth.Status(), TaskStatus::Succeeded);
    mouth.SetEnabled(true);
    auto fifth = mouth.PlayForSecondsAsync(5);
    // The frames are the mouth's children and go with it while the fifth play is still under way.
    mouth.Owner().DestroyImmediate();
    Step(2);
    EXPECT_EQ(fifth.Status(), TaskStatus::Succeeded);
}

TEST_F(LipSyncTest, SilenceInTheClipClosesTheMouth) {
    auto& mouth = Mouth(4);
    mouth.useSilenceFromClip = true;
    // With idling and repeating ruled out, frame 0 throughout the quiet half has to come from the
    // silence check.
    mouth.idleChance = 0;
    mouth.repeatChance = 0;
    // Half a second of near silence, then half a second of sound.
    std::vector<float> samples(48000, 0.001f);
    std::fill(samples.begin() + 24000, samples.end(), 0.3f);
    auto stream = engine::New<ClipStream>(engine::AudioClip::FromSamples("line", samples, 1, 48000));

    auto task = mouth.PlayAsync(stream);
    std::set<int> quiet, loud;
    // Steps before 24 count as quiet, a little short of the half-second mark. The steps around the
    // change fall among the loud ones, where a closed mouth does no harm because that set needs
    // just more than one frame.
    for (int i = 0; i < 60; ++i) {
        Step();
        (i < 24 ? quiet : loud).insert(Shown(mouth)[0]);
    }
    EXPECT_EQ(quiet, std::set<int>{0});
    EXPECT_GT(loud.size(), 1u);
    Seconds(0.3f);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);

    // A null stream throws from the call itself and doesn't come back as a failed task.
    EXPECT_THROW((void)mouth.PlayAsync(nullptr), std::invalid_argument);
}

// A line still decoding as it starts is silence to the mouth until its samples are here; the
// mouth stops when the line's length has passed all the same.
TEST_F(LipSyncTest, ALineStillDecodingKeepsTheMouthClosedUntilItsSamplesArrive) {
    auto& mouth = Mouth(4);
    mouth.useSilenceFromClip = true;
    mouth.idleChance = 0;
    mouth.repeatChance = 0;
    std::promise<engine::DecodedSound> decoded;
    // The description already gives one channel and 48000 samples at 48000 Hz, so the line's
    // length of one second is known while the sample list is still empty.
    auto clip = engine::AudioClip::Decoding({"line", 1, 48000, 48000, {}}, decoded.get_future());

    auto task = mouth.PlayAsync(engine::New<ClipStream>(clip));
    std::set<int> before, after;
    for (int i = 0; i < 12; ++i) {
        Step();
        before.insert(Shown(mouth)[0]);
    }
    // Completes the future held by the clip. 10000 out of 32767 is about 0.3, as loud as the
    // sounding half in the test before.
    decoded.set_value({"line", 1, 48000, 48000, std::vector<int16_t>(48000, 10000)});
    for (int i = 0; i < 24; ++i) {
        Step();
        after.insert(Shown(mouth)[0]);
    }
    EXPECT_EQ(before, std::set<int>{0});
    EXPECT_GT(after.size(), 1u);
    Seconds(0.6f);
    EXPECT_EQ(task.Status(), TaskStatus::Succeeded);
}

TEST_F(LipSyncTest, AnimationEventsPlayTheSoundOfTheirKey) {
    auto audio = std::make_shared<testing::FakeAudioController>();
    auto& player = Create("Player").AddComponent<AnimationEventMusicPlayer>();
    // "pop" is listed twice, and the first entry wins.
    player.audioKeyData = {{.Key = "pop", .AudioKey = PopSound::Pop},
                           {.Key = "pop", .AudioKey = PopSound::Second},
                           {.Key = "whoosh", .AudioKey = PopSound::Whoosh}};
    // The key is listed, so the throw is due to the missing Initialize and not to the lookup.
    EXPECT_THROW(player.PlayMusic("pop"), std::logic_error);
    player.Initialize(audio);

    player.PlayMusic("pop");
    EXPECT_TRUE(player.OnAnimationEvent("PlayMusic", "whoosh"));
    // An event of another name is turned down with false and plays nothing, although its key
    // exists.
    EXPECT_FALSE(player.OnAnimationEvent("Footstep", "pop"));
    EXPECT_EQ(audio->played, (std::vector<std::string>{"Effects.Pop", "Effects.Whoosh"}));
    // A plain try block instead of EXPECT_THROW, because the message is checked as well: it has to
    // name the key as it was asked for.
    try {
        player.PlayMusic("Pop");
        FAIL() << "a key differing in case was accepted";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "There is no audioData with key: Pop");
    }
}

}  // namespace
}  // namespace games::fun
