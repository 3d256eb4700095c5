#pragma once
// The process-wide registry of audio enumerations, by full type name ("core::audio::CommonAudioEnum").
// The core's own enumerations are in it from the start; each game's module registers its own.

#include "engine/data/enum_table.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace core::audio {

class AudioEnumConverter final {
public:
    // Registers an enumeration under its namespace ("games::memory_cards"); registering it again
    // changes nothing.
    template <engine::NamedEnum E>
    static void Register(std::string_view nameSpace) {
        Register(nameSpace, engine::TableOfEnum<E>());
    }
    static void Register(std::string_view nameSpace, const engine::EnumTable& table);

    // Throws std::invalid_argument "Cannot parse empty audio enum type" for an empty name and
    // "Cannot parse audio enum type from value: NAME" for an unknown one.
    static const engine::EnumTable& GetAudioTypeByTypeName(std::string_view fullName);
    // The full name an enumeration was registered under; throws std::invalid_argument when it was not.
    static const std::string& FullNameOf(const engine::EnumTable& table);
    // The value names, in declaration order.
    static std::vector<std::string> GetAudioKeys(std::string_view fullName);
    // The editor's pick list: (short type name, full type name), in registration order.
    static std::vector<std::pair<std::string, std::string>> GetAudioEnums();

    // Back to the core's own enumerations.
    static void Reset();
};

}  // namespace core::audio
