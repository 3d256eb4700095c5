#pragma once
// The alphabet of each supported language, in authored order, and the template of the letter piece.

#include "core/common/language.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace core::play_counters {

struct LanguageAlphabet {
    core::Language Language = core::Language::English;
    // Upper-case letters in alphabet order.
    std::string Alphabet;
};

class LettersStorage final {
public:
    // `letterPrefab` names the template of the letter piece. Throws std::invalid_argument without an
    // English alphabet, which is what languages without their own fall back to.
    LettersStorage(std::string letterPrefab, std::vector<LanguageAlphabet> alphabets);

    const std::string& LetterPrefab() const noexcept { return _letterPrefab; }
    // The first entry's alphabet for the language, else the English one.
    const std::string& GetAlphabetByLanguage(Language language) const;
    // The 1-based position of the upper-cased letter (one code point, UTF-8) in the alphabet; 0 when absent.
    int32_t GetLetterIndex(Language language, std::string_view character) const;
    std::vector<Language> GetAvailableLanguages() const;

private:
    std::string _letterPrefab;
    std::vector<LanguageAlphabet> _alphabets;
};

}  // namespace core::play_counters
