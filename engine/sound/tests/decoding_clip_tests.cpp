#include "engine/sound/audio_error.hpp"
#include "sound_fixture.hpp"

#include <algorithm>
#include <future>
#include <thread>

namespace engine::testing {
namespace {

constexpr int SamplesPerStep = Rate / 60;

// A one-second tone whose samples come from `decoding`, as a line decoded on another thread does.
Ref<AudioClip> DecodingTone(std::future<DecodedSound> decoding) {
    return AudioClip::Decoding({"line", 1, Rate, Rate, {}}, std::move(decoding));
}

DecodedSound DecodedTone() {
    auto tone = Tone(440, 1.0);
    std::vector<int16_t> samples(tone.size());
    std::ranges::transform(tone, samples.begin(), AudioClip::ToPcm16);
    return {"line", 1, Rate, Rate, std::move(samples)};
}

class DecodingClipTest : public SoundTest {
protected:
    void SetUp() override { Start(AudioOutput::Loopback); }

    // The loudest sample of the next frame, rendered before the frame runs as a device plays it.
    float NextFramePeak() {
        std::vector<float> out(SamplesPerStep * 2);
        audio->RenderLoopback(out);
        runtime->Step(Frame60);
        float peak = 0;
        for (float sample : out) peak = std::max(peak, std::abs(sample));
        return peak;
    }
};

Task<> CountDecodingLineEnd(Handle<AudioSource> source, Ref<AudioClip> clip, int* ended) {
    co_await source->PlayAsync(clip);
    ++*ended;
}

// The line's length is known before its samples, it reads as silence until they arrive, and it
// ends on the frame a decoded line of that length ends on, however late it was heard.
TEST_F(DecodingClipTest, ALineIsHeardOnceDecodedAndEndsOnTheFrameClock) {
    std::promise<DecodedSound> decoded;
    auto clip = DecodingTone(decoded.get_future());
    EXPECT_FALSE(clip->IsDecoded());
    EXPECT_DOUBLE_EQ(clip->Length(), 1.0);
    std::vector<float> read(64, 1.0f);
    EXPECT_EQ(clip->ReadFrames(0, read), 0);

    auto& source = NewSource();
    int ended = 0;
    CountDecodingLineEnd(&source, clip, &ended).Forget();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(NextFramePeak(), 0.0f) << "nothing to hear before the samples";
    // Decoded on another thread, as the content's decoding threads do.
    std::thread([&decoded] { decoded.set_value(DecodedTone()); }).join();
    EXPECT_EQ(NextFramePeak(), 0.0f) << "handed to the output at the frame's end";
    EXPECT_GT(NextFramePeak(), 0.1f);
    EXPECT_TRUE(clip->IsDecoded());
    EXPECT_EQ(clip->ReadFrames(0, read), 64);
    EXPECT_FLOAT_EQ(read[10], AudioClip::FromPcm16(AudioClip::ToPcm16(Tone(440, 1.0)[10])));

    Run(56);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(source.IsPlaying());
    Run(1);
    EXPECT_EQ(ended, 1) << "one second of frames after the frame it was played on, as a decoded clip";
}

// A decode that has not arrived once the line has played for LatestStart is waited for there,
// not before; a line shorter than that is waited for before it would end unheard.
TEST_F(DecodingClipTest, ADecodeThatIsLateIsWaitedForAfterALittleOfTheLine) {
    bool ran = false;
    auto clip = DecodingTone(std::async(std::launch::deferred, [&ran] {
        ran = true;
        return DecodedTone();
    }));
    auto& source = NewSource();
    source.Play(clip);
    int waitedAt = -1;
    for (int frame = 0; frame < 10 && waitedAt < 0; ++frame) {
        runtime->Step(Frame60);
        if (ran) waitedAt = frame;
    }
    EXPECT_GE(waitedAt, 3);
    EXPECT_LE(waitedAt, 4);
    EXPECT_GE(source.Time(), AudioSource::LatestStart);
    EXPECT_GT(NextFramePeak(), 0.1f);

    bool shortRan = false;
    auto blip =
        AudioClip::Decoding({"blip", 1, Rate, Rate / 50, {}}, std::async(std::launch::deferred, [&shortRan] {
                                shortRan = true;
                                return DecodedSound{"blip", 1, Rate, Rate / 50, std::vector<int16_t>(Rate / 50, 1000)};
                            }));
    source.Play(blip);
    Run(2);
    EXPECT_TRUE(shortRan);
}

// What cannot be decoded is reported, and the line keeps its length in silence.
TEST_F(DecodingClipTest, AFailedOrMismatchedDecodeIsLoggedAndStaysSilent) {
    std::promise<DecodedSound> failed;
    failed.set_exception(std::make_exception_ptr(AudioError("audio file 'line.opus': damaged data")));
    auto broken = DecodingTone(failed.get_future());
    std::promise<DecodedSound> shorter;
    shorter.set_value({"line", 1, Rate, Rate / 2, std::vector<int16_t>(Rate / 2, 1000)});
    auto mismatched = DecodingTone(shorter.get_future());
    for (auto* clip : {&broken, &mismatched}) {
        Log::ResetCounts();
        EXPECT_TRUE((*clip)->IsDecoded());
        EXPECT_EQ(Log::ErrorCount(), 1);
        ASSERT_EQ((*clip)->Samples().size(), static_cast<size_t>(Rate));
        EXPECT_TRUE(std::ranges::all_of((*clip)->Samples(), [](int16_t s) { return s == 0; }));
        EXPECT_DOUBLE_EQ((*clip)->Length(), 1.0);
    }
    Log::ResetCounts();
}

}  // namespace
}  // namespace engine::testing
