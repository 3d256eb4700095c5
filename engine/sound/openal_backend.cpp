/*
 * Plays clips through OpenAL, with one source per voice. A decoded clip is uploaded once into a
 * buffer that is cached on the clip and shared by voices; a streaming clip gets its own decoder
 * and a ring of small buffers, which Update refills as they are played. A device and a loopback
 * renderer share the same backend class and differ in how they are opened and whether they can
 * render on request. A shared token marks the backend's lifetime, so uploads kept by clips can
 * tell whether their buffer still exists.
 */
#include "engine/core/log.hpp"
#include "engine/sound/audio_backend.hpp"
#include "engine/sound/audio_error.hpp"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {
namespace {

// A stream keeps this many buffers of this many frames queued: about 0.7 s at 48 kHz, so a slow
// frame does not starve it.
constexpr int StreamBuffers = 4;
constexpr int64_t StreamChunkFrames = 8192;

void Check(const char* what) {
    // Reading the error also clears it, so it may stem from any call since the last read, not just
    // the latest one.
    ALenum error = alGetError();
    if (error != AL_NO_ERROR)
        throw AudioError(fmt::format("sound output: {} failed (OpenAL error {:#x})", what, error));
}

// Used for streams, whose decoders deliver float samples.
ALenum FormatOf(int channels) { return channels == 1 ? AL_FORMAT_MONO_FLOAT32 : AL_FORMAT_STEREO_FLOAT32; }
// Decoded clips are uploaded as they are kept, 16-bit.
ALenum Pcm16FormatOf(int channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

// One device and its context; voices and uploads check that theirs is still the live one.
struct DeviceToken {};

// Owned by the clip, which may outlive the device. The weak token lets the destructor skip a
// buffer that went away with its device.
class BufferUpload final : public AudioClip::Upload {
public:
    BufferUpload(std::weak_ptr<DeviceToken> device, ALuint buffer) : device(std::move(device)), buffer(buffer) {}
    ~BufferUpload() override {
        if (!device.expired()) alDeleteBuffers(1, &buffer);
    }
    std::weak_ptr<DeviceToken> device;
    ALuint buffer;
};

// A set _decoder means the voice is streaming; without one it plays a single buffer attached
// whole. Most methods branch on that.
class OpenAlVoice final : public BackendVoice {
public:
    explicit OpenAlVoice(std::shared_ptr<DeviceToken> device) : _device(std::move(device)) {
        alGenSources(1, &_source);
        Check("creating a source");
        // Sources are not placed in space: no distance attenuation, stereo straight to the speakers.
        alSourcei(_source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(_source, AL_POSITION, 0, 0, 0);
        alSourcef(_source, AL_ROLLOFF_FACTOR, 0);
        alSourcei(_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        // The default maximum is 1 and would cut every boost. A group and Master both at +20 dB
        // ask for a gain of 100, which is held to 16 here.
        alSourcef(_source, AL_MAX_GAIN, 16.0f);
    }
    ~OpenAlVoice() override {
        // OpenAL refuses to delete a buffer in use, so the source is stopped, emptied and deleted
        // before the stream buffers. The context has to be alive for this, so a voice must go
        // before its backend.
        alSourceStop(_source);
        alSourcei(_source, AL_BUFFER, 0);
        alDeleteSources(1, &_source);
        if (_streamBuffers[0]) alDeleteBuffers(StreamBuffers, _streamBuffers.data());
    }

    void Start(const AudioClip& clip, double offsetSeconds, bool loop) override {
        // Drops the previous clip's buffer or queue and its decoder, so a voice can change between
        // both kinds of clip. The rate and channels set below are needed by Refill and
        // OffsetFrames.
        Stop();
        _loop = loop;
        _paused = false;
        _channels = clip.Channels();
        _rate = clip.SampleRate();
        if (clip.IsStreaming()) {
            _decoder = clip.OpenDecoder();
            _streamName = clip.Name();
            // Looping a queue in OpenAL would repeat the queued buffers and never report them as
            // processed. Fill wraps the decoder instead.
            alSourcei(_source, AL_LOOPING, AL_FALSE);
            // The buffers are created on the first stream and reused by later ones.
            if (!_streamBuffers[0]) {
                alGenBuffers(StreamBuffers, _streamBuffers.data());
                Check("creating stream buffers");
            }
            Refill(offsetSeconds);
        } else {
            alSourcei(_source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
            alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
            alSourcei(_source, AL_SAMPLE_OFFSET, OffsetFrames(offsetSeconds, clip.SampleFrames()));
            Check("attaching a clip");
        }
        alSourcePlay(_source);
        Check("starting a source");
    }

    void Stop() override {
        alSourceStop(_source);
        // Detaches a single buffer or empties the whole queue, which OpenAL allows only once the
        // source is stopped.
        alSourcei(_source, AL_BUFFER, 0);
        _decoder.reset();
        _streamEnded = false;
    }

    void SetPaused(bool paused) override {
        // Kept because Seek and Update restart a source that has stopped and must not do so during
        // a pause.
        _paused = paused;
        if (paused)
            alSourcePause(_source);
        else if (Queued() > 0)
            alSourcePlay(_source);
    }

    void Seek(double seconds) override {
        if (_decoder) {
            // The queued chunks hold sound from the old position, so they are thrown away and
            // decoded again from the new one.
            alSourceStop(_source);
            alSourcei(_source, AL_BUFFER, 0);
            Refill(seconds);
            if (!_paused) alSourcePlay(_source);
            return;
        }
        ALint buffer = 0;
        alGetSourcei(_source, AL_BUFFER, &buffer);
        // Nothing is attached after Stop, so there is no position to move.
        if (!buffer) return;
        ALint frames = 0;
        alGetBufferi(static_cast<ALuint>(buffer), AL_SIZE, &frames);
        frames /= static_cast<ALint>(sizeof(float) * _channels);
        alSourcei(_source, AL_SAMPLE_OFFSET, OffsetFrames(seconds, frames));
        // The device may have played to the end before the frame clock got there: start it again.
        ALint state = 0;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        if (state == AL_STOPPED && !_paused) alSourcePlay(_source);
    }

    void SetLoop(bool loop) override {
        // For a stream this takes effect when the next chunk is decoded; chunks already queued
        // play as they are.
        _loop = loop;
        if (!_decoder) alSourcei(_source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    void SetGain(float gain) override { alSourcef(_source, AL_GAIN, gain); }
    void SetPitch(float pitch) override { alSourcef(_source, AL_PITCH, pitch); }

    void Update() override {
        if (!_decoder) return;
        ALint processed = 0;
        alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
        // Played buffers leave at the front of the queue and return at its back with the next
        // chunk. Once the stream has ended they stay out, with their ids still held in
        // _streamBuffers for the next Refill.
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(_source, 1, &buffer);
            if (!_streamEnded && Fill(buffer)) alSourceQueueBuffers(_source, 1, &buffer);
        }
        // A starved queue stops the source; it goes on once refilled.
        ALint state = 0;
        alGetSourcei(_source, AL_SOURCE_STATE, &state);
        // An ended stream whose buffers have all been taken off has nothing queued and is left
        // stopped.
        if (state != AL_PLAYING && !_paused && Queued() > 0) alSourcePlay(_source);
    }

private:
    ALuint BufferOf(const AudioClip& clip) {
        auto* upload = dynamic_cast<BufferUpload*>(clip.BackendUpload());
        // The token has to match as well: an upload made for an earlier device names a buffer that
        // means nothing on this one, and is replaced below.
        if (upload && upload->device.lock() == _device) return upload->buffer;
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        auto samples = clip.Samples();
        alBufferData(buffer, Pcm16FormatOf(clip.Channels()), samples.data(),
                     static_cast<ALsizei>(samples.size() * sizeof(int16_t)), clip.SampleRate());
        // Tested directly rather than through Check, so that the new buffer is deleted before
        // throwing.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            throw AudioError(fmt::format("{}: the sound output refused its samples", clip.TypeName()));
        }
        clip.SetBackendUpload(std::make_unique<BufferUpload>(_device, buffer));
        return buffer;
    }

    ALint OffsetFrames(double seconds, int64_t frames) const {
        auto frame = static_cast<int64_t>(std::floor(seconds * _rate));
        // At 48000 Hz, 1.5 s is frame 72000; in a clip of 48000 frames it becomes 47999, the last
        // one, since an offset past the end is an error. An empty clip gives 0.
        return static_cast<ALint>(std::clamp<int64_t>(frame, 0, std::max<int64_t>(frames - 1, 0)));
    }

    ALint Queued() const {
        ALint queued = 0;
        alGetSourcei(_source, AL_BUFFERS_QUEUED, &queued);
        return queued;
    }

    void Refill(double seconds) {
        // The source must be stopped and its queue empty here, because OpenAL refuses new data for
        // a queued buffer. Start and Seek both see to that.
        _streamEnded = false;
        _decoder->Seek(static_cast<int64_t>(std::floor(seconds * _rate)));
        // A clip of 20000 frames without loop, from its start, fills 8192, 8192 and 3616 frames;
        // the fourth Fill finds nothing and marks the end.
        for (ALuint buffer : _streamBuffers)
            if (!_streamEnded && Fill(buffer)) alSourceQueueBuffers(_source, 1, &buffer);
        Check("queueing a stream");
    }

    // Decodes the next chunk into `buffer`, wrapping to the start when looping. False at the end.
    bool Fill(ALuint buffer) {
        _scratch.resize(static_cast<size_t>(StreamChunkFrames * _channels));
        int64_t filled = 0;
        try {
            // A looping clip of 3000 frames is read as 3000, 3000 and 2192 to fill one chunk, with
            // a seek to 0 after each read that returns nothing. The length test keeps an empty
            // clip from looping here forever.
            while (filled < StreamChunkFrames) {
                int64_t read =
                    _decoder->Read(std::span<float>(_scratch).subspan(static_cast<size_t>(filled * _channels)));
                filled += read;
                if (read > 0) continue;
                if (!_loop || _decoder->LengthFrames() == 0) break;
                _decoder->Seek(0);
            }
        } catch (const AudioError& error) {
            // Damaged data ends this stream rather than the frame loop that called Update. Chunks
            // already queued still play; the one being decoded is dropped.
            Log::Error("stream '{}' stops: {}", _streamName, error.what());
            _streamEnded = true;
            return false;
        }
        if (filled == 0) {
            _streamEnded = true;
            return false;
        }
        // Only the frames read are uploaded, so a last short chunk carries no leftovers of the one
        // before.
        alBufferData(buffer, FormatOf(_channels), _scratch.data(),
                     static_cast<ALsizei>(filled * _channels * sizeof(float)), _rate);
        return true;
    }

    std::shared_ptr<DeviceToken> _device;
    ALuint _source = 0;
    // A zero first id means none were created yet, as OpenAL never hands out buffer 0.
    std::array<ALuint, StreamBuffers> _streamBuffers{};
    std::unique_ptr<AudioDecoder> _decoder;
    std::vector<float> _scratch;
    std::string _streamName;
    int _channels = 1;
    int _rate = 48000;
    bool _loop = false;
    bool _paused = false;
    bool _streamEnded = false;
};

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context, LPALCRENDERSAMPLESSOFT render, std::string name)
        : _device(device), _context(context), _render(render), _name(std::move(name)) {}
    ~OpenAlBackend() override {
        // The token goes first, so that uploads destroyed later leave their buffers alone. A
        // context must not be current when it is destroyed, and the device closes after its
        // context.
        _token.reset();
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(_context);
        alcCloseDevice(_device);
    }

    std::unique_ptr<BackendVoice> CreateVoice() override { return std::make_unique<OpenAlVoice>(_token); }
    std::string_view Name() const override { return _name; }
    bool IsSilent() const override { return false; }
    void Render(std::span<float> interleavedStereo) override {
        if (!_render) throw std::logic_error("only the loopback output renders on request");
        // OpenAL counts frames, not floats: a span of 1600 values is 800 stereo frames.
        _render(_device, interleavedStereo.data(), static_cast<ALCsizei>(interleavedStereo.size() / 2));
    }

private:
    ALCdevice* _device;
    ALCcontext* _context;
    LPALCRENDERSAMPLESSOFT _render;
    std::string _name;
    std::shared_ptr<DeviceToken> _token = std::make_shared<DeviceToken>();
};

// Takes over the device: on failure it is closed here, so callers only handle the null result.
std::unique_ptr<AudioBackend> MakeCurrent(ALCdevice* device, const ALCint* attributes, LPALCRENDERSAMPLESSOFT render,
                                          std::string name) {
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    // Clears any error left from before, so the first Check does not report it as its own.
    alGetError();
    return std::make_unique<OpenAlBackend>(device, context, render, std::move(name));
}

}  // namespace

std::unique_ptr<AudioBackend> OpenDeviceBackend() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return nullptr;
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    // Null attributes leave the output format to the driver, and the null render function makes
    // Render throw.
    return MakeCurrent(device, nullptr, nullptr, name ? name : "sound device");
}

std::unique_ptr<AudioBackend> OpenLoopbackBackend(int sampleRate) {
    // The loopback functions belong to an extension and are looked up at run time, so its presence
    // is tested before the first pointer is called.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw AudioError("sound output: this OpenAL has no loopback renderer");
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open(nullptr);
    if (!device) throw AudioError("sound output: the loopback renderer did not open");
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    // Plain stereo with no limiter, so that what is rendered is exactly the sum of the sources.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    // Rendering writes in the format set above, and Render counts on it: interleaved float with
    // two channels per frame.
    auto backend = MakeCurrent(device, attributes, render, "loopback");
    if (!backend) throw AudioError("sound output: the loopback renderer refused stereo float output");
    return backend;
}

}  // namespace engine
