/*
 * Reads WAV and Ogg Opus into mono samples, measures and corrects their loudness, trims their ends
 * and encodes them as Opus. In memory, LevelTo alternates between measuring, applying a gain and
 * limiting peaks. On disk, two writers check the lossy result: WriteOpusUnderPeak decodes what
 * WriteOpus stored and lowers the clip if it peaks too high, and WriteOpusAtLoudness wraps LevelTo
 * and that writer, measures the decoded file and corrects its aim. No state is kept between calls.
 * Failed reading or encoding throws std::runtime_error, while silence is an ordinary case with a
 * loudness of minus infinity.
 */
#include "tools/content/sound.hpp"

#include <fmt/format.h>
#include <opus/opusenc.h>
#include <opus/opusfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numbers>
#include <stdexcept>

#include "tools/content/atomic_file.hpp"

namespace content_baker {
namespace {

// Every stream gets the same serial number, so that a bake repeats byte for byte.
constexpr int OggSerialNumber = 0x5E110;

// Copies the bytes because `at` need not be aligned. WAV numbers are little-endian, so the value
// is right on a little-endian machine; the caller makes sure that 4 bytes are there.
uint32_t ReadU32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

uint16_t ReadU16(const std::string& bytes, size_t at) {
    uint16_t value = 0;
    std::memcpy(&value, bytes.data() + at, 2);
    return value;
}

// A second-order filter in transposed direct form II, with coefficients already divided by a0. z1
// and z2 carry the past of the signal, so samples must go through in order and each signal needs a
// fresh copy.
struct Biquad {
    double b0, b1, b2, a1, a2;
    double z1 = 0, z2 = 0;

    double Step(double x) {
        double y = b0 * x + z1;
        // Uses z2 from the previous sample, so it must run before z2 is replaced on the next line.
        z1 = b1 * x - a1 * y + z2;
        z2 = b2 * x - a2 * y;
        return y;
    }
};

// The two K-weighting stages (a high shelf and a high pass), designed for any sample rate from
// the standard's analogue prototypes by the bilinear transform.
std::pair<Biquad, Biquad> KWeighting(int rate) {
    constexpr double ShelfFrequency = 1681.974450955533, ShelfGain = 3.999843853973347;
    constexpr double ShelfQ = 0.7071752369554196, ShelfBandExponent = 0.4996667741545416;
    constexpr double PassFrequency = 38.13547087602444, PassQ = 0.5003270373238773;
    // The tangent bends the analogue corner frequency so that it lands at the right place after
    // the bilinear transform at this rate.
    double k = std::tan(std::numbers::pi * ShelfFrequency / rate);
    // The shelf's gain as a factor: just under 4 dB is about 1.585.
    double high = std::pow(10.0, ShelfGain / 20.0);
    double band = std::pow(high, ShelfBandExponent);
    double a0 = 1.0 + k / ShelfQ + k * k;
    Biquad shelf{(high + band * k / ShelfQ + k * k) / a0, 2.0 * (k * k - high) / a0,
                 (high - band * k / ShelfQ + k * k) / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / ShelfQ + k * k) / a0};
    // k and a0 are reused for the second filter, so the shelf has to be complete by now.
    k = std::tan(std::numbers::pi * PassFrequency / rate);
    a0 = 1.0 + k / PassQ + k * k;
    // The numerator stays 1, -2, 1 without division by a0, as the standard gives it; the -0.691 in
    // ToLufs belongs to that scaling.
    Biquad pass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / PassQ + k * k) / a0};
    return {shelf, pass};
}

// Silence becomes minus infinity, which stays below every gate. A mean square of 0.01 gives
// -20.691.
double ToLufs(double meanSquare) {
    return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -std::numeric_limits<double>::infinity();
}

}  // namespace

