#pragma once
// An audio controller for tests that plays nothing and remembers what it was asked to play.

#include "services/audio/audio_stream.hpp"
#include "services/audio/testing/silent_audio_stream.hpp"

#include <string>
#include <vector>

namespace games::fun::testing {

// A sound that plays until the test finishes it or something stops it.
class HeldAudioStream final : public services::audio::testing::SilentAudioStream {
public:
    bool stopped = false;
    // Ends the sound as a clip that reached its end.
    void Finish() {
        if (_playing) {
            _playing = false;
            onComplete.Raise();
        }
    }
    bool IsValid() const override { return _playing; }
    void Stop(bool needToComplete) override {
        stopped = true;
        if (needToComplete)
            Finish();
        else
            _playing = false;
    }
    void Dispose() override { _playing = false; }

private:
    bool _playing = true;
};

class FakeAudioController final : public services::audio::IAudioController {
public:
    using Stream = engine::Ref<services::audio::IAudioStream>;
    using Group = services::audio::AudioGroupType;

    // "Group.Key" of every sound asked for, in order.
    std::vector<std::string> played;
    // Every key asked to be read ahead, in order.
    std::vector<engine::EnumKey> prefetched;
    // With `holdSounds`, every sound is a HeldAudioStream, kept here; otherwise the empty stream.
    bool holdSounds = false;
    std::vector<engine::Ref<HeldAudioStream>> held;

    Stream PlayCustomSound(engine::Ref<engine::AudioClip>, Group) override { return Empty(); }
    Stream PlaySound(engine::EnumKey key, Group group, bool) override {
        played.push_back(engine::EnumName(group) + "." + key.Name());
        return Next();
    }
    Stream PlaySound(engine::Ref<engine::AudioClip>, Group) override { return Empty(); }
    void PrefetchSound(engine::EnumKey key, bool, services::localization::Language) override {
        prefetched.push_back(key);
    }
    Stream PlayLocalizedSound(engine::EnumKey key, services::localization::Language) override {
        played.push_back("Voice." + key.Name());
        return Next();
    }
    Stream PlayBackgroundMusic(engine::EnumKey) override { return Empty(); }
    void StopBackgroundMusic() override {}
    void SetDefaultBackgroundMusic(engine::EnumKey) override {}
    void PlayDefaultBackgroundMusic() override {}
    bool IsAudioGroupPlaying(Group) override { return false; }
    bool IsSoundPlaying(const engine::AudioClip*) override { return false; }
    bool IsSoundPlaying(const engine::AudioClip*, Group) override { return false; }
    bool IsSoundPlaying(engine::EnumKey) override { return false; }
    bool IsSoundPlaying(engine::EnumKey, Group) override { return false; }
    bool IsSoundPlaying(engine::EnumKey, Group, services::localization::Language) override { return false; }

private:
    Stream Next() {
        if (!holdSounds) return Empty();
        return Stream(held.emplace_back(engine::New<HeldAudioStream>()));
    }
    static Stream Empty() { return engine::New<services::audio::NullAudioStream>(); }
};

}  // namespace games::fun::testing
