#pragma once
// A game's clips from the content pack by name: its effects and music among the pack's sounds,
// its voice lines among the pack's voices in the game language's two-letter code.

#include "engine/content/content_pack.hpp"
#include "engine/data/enum_key.hpp"
#include "games/framework/learning/voice_over_timings.hpp"
#include "services/localization/language.hpp"

#include <functional>
#include <optional>
#include <string>

namespace games {

class GamePackClips final {
public:
    using Source = std::function<engine::Ref<engine::AudioClip>(engine::EnumKey key, bool localized,
                                                                services::localization::Language language)>;
    using NameOf = std::function<std::string(engine::EnumKey key, bool localized)>;
    using Ahead = std::function<void(engine::EnumKey key, bool localized, services::localization::Language language)>;

    // The pack's code of a language's voices ("en" for a language without a locale).
    static std::string VoiceLanguageCode(services::localization::Language language);
    // The clips of the names `nameOf` gives the keys; a key without a name, or a name the pack
    // lacks, has none.
    static Source FromPack(engine::Ref<engine::ContentPack> pack, NameOf nameOf);
    // Starts decoding on the pack's threads the clips FromPack gives for the same names.
    static Ahead AheadFromPack(engine::Ref<engine::ContentPack> pack, NameOf nameOf);
    // The word times the voice bake gave a voice line, in the language's voice or else the English
    // one; none when the pack has neither.
    static std::optional<VoiceOverTimingData> Timings(const engine::ContentPack& pack, const std::string& voice,
                                                      services::localization::Language language);
};

}  // namespace games
