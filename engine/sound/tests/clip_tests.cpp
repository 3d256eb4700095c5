/*
 * Checks that clips load, stream and read back with the right length, channels and sample values,
 * and that mixer volumes turn into the right gains. WAV input is built byte by byte in memory, so
 * a test can choose its format or damage a known byte, then written to a file and loaded like any
 * other. The clip tests compare what ReadFrames returns with the tone that went in, within a
 * tolerance set by the sample format. The mixer test at the end needs no clip or audio output.
 */
#include "engine/sound/audio_error.hpp"
#include "sound_fixture.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine::testing {
namespace {

struct WavFormat {
    int bits;
    bool isFloat;
    int channels;
};

// Writes the low bytes of the value, least significant first, as WAV stores numbers: 0x0102 in 2
// bytes becomes 02 01.
void Put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Builds a 44-byte header followed by the samples. The samples are already interleaved, so the
// channel count only affects the header fields.
std::string WavBytes(const std::vector<float>& samples, WavFormat format, int rate = Rate) {
    std::string data;
    for (float s : samples) {
        if (format.isFloat) {
            uint32_t bits;
            std::memcpy(&bits, &s, 4);
            Put(data, bits, 4);
        } else if (format.bits == 8) {
            // 8-bit WAV samples are unsigned around 128: 0.5 gives 63.5, rounded to 64, and is
            // stored as 192.
            Put(data, static_cast<uint32_t>(std::lround(s * 127) + 128), 1);
        } else {
            // Full scale is 32767 for 16 bits, so -1.0 becomes -32767. Put then keeps the low
            // bytes of the two's complement value, which also serves 24 bits.
            double scale = std::ldexp(1.0, format.bits - 1) - 1;
            Put(data, static_cast<uint32_t>(static_cast<int32_t>(std::lround(s * scale))), format.bits / 8);
        }
    }
    int block = format.channels * format.bits / 8;
    std::string out = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 36 is the rest of the 44-byte header.
    Put(out, static_cast<uint32_t>(36 + data.size()), 4);
    out += "WAVEfmt ";
    Put(out, 16, 4);
    // The WAV format tag: 3 is IEEE float, 1 is integer PCM.
    Put(out, format.isFloat ? 3 : 1, 2);
    Put(out, static_cast<uint32_t>(format.channels), 2);
    Put(out, static_cast<uint32_t>(rate), 4);
    Put(out, static_cast<uint32_t>(rate * block), 4);
    Put(out, static_cast<uint32_t>(block), 2);
    Put(out, static_cast<uint32_t>(format.bits), 2);
    out += "data";
    Put(out, static_cast<uint32_t>(data.size()), 4);
    return out + data;
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// test loads it.
void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// Every frame of a decoded clip, as the mix reads it.
std::vector<float> Decoded(const AudioClip& clip) {
    std::vector<float> out(static_cast<size_t>(clip.SampleFrames() * clip.Channels()));
    EXPECT_EQ(clip.ReadFrames(0, out), clip.SampleFrames());
    return out;
}

// An empty span gives 0, since the divisor is at least 1.
float Rms(std::span<const float> samples) {
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return static_cast<float>(std::sqrt(sum / std::max<size_t>(samples.size(), 1)));
}

class ClipTest : public SoundTest {
protected:
    void SetUp() override { Start(AudioOutput::Silent); }
};

TEST_F(ClipTest, WavFormatsDecodeToTheSameSamplesWithTheirLength) {
    const WavFormat formats[] = {{8, false, 1}, {16, false, 1}, {24, false, 2}, {32, false, 1}, {32, true, 2}};
    for (auto format : formats) {
        SCOPED_TRACE(::testing::Message() << format.bits << " bits, float " << format.isFloat);
        auto tone = Tone(440, 0.25, 0.5f, format.channels);
        std::string path = PathFor("tone.wav");
        WriteFile(path, WavBytes(tone, format));

        auto clip = AudioClip::Load(path);
        EXPECT_EQ(clip->Name(), "tone");
        EXPECT_EQ(clip->Channels(), format.channels);
        EXPECT_EQ(clip->SampleFrames(), Rate / 4);
        EXPECT_DOUBLE_EQ(clip->Length(), 0.25);
        ASSERT_EQ(clip->Samples().size(), tone.size());
        auto decoded = Decoded(*clip);
        // One 8-bit step is 1/127, so rounding alone can be off by about 0.004. The other formats
        // are limited by the 16 bits a clip keeps.
        float tolerance = format.bits == 8 ? 1.0f / 64 : 1e-4f;
        // The odd stride visits both channels of a stereo clip in turn.
        for (size_t i = 0; i < tone.size(); i += 97) EXPECT_NEAR(decoded[i], tone[i], tolerance) << i;
    }
}

TEST_F(ClipTest, OpusKeepsItsExactLengthAndItsSound) {
    auto tone = Tone(440, 0.5, 0.5f, 2);
    std::string path = PathFor("music.opus");
    WriteOpus(path, tone, 2);

    auto decoded = AudioClip::Load(path);
    EXPECT_EQ(decoded->SampleFrames(), Rate / 2);
    EXPECT_EQ(decoded->Channels(), 2);
    auto samples = Decoded(*decoded);
    // Opus is lossy, so the level is compared and not the single samples.
    EXPECT_NEAR(Rms(samples), Rms(tone), 0.02f);

    auto streamed = AudioClip::LoadStreaming(path);
    EXPECT_TRUE(streamed->IsStreaming());
    EXPECT_EQ(streamed->SampleFrames(), Rate / 2);
    EXPECT_DOUBLE_EQ(streamed->Length(), 0.5);
    std::vector<float> window(2 * 1000);
    ASSERT_EQ(streamed->ReadFrames(12000, window), 1000);
    // A seek decodes from a pre-roll, so the level differs a little; the phase shows the position.
    double dot = 0, a = 0, b = 0;
    for (size_t i = 0; i < window.size(); ++i) {
        // Frame 12000 of a stereo clip starts at sample 24000.
        double x = window[i], y = samples[24000 + i];
        dot += x * y, a += x * x, b += y * y;
    }
    // This quotient is 1 for equal waveforms whatever their level. At 48 kHz, a position two
    // frames off would bring a 440 Hz tone down to about 0.993 and fail.
    EXPECT_GT(dot / std::sqrt(a * b), 0.995);
}

TEST_F(ClipTest, SamplesAreKeptIn16BitsAndReadBackAsTheyWere) {
    // The three rows are the input, the stored steps and the values read back. 0.5 * 32767 is
    // 16383.5 and is kept as 16384; values beyond full scale are clamped to 32767 either way, and
    // NaN becomes 0.
    const float made[] = {0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 1.0f / 32767, 1.5f, -3.0f, std::nanf("")};
    const int16_t kept[] = {0, 32767, -32767, 16384, -8192, 1, 32767, -32767, 0};
    const float read[] = {0.0f, 1.0f, -1.0f, 0.5f, -0.25f, 1.0f / 32767, 1.0f, -1.0f, 0.0f};
    auto clip = AudioClip::FromSamples("steps", std::vector<float>(std::begin(made), std::end(made)), 1, Rate);
    ASSERT_EQ(clip->Samples().size(), std::size(kept));
    std::vector<float> out(std::size(made));
    ASSERT_EQ(clip->ReadFrames(0, out), std::ssize(made));
    for (size_t i = 0; i < std::size(made); ++i) {
        EXPECT_EQ(clip->Samples()[i], kept[i]) << i;
        EXPECT_NEAR(out[i], read[i], 0.5f / 32767) << i;
    }

    // A file decodes to the same steps, a quiet tone keeping its level.
    auto quiet = Tone(440, 0.25, 0.01f);
    std::string path = PathFor("quiet.wav");
    WriteFile(path, WavBytes(quiet, {32, true, 1}));
    auto decoded = Decoded(*AudioClip::Load(path));
    for (size_t i = 0; i < quiet.size(); ++i) ASSERT_NEAR(decoded[i], quiet[i], 0.5f / 32767) << i;
    EXPECT_NEAR(Rms(decoded) / Rms(quiet), 1.0f, 1e-3f);
}

TEST_F(ClipTest, ADamagedOrMissingFileFailsNamingIt) {
    auto tone = Tone(440, 0.5);
    std::string wav = WavBytes(tone, {16, false, 1});
    // The cut at 30 bytes falls inside the format chunk, which ends at byte 36.
    WriteFile(PathFor("cut.wav"), wav.substr(0, 30));
    WriteFile(PathFor("noise.wav"), std::string(200, '\x5a'));
    auto bad = wav;
    // Byte 22 is the low byte of the channel count in the header.
    bad[22] = 6;  // six channels
    WriteFile(PathFor("surround.wav"), bad);
    std::string opus = PathFor("cut.opus");
    WriteOpus(opus, tone, 1);
    std::ifstream in(opus, std::ios::binary);
    std::string opusBytes((std::istreambuf_iterator<char>(in)), {});
    WriteFile(opus, opusBytes.substr(0, 60));

    for (std::string name : {"cut.wav", "noise.wav", "surround.wav", "cut.opus", "absent.wav"}) {
        std::string path = (Folder() / name).string();
        // The message has to be examined for the path, which EXPECT_THROW alone would not allow.
        try {
            AudioClip::Load(path);
            ADD_FAILURE() << name << " loaded";
        } catch (const AudioError& error) {
            EXPECT_NE(std::string(error.what()).find(path), std::string::npos) << error.what();
        }
        // Streaming has to report the damage at load too, not at a later read.
        EXPECT_THROW(AudioClip::LoadStreaming(path), AudioError) << name;
    }
}

TEST_F(ClipTest, ABadSampleLayoutIsRefused) {
    // Three samples cannot be split into whole stereo frames.
    EXPECT_THROW(AudioClip::FromSamples("odd", std::vector<float>(3), 2, Rate), AudioError);
    EXPECT_THROW(AudioClip::FromSamples("none", {}, 1, 0), AudioError);
    auto clip = AudioClip::FromSamples("pair", {0.1f, 0.2f, 0.3f, 0.4f}, 2, Rate);
    EXPECT_EQ(clip->SampleFrames(), 2);
    std::vector<float> out(4);
    // The buffer has room for two frames but only one is left after frame 1, so out[1] is that
    // frame's right sample. Reading from the very end gives 0 frames.
    EXPECT_EQ(clip->ReadFrames(1, out), 1);
    EXPECT_NEAR(out[1], 0.4f, 0.5f / 32767);
    EXPECT_EQ(clip->ReadFrames(2, out), 0);
}

TEST(AudioMixer, GroupVolumesAreDecibelsReachableByName) {
    AudioMixer mixer;
    EXPECT_FLOAT_EQ(mixer.Gain(MixerGroup::Voice), 1.0f);
    // A gain is 10^(dB/20), so -6.0206 dB halves the amplitude.
    EXPECT_TRUE(mixer.SetParameter("MusicVolume", -6.0206f));
    EXPECT_NEAR(mixer.Gain(MixerGroup::Music), 0.5f, 1e-4f);
    mixer.SetVolume(MixerGroup::Master, -6.0206f);
    // The master gain multiplies the group's: 0.5 * 0.5 = 0.25. Master itself is not scaled twice.
    EXPECT_NEAR(mixer.Gain(MixerGroup::Music), 0.25f, 1e-4f);
    EXPECT_NEAR(mixer.Gain(MixerGroup::Master), 0.5f, 1e-4f);
    // Volumes below the floor are raised to -80 dB, and there the gain is exactly 0, not the
    // 0.0001 the formula would give.
    mixer.SetVolume(MixerGroup::Effects, -200);
    EXPECT_EQ(mixer.Volume(MixerGroup::Effects), AudioMixer::SilentDecibels);
    EXPECT_EQ(mixer.Gain(MixerGroup::Effects), 0.0f);
    EXPECT_EQ(*mixer.Parameter("EffectsVolume"), -80.0f);
    // The parameter name is the group name with "Volume" after it; the group name alone is
    // refused.
    EXPECT_FALSE(mixer.SetParameter("Music", 0));
    EXPECT_FALSE(mixer.Parameter("BassVolume").has_value());
}

}  // namespace
}  // namespace engine::testing
