/*
 * Runs a stepped frame loop over one source at a time and checks when its playback ends, what its
 * clock reads and when its waiters resume. Each test is instantiated once per output, so both must
 * give the same frame counts. A test starts a clip, steps whole frames with Run and then looks at
 * the source or at the task it got from PlayAsync or WaitForEndAsync. Lengths are picked as whole
 * frames at 60 Hz, which lets a test check the frame before an end and the end itself.
 */
#include "engine/tasks/waits.hpp"
#include "sound_fixture.hpp"

namespace engine::testing {
namespace {

// Silent output (and the device, whatever this machine has) keep the frame clock's timing.
class PlaybackTest : public SoundTest, public ::testing::WithParamInterface<AudioOutput> {
protected:
    void SetUp() override { Start(GetParam()); }
};

// The count goes up only once the awaited playback has ended, so it shows how often the waiter
// resumed. The coroutine keeps the pointer across frames: the caller's int must outlive the
// playback.
Task<> PlayAndCount(Handle<AudioSource> source, Ref<AudioClip> clip, int* ended) {
    co_await source->PlayAsync(clip);
    ++*ended;
}

TEST_P(PlaybackTest, AClipEndsAfterItsLengthOverPitch) {
    struct Case {
        float pitch;
        int frames;
    };
    for (Case c : {Case{1.0f, 60}, Case{2.0f, 30}, Case{0.5f, 120}}) {
        SCOPED_TRACE(c.pitch);
        auto& source = NewSource();
        int ended = 0;
        PlayAndCount(&source, ToneClip(440, 1.0), &ended).Forget();
        // The pitch is set after the play call because playing a new clip puts it back to 1; set
        // earlier, it would be lost.
        source.SetPitch(c.pitch);
        Run(c.frames - 1);
        EXPECT_TRUE(source.IsPlaying());
        // The clip's time runs at the pitch: after 29 frames at pitch 2 it reads 29 / 60 * 2,
        // about 0.967 s, one frame short of the end.
        EXPECT_NEAR(source.Time(), (c.frames - 1) * Frame60 * c.pitch, 1e-4);
        EXPECT_EQ(ended, 0);
        Run(1);
        EXPECT_FALSE(source.IsPlaying());
        EXPECT_EQ(source.Time(), 0.0);
        EXPECT_EQ(ended, 1);
        // More frames after the end must not resume the waiter a second time.
        Run(5);
        EXPECT_EQ(ended, 1);
    }
}

TEST_P(PlaybackTest, ALoopPlaysOnUntilStoppedAndStopResumesTheWaiter) {
    auto& source = NewSource();
    source.SetClip(ToneClip(440, 0.5));
    source.SetLoop(true);
    source.Play();
    auto end = source.WaitForEndAsync();
    Run(75);  // 1.25 s
    EXPECT_TRUE(source.IsPlaying());
    // 1.25 s into a 0.5 s loop is two full rounds and 0.25 s of the third.
    EXPECT_NEAR(source.Time(), 0.25, 1e-4);
    EXPECT_FALSE(end.IsDone());
    source.Stop();
    EXPECT_EQ(end.Status(), TaskStatus::Succeeded);
    EXPECT_TRUE(source.WaitForEndAsync().IsDone());
}

TEST_P(PlaybackTest, PauseHoldsTheTimeAndUnpauseGoesOnLooping) {
    auto stream = AudioClip::FromDecoder("music", [] {
        struct Level final : AudioDecoder {
            int Channels() const override { return 2; }
            int SampleRate() const override { return Rate; }
            int64_t LengthFrames() const override { return Rate / 2; }
            int64_t Read(std::span<float> out) override {
                // Hands out what is left when less than a full buffer remains, and 0 at the end,
                // until Seek moves the position back.
                int64_t frames = std::min<int64_t>(static_cast<int64_t>(out.size()) / 2, LengthFrames() - at);
                std::fill_n(out.begin(), frames * 2, 0.1f);
                at += frames;
                return frames;
            }
            void Seek(int64_t frame) override { at = frame; }
            int64_t at = 0;
        };
        return std::make_unique<Level>();
    });
    auto& source = NewSource();
    source.SetClip(stream);
    source.SetLoop(true);
    source.Play();
    Run(12);
    source.Pause();
    EXPECT_TRUE(source.IsPaused());
    EXPECT_FALSE(source.IsPlaying());
    Run(100);
    EXPECT_NEAR(source.Time(), 0.2, 1e-4);
    source.UnPause();
    Run(48);  // 0.8 s more: past the end twice
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(source.Loop());
    // 12 frames before the pause and 48 after make 1.0 s, twice the 0.5 s length, so the time has
    // wrapped to the start. The 100 paused frames count for nothing.
    EXPECT_NEAR(source.Time(), 0.0, 1e-4);
}

TEST_P(PlaybackTest, ANewClipStartsFromCleanSettingsAndSeekingMovesTheEnd) {
    auto& source = NewSource();
    source.SetClip(ToneClip(440, 1.0));
    source.SetVolume(0.3f);
    source.SetPitch(1.5f);
    source.SetLoop(true);
    source.SetGroup(MixerGroup::Voice);
    source.SetMute(true);
    source.Play(ToneClip(220, 1.0));
    EXPECT_EQ(source.Volume(), 1.0f);
    EXPECT_EQ(source.Pitch(), 1.0f);
    EXPECT_FALSE(source.Loop());
    EXPECT_EQ(source.Group(), MixerGroup::Voice);
    EXPECT_TRUE(source.Mute());

    source.SetTime(0.9);
    EXPECT_EQ(source.TimeSamples(), 43200);
    // From 0.9 s, 0.1 s or 6 frames remain: the source still plays after 5 and ends on the sixth.
    Run(5);
    EXPECT_TRUE(source.IsPlaying());
    Run(1);
    EXPECT_FALSE(source.IsPlaying());

    // Set while stopped, the time is where the next Play starts.
    source.SetTime(0.5);
    auto end = source.PlayAsync(Ref<AudioClip>(source.Clip()));
    EXPECT_EQ(source.Time(), 0.0);  // a new clip assignment starts over
    source.SetTime(0.75);
    // 0.25 s remain from 0.75 s, which is 15 frames.
    Run(15);
    EXPECT_TRUE(end.IsDone());
}

TEST_P(PlaybackTest, ADestroyedOrDisabledSourceEndsItsPlayback) {
    auto& first = NewSource();
    auto firstEnd = first.PlayAsync(ToneClip(440, 1.0));
    first.SetEnabled(false);
    EXPECT_TRUE(firstEnd.IsDone());
    EXPECT_FALSE(first.IsPlaying());

    auto& second = NewSource();
    auto secondEnd = second.PlayAsync(ToneClip(440, 1.0));
    Run(2);
    second.Owner().Destroy();
    Run(1);
    // The task outlives the source it came from, so its status can be read here; the destroyed
    // source itself is not touched again.
    EXPECT_EQ(secondEnd.Status(), TaskStatus::Succeeded);
}

TEST_P(PlaybackTest, PlayingAgainEndsThePreviousPlayback) {
    auto& source = NewSource();
    auto clip = ToneClip(440, 1.0);
    auto first = source.PlayAsync(clip);
    Run(30);
    source.Play();
    EXPECT_TRUE(first.IsDone());
    EXPECT_EQ(source.Time(), 0.0);
    // 30 frames ran before the restart, so a playback that kept its old position would have ended
    // halfway through these 59.
    Run(59);
    EXPECT_TRUE(source.IsPlaying());
}

TEST_P(PlaybackTest, PlayingNeedsAClip) {
    auto& source = NewSource();
    EXPECT_THROW(source.Play(), std::logic_error);
    EXPECT_FALSE(source.IsPlaying());
}

INSTANTIATE_TEST_SUITE_P(Outputs, PlaybackTest, ::testing::Values(AudioOutput::Silent, AudioOutput::Device),
                         [](const auto& info) { return info.param == AudioOutput::Silent ? "Silent" : "Device"; });

}  // namespace
}  // namespace engine::testing
