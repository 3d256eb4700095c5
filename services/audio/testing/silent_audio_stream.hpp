#pragma once
// A valid stream for tests that plays nothing: one second long, at full volume and normal pitch.
// Fakes derive from it and override what they watch.

#include "services/audio/audio_stream.hpp"

namespace services::audio::testing {

class SilentAudioStream : public IAudioStream {
public:
    bool IsValid() const override { return true; }
    float Length() const override { return 1; }
    float Volume() const override { return 1; }
    void SetVolume(float) override {}
    float Pitch() const override { return 1; }
    void SetPitch(float) override {}
    bool Loop() const override { return false; }
    void SetLoop(bool) override {}
    engine::AudioClip* AudioClip() const override { return nullptr; }
    void Pause() override {}
    void Unpause() override {}
    void TogglePause() override {}
    void Mute() override {}
    void UnMute() override {}
    IAudioStream* Play() override { return this; }
    IAudioStream* PlayForSeconds(float) override { return this; }
    void Stop(bool) override {}
    void Dispose() override { onDisposed.Raise(this); }
};

}  // namespace services::audio::testing
