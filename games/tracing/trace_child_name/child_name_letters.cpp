/*
 * Turns a name into the letters the game can trace, and those letters into trace symbols.
 * Candidates decodes the UTF-8, folds accents, drops what is neither Latin nor Cyrillic and builds
 * the level keys; Traceable and HasLetters in the header both start from it. Symbols comes last,
 * on letters the caller has already filtered by key. Nothing here keeps state between calls.
 */
#include "games/tracing/trace_child_name/child_name_letters.hpp"

#include "foundation/common/utf8.hpp"

namespace games::tracing {
namespace {

constexpr char32_t EnyeCapital = U'\u00D1';
constexpr char32_t EnyeSmall = U'\u00F1';

bool IsBasicLatin(char32_t c) { return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }
bool IsLatinLetter(char32_t c) { return IsBasicLatin(c) || c == EnyeCapital || c == EnyeSmall; }
bool IsCyrillicLetter(char32_t c) { return c >= U'\u0400' && c <= U'\u04FF'; }

char32_t ToUpper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - U'a' + U'A';
    if (c == EnyeSmall) return EnyeCapital;
    if (c >= U'\u0430' && c <= U'\u044F') return c - 0x20;  // а..я
    if (c >= U'\u0450' && c <= U'\u045F') return c - 0x50;  // ѐ..џ
    // The rest of the block pairs each capital (even) with its small letter (odd).
    if (c >= U'\u0460' && c <= U'\u04FF' && (c % 2) == 1) return c - 1;
    return c;
}

// The accented Latin letters of Latin-1 and Latin Extended-A, by their base letter.
struct FoldRange {
    char32_t first;
    const char32_t* bases;
};

// Indexed by the distance from the block's first code point: é is U+00E9, place 41, which holds e.
// A zero marks a character with no base letter, so ß folds to itself and Candidates then drops it.
constexpr char32_t Latin1[] = U"AAAAAAACEEEEIIII\0NOOOOO\0OUUUUY\0\0aaaaaaaceeeeiiii\0nooooo\0ouuuuy\0y";
constexpr char32_t ExtendedA[] =
    U"AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGgGgGgHhHhIiIiIiIiIi\0\0JjKk\0LlLlLlLlLlNnNnNn\0\0\0OoOoOo\0\0RrRrRrSsSsSsSsTtTtTtU"
    U"uUuUuUuUuUuWwYyYZzZzZz";

}  // namespace

char32_t ChildNameLetters::Fold(char32_t c) {
    if (c == EnyeCapital || c == EnyeSmall) return c;
    if (c >= U'\u00C0' && c <= U'\u00FF') {
        char32_t base = Latin1[c - U'\u00C0'];
        return base ? base : c;
    }
    if (c >= U'\u0100' && c <= U'\u017F') {
        size_t at = c - U'\u0100';
        // The size counts the string's terminator, hence the minus one.
        if (at < std::size(ExtendedA) - 1 && ExtendedA[at]) return ExtendedA[at];
    }
    return c;
}

bool ChildNameLetters::IsLatin(std::string_view text) {
    auto points = foundation::DecodeUtf8(text);
    if (points.empty()) return false;
    for (char32_t c : points)
        if (!IsLatinLetter(c)) return false;
    return true;
}

std::vector<NameLetter> ChildNameLetters::Candidates(std::string_view name) {
    std::u32string kept;
    bool cyrillic = false;
    for (char32_t c : foundation::DecodeUtf8(name)) {
        char32_t folded = Fold(c);
        if (IsLatinLetter(folded)) {
            kept.push_back(folded);
        } else if (IsCyrillicLetter(folded)) {
            kept.push_back(folded);
            cyrillic = true;
        }
    }
    // Chosen after the whole name is read, because one Cyrillic letter also changes the keys of
    // the letters before it: in "Max Оля" the M gets M_cyrillic, not M_latin.
    std::string alphabet = cyrillic ? Cyrillic : Latin;
    std::vector<NameLetter> letters;
    for (char32_t c : kept) {
        char32_t upper = ToUpper(c);
        NameLetter letter;
        letter.Character = foundation::EncodeUtf8(std::u32string(1, c));
        letter.Key = foundation::EncodeUtf8(std::u32string(1, upper)) + "_" + alphabet;
        letter.UpperCase = upper == c;
        letters.push_back(std::move(letter));
    }
    return letters;
}

std::vector<PositionedTraceSymbol> ChildNameLetters::Symbols(const std::vector<NameLetter>& letters,
                                                             const MultipleTraceShapesLevelsStorage& levels) {
    std::vector<PositionedTraceSymbol> symbols;
    for (const auto& letter : letters) {
        const auto& forms = levels.GetTracingLettersData(letter.Key);
        // Places in a level are fixed, 0 for the capital and 1 for the small form, so a level with
        // a single form serves a capital but throws for a small letter.
        size_t form = letter.UpperCase ? 0 : 1;
        if (form >= forms.size())
            throw std::runtime_error("The letter level " + letter.Key + " needs its capital and small form");
        symbols.push_back(forms[form]);
    }
    return symbols;
}

}  // namespace games::tracing
