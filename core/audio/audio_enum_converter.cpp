/*
 * Keeps a process-wide list that pairs each audio enumeration's full type name with its table, and
 * answers lookups in both directions by scanning it. The list is built with the core's
 * enumerations on first use, then grows through Register until Reset. The code takes no lock.
 */
#include "core/audio/audio_enum_converter.hpp"

#include "core/audio/audio_enums.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace core::audio {
namespace {

struct Entry {
    std::string fullName;
    const engine::EnumTable* table;
};

template <class E>
void Add(std::vector<Entry>& entries) {
    // The stored name has to match the text saved in keys, for example
    // "core::audio::CommonAudioEnum".
    entries.push_back({"core::audio::" + engine::TableOfEnum<E>().TypeName(), &engine::TableOfEnum<E>()});
}

void AddBuiltIn(std::vector<Entry>& entries) {
    Add<CommonAudioEnum>(entries);
    Add<NumbersAudioEnum>(entries);
    Add<ColorsAudioEnum>(entries);
    Add<CommonTiboAudioEnum>(entries);
    Add<FunItemsAudioEnum>(entries);
}

std::vector<Entry>& Entries() {
    // The list is passed to AddBuiltIn as an argument because calling Entries() from inside its
    // own initializer would re-enter it.
    static std::vector<Entry> entries = [] {
        std::vector<Entry> built;
        AddBuiltIn(built);
        return built;
    }();
    return entries;
}

}  // namespace

void AudioEnumConverter::Register(std::string_view nameSpace, const engine::EnumTable& table) {
    auto& entries = Entries();
    for (const auto& entry : entries)
        if (entry.table == &table) return;
    entries.push_back({fmt::format("{}::{}", nameSpace, table.TypeName()), &table});
}

const engine::EnumTable& AudioEnumConverter::GetAudioTypeByTypeName(std::string_view fullName) {
    if (fullName.empty()) throw std::invalid_argument("Cannot parse empty audio enum type");
    for (const auto& entry : Entries())
        if (entry.fullName == fullName) return *entry.table;
    throw std::invalid_argument(fmt::format("Cannot parse audio enum type from value: {}", fullName));
}

const std::string& AudioEnumConverter::FullNameOf(const engine::EnumTable& table) {
    // The returned reference points into the list, so copy the string before a later Register or
    // Reset.
    for (const auto& entry : Entries())
        if (entry.table == &table) return entry.fullName;
    throw std::invalid_argument(fmt::format("{} is not a registered audio enumeration", table.TypeName()));
}

std::vector<std::string> AudioEnumConverter::GetAudioKeys(std::string_view fullName) {
    std::vector<std::string> names;
    for (const auto& member : GetAudioTypeByTypeName(fullName).Members()) names.push_back(member.name);
    return names;
}

std::vector<std::pair<std::string, std::string>> AudioEnumConverter::GetAudioEnums() {
    std::vector<std::pair<std::string, std::string>> list;
    for (const auto& entry : Entries()) list.emplace_back(entry.table->TypeName(), entry.fullName);
    return list;
}

void AudioEnumConverter::Reset() {
    auto& entries = Entries();
    entries.clear();
    AddBuiltIn(entries);
}

}  // namespace core::audio
