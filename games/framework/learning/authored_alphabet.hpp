#pragma once
// An alphabet as a game's scene authors it (`{ language: Spanish, alphabet: "ABC...Ñ..." }`), and
// the letters storage that a game's list of them makes. Games that deal letters of the game's
// language name these in their fields.

#include "core/play_counters/letters_storage.hpp"
#include "engine/data/field_table.hpp"
#include "services/localization/language.hpp"

#include <string>
#include <vector>

namespace games {

struct AuthoredAlphabet {
    services::localization::Language Language = services::localization::Language::English;
    // Upper-case letters in alphabet order.
    std::string Alphabet;
    static void Fields(engine::FieldTable<AuthoredAlphabet>& t);
};

// Throws std::invalid_argument without an English alphabet, which languages without their own
// fall back to.
core::play_counters::LettersStorage MakeLettersStorage(const std::vector<AuthoredAlphabet>& alphabets,
                                                       std::string letterPrefab = {});

}  // namespace games