Sound ReadWave(const std::filesystem::path& file) {
    auto bytes = ReadFile(file);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        throw std::runtime_error(fmt::format("{} is no WAV file", file.string()));
    }
    int channels = 0, bits = 0;
    Sound sound;
    // The chunks start after "RIFF", the file size and "WAVE", 12 bytes in all.
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        auto id = bytes.substr(at, 4);
        size_t size = ReadU32(bytes, at + 4);
        size_t body = at + 8;
        // A chunk that claims more than the file holds is cut to what is there, which keeps the
        // reads below inside the buffer.
        size = std::min(size, bytes.size() - body);
        if (id == "fmt " && size >= 16) {
            if (ReadU16(bytes, body) != 1) throw std::runtime_error(fmt::format("{} is not PCM", file.string()));
            channels = ReadU16(bytes, body + 2);
            sound.rate = static_cast<int>(ReadU32(bytes, body + 4));
            bits = ReadU16(bytes, body + 14);
        } else if (id == "data") {
            // bits is still 0 if no format chunk came first, so sound data ahead of its format is
            // refused here as well.
            if (bits != 16 || channels < 1) {
                throw std::runtime_error(fmt::format("{}: only 16-bit PCM is read", file.string()));
            }
            // Whole frames only: 7 bytes of stereo hold one frame of 4 bytes, and the rest is
            // ignored.
            size_t frames = size / (2 * static_cast<size_t>(channels));
            sound.samples.resize(frames);
            for (size_t frame = 0; frame < frames; ++frame) {
                double sum = 0;
                for (int channel = 0; channel < channels; ++channel) {
                    sum += static_cast<int16_t>(ReadU16(bytes, body + (frame * channels + channel) * 2));
                }
                // Averages the channels, so the mix cannot pass full scale. Stereo values 16384
                // and 0 give 8192 / 32768 = 0.25.
                sound.samples[frame] = static_cast<float>(sum / channels / 32768.0);
            }
            return sound;
        }
        // Chunks are padded to an even length: after a body of 5 bytes the next header starts 6
        // bytes on.
        at = body + size + (size & 1);
    }
    throw std::runtime_error(fmt::format("{} has no sound data", file.string()));
}

Sound ReadOpus(const std::filesystem::path& file) {
    constexpr int OpusRate = 48000;
    constexpr int Chunk = 5760 * 2;  // 120 ms of stereo, the most one read returns
    int error = 0;
    OggOpusFile* stream = op_open_file(file.c_str(), &error);
    if (stream == nullptr) throw std::runtime_error(fmt::format("{} is no Opus file ({})", file.string(), error));
    Sound sound;
    sound.rate = OpusRate;
    std::vector<float> buffer(Chunk);
    while (true) {
        // Returns frames per channel, not floats: 0 at the end of the stream and a negative code
        // on an error. The stream is freed on either way out.
        int frames = op_read_float_stereo(stream, buffer.data(), Chunk);
        if (frames < 0) {
            op_free(stream);
            throw std::runtime_error(fmt::format("cannot decode {} ({})", file.string(), frames));
        }
        if (frames == 0) break;
        for (int i = 0; i < frames; ++i) {
            sound.samples.push_back(0.5f *
                                    (buffer[static_cast<size_t>(2 * i)] + buffer[static_cast<size_t>(2 * i + 1)]));
        }
    }
    op_free(stream);
    return sound;
}

