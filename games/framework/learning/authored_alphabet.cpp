/*
 * Reads authored alphabets, in which both fields are required, and converts a list of them into
 * letters storage.
 */
#include "games/framework/learning/authored_alphabet.hpp"

namespace games {

void AuthoredAlphabet::Fields(engine::FieldTable<AuthoredAlphabet>& t) {
    t.Add("language", &AuthoredAlphabet::Language).Required();
    t.Add("alphabet", &AuthoredAlphabet::Alphabet).Required();
}

core::play_counters::LettersStorage MakeLettersStorage(const std::vector<AuthoredAlphabet>& alphabets,
                                                       std::string letterPrefab) {
    std::vector<core::play_counters::LanguageAlphabet> languages;
    languages.reserve(alphabets.size());
    // Entries are passed on in authored order, repeated languages included; nothing is filtered or
    // checked in this loop.
    for (const auto& alphabet : alphabets) languages.push_back({alphabet.Language, alphabet.Alphabet});
    return {std::move(letterPrefab), std::move(languages)};
}

}  // namespace games
