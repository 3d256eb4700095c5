/*
 * Keeps a key's stored text and number in step with its resolved enumeration value. Resolution
 * goes through the AudioEnumConverter registry, so a game's enumeration must be registered before
 * its keys are first used. The result is cached until Validate or OnAfterDeserialize drops it.
 */
#include "core/audio/audio_key.hpp"

#include "core/audio/audio_enum_converter.hpp"

namespace core::audio {

AudioKey::AudioKey(std::string audioType, std::string audioKey, int32_t audioKeyIndex)
    : _audioType(std::move(audioType)), _audioKey(std::move(audioKey)), _audioKeyIndex(audioKeyIndex) {}

engine::EnumKey AudioKey::Key() {
    if (!_key) Resolve();
    return *_key;
}

void AudioKey::SetKey(engine::EnumKey key) {
    _key = key;
    // An unset key is cached as it is, while the stored type, name and number stay unchanged.
    if (!key.IsSet()) return;
    _audioType = AudioEnumConverter::FullNameOf(*key.Table());
    _audioKey = key.Name();
    _audioKeyIndex = static_cast<int32_t>(key.Value());
}

void AudioKey::SetAudioType(const std::string& fullTypeName) {
    const auto& table = AudioEnumConverter::GetAudioTypeByTypeName(fullTypeName);
    _audioType = fullTypeName;
    if (table.Members().empty()) return;
    const auto& first = table.Members().front();
    _audioKey = first.name;
    _audioKeyIndex = static_cast<int32_t>(first.value);
    _key = engine::EnumKey(table, first.value);
}

void AudioKey::SetAudioKeyString(const std::string& name) {
    _audioKey = name;
    const auto& table = AudioEnumConverter::GetAudioTypeByTypeName(_audioType);
    if (auto value = table.ValueOf(name)) {
        _audioKeyIndex = static_cast<int32_t>(*value);
        _key = engine::EnumKey(table, *value);
    }
}

void AudioKey::OnBeforeSerialize() {
    // An unresolved key is written out with the text and number it was loaded with.
    if (!_key || !_key->IsSet()) return;
    _audioKeyIndex = static_cast<int32_t>(_key->Value());
    _audioKey = _key->Name();
}

void AudioKey::Validate() {
    // Dropping the cached value first makes Resolve read the stored fields again.
    _key.reset();
    Resolve();
}

std::vector<std::pair<std::string, std::string>> AudioKey::GetAudioEnums() {
    return AudioEnumConverter::GetAudioEnums();
}

std::vector<std::string> AudioKey::GetAudioKeys() const { return AudioEnumConverter::GetAudioKeys(_audioType); }

void AudioKey::Resolve() {
    const auto& table = AudioEnumConverter::GetAudioTypeByTypeName(_audioType);
    if (auto value = table.ValueOf(_audioKey))
        _audioKeyIndex = static_cast<int32_t>(*value);
    else
        _audioKey = table.NameOf(_audioKeyIndex);
    // Both branches leave the right number here: a known name has just replaced it, and an unknown
    // name has left the stored one in charge.
    _key = engine::EnumKey(table, _audioKeyIndex);
}

engine::AudioClip* LocalizedSoundDescriptor::GetAudioClipByLanguage(services::localization::Language language) const {
    for (const auto& entry : clips)
        if (entry.language == language) return entry.clip.Raw();
    return nullptr;
}

}  // namespace core::audio
