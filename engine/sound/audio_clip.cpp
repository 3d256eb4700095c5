/*
 * Builds clips in three forms: samples held in memory, samples still to come from a future, and
 * decoders opened on demand. File loads go through OpenFile, and whole-file decoding turns its
 * floats into 16-bit samples piece by piece. While a clip waits, its future is valid; TakeDecoded
 * empties that future and fills the samples, once. Readers reach it either by polling (IsDecoded)
 * or by blocking (WaitUntilDecoded). These const methods change the clip without a lock, so calls
 * on a waiting clip must not overlap between threads.
 */
#include "engine/sound/audio_clip.hpp"

#include "engine/core/log.hpp"
#include "engine/sound/audio_error.hpp"
#include "engine/sound/opus_decoder.hpp"
#include "engine/sound/wav_decoder.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace engine {
namespace {

// Chooses the decoder by the file's first bytes, not its name.
std::unique_ptr<AudioDecoder> OpenFile(const std::string& path) {
    char magic[4] = {};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) throw AudioError(fmt::format("audio file '{}': cannot be opened", path));
    size_t read = std::fread(magic, 1, 4, file);
    std::fclose(file);
    if (read == 4 && std::memcmp(magic, "RIFF", 4) == 0) return std::make_unique<WavDecoder>(path);
    if (read == 4 && std::memcmp(magic, "OggS", 4) == 0) return std::make_unique<OpusDecoder>(path);
    throw AudioError(fmt::format("audio file '{}': neither WAV nor Ogg Opus", path));
}

// Gives in-memory samples the same interface as a file decoder. Each instance has its own
// position, so several playbacks can read one clip independently.
class MemoryDecoder final : public AudioDecoder {
public:
    explicit MemoryDecoder(Ref<const AudioClip> clip) : _clip(std::move(clip)) {}
    int Channels() const override { return _clip->Channels(); }
    int SampleRate() const override { return _clip->SampleRate(); }
    int64_t LengthFrames() const override { return _clip->SampleFrames(); }
    int64_t Read(std::span<float> out) override {
        // At the end ReadFrames returns 0, so the position stops at the clip's length and further
        // reads keep giving 0.
        int64_t frames = _clip->ReadFrames(_position, out);
        _position += frames;
        return frames;
    }
    void Seek(int64_t frame) override { _position = std::clamp<int64_t>(frame, 0, _clip->SampleFrames()); }

private:
    Ref<const AudioClip> _clip;
    int64_t _position = 0;
};

std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int sampleRate, int64_t frames, std::vector<int16_t> samples,
                     DecoderFactory open)
    : _name(std::move(name)),
      _channels(channels),
      _sampleRate(sampleRate),
      _frames(frames),
      _samples(std::move(samples)),
      _open(std::move(open)) {}

AudioClip::~AudioClip() = default;

int16_t AudioClip::ToPcm16(float sample) noexcept {
    // NaN is not below or above anything: it ends as silence.
    float clipped = sample >= 1.0f ? 1.0f : sample <= -1.0f ? -1.0f : sample == sample ? sample : 0.0f;
    // Scaling by 32767 on both sides keeps the range symmetric: -32768 is never produced, so
    // FromPcm16 stays within [-1, 1]. Halves round away from zero: 0.5 becomes 16383.5, stored as
    // 16384.
    return static_cast<int16_t>(std::lround(clipped * 32767.0f));
}

DecodedSound DecodeSoundFile(const std::string& path) {
    auto decoder = OpenFile(path);
    int channels = decoder->Channels();
    std::vector<int16_t> samples(static_cast<size_t>(decoder->LengthFrames() * channels));
    // Decoded a piece at a time, so that the whole sound is never held as floats too.
    constexpr int64_t ChunkFrames = 4096;
    std::vector<float> chunk(static_cast<size_t>(ChunkFrames * channels));
    int64_t frames = 0;
    while (frames < decoder->LengthFrames()) {
        // The last piece is cut to what remains: 10000 frames are read as 4096, 4096 and 1808.
        int64_t want = std::min(ChunkFrames, decoder->LengthFrames() - frames);
        int64_t got = decoder->Read(std::span<float>(chunk).first(static_cast<size_t>(want * channels)));
        // Frame counts become sample offsets here: in stereo, the piece starting at frame 4096 is
        // written from sample 8192.
        std::transform(chunk.begin(), chunk.begin() + got * channels, samples.begin() + frames * channels,
                       AudioClip::ToPcm16);
        frames += got;
        // A short read counts as the end of the data; without this break, a decoder that returns 0
        // would keep the loop running forever.
        if (got < want) break;
    }
    if (frames < decoder->LengthFrames())
        throw AudioError(
            fmt::format("audio file '{}': damaged, {} of {} frames readable", path, frames, decoder->LengthFrames()));
    return {Stem(path), channels, decoder->SampleRate(), frames, std::move(samples)};
}

DecodedSound ReadSoundHeader(const std::string& path) {
    auto decoder = OpenFile(path);
    return {Stem(path), decoder->Channels(), decoder->SampleRate(), decoder->LengthFrames(), {}};
}

Ref<AudioClip> AudioClip::Load(const std::string& path) { return FromDecoded(DecodeSoundFile(path)); }

Ref<AudioClip> AudioClip::Decoding(DecodedSound header, std::future<DecodedSound> decoding) {
    // An invalid future is how a clip shows that it is decoded, so accepting one here would let
    // ReadFrames index an empty sample vector.
    if (!decoding.valid()) throw std::logic_error(fmt::format("audio clip '{}': no decode to wait for", header.name));
    auto clip = New<AudioClip>(std::move(header.name), header.channels, header.sampleRate, header.frames,
                               std::vector<int16_t>{}, nullptr);
    clip->_decoding = std::move(decoding);
    return clip;
}

