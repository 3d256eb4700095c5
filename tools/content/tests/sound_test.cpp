/*
 * Builds short synthetic sounds and checks that loudness measuring, levelling, silence trimming
 * and Opus writing keep their numbers. The levelling tests change a sound in place through
 * LevelTo, then measure it again with MeasureLoudness. The encoding tests go through a file in the
 * temp directory and judge what ReadOpus gives back, since the encoder itself alters peaks and
 * loudness.
 */
#include "tools/content/sound.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <random>

namespace content_baker {
namespace {

// Starts at phase zero. The sample count is cut to a whole number: 3 s at 32000 gives 96000
// samples.
Sound Sine(double frequency, double amplitude, double seconds, int rate = 48000) {
    Sound sound;
    sound.rate = rate;
    sound.samples.resize(static_cast<size_t>(seconds * rate));
    for (size_t i = 0; i < sound.samples.size(); ++i) {
        sound.samples[i] = static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * frequency * i / rate));
    }
    return sound;
}

TEST(Loudness, FullScaleSineAt997HzReadsMinusThree) {
    // The reference point of the loudness standard, at two sample rates.
    EXPECT_NEAR(MeasureLoudness(Sine(997, 1.0, 3.0)), -3.01, 0.05);
    EXPECT_NEAR(MeasureLoudness(Sine(997, 1.0, 3.0, 32000)), -3.01, 0.05);
    // Silence has no finite loudness, so code that does sums with the result must expect an
    // infinity.
    EXPECT_TRUE(std::isinf(MeasureLoudness(Sound{48000, std::vector<float>(48000, 0.0f)})));
}

TEST(Loudness, LevellingMeetsTheTargetUnlessThePeakWouldClip) {
    auto quiet = Sine(440, 0.01, 2.0);
    LevelTo(quiet, -16.0);
    EXPECT_NEAR(MeasureLoudness(quiet), -16.0, 0.1);

    auto target = Sine(440, 0.01, 2.0);
    // A full-scale sine reads about -3, so 0 would take a peak near 1.4. The limit of 0.5 has to
    // win, and the target is missed.
    LevelTo(target, 0.0, 0.5);
    float peak = 0;
    for (float sample : target.samples) peak = std::max(peak, std::abs(sample));
    EXPECT_NEAR(peak, 0.5, 0.001);
}

TEST(Loudness, ASharpShortEffectReachesTheTargetUnderThePeakLimit) {
    // A knock: a loud start decaying fast, far peakier than speech.
    auto knock = Sine(900, 0.2, 0.3);
    // The decay is timed in seconds: after 0.1 s (i = 4800) the level is down to e^-3, about 5% of
    // the start.
    for (size_t i = 0; i < knock.samples.size(); ++i)
        knock.samples[i] *= static_cast<float>(std::exp(-30.0 * i / 48000));
    LevelTo(knock, -16.0, 0.891);
    float peak = 0;
    for (float sample : knock.samples) peak = std::max(peak, std::abs(sample));
    EXPECT_NEAR(MeasureLoudness(knock), -16.0, 1.0);
    EXPECT_LE(peak, 0.891f);
}

TEST(Loudness, TrimKeepsAShortPadOfSilence) {
    Sound sound{1000, std::vector<float>(1000, 0.0f)};
    std::fill(sound.samples.begin() + 400, sound.samples.begin() + 600, 0.5f);
    // The loud part is samples 400 to 599. A pad of 0.02 s is 20 samples a side, so 380 to 619
    // stay: 240 samples. The result counts the 380 samples cut from one end, not the 760 cut from
    // both.
    double removed = TrimSilence(sound, 0.01, 0.02);
    EXPECT_DOUBLE_EQ(removed, 0.38);
    EXPECT_EQ(sound.samples.size(), 240u);
}

TEST(Encoding, ASharpEdgedClipStaysUnderItsPeakOnceDecoded) {
    // A square wave at the limit: the encoder's ringing on its edges would pass full scale.
    Sound square{48000, {}};
    // The sign flips every 60 samples, which makes a 400 Hz wave one second long.
    for (int i = 0; i < 48000; ++i) square.samples.push_back((i / 60) % 2 == 0 ? 0.95f : -0.95f);
    // The process id keeps test runs going on at the same time from sharing a file.
    auto file = std::filesystem::temp_directory_path() / ("pello-square-" + std::to_string(getpid()) + ".opus");
    double gain = WriteOpusUnderPeak(square, file, 48000, 0.95);
    float peak = 0;
    for (float sample : ReadOpus(file).samples) peak = std::max(peak, std::abs(sample));
    std::filesystem::remove(file);
    EXPECT_LT(gain, 0.0) << "the square wave needed no lowering, so this shows nothing";
    EXPECT_LE(peak, 0.95 * 1.02);
}

TEST(Encoding, AHissyClipIsStoredAtItsTargetLoudness) {
    // Noise, as in an "s" from the synthesiser at its own rate: the encoder drops its top octave.
    auto file = std::filesystem::temp_directory_path() / ("pello-hiss-" + std::to_string(getpid()) + ".opus");
    for (int rate : {22050, 48000}) {
        Sound hiss{rate, {}};
        // Seeded afresh for each rate, so a failure comes back on the next run.
        std::mt19937 random(7);
        std::normal_distribution<float> noise(0.0f, 0.05f);
        for (int i = 0; i < rate / 4; ++i) hiss.samples.push_back(noise(random));
        double stored = WriteOpusAtLoudness(hiss, file, 40000, -16.0);
        auto decoded = ReadOpus(file);
        float peak = 0;
        for (float sample : decoded.samples) peak = std::max(peak, std::abs(sample));
        EXPECT_NEAR(MeasureLoudness(decoded), -16.0, 0.5) << rate;
        // The returned loudness must be that of the decoded file, not of the sound handed in.
        EXPECT_DOUBLE_EQ(stored, MeasureLoudness(decoded));
        EXPECT_LE(peak, 0.891 * 1.02);
    }
    std::filesystem::remove(file);
}

}  // namespace
}  // namespace content_baker
