#pragma once
// Tests and cuts of UTF-8 texts. Cuts count characters as a reader does (grapheme clusters); script
// tests look at code points.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

// One value for FormatOrOriginal.
using FormatArgument = std::variant<int64_t, double, std::string>;

enum class StringComparison : uint8_t { Ordinal, OrdinalIgnoreCase };

class StringExtensions final {
public:
    static bool IsNullOrEmpty(std::optional<std::string_view> valueToCheck) noexcept;
    static bool IsNullOrWhiteSpace(std::optional<std::string_view> valueToCheck);
    // True when missing or when some character is not white space.
    static bool IsNullOrNotWhiteSpace(std::optional<std::string_view> valueToCheck);

    // Throw std::out_of_range for a negative count.
    static std::string GetFirst(std::string_view source, int count);
    static std::string GetLast(std::string_view source, int count);
    static std::string RemoveLast(std::string_view source, int count);

    // Remove `trimString` as often as it starts (ends) the text; an empty one changes nothing.
    static std::string TrimStart(std::string_view target, std::string_view trimString);
    static std::string TrimEnd(std::string_view target, std::string_view trimString);

    // Composite formatting: {index[,alignment][:format]}, with {{ and }} for braces. Formats: D<n>
    // for integers, F<n>, N<n> (grouped) and P<n> for numbers; others are ignored. A malformed text or
    // an index without a value gives `original` unchanged.
    static std::string FormatOrOriginal(std::string_view original, const std::vector<FormatArgument>& args);

    static std::string Reverse(std::string_view str);
    // For a URI's query value: every byte but the unreserved letters, digits and "-._~" as %XX.
    static std::string EscapeDataString(std::string_view text);
    static bool IsCyrillic(std::string_view input);
    // True when some character is a Latin letter (Basic Latin, Latin-1 or Latin Extended-A).
    static bool IsLatin(std::string_view input);
    static bool IsSnakeCase(std::string_view input);
    // "Latin", "Cyrillic", "Arabic", "Hiragana", "Katakana", "CJK" or "Other".
    static std::string_view GetUnicodeBlock(char32_t c) noexcept;
    // Whether every character is of one block. A text starting outside the known blocks is logged
    // as an error, without the text (it may be a child's name), and gives false.
    static bool ContainsOnlyOneLanguage(std::string_view input);
    // The start of every occurrence of `value`. Throws std::invalid_argument for an empty value.
    static std::vector<int> AllIndexesOf(std::string_view source, std::string_view value,
                                         StringComparison comparisonType = StringComparison::Ordinal);
    // Puts the text on the system clipboard.
    static void CopyToClipboard(std::string_view source);
};

class StringUtils final {
public:
    // A key must be non-empty, without spaces and without Cyrillic characters.
    static bool IsIdValid(std::string_view id, std::string& errorMessage);
};

}  // namespace foundation
