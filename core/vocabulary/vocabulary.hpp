#pragma once
// The shared vocabulary of the content pack (vocabulary.json): every word a game names, shows or
// says, looked up by its id ("dog", "number_7", "letter_ru_zhe"). A word gives the keys to use with
// the pack and the texts: its picture, the voice line that says it, its written text, and for a
// letter the line that gives its sound.

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace core {

struct VocabularyWord {
    std::string id;
    std::string kind;      // letter, number, colour, shape, animal or praise
    std::string alphabet;  // letters: latin, ru or uk
    std::string group;     // the content group it ships in
    std::string picture;   // empty when the word has none
    std::string voice;
    std::string text;
    std::string sound;  // a letter's sound; empty otherwise
};

class VocabularyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Vocabulary final {
public:
    // Reads `pack`/vocabulary.json. Throws VocabularyError for a missing or damaged table.
    static Vocabulary Read(const std::filesystem::path& pack);
    // Throws VocabularyError for bad JSON or a record without its keys.
    static Vocabulary Parse(const std::string& json);

    bool Has(std::string_view id) const;
    // Throws VocabularyError naming the id when there is no such word.
    const VocabularyWord& Word(std::string_view id) const;
    // Words of a kind in the table's order; for letters, `alphabet` narrows them to one alphabet.
    std::vector<const VocabularyWord*> Words(std::string_view kind, std::string_view alphabet = {}) const;
    size_t Size() const noexcept { return _words.size(); }

private:
    std::vector<VocabularyWord> _words;
    std::map<std::string, size_t, std::less<>> _byId;
};

}  // namespace core
