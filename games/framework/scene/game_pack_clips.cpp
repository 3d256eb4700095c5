/*
 * Turns a sound key and a language into a clip of the content pack, or into a request to decode
 * that clip early. FromPack and AheadFromPack return closures that share ownership of the pack and
 * can outlive the call that made them. Both derive name and language code in the same way, so
 * given the same `nameOf` they address the same clip.
 */
#include "games/framework/scene/game_pack_clips.hpp"

#include <stdexcept>

namespace games {

std::string GamePackClips::VoiceLanguageCode(services::localization::Language language) {
    try {
        std::string code = services::localization::LanguageExtensions::ToLocaleCode(language);
        // "en-US" has its hyphen at index 2 and gives "en"; a code without a hyphen is returned
        // whole, because substr accepts npos as its length.
        return code.substr(0, code.find('-'));
    } catch (const std::invalid_argument&) {
        return "en";
    }
}

GamePackClips::Source GamePackClips::FromPack(engine::Ref<engine::ContentPack> pack, NameOf nameOf) {
    return [pack, nameOf = std::move(nameOf)](engine::EnumKey key, bool localized,
                                              services::localization::Language language) {
        std::string name = nameOf(key, localized);
        if (name.empty()) return engine::Ref<engine::AudioClip>();
        if (!localized) return pack->HasSound(name) ? pack->SoundClip(name) : engine::Ref<engine::AudioClip>();
        std::string code = VoiceLanguageCode(language);
        // A voice missing in this language gives a null clip; there is no fall-back to English
        // here, unlike in Timings.
        return pack->HasVoice(name, code) ? pack->VoiceClip(name, code) : engine::Ref<engine::AudioClip>();
    };
}

GamePackClips::Ahead GamePackClips::AheadFromPack(engine::Ref<engine::ContentPack> pack, NameOf nameOf) {
    return [pack, nameOf = std::move(nameOf)](engine::EnumKey key, bool localized,
                                              services::localization::Language language) {
        std::string name = nameOf(key, localized);
        if (name.empty()) return;
        if (localized)
            pack->PrefetchVoice(name, VoiceLanguageCode(language));
        else
            pack->PrefetchSound(name);
    };
}

std::optional<VoiceOverTimingData> GamePackClips::Timings(const engine::ContentPack& pack, const std::string& voice,
                                                          services::localization::Language language) {
    std::string code = VoiceLanguageCode(language);
    // The second check serves both cases: a missing "de" voice is retried as "en", and a missing
    // "en" voice fails again and gives no timings.
    if (!pack.HasVoice(voice, code)) code = "en";
    if (!pack.HasVoice(voice, code)) return std::nullopt;
    std::vector<SingleWordData> words;
    for (const auto& word : pack.Voice(voice, code).words) words.push_back({word.word, word.start, word.end});
    return VoiceOverTimingData(std::move(words));
}

}  // namespace games
