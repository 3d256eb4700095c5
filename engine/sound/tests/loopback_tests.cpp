/*
 * Plays sources into a loopback output and judges the sound by the mix itself. Render alternates
 * between pulling one step's worth of stereo from the output and running one frame of the loop, so
 * output and frame clock advance together. The tests then cut a time window from the left channel
 * and measure it: Peak shows loudness or silence, ZeroCrossings shows pitch. Windows usually start
 * a little after a change, so that the transition itself is not measured.
 */
#include "sound_fixture.hpp"

#include <algorithm>

namespace engine::testing {
namespace {

// Sample frames in one step of the frame loop; a stereo buffer needs twice as many floats.
constexpr int FramesPerStep = Rate / 60;

// Renders the mix of each frame before the frame runs, as a device plays what was started.
class LoopbackTest : public SoundTest {
protected:
    void SetUp() override { Start(AudioOutput::Loopback); }

    // Interleaved stereo of `frames` frame-loop steps.
    std::vector<float> Render(int frames) {
        std::vector<float> out(static_cast<size_t>(frames) * FramesPerStep * 2);
        for (int i = 0; i < frames; ++i) {
            audio->RenderLoopback(
                std::span<float>(out).subspan(static_cast<size_t>(i) * FramesPerStep * 2, FramesPerStep * 2));
            runtime->Step(Frame60);
        }
        return out;
    }
};

// Times count from the start of the given buffer, not of the clip. A window that runs past the
// buffer throws through at().
std::vector<float> Left(const std::vector<float>& stereo, double fromSeconds, double toSeconds) {
    std::vector<float> left;
    for (auto i = static_cast<size_t>(fromSeconds * Rate); i < static_cast<size_t>(toSeconds * Rate); ++i)
        left.push_back(stereo.at(2 * i));
    return left;
}

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// A pure tone changes sign twice a period, so the count is about 2 * frequency * seconds. Zero
// counts as positive, so pure silence gives 0.
int ZeroCrossings(const std::vector<float>& samples) {
    int count = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if ((samples[i - 1] < 0) != (samples[i] < 0)) ++count;
    return count;
}

TEST_F(LoopbackTest, GroupAndSourceVolumesScaleTheMix) {
    auto& source = NewSource();
    auto clip = ToneClip(440, 2.0);
    source.Play(clip);
    // The level with nothing turned down, against which each case below is measured.
    float full = Peak(Left(Render(30), 0.1, 0.5));
    ASSERT_GT(full, 0.1f);

    struct Case {
        const char* what;
        MixerGroup group;
        float groupDb, masterDb, volume;
        bool mute;
        float ratio;
    };
    const Case cases[] = {
        {"music at -6 dB", MixerGroup::Music, -6.0206f, 0, 1, false, 0.5f},
        {"master at -6 dB too", MixerGroup::Music, -6.0206f, -6.0206f, 1, false, 0.25f},
        {"source volume 0.5 on master", MixerGroup::Master, 0, 0, 0.5f, false, 0.5f},
        {"voice at -80 dB is silent", MixerGroup::Voice, -80, 0, 1, false, 0.0f},
        {"muted", MixerGroup::Effects, 0, 0, 1, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        audio->Mixer().SetVolume(MixerGroup::Master, c.masterDb);
        // Comes after the master volume, so for a case on the Master group this value is the one
        // that holds.
        audio->Mixer().SetVolume(c.group, c.groupDb);
        source.SetGroup(c.group);
        source.SetVolume(c.volume);
        source.SetMute(c.mute);
        // Each case renders half a second; without going back, the later ones would run past the
        // end of the 2 s clip.
        source.SetTime(0.2);
        runtime->Step(0);  // the mix takes the new gain at the next frame
        float level = Peak(Left(Render(30), 0.1, 0.5));
        EXPECT_NEAR(level / full, c.ratio, 0.01f);
        // Back to 0 dB, so that no case inherits the volumes of the one before.
        audio->Mixer().SetVolume(c.group, 0);
        audio->Mixer().SetVolume(MixerGroup::Master, 0);
    }
}

TEST_F(LoopbackTest, AClipKeptIn16BitsSoundsAsLoudAsTheSameSoundStreamed) {
    auto clip = ToneClip(440, 1.0, 0.8f);
    // The same samples read through a decoder, so any difference in level comes from the playback
    // path. The lambda holds its own reference to the clip.
    auto streamed = AudioClip::FromDecoder("streamed", [clip] { return clip->OpenDecoder(); });
    auto& source = NewSource();
    source.Play(clip);
    auto kept = Left(Render(30), 0.1, 0.4);
    source.Stop();
    runtime->Step(0);
    source.Play(streamed);
    auto played = Left(Render(30), 0.1, 0.4);
    ASSERT_GT(Peak(played), 0.2f);
    EXPECT_NEAR(Peak(kept) / Peak(played), 1.0f, 0.005f);
    // Equal loudness could hide a wrong speed, so the pitch is compared as well.
    EXPECT_NEAR(ZeroCrossings(kept), ZeroCrossings(played), 2);
}

TEST_F(LoopbackTest, PitchTwoDoublesTheFrequencyAndHalvesTheDuration) {
    auto& source = NewSource();
    source.Play(ToneClip(300, 1.0, 0.25f));
    // 70 steps last about 1.17 s, so the end of the 1 s tone falls inside the buffer.
    auto normal = Render(70);
    source.Play(ToneClip(300, 1.0, 0.25f));
    source.SetPitch(2);
    auto fast = Render(70);

    int normalCrossings = ZeroCrossings(Left(normal, 0.1, 0.4));
    int fastCrossings = ZeroCrossings(Left(fast, 0.1, 0.4));
    EXPECT_NEAR(normalCrossings, 180, 2);  // 300 Hz for 0.3 s: two a period
    EXPECT_NEAR(fastCrossings, 2 * normalCrossings, 3);

    // Both sides of each end are checked: at pitch 1 the tone sounds until 1 s, at pitch 2 only
    // until 0.5 s.
    EXPECT_GT(Peak(Left(normal, 0.9, 0.98)), 0.05f);
    EXPECT_GT(Peak(Left(fast, 0.4, 0.48)), 0.05f);
    EXPECT_LT(Peak(Left(fast, 0.52, 1.1)), 1e-4f);
    EXPECT_LT(Peak(Left(normal, 1.02, 1.1)), 1e-4f);
}

TEST_F(LoopbackTest, AStreamKeepsSoundingWhileItLoopsAcrossAPause) {
    std::vector<float> stereo = Tone(500, 0.3, 0.25f, 2);
    auto stream = AudioClip::FromDecoder("music", [stereo] {
        // A decoder over interleaved stereo samples in memory. Read gives fewer frames than asked
        // for near the end and 0 once there, until Seek moves the position back.
        struct Memory final : AudioDecoder {
            explicit Memory(std::vector<float> samples) : samples(std::move(samples)) {}
            int Channels() const override { return 2; }
            int SampleRate() const override { return Rate; }
            int64_t LengthFrames() const override { return static_cast<int64_t>(samples.size() / 2); }
            int64_t Read(std::span<float> out) override {
                int64_t frames = std::min<int64_t>(static_cast<int64_t>(out.size()) / 2, LengthFrames() - at);
                std::copy_n(samples.begin() + at * 2, frames * 2, out.begin());
                at += frames;
                return frames;
            }
            void Seek(int64_t frame) override { at = frame; }
            std::vector<float> samples;
            int64_t at = 0;
        };
        // Each call makes a new decoder with its own copy of the samples, starting at frame 0.
        return std::make_unique<Memory>(stereo);
    });
    auto& source = NewSource();
    source.SetClip(stream);
    source.SetLoop(true);
    source.Play();
    Render(10);
    source.Pause();
    // The pause gets 0.05 s to take effect before silence is required.
    EXPECT_LT(Peak(Left(Render(20), 0.05, 0.3)), 1e-4f);
    source.UnPause();
    auto resumed = Render(120);  // 2 s: more than six times round
    // The windows are 0.25 s apart and the loop is 0.3 s long, so each falls on another part of
    // the loop than the one before, and a gap at the seam would show.
    for (double at = 0.1; at < 1.9; at += 0.25) EXPECT_GT(Peak(Left(resumed, at, at + 0.05)), 0.2f) << at;
    EXPECT_TRUE(source.IsPlaying());
}

TEST_F(LoopbackTest, ASeekSoundsEvenWhenTheDeviceRanAheadToTheEnd) {
    auto& source = NewSource();
    source.Play(ToneClip(440, 0.25));
    std::vector<float> ahead(static_cast<size_t>(Rate));  // half a second of stereo, no frame passing
    // The output plays through the whole 0.25 s clip while the frame clock stands still, so the
    // source still counts as playing although nothing is left to hear. The seek has to make it
    // sound again.
    audio->RenderLoopback(ahead);
    ASSERT_TRUE(source.IsPlaying());
    source.SetTime(0.05);
    EXPECT_GT(Peak(Left(Render(6), 0.02, 0.1)), 0.1f);
}

TEST_F(LoopbackTest, AStreamedFileSeeksAndEndsOnTheFrameClock) {
    std::string path = PathFor("music.opus");
    // 400 Hz for half a second, then 800 Hz: the pitch tells where the stream plays from.
    auto music = Tone(400, 0.5, 0.25f, 2);
    auto high = Tone(800, 0.5, 0.25f, 2);
    music.insert(music.end(), high.begin(), high.end());
    WriteOpus(path, music, 2);
    auto& source = NewSource();
    source.Play(AudioClip::LoadStreaming(path));
    auto start = Render(18);  // 0.3 s
    // 400 Hz for 0.2 s at two crossings a period.
    EXPECT_NEAR(ZeroCrossings(Left(start, 0.05, 0.25)), 160, 4);
    source.SetTime(0.8);
    auto rest = Render(30);  // the last 0.2 s, then silence
    EXPECT_GT(Peak(Left(rest, 0.02, 0.18)), 0.1f);
    // 800 Hz for 0.15 s gives 240; a stream still in the first half would give about 120.
    EXPECT_NEAR(ZeroCrossings(Left(rest, 0.02, 0.17)), 240, 4);
    // The 30 steps last 0.5 s, well past the 0.2 s that were left after the seek.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(Peak(Left(rest, 0.22, 0.5)), 1e-4f);
}

}  // namespace
}  // namespace engine::testing
