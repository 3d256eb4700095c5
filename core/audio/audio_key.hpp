#pragma once
// A stored reference to one value of an audio enumeration, and the scene data that maps keys to
// clips. The stored value name wins while the enumeration still has it; when it does not (renamed
// or removed), the stored number wins and the name is rewritten from it.

#include "engine/data/enum_key.hpp"
#include "engine/sound/audio_clip.hpp"
#include "services/localization/language.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace core::audio {

class AudioKey {
public:
    AudioKey() = default;
    // As deserialized: nothing is resolved until first use.
    AudioKey(std::string audioType, std::string audioKey, int32_t audioKeyIndex);
    explicit AudioKey(engine::EnumKey key) { SetKey(key); }

    // Resolves on first use; throws the registry's error for an empty or unknown type name.
    engine::EnumKey Key();
    // Stores the value and rewrites type name, value name and number from it.
    void SetKey(engine::EnumKey key);
    // Selects an enumeration and its first value.
    void SetAudioType(const std::string& fullTypeName);
    // Selects a value by name; an unknown name leaves number and value as they were.
    void SetAudioKeyString(const std::string& name);

    const std::string& AudioType() const noexcept { return _audioType; }
    const std::string& AudioKeyString() const noexcept { return _audioKey; }
    int32_t AudioKeyIndex() const noexcept { return _audioKeyIndex; }
    bool IsResolved() const noexcept { return _key.has_value(); }

    void OnBeforeSerialize();
    void OnAfterDeserialize() { _key.reset(); }
    void Validate();

    static std::vector<std::pair<std::string, std::string>> GetAudioEnums();
    std::vector<std::string> GetAudioKeys() const;

private:
    void Resolve();

    std::string _audioType;
    std::string _audioKey;
    int32_t _audioKeyIndex = 0;
    std::optional<engine::EnumKey> _key;
};

struct SoundDescriptor : AudioKey {
    using AudioKey::AudioKey;
    engine::Ref<engine::AudioClip> clip;
};

struct LocalizedAudioClip {
    services::localization::Language language = services::localization::Language::English;
    engine::Ref<engine::AudioClip> clip;
};

struct LocalizedSoundDescriptor : AudioKey {
    using AudioKey::AudioKey;
    std::vector<LocalizedAudioClip> clips;
    // The first entry of that language; null when there is none.
    engine::AudioClip* GetAudioClipByLanguage(services::localization::Language language) const;
};

// A scene's audio data: the clips of its keys.
class SceneAudioStorage final : public engine::Object {
public:
    std::vector<SoundDescriptor> SoundDescriptors;
    std::vector<LocalizedSoundDescriptor> LocalizedSoundDescriptors;
    const std::vector<SoundDescriptor>& GetNonLocalizedSoundsDescriptors() const { return SoundDescriptors; }
    const std::vector<LocalizedSoundDescriptor>& GetLocalizedSoundsDescriptors() const {
        return LocalizedSoundDescriptors;
    }
};

}  // namespace core::audio