double MeasureLoudness(const Sound& sound) {
    if (sound.samples.empty() || sound.rate <= 0) return -std::numeric_limits<double>::infinity();
    // The filters are new for each call, so no history from another clip leaks into the
    // measurement.
    auto [shelf, pass] = KWeighting(sound.rate);
    std::vector<double> weighted(sound.samples.size());
    for (size_t i = 0; i < sound.samples.size(); ++i) weighted[i] = pass.Step(shelf.Step(sound.samples[i]));
    // At 48 kHz a block is 19200 samples and a hop 4800, so neighbouring blocks share three
    // quarters. One second gives 7 blocks; a tail that does not fill a block is left out.
    const size_t block = static_cast<size_t>(0.4 * sound.rate);
    const size_t hop = static_cast<size_t>(0.1 * sound.rate);
    std::vector<double> blocks;
    auto meanSquare = [&](size_t begin, size_t end) {
        double sum = 0;
        for (size_t i = begin; i < end; ++i) sum += weighted[i] * weighted[i];
        return sum / static_cast<double>(end - begin);
    };
    if (weighted.size() < block) {
        blocks.push_back(meanSquare(0, weighted.size()));
    } else {
        for (size_t begin = 0; begin + block <= weighted.size(); begin += hop)
            blocks.push_back(meanSquare(begin, begin + block));
    }
    constexpr double AbsoluteGate = -70.0, RelativeGate = -10.0;
    auto gatedMean = [&](double gate) {
        double sum = 0;
        size_t count = 0;
        // Averages the energies, not the decibel values, and gives 0 when no block passes the
        // gate.
        for (double value : blocks) {
            if (ToLufs(value) > gate) {
                sum += value;
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<double>(count) : 0.0;
    };
    double absolute = gatedMean(AbsoluteGate);
    if (absolute <= 0) return -std::numeric_limits<double>::infinity();
    // The second gate lies 10 below the loudness found with the first, but never under -70: a
    // first result of -20 gates at -30, one of -65 still at -70.
    return ToLufs(gatedMean(std::max(AbsoluteGate, ToLufs(absolute) + RelativeGate)));
}

namespace {

float PeakOf(const Sound& sound) {
    float peak = 0;
    for (float sample : sound.samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// Lowers the gain around each sample that passes `limit`: down in a straight line over the
// look-ahead before it, back up with the release after it, so that no edge is cut.
void LimitPeaks(Sound& sound, double limit) {
    constexpr double LookAhead = 0.0015;  // seconds
    constexpr double Release = 0.06;      // seconds, time constant
    const size_t count = sound.samples.size();
    // The gain each sample needs by itself. The two passes below only ever lower it, so no peak
    // gets back over the limit. At least one sample is required, which LevelTo ensures by
    // returning early for an empty sound.
    std::vector<double> gain(count, 1.0);
    for (size_t i = 0; i < count; ++i) {
        double level = std::abs(sound.samples[i]);
        if (level > limit) gain[i] = limit / level;
    }
    // The gain may change by this much per sample: 1/72 at 48 kHz. A peak that needs a gain of 0.5
    // thus starts to pull the level down 36 samples ahead.
    const double attackStep = 1.0 / std::max(1.0, LookAhead * sound.rate);
    // Runs backwards, so that each sample sees the gain already settled for the one after it.
    for (size_t i = count - 1; i-- > 0;) gain[i] = std::min(gain[i], gain[i + 1] + attackStep);
    const double release = 1.0 - std::exp(-1.0 / (Release * sound.rate));
    // Runs forwards and closes a fixed share of the remaining distance to 1 per sample, about 63%
    // of it within one release time.
    for (size_t i = 1; i < count; ++i) gain[i] = std::min(gain[i], gain[i - 1] + (1.0 - gain[i - 1]) * release);
    for (size_t i = 0; i < count; ++i) sound.samples[i] = static_cast<float>(sound.samples[i] * gain[i]);
}

}  // namespace

double LevelTo(Sound& sound, double targetLufs, double peakLimit) {
    // Limiting lowers the loudness a little, so the gain is found again a few times.
    constexpr int Rounds = 5;
    constexpr double CloseEnough = 0.2;  // dB
    double before = MeasureLoudness(sound);
    // Silence has no finite loudness to correct, so the sound is left as it is.
    if (!std::isfinite(before)) return 0;
    for (int round = 0; round < Rounds; ++round) {
        double loudness = MeasureLoudness(sound);
        // Decibels to a factor: from -22 to a target of -16 is 6 dB, a gain of about 1.995.
        double gain = std::pow(10.0, (targetLufs - loudness) / 20.0);
        if (std::abs(targetLufs - loudness) < CloseEnough && PeakOf(sound) <= peakLimit) break;
        for (float& sample : sound.samples) sample = static_cast<float>(sample * gain);
        if (PeakOf(sound) > peakLimit) LimitPeaks(sound, peakLimit);
    }
    // Catches what is still a touch over the limit after the last round, scaling the whole clip.
    if (float peak = PeakOf(sound); peak > peakLimit) {
        for (float& sample : sound.samples) sample = static_cast<float>(sample * peakLimit / peak);
    }
    return MeasureLoudness(sound) - before;
}

double TrimSilence(Sound& sound, double threshold, double pad) {
    auto loud = [&](float sample) { return std::abs(sample) >= threshold; };
    auto first = std::find_if(sound.samples.begin(), sound.samples.end(), loud);
    if (first == sound.samples.end()) {
        sound.samples.clear();
        return 0;
    }
    // base() of the reverse iterator points one past the last loud sample, which is just what an
    // end iterator needs.
    auto last = std::find_if(sound.samples.rbegin(), sound.samples.rend(), loud).base();
    auto padSamples = static_cast<ptrdiff_t>(pad * sound.rate);
    auto begin = std::max(sound.samples.begin(), first - padSamples);
    auto end = std::min(sound.samples.end(), last + padSamples);
    // Counted up to the kept pad, not to the first loud sample: at 48 kHz, sound from sample 4800
    // with a pad of 960 removes 3840 samples, or 0.08 seconds.
    auto removed = std::distance(sound.samples.begin(), begin);
    sound.samples = std::vector<float>(begin, end);
    return static_cast<double>(removed) / sound.rate;
}

void WriteOpus(const Sound& sound, const std::filesystem::path& file, int bitrate) {
    int error = 0;
    OggOpusComments* comments = ope_comments_create();
    OggOpusEnc* encoder = ope_encoder_create_file(file.c_str(), comments, sound.rate, 1, 0, &error);
    ope_comments_destroy(comments);
    if (encoder == nullptr) {
        throw std::runtime_error(fmt::format("cannot encode {}: {}", file.string(), ope_strerror(error)));
    }
    // Set before any samples are written, so that it holds for the whole stream.
    ope_encoder_ctl(encoder, OPE_SET_SERIALNO(OggSerialNumber));
    ope_encoder_ctl(encoder, OPUS_SET_BITRATE(bitrate));
    error = ope_encoder_write_float(encoder, sound.samples.data(), static_cast<int>(sound.samples.size()));
    // Draining flushes what the encoder still holds and ends the stream. It is skipped after a
    // failed write, but the encoder is destroyed in both cases.
    if (error == OPE_OK) error = ope_encoder_drain(encoder);
    ope_encoder_destroy(encoder);
    if (error != OPE_OK)
        throw std::runtime_error(fmt::format("cannot encode {}: {}", file.string(), ope_strerror(error)));
}

double WriteOpusUnderPeak(Sound sound, const std::filesystem::path& file, int bitrate, double peakLimit) {
    // Over the limit by less than a fifth of a dB is still far from full scale.
    constexpr double Margin = 1.02;
    constexpr int Tries = 4;
    double totalGain = 1.0;
    for (int attempt = 0; attempt < Tries; ++attempt) {
        WriteOpus(sound, file, bitrate);
        float peak = 0;
        for (float sample : ReadOpus(file).samples) peak = std::max(peak, std::abs(sample));
        if (peak <= peakLimit * Margin) return 20 * std::log10(totalGain);
        // Below 1 here, since the peak has just failed the test. A decoded peak of 0.99 against
        // 0.891 gives 0.9, or about -0.92 dB.
        double gain = peakLimit / peak;
        totalGain *= gain;
        for (float& sample : sound.samples) sample = static_cast<float>(sample * gain);
    }
    throw std::runtime_error(fmt::format("cannot keep {} under its peak limit", file.string()));
}

double WriteOpusAtLoudness(Sound sound, const std::filesystem::path& file, int bitrate, double targetLufs,
                           double peakLimit) {
    constexpr int Tries = 3;
    constexpr double CloseEnough = 0.3;  // dB
    double aim = targetLufs;
    for (int attempt = 1;; ++attempt) {
        // Each attempt levels the untouched original again; otherwise the limiting of one round
        // would pile up on the next.
        Sound levelled = sound;
        LevelTo(levelled, aim, peakLimit);
        WriteOpusUnderPeak(std::move(levelled), file, bitrate, peakLimit);
        double stored = MeasureLoudness(ReadOpus(file));
        // Silence and the last attempt return what was reached, so a clip that misses the target
        // is no error; the caller can tell from the value.
        if (!std::isfinite(stored) || std::abs(stored - targetLufs) < CloseEnough || attempt == Tries) return stored;
        // Shifts the aim by the miss: a target of -16 stored at -18 is tried next with an aim of
        // -14.
        aim += targetLufs - stored;
    }
}

}  // namespace content_baker
