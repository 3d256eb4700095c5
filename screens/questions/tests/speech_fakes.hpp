#pragma once
// What the speech questions' tests listen and play through: the system's permission answers the
// test sets, a recognizer whose reports the test gives, and an audio controller that keeps what it
// was asked to play and whether the menu's music is on.

#include "games/framework/speech/speech_recognition.hpp"
#include "integrations/speech/speech_recognition.hpp"
#include "services/audio/audio_stream.hpp"

#include <string>
#include <vector>

namespace screens::questions::testing {

// The system's permission prompts, answered at once with the statuses the test sets.
class AnsweredPermissions final : public integrations::IPermissionManagerNative {
public:
    using Status = integrations::PermissionStatus;
    Status microphone = Status::Authorized;
    Status speech = Status::Authorized;
    int asked = 0;
    int settingsOpened = 0;
    Status SpeechRecognitionPermissionStatus() const override { return speech; }
    bool OpenSettings() override {
        ++settingsOpened;
        return true;
    }
    Status MicrophonePermissionStatus() const override { return microphone; }
    void RequestSpeechRecognitionPermission(integrations::PermissionCallback callback) override {
        ++asked;
        callback(speech);
    }
    void RequestMicrophonePermission(integrations::PermissionCallback callback) override {
        ++asked;
        callback(microphone);
    }
};

// The system's recognizer, of which these tests use only the permissions.
class UnusedRecognizer final : public integrations::ISpeechRecognitionNative {
public:
    bool IsRecognizing() const override { return false; }
    std::string DeviceLocale() const override { return "en-US"; }
    void Start() override {}
    void Stop() override {}
    void Initialize() override {}
    void Dispose() override {}
    void SetRecordingBufferSize(int) override {}
    void SetRequiresOnDeviceRecognition(bool) override {}
    void SetShouldReportPartialResults(bool) override {}
    void SetLocale(const std::string&) override {}
    void FeedText(const std::string&) override {}
};

// Registers permissions the test answers; SpeechRecognition::Reset undoes it.
inline AnsweredPermissions& UsePermissions() {
    auto permissions = std::make_unique<AnsweredPermissions>();
    auto& used = *permissions;
    integrations::SpeechRecognition::Use(std::make_unique<UnusedRecognizer>(), std::move(permissions));
    return used;
}

// A recognizer with both permissions granted (unless told otherwise), whose reports the test gives.
class HeardSpeech final : public games::ISpeechRecognitionService {
public:
    int initialized = 0, started = 0, stopped = 0, disposed = 0;
    bool listening = false;
    games::PermissionStatus permission = games::PermissionStatus::Authorized;
    games::PermissionStatus SpeechRecognitionPermission() const override { return permission; }
    games::PermissionStatus MicrophonePermission() const override { return permission; }
    void Initialize() override { ++initialized; }
    void SetPartialResults(bool) override {}
    void SetRecordingBufferSize(int) override {}
    void Start() override {
        ++started;
        listening = true;
    }
    void Stop() override {
        ++stopped;
        listening = false;
        _stopped.Raise();
    }
    void Dispose() override { ++disposed; }
    engine::Event<>& Started() override { return _started; }
    engine::Event<std::string>& ErrorReceived() override { return _error; }
    engine::Event<std::string>& ResultReceived() override { return _result; }
    engine::Event<>& Stopped() override { return _stopped; }

private:
    engine::Event<> _started, _stopped;
    engine::Event<std::string> _error, _result;
};

struct Online final : games::IConnectionChecker {
    bool reachable = true;
    bool IsConnectionReachable() const override { return reachable; }
};

// Plays nothing; keeps "Group.Key" of each sound asked for and whether the menu's music is on.
class RecordingAudio final : public services::audio::IAudioController {
public:
    using Stream = engine::Ref<services::audio::IAudioStream>;
    using Group = services::audio::AudioGroupType;
    std::vector<std::string> played;
    bool musicOn = true;

    Stream PlayCustomSound(engine::Ref<engine::AudioClip>, Group) override { return Silent(); }
    Stream PlaySound(engine::EnumKey key, Group group, bool) override {
        played.push_back(engine::EnumName(group) + "." + key.Name());
        return Silent();
    }
    Stream PlaySound(engine::Ref<engine::AudioClip>, Group group) override {
        played.push_back(engine::EnumName(group) + ".clip");
        return Silent();
    }
    Stream PlayLocalizedSound(engine::EnumKey key, services::localization::Language) override {
        played.push_back("Voice." + key.Name());
        return Silent();
    }
    void PrefetchSound(engine::EnumKey, bool, services::localization::Language) override {}
    Stream PlayBackgroundMusic(engine::EnumKey) override {
        musicOn = true;
        return Silent();
    }
    void StopBackgroundMusic() override { musicOn = false; }
    void SetDefaultBackgroundMusic(engine::EnumKey) override {}
    void PlayDefaultBackgroundMusic() override { musicOn = true; }
    bool IsAudioGroupPlaying(Group) override { return false; }
    bool IsSoundPlaying(const engine::AudioClip*) override { return false; }
    bool IsSoundPlaying(const engine::AudioClip*, Group) override { return false; }
    bool IsSoundPlaying(engine::EnumKey) override { return false; }
    bool IsSoundPlaying(engine::EnumKey, Group) override { return false; }
    bool IsSoundPlaying(engine::EnumKey, Group, services::localization::Language) override { return false; }

private:
    static Stream Silent() { return engine::New<services::audio::NullAudioStream>(); }
};

}  // namespace screens::questions::testing
