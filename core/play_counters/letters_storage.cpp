/*
 * Looks up alphabets by language and letters by position, working on code points instead of bytes.
 * The constructor insists on an English entry because the lookup falls back to it.
 */
#include "core/play_counters/letters_storage.hpp"

#include "core/common/text_case.hpp"
#include "foundation/common/utf8.hpp"

#include <algorithm>
#include <stdexcept>

namespace core::play_counters {

LettersStorage::LettersStorage(std::string letterPrefab, std::vector<LanguageAlphabet> alphabets)
    : _letterPrefab(std::move(letterPrefab)), _alphabets(std::move(alphabets)) {
    bool hasEnglish = std::any_of(_alphabets.begin(), _alphabets.end(),
                                  [](auto& entry) { return entry.Language == Language::English; });
    if (!hasEnglish) throw std::invalid_argument("LettersStorage needs an English alphabet");
}

const std::string& LettersStorage::GetAlphabetByLanguage(Language language) const {
    for (auto& entry : _alphabets)
        if (entry.Language == language) return entry.Alphabet;
    for (auto& entry : _alphabets)
        if (entry.Language == Language::English) return entry.Alphabet;
    throw std::logic_error("LettersStorage lost its English alphabet");
}

int32_t LettersStorage::GetLetterIndex(Language language, std::string_view character) const {
    // Decoding matters because a Cyrillic letter takes two bytes in UTF-8, which would double its
    // byte position.
    auto letter = foundation::DecodeUtf8(ToUpper(character));
    // Empty text, or text of several code points after upper-casing, has no position.
    if (letter.size() != 1) return 0;
    auto alphabet = foundation::DecodeUtf8(GetAlphabetByLanguage(language));
    auto found = std::find(alphabet.begin(), alphabet.end(), letter[0]);
    // "C" is at offset 2 of "ABC", so its position is 3.
    return found == alphabet.end() ? 0 : static_cast<int32_t>(found - alphabet.begin()) + 1;
}

std::vector<Language> LettersStorage::GetAvailableLanguages() const {
    std::vector<Language> languages;
    // Languages served by the English fallback are not listed, and a repeated entry is listed
    // twice.
    for (auto& entry : _alphabets) languages.push_back(entry.Language);
    return languages;
}

}  // namespace core::play_counters
