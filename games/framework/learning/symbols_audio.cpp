/*
 * Maps letters and written numbers to the enum values of their sound clips. A letter's id depends
 * on its language: 15 is o in English, ñ in Spanish and к in Russian or Ukrainian. A known gap in
 * the clips gives None and a warning, while a letter outside the Cyrillic alphabets or a language
 * without a mapping throws.
 */
#include "games/framework/learning/symbols_audio.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tags.hpp"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <stdexcept>
#include <utility>

namespace games {

namespace {

// Latin capitals, including the Latin-1 ones (but not the multiplication sign), to lower case.
char32_t ToLowerLatin(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    // É (0xC9) becomes é (0xE9) by the same offset of 32. Without the exclusion, the
    // multiplication sign 0xD7 would turn into the division sign 0xF7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 32;
    return c;
}

LetterAudioEnum NoClip(char32_t letter, Language language) {
    foundation::DevLog::LogWarning(foundation::LogTags::Game(),
                                   fmt::format("Letter with code {} has no sound in {}", static_cast<uint32_t>(letter),
                                               engine::EnumName(language)));
    return LetterAudioEnum::None;
}

LetterAudioEnum Letter(int id) { return static_cast<LetterAudioEnum>(id); }

// One table serves both Cyrillic languages, with ids in Ukrainian alphabet order. It holds
// lower-case letters only.
constexpr std::array<std::pair<char32_t, int>, 33> Cyrillic{{
    {U'а', 1},  {U'б', 2},  {U'в', 3},  {U'г', 4},  {U'ґ', 5},  {U'д', 6},  {U'е', 7},  {U'є', 8},  {U'ж', 9},
    {U'з', 10}, {U'и', 11}, {U'і', 12}, {U'ї', 13}, {U'й', 14}, {U'к', 15}, {U'л', 16}, {U'м', 17}, {U'н', 18},
    {U'о', 19}, {U'п', 20}, {U'р', 21}, {U'с', 22}, {U'т', 23}, {U'у', 24}, {U'ф', 25}, {U'х', 26}, {U'ц', 27},
    {U'ч', 28}, {U'ш', 29}, {U'щ', 30}, {U'ь', 31}, {U'ю', 32}, {U'я', 33},
}};

}  // namespace

LetterAudioEnum SymbolsAudioExtensions::ToLetterAudioEnum(char32_t letter, Language language) {
    switch (language) {
        case Language::English:
        case Language::Portuguese:
        case Language::German:
        case Language::French: {
            char32_t c = ToLowerLatin(letter);
            // The three extra letters follow the 26 basic ones, so they are tested before the a to
            // z range.
            if (c == U'ß') return Letter(27);
            if (c == U'ä') return Letter(28);
            if (c == U'ö') return Letter(29);
            // The code of a is 97, so a gives 1 and z gives 26. Other accented letters, such as é,
            // fall through to NoClip.
            if (c >= U'a' && c <= U'z') return Letter(static_cast<int>(c) - 96);
            return NoClip(letter, language);
        }
        case Language::Spanish: {
            char32_t c = ToLowerLatin(letter);
            if (c == U'ñ') return Letter(15);
            if (c >= U'a' && c <= U'n') return Letter(static_cast<int>(c) - 96);
            // ñ takes 15, between n (110 - 96 = 14) and o (111 - 95 = 16), so the letters after n
            // move up by one and z becomes 27.
            if (c > U'n' && c <= U'z') return Letter(static_cast<int>(c) - 95);
            return NoClip(letter, language);
        }
        case Language::Russian:
        case Language::Ukrainian: {
            // Compared without lowering the case, so callers must pass lower-case letters; a
            // Cyrillic capital ends in the throw below.
            for (auto [cyrillic, id] : Cyrillic)
                if (cyrillic == letter) return Letter(id);
            // Russian letters without a clip of their own: ё sounds as е is read in children's
            // books; ъ, ы and э have no clip.
            if (letter == U'ё') return Letter(7);
            if (letter == U'ъ' || letter == U'ы' || letter == U'э') return NoClip(letter, language);
            throw std::invalid_argument(fmt::format("Letter with code {} is not in the {} alphabet",
                                                    static_cast<uint32_t>(letter), engine::EnumName(language)));
        }
        default:
            throw std::logic_error(fmt::format("Letter {} with index {} has no enum attached",
                                               static_cast<uint32_t>(letter),
                                               static_cast<uint32_t>(ToLowerLatin(letter))));
    }
}

LettersAlternative SymbolsAudioExtensions::ToAlternativeAudioEnum(LetterAudioEnum letter) {
    int value = static_cast<int>(letter);
    // The cast keeps the number, so values 0 to 26 must mean the same letter in both enums. Higher
    // ones, such as 27 for ß, log an error and give None.
    if (value >= 0 && value <= 26) return static_cast<LettersAlternative>(value);
    foundation::DevLog::LogError(foundation::LogTags::Game(),
                                 fmt::format("LetterAudioEnum: {} does not have same letter in LettersAlternative enum",
                                             engine::EnumName(letter)));
    return LettersAlternative::None;
}

NumbersAudioEnum SymbolsAudioExtensions::ToNumberAudioEnum(std::string_view number) {
    int value = 0;
    auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // The whole text must be one integer: "12" passes, while "12a", "+5", " 5", an empty text and
    // a value too large for int are rejected.
    if (error != std::errc{} || end != number.data() + number.size() || number.empty())
        throw std::invalid_argument("Not an integer: " + std::string(number));
    // A well-formed number may still have no clip, so it is looked up in the enum before the cast.
    if (!engine::TableOfEnum<NumbersAudioEnum>().FindName(value))
        throw std::out_of_range("There is no number clip for " + std::string(number));
    return static_cast<NumbersAudioEnum>(value);
}

}  // namespace games
