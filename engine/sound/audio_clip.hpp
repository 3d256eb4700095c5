#pragma once
// A piece of sound: decoded into memory, or streamed from its file while it plays (music). Either
// way its length and sample format are known as soon as it is loaded, without playing it. Decoded
// sound is kept as signed 16-bit samples, half the room of floats and as fine as a child's ear
// needs; whoever reads it gets floats in [-1, 1] back. A clip may also take its samples from a
// decode on another thread (Decoding), so that no frame waits for a voice line to be decoded.

#include "engine/core/object.hpp"
#include "engine/sound/audio_decoder.hpp"
#include "engine/sound/decoded_sound.hpp"

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip final : public Object {
public:
    using DecoderFactory = std::function<std::unique_ptr<AudioDecoder>()>;

    // Reads a WAV (PCM 8/16/24/32-bit or float) or Ogg Opus file, mono or stereo, recognised by its
    // content. A missing, damaged or unsupported file throws AudioError naming the file.
    static Ref<AudioClip> Load(const std::string& path);
    // A sound decoded ahead (DecodeSoundFile), perhaps on another thread.
    static Ref<AudioClip> FromDecoded(DecodedSound sound);
    // A sound being decoded on another thread: its name, format and length are `header`'s (see
    // ReadSoundHeader), its samples what `decoding` gives once it is ready. Until then it reads as
    // silence and AudioSource holds back its sound; a decode that fails, or gives another format or
    // length than the header, is logged as an error and the clip stays silent for its length.
    static Ref<AudioClip> Decoding(DecodedSound header, std::future<DecodedSound> decoding);
    // Checks the file and reads its header only; samples are decoded while it plays.
    static Ref<AudioClip> LoadStreaming(const std::string& path);
    // Interleaved samples made in code, in [-1, 1] (beyond it they are clipped).
    static Ref<AudioClip> FromSamples(std::string name, std::vector<float> samples, int channels, int sampleRate);
    // A streaming clip over decoders made on demand (one per playback or read).
    static Ref<AudioClip> FromDecoder(std::string name, DecoderFactory open);

    // The file's stem, or the name given.
    const std::string& Name() const noexcept { return _name; }
    std::string TypeName() const override { return "AudioClip '" + _name + "'"; }
    int Channels() const noexcept { return _channels; }
    int SampleRate() const noexcept { return _sampleRate; }
    int64_t SampleFrames() const noexcept { return _frames; }
    // Seconds.
    double Length() const noexcept { return _sampleRate > 0 ? static_cast<double>(_frames) / _sampleRate : 0.0; }
    bool IsStreaming() const noexcept { return static_cast<bool>(_open); }
    // False while a clip made by Decoding waits for its samples; takes them when they have arrived,
    // without waiting.
    bool IsDecoded() const;
    // Waits for the samples of a clip made by Decoding (at once for any other).
    void WaitUntilDecoded() const;

    // The decoded samples, interleaved, as signed 16-bit PCM (full scale 32767). Throws for a
    // streaming clip; use ReadFrames. A clip still decoding is waited for.
    std::span<const int16_t> Samples() const;
    // Copies interleaved frames from `offsetFrame` on into `out`; returns the frames copied. Works
    // for both kinds (a streaming clip decodes from its source); a clip still decoding copies none,
    // as nothing of it is heard yet.
    int64_t ReadFrames(int64_t offsetFrame, std::span<float> out) const;
    // A fresh decoder positioned at the start; a clip still decoding is waited for.
    std::unique_ptr<AudioDecoder> OpenDecoder() const;

    // Data a sound backend keeps with the clip (an uploaded buffer); freed with the clip.
    class Upload {
    public:
        virtual ~Upload() = default;
    };
    Upload* BackendUpload() const noexcept { return _upload.get(); }
    void SetBackendUpload(std::unique_ptr<Upload> upload) const { _upload = std::move(upload); }

    // From a float sample to the stored one and back: 1 and -1 come back as themselves.
    static int16_t ToPcm16(float sample) noexcept;
    static float FromPcm16(int16_t sample) noexcept { return static_cast<float>(sample) / 32767.0f; }

    AudioClip(std::string name, int channels, int sampleRate, int64_t frames, std::vector<int16_t> samples,
              DecoderFactory open);
    ~AudioClip() override;

private:
    void TakeDecoded() const;

    std::string _name;
    int _channels;
    int _sampleRate;
    int64_t _frames;
    // Filled once, when the decode of a clip made by Decoding is taken.
    mutable std::vector<int16_t> _samples;
    mutable std::future<DecodedSound> _decoding;
    DecoderFactory _open;
    mutable std::unique_ptr<Upload> _upload;
};

}  // namespace engine
