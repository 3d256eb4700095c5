/*
 * Turns a vocabulary file into a list of entries, checking each word's fields on the way.
 * ReadVocabularyTable walks the top map and hands each pair to ReadEntry, which fills the entry,
 * reports faults with their place and says whether the entry may be kept. Faults do not stop the
 * walk, so one run shows the faults of many words, and the caller has to look at the diagnostics
 * to know that words were dropped.
 */
#include "tools/content/vocabulary_table.hpp"

#include <algorithm>
#include <set>

#include "tools/content/yaml_table.hpp"

namespace content_baker {
namespace {

constexpr const char* DefaultVoicePrefix = "Word_";

// What a game asks the vocabulary for; a kind outside this list is almost always a typo.
const std::set<std::string>& Kinds() {
    // The message in ReadEntry spells this list out again, so a new kind has to be added in both
    // places.
    static const std::set<std::string> kinds = {"letter", "number", "colour", "shape", "animal", "praise"};
    return kinds;
}

// Plain ASCII ranges, so the locale has no say. A leading digit or underscore passes: 3_dogs is an
// id, Dog is not.
bool IsId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// A bad id or a body that is no map ends the reading at once; later faults only clear `good`, so
// that the remaining fields are still checked. On false the entry may be half filled.
bool ReadEntry(const std::filesystem::path& file, const YAML::Node& key, const YAML::Node& body, VocabularyEntry& entry,
               Diagnostics& diagnostics) {
    entry.place = PlaceOf(file, key);
    entry.id = key.Scalar();
    if (!IsId(entry.id)) {
        diagnostics.Error(entry.place, "'" + entry.id + "' is no word id (lower-case letters, digits and _)");
        return false;
    }
    if (!body.IsMap()) {
        diagnostics.Error(entry.place, "a word is a map of fields (kind, picture, voice, ...)");
        return false;
    }
    bool good = true;
    for (const auto& field : body) {
        const auto& name = field.first.Scalar();
        // A field left blank, as in `picture:`, is null rather than a scalar and is refused here
        // too.
        if (!field.second.IsScalar()) {
            diagnostics.Error(PlaceOf(file, field.second), "field '" + name + "' is one name");
            good = false;
            continue;
        }
        const auto& value = field.second.Scalar();
        if (name == "kind") {
            entry.kind = value;
        } else if (name == "alphabet") {
            entry.alphabet = value;
        } else if (name == "picture") {
            entry.picture = value;
        } else if (name == "voice") {
            entry.voice = value;
        } else if (name == "text") {
            entry.text = value;
        } else if (name == "sound") {
            entry.sound = value;
        } else {
            diagnostics.Error(PlaceOf(file, field.first), "unknown field '" + name + "' of a word");
            good = false;
        }
    }
    // A word without any kind still has the empty string here, which is not in the set, so it gets
    // the same message.
    if (!Kinds().contains(entry.kind)) {
        diagnostics.Error(entry.place, "word '" + entry.id +
                                           "' needs a kind: letter, number, colour, shape, "
                                           "animal or praise");
        good = false;
    }
    // Fails when the two sides differ: a letter without an alphabet, or an animal with one.
    if ((entry.kind == "letter") != !entry.alphabet.empty()) {
        diagnostics.Error(entry.place, "a letter, and only a letter, names its alphabet");
        good = false;
    }
    // The voice has to be settled before the text, which copies it: dog with neither gets Word_dog
    // for both, while letter_a with voice Letter_a_name gets that as its text.
    if (entry.voice.empty()) entry.voice = DefaultVoicePrefix + entry.id;
    if (entry.text.empty()) entry.text = entry.voice;
    return good;
}

}  // namespace

std::vector<VocabularyEntry> ReadVocabularyTable(const std::filesystem::path& file, const std::string& group,
                                                 Diagnostics& diagnostics) {
    std::vector<VocabularyEntry> result;
    auto root = ReadYamlMap(file, "a vocabulary maps word ids to their fields", diagnostics);
    // An empty file ends here as well, with no words and no error.
    if (!root) return result;
    for (const auto& item : *root) {
        VocabularyEntry entry;
        entry.group = group;
        if (ReadEntry(file, item.first, item.second, entry, diagnostics)) result.push_back(std::move(entry));
    }
    return result;
}

}  // namespace content_baker