bool AudioClip::IsDecoded() const {
    // A zero wait only polls. A deferred future never reports ready, so such a clip stays
    // undecoded until WaitUntilDecoded runs it.
    if (_decoding.valid() && _decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready) TakeDecoded();
    return !_decoding.valid();
}

void AudioClip::WaitUntilDecoded() const {
    if (_decoding.valid()) TakeDecoded();
}

void AudioClip::TakeDecoded() const {
    // Moving the future out first leaves the member invalid on every path below, so a failed
    // decode also counts as taken and is not tried again.
    auto decoding = std::move(_decoding);
    try {
        DecodedSound sound = decoding.get();
        // ReadFrames computes its offsets from the header's frames and channels, so the vector
        // must match them exactly: 48000 stereo frames need 96000 samples.
        if (sound.channels == _channels && sound.frames == _frames &&
            sound.samples.size() == static_cast<size_t>(_frames * _channels)) {
            _samples = std::move(sound.samples);
            return;
        }
        Log::Error("{} stays silent: decoded as {} frames of {} channels where its header said {} of {}", TypeName(),
                   sound.frames, sound.channels, _frames, _channels);
    } catch (const std::exception& error) {
        Log::Error("{} stays silent: {}", TypeName(), error.what());
    }
    // Zeros for the full length keep those offsets in range after a failure.
    _samples.assign(static_cast<size_t>(_frames * _channels), 0);
}

Ref<AudioClip> AudioClip::FromDecoded(DecodedSound sound) {
    return New<AudioClip>(std::move(sound.name), sound.channels, sound.sampleRate, sound.frames,
                          std::move(sound.samples), nullptr);
}

Ref<AudioClip> AudioClip::LoadStreaming(const std::string& path) {
    auto decoder = OpenFile(path);
    // The first decoder serves only to check the file and give its format. The factory keeps its
    // own copy of the path and reopens the file for each playback, so the file must stay in place.
    return New<AudioClip>(Stem(path), decoder->Channels(), decoder->SampleRate(), decoder->LengthFrames(),
                          std::vector<int16_t>{}, [path] { return OpenFile(path); });
}

Ref<AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate) {
    // The channel test comes first because the remainder would otherwise divide by zero. Five
    // samples in stereo are refused; an empty vector passes as a clip of 0 frames.
    if (channels < 1 || channels > 2 || sampleRate <= 0 || samples.size() % channels != 0)
        throw AudioError(fmt::format("audio clip '{}': {} samples cannot form {}-channel frames at {} Hz", name,
                                     samples.size(), channels, sampleRate));
    int64_t frames = static_cast<int64_t>(samples.size()) / channels;
    std::vector<int16_t> stored(samples.size());
    std::transform(samples.begin(), samples.end(), stored.begin(), ToPcm16);
    samples = {};
    return New<AudioClip>(std::move(name), channels, sampleRate, frames, std::move(stored), nullptr);
}

Ref<AudioClip> AudioClip::FromDecoder(std::string name, DecoderFactory open) {
    // This decoder is dropped once its format is read, so the factory must return a new one at
    // every call.
    auto decoder = open();
    if (decoder->Channels() < 1 || decoder->Channels() > 2)
        throw AudioError(
            fmt::format("audio clip '{}': {} channels; only mono and stereo play", name, decoder->Channels()));
    return New<AudioClip>(std::move(name), decoder->Channels(), decoder->SampleRate(), decoder->LengthFrames(),
                          std::vector<int16_t>{}, std::move(open));
}

std::span<const int16_t> AudioClip::Samples() const {
    if (IsStreaming()) throw std::logic_error(fmt::format("{} streams: read it with ReadFrames", TypeName()));
    WaitUntilDecoded();
    // The span points into the clip's own storage, so the caller must keep the clip alive while
    // using it.
    return _samples;
}

int64_t AudioClip::ReadFrames(int64_t offsetFrame, std::span<float> out) const {
    int64_t want = static_cast<int64_t>(out.size()) / _channels;
    // An incomplete frame at the end of `out` is ignored: 5 floats in stereo ask for 2 frames. The
    // offset check also keeps the subtraction below positive.
    if (offsetFrame < 0 || offsetFrame >= _frames || want == 0 || !IsDecoded()) return 0;
    if (IsStreaming()) {
        // Each call opens a decoder and seeks, so continuous reading is cheaper through one
        // decoder from OpenDecoder.
        auto decoder = _open();
        decoder->Seek(offsetFrame);
        return decoder->Read(out.first(static_cast<size_t>(want * _channels)));
    }
    // With 1000 frames, offset 900 and room for 256, 100 frames are copied and the rest of `out`
    // is left untouched.
    int64_t frames = std::min(want, _frames - offsetFrame);
    std::transform(_samples.begin() + offsetFrame * _channels, _samples.begin() + (offsetFrame + frames) * _channels,
                   out.begin(), FromPcm16);
    return frames;
}

std::unique_ptr<AudioDecoder> AudioClip::OpenDecoder() const {
    if (IsStreaming()) return _open();
    WaitUntilDecoded();
    // The decoder holds a Ref to this clip, so the samples outlive the caller's own reference.
    return std::make_unique<MemoryDecoder>(Ref<const AudioClip>(this));
}

}  // namespace engine
