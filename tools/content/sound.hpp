#pragma once
// Mono sound in memory, samples from -1 to 1, and the steps every clip goes through: trimming the
// silence around it, levelling it to one loudness and writing it as Opus.

#include <filesystem>
#include <string>
#include <vector>

namespace content_baker {

struct Sound {
    int rate = 0;
    std::vector<float> samples;

    double Duration() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
};

// Reads 16-bit PCM WAV; more channels are mixed down.
Sound ReadWave(const std::filesystem::path& file);

// Reads an Ogg Opus file at 48 kHz; more channels are mixed down.
Sound ReadOpus(const std::filesystem::path& file);

// Integrated loudness in LUFS (ITU-R BS.1770: K-weighting, 400 ms blocks, absolute and relative
// gates). A clip shorter than a block is measured whole. Silence gives -inf.
double MeasureLoudness(const Sound& sound);

// Brings the sound to `targetLufs`. Where a peak would pass `peakLimit` (linear) the gain is
// lowered around it for a moment (a look-ahead limiter), so that a short, sharp effect still
// reaches the loudness. Returns the change of loudness, in dB.
double LevelTo(Sound& sound, double targetLufs, double peakLimit = 0.891);

// Cuts silence (below `threshold`, linear) from both ends, keeping `pad` seconds of it around the
// sound. Returns the seconds removed from the start.
double TrimSilence(Sound& sound, double threshold = 0.003, double pad = 0.02);

// Encodes to an Ogg Opus file at `bitrate` bits per second. Throws on failure.
void WriteOpus(const Sound& sound, const std::filesystem::path& file, int bitrate);

// As WriteOpus, but the decoded file peaks at most at `peakLimit` (linear) plus a small margin: a
// lossy encoder overshoots sharp edges, so the clip is lowered and encoded again until it fits.
// Returns the gain applied, in dB (0 or less). Throws when it cannot be made to fit.
double WriteOpusUnderPeak(Sound sound, const std::filesystem::path& file, int bitrate, double peakLimit = 0.891);

// Levels the sound to `targetLufs` (as LevelTo) and stores it as WriteOpusUnderPeak does, so that the
// decoded file sits at the target: at speech bitrates the encoder drops the highest frequencies,
// and a hissy clip (an "s", a shaker) comes out up to 3 dB quieter, so the gain is found again on
// what was stored. Returns the stored file's loudness.
double WriteOpusAtLoudness(Sound sound, const std::filesystem::path& file, int bitrate, double targetLufs,
                           double peakLimit = 0.891);

}  // namespace content_baker
