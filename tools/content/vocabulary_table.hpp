#pragma once
// The shared vocabulary: one entry a word, which every game looks up by its id. vocabulary.yaml:
//
//   dog: { kind: animal, picture: noto:dog }        # voice and text key default to Word_dog
//   letter_a: { kind: letter, alphabet: latin, voice: Letter_a_name, sound: Letter_a_sound }
//
// `voice` names the English voice line that says the word, `text` the written text (default: the
// voice key, whose line is also its text), `sound` a second line (a letter's sound), `picture` a
// picture of the tables. Every name is checked against the merged tables at the entry's line.

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/diagnostics.hpp"

namespace content_baker {

struct VocabularyEntry {
    std::string id;
    std::string group;
    SourcePlace place;
    std::string kind;
    std::string alphabet;  // letters only
    std::string picture;   // empty: the word has no picture (a letter, a number)
    std::string voice;
    std::string text;
    std::string sound;  // empty: no second line
};

std::vector<VocabularyEntry> ReadVocabularyTable(const std::filesystem::path& file, const std::string& group,
                                                 Diagnostics& diagnostics);

}  // namespace content_baker
