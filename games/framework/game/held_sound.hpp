#pragma once
// HeldSound: the one sound a game or a part holds at a time (a hint's voice, a looping hum, the
// phrase a level opens with). It stops when stopped, whether or not it still plays, and is cut when
// the holder goes, so that no voice outlives what played it and nobody writes the stop by hand.
// Holding another lets the last play on by itself (a start sound that hands over to its loop from
// its completion): stop it first where it must not.

#include "engine/tween/tween.hpp"
#include "services/audio/audio_stream.hpp"

namespace games {

class HeldSound final {
public:
    HeldSound() = default;
    HeldSound(engine::Ref<services::audio::IAudioStream> stream) : _stream(std::move(stream)) {}
    HeldSound(const HeldSound&) = delete;
    HeldSound& operator=(const HeldSound&) = delete;
    HeldSound(HeldSound&& other) noexcept : _stream(std::move(other._stream)) {}
    HeldSound& operator=(HeldSound&& other) noexcept;
    // Cut, its completion not run: the holder is going.
    ~HeldSound() { Stop(false); }

    // Holds `stream` (which may be empty: nothing played) in the place of the sound held before.
    HeldSound& operator=(engine::Ref<services::audio::IAudioStream> stream);

    // Stops the sound and lets it go. `complete`: its completion runs, as when it ends by itself,
    // so that whoever awaits it goes on; otherwise it is cut.
    void Stop(bool complete = true);

    // Tweens the held sound's volume to `volume` over `seconds`; the tween ends with the sound.
    // Nothing (an empty tween) when none plays.
    engine::Ref<engine::Tween> Fade(float volume, float seconds) const;
    // Fades the sound to silence over `seconds` and stops it there. It is let go at once, so that a
    // sound held in its place meanwhile plays on.
    engine::Ref<engine::Tween> FadeOut(float seconds);

    bool IsPlaying() const { return _stream && _stream->IsValid(); }
    // Seconds of the held sound; 0 when none plays.
    float Length() const { return services::audio::LengthOf(_stream); }
    const engine::Ref<services::audio::IAudioStream>& Stream() const noexcept { return _stream; }
    // Read as the stream it holds, to await or measure it.
    operator const engine::Ref<services::audio::IAudioStream>&() const noexcept { return _stream; }
    services::audio::IAudioStream* operator->() const { return _stream.operator->(); }
    explicit operator bool() const { return bool(_stream); }

private:
    engine::Ref<services::audio::IAudioStream> _stream;
};

inline float LengthOf(const HeldSound& sound) { return sound.Length(); }

// Stops a sound that nothing holds (a local stream); nothing when it has ended or is empty.
void StopSound(const engine::Ref<services::audio::IAudioStream>& stream, bool complete = true);

}  // namespace games
