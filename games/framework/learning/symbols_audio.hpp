#pragma once
// Letter and number clips: which letter-sound clip a letter of a language has, the long sound of a
// letter sound, and the clip of a number text.

#include "games/framework/data/game_enums.hpp"

#include <string_view>

namespace games {

PELLO_ENUM(LetterAudioEnum, int32_t, None = 0, Letter_1 = 1, Letter_2 = 2, Letter_3 = 3, Letter_4 = 4, Letter_5 = 5,
           Letter_6 = 6, Letter_7 = 7, Letter_8 = 8, Letter_9 = 9, Letter_10 = 10, Letter_11 = 11, Letter_12 = 12,
           Letter_13 = 13, Letter_14 = 14, Letter_15 = 15, Letter_16 = 16, Letter_17 = 17, Letter_18 = 18,
           Letter_19 = 19, Letter_20 = 20, Letter_21 = 21, Letter_22 = 22, Letter_23 = 23, Letter_24 = 24,
           Letter_25 = 25, Letter_26 = 26, Letter_27 = 27, Letter_28 = 28, Letter_29 = 29, Letter_30 = 30,
           Letter_31 = 31, Letter_32 = 32, Letter_33 = 33, Letter_34 = 34, Letter_35 = 35, Letter_36 = 36,
           Letter_37 = 37, Letter_38 = 38, Letter_39 = 39)

PELLO_ENUM(LettersAlternative, int32_t, None = 0, Long_Letter_1 = 1, Long_Letter_2 = 2, Long_Letter_3 = 3,
           Long_Letter_4 = 4, Long_Letter_5 = 5, Long_Letter_6 = 6, Long_Letter_7 = 7, Long_Letter_8 = 8,
           Long_Letter_9 = 9, Long_Letter_10 = 10, Long_Letter_11 = 11, Long_Letter_12 = 12, Long_Letter_13 = 13,
           Long_Letter_14 = 14, Long_Letter_15 = 15, Long_Letter_16 = 16, Long_Letter_17 = 17, Long_Letter_18 = 18,
           Long_Letter_19 = 19, Long_Letter_20 = 20, Long_Letter_21 = 21, Long_Letter_22 = 22, Long_Letter_23 = 23,
           Long_Letter_24 = 24, Long_Letter_25 = 25, Long_Letter_26 = 26)

PELLO_ENUM(NumbersAudioEnum, int32_t, None = -1, Zero = 0, One = 1, Two = 2, Three = 3, Four = 4, Five = 5, Six = 6,
           Seven = 7, Eight = 8, Nine = 9, Ten = 10, Eleven = 11, Twelve = 12, Thirteen = 13, Fourteen = 14,
           Fifteen = 15, Sixteen = 16, Seventeen = 17, Eighteen = 18, Nineteen = 19, Twenty = 20)

class SymbolsAudioExtensions final {
public:
    // Latin alphabets (English, Portuguese, German, French) and Spanish are matched case-blind;
    // Cyrillic letters as given. A letter without a clip of its own is None, with a log line; a
    // language without letter clips, or a Cyrillic letter outside the alphabet, throws.
    static LetterAudioEnum ToLetterAudioEnum(char32_t letter, Language language);
    // None, with a log line, for a letter sound without a long sound.
    static LettersAlternative ToAlternativeAudioEnum(LetterAudioEnum letter);
    // The clip of a decimal integer text; throws for other texts and numbers without a clip.
    static NumbersAudioEnum ToNumberAudioEnum(std::string_view number);
};

}  // namespace games
