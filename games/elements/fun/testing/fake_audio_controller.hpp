#pragma once
// An audio controller for tests that plays nothing and remembers what it was asked to play.

#include "services/audio/audio_stream.hpp"

#include <string>
#include <vector>

namespace games::fun::testing {

class FakeAudioController final : public services::audio::IAudioController {
public:
    using Stream = engine::Ref<services::audio::IAudioStream>;
    using Group = services::audio::AudioGroupType;

    // "Group.Key" of every sound asked for, in order.
    std::vector<std::string> played;

    Stream PlayCustomSound(engine::Ref<engine::AudioClip>, Group) override { return Empty(); }
    Stream PlaySound(engine::EnumKey key, Group group, bool) override {
        played.push_back(engine::EnumName(group) + "." + key.Name());
        return Empty();
    }
    Stream PlaySound(engine::Ref<engine::AudioClip>, Group) override { return Empty(); }
    Stream PlayLocalizedSound(engine::EnumKey key, services::localization::Language) override {
        played.push_back("Voice." + key.Name());
        return Empty();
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
    static Stream Empty() { return engine::New<services::audio::NullAudioStream>(); }
};

}  // namespace games::fun::testing
