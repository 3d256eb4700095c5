/*
 * Tests, cuts, searches and formats UTF-8 texts through static functions that keep no state
 * between calls. Cuts and Reverse work on the characters of engine::Utf8, while script tests,
 * white space tests and AllIndexesOf decode to code points, so a position from one group need not
 * fit the other. Formatting has two layers: Composite finds the items in the text and FormatNumber
 * renders one value. Either may throw FormatError, which FormatOrOriginal turns into the unchanged
 * text.
 */
#include "foundation/common/string_extensions.hpp"

#include "engine/data/utf8.hpp"
#include "engine/window/clipboard.hpp"
#include "foundation/common/utf8.hpp"
#include "foundation/log/dev_log.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace foundation {
namespace {

// Must run before a count is cast to size_t, where -1 would become a huge number and pass for "the
// whole text".
void CheckCount(int count) {
    if (count < 0) throw std::out_of_range(fmt::format("count {} is negative", count));
}

// Signals a malformed format inside this file; FormatOrOriginal catches it, so callers do not see
// it.
struct FormatError {};

std::string Digits(uint64_t value) { return std::to_string(value); }

// Works from the right, so an inserted comma does not shift the places still to come: "1234567"
// gets one at 4, then at 1, giving "1,234,567". Expects digits only, since a sign would be counted
// as a digit.
std::string Grouped(std::string digits) {
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// A string argument ignores its format. Otherwise the first character, in either case, picks the
// kind and the rest must be digits, even for a kind that is not known. A precision of -1 means
// none was given, which F, N and P read as two decimals.
std::string FormatNumber(const FormatArgument& value, std::string_view format) {
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    char kind = format.empty() ? '\0' : static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    int precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (char c : format.substr(1)) {
            if (c < '0' || c > '9') throw FormatError{};
            precision = precision * 10 + (c - '0');
        }
    }
    const bool integer = std::holds_alternative<int64_t>(value);
    const double number = integer ? static_cast<double>(std::get<int64_t>(value)) : std::get<double>(value);
    switch (kind) {
        case '\0':
            return integer ? std::to_string(std::get<int64_t>(value)) : fmt::format("{}", number);
        case 'D': {
            if (!integer) throw FormatError{};
            int64_t v = std::get<int64_t>(value);
            // Negating as unsigned also gives the magnitude of the smallest int64_t, whose
            // positive counterpart does not fit the signed type.
            std::string digits = Digits(v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v));
            // The padding counts digits without the sign: D3 turns 5 into "005" and -5 into
            // "-005".
            if (precision > static_cast<int>(digits.size()))
                digits.insert(0, static_cast<size_t>(precision) - digits.size(), '0');
            return (v < 0 ? "-" : "") + digits;
        }
        case 'F':
            return fmt::format("{:.{}f}", number, precision < 0 ? 2 : precision);
        case 'N': {
            // The sign is taken off so that Grouped sees digits only, and put back at the end:
            // -1234.5 with N1 becomes "-1,234.5". With N0 there is no dot, and the whole text is
            // grouped.
            std::string fixed = fmt::format("{:.{}f}", std::fabs(number), precision < 0 ? 2 : precision);
            auto dot = fixed.find('.');
            std::string whole = Grouped(fixed.substr(0, dot));
            return (number < 0 ? "-" : "") + whole + (dot == std::string::npos ? "" : fixed.substr(dot));
        }
        case 'P':
            // The value is a ratio: 0.25 gives "25.00 %".
            return fmt::format("{:.{}f} %", number * 100, precision < 0 ? 2 : precision);
        default:
            return integer ? std::to_string(std::get<int64_t>(value)) : fmt::format("{}", number);
    }
}

// Copies plain text and replaces each item by its formatted argument. Nothing partial gets out on
// an error, because the output is local and the exception discards it.
std::string Composite(std::string_view format, const std::vector<FormatArgument>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            throw FormatError{};
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // An item ends at the first closing brace, so its format cannot contain one.
        auto close = format.find('}', i);
        if (close == std::string_view::npos) throw FormatError{};
        std::string_view item = format.substr(i + 1, close - i - 1);
        i = close;
        std::string_view spec;
        // The format is split off before the alignment, so a comma after the colon belongs to the
        // format. "1,-8:F1" gives the format "F1", the alignment -8 and the index 1.
        if (auto colon = item.find(':'); colon != std::string_view::npos) {
            spec = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (auto comma = item.find(','); comma != std::string_view::npos) {
            std::string_view a = item.substr(comma + 1);
            item = item.substr(0, comma);
            bool negative = !a.empty() && a[0] == '-';
            if (negative) a.remove_prefix(1);
            if (a.empty()) throw FormatError{};
            for (char d : a) {
                if (d < '0' || d > '9') throw FormatError{};
                alignment = alignment * 10 + (d - '0');
            }
            if (negative) alignment = -alignment;
        }
        if (item.empty()) throw FormatError{};
        size_t index = 0;
        for (char d : item) {
            if (d < '0' || d > '9') throw FormatError{};
            index = index * 10 + static_cast<size_t>(d - '0');
        }
        if (index >= args.size()) throw FormatError{};
        std::string text = FormatNumber(args[index], spec);
        // The width counts code points rather than bytes, so Cyrillic text lines up with Latin. A
        // positive alignment pads on the left, a negative one on the right, and a longer text is
        // not cut.
        auto width = static_cast<int>(DecodeUtf8(text).size());
        if (alignment > width) text.insert(0, static_cast<size_t>(alignment - width), ' ');
        if (-alignment > width) text.append(static_cast<size_t>(-alignment - width), ' ');
        out += text;
    }
    return out;
}

// Folds A to Z only; other letters must match exactly, so "Ñ" does not find "ñ". One code point
// stays one code point, which keeps the indexes of AllIndexesOf valid.
char32_t Lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }

}  // namespace

bool StringExtensions::IsNullOrEmpty(std::optional<std::string_view> valueToCheck) noexcept {
    return !valueToCheck || valueToCheck->empty();
}

bool StringExtensions::IsNullOrWhiteSpace(std::optional<std::string_view> valueToCheck) {
    if (!valueToCheck) return true;
    auto chars = DecodeUtf8(*valueToCheck);
    return std::all_of(chars.begin(), chars.end(), IsWhiteSpace);
}

// Not the opposite of IsNullOrWhiteSpace: a missing text gives true in both. An empty one gives
// false here, as it has no character that could match.
bool StringExtensions::IsNullOrNotWhiteSpace(std::optional<std::string_view> valueToCheck) {
    if (!valueToCheck) return true;
    auto chars = DecodeUtf8(*valueToCheck);
    return std::any_of(chars.begin(), chars.end(), [](char32_t c) { return !IsWhiteSpace(c); });
}

std::string StringExtensions::GetFirst(std::string_view source, int count) {
    CheckCount(count);
    auto length = engine::Utf8::Length(source);
    if (static_cast<size_t>(count) >= length) return std::string(source);
    return std::string(engine::Utf8::Substring(source, 0, static_cast<size_t>(count)));
}

std::string StringExtensions::GetLast(std::string_view source, int count) {
    CheckCount(count);
    auto length = engine::Utf8::Length(source);
    // Besides returning the whole text for a large count, this keeps the subtraction below from
    // wrapping. For "abc" and 2 the cut starts at 1.
    if (static_cast<size_t>(count) >= length) return std::string(source);
    return std::string(engine::Utf8::Substring(source, length - static_cast<size_t>(count)));
}

std::string StringExtensions::RemoveLast(std::string_view source, int count) {
    CheckCount(count);
    auto length = engine::Utf8::Length(source);
    if (static_cast<size_t>(count) >= length) return {};
    return std::string(engine::Utf8::Substring(source, 0, length - static_cast<size_t>(count)));
}

std::string StringExtensions::TrimStart(std::string_view target, std::string_view trimString) {
    // Every text starts with the empty string and removing it makes no progress, so the loop would
    // not end.
    if (trimString.empty()) return std::string(target);
    while (target.starts_with(trimString)) target.remove_prefix(trimString.size());
    return std::string(target);
}

std::string StringExtensions::TrimEnd(std::string_view target, std::string_view trimString) {
    if (trimString.empty()) return std::string(target);
    while (target.ends_with(trimString)) target.remove_suffix(trimString.size());
    return std::string(target);
}

// Only FormatError leads back to the original text; other exceptions, such as a failed allocation,
// pass through.
std::string StringExtensions::FormatOrOriginal(std::string_view original, const std::vector<FormatArgument>& args) {
    try {
        return Composite(original, args);
    } catch (const FormatError&) {
        return std::string(original);
    }
}

// Turns round whole characters, so a combining accent stays behind its letter.
std::string StringExtensions::Reverse(std::string_view str) {
    auto characters = engine::Utf8::Characters(str);
    std::string reversed;
    reversed.reserve(str.size());
    for (auto at = characters.rbegin(); at != characters.rend(); ++at) reversed += *at;
    return reversed;
}

bool StringExtensions::IsCyrillic(std::string_view input) {
    auto chars = DecodeUtf8(input);
    return std::any_of(chars.begin(), chars.end(), [](char32_t c) { return c >= 0x400 && c <= 0x4FF; });
}

// The two values left out of the accented range are the multiplication and division signs, which
// are not letters.
bool StringExtensions::IsLatin(std::string_view input) {
    auto chars = DecodeUtf8(input);
    return std::any_of(chars.begin(), chars.end(), [](char32_t c) {
        return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
               (c >= 0xC0 && c <= 0x17F && c != 0xD7 && c != 0xF7);
    });
}

bool StringExtensions::IsSnakeCase(std::string_view input) {
    if (input.empty() || input.front() == '_' || input.back() == '_') return false;
    for (size_t i = 0; i < input.size(); ++i) {
        char c = input[i];
        bool word = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (c == '_') {
            // Reading the previous byte is within bounds because a leading underscore was already
            // refused above.
            if (input[i - 1] == '_') return false;
        } else if (!word) {
            return false;
        }
    }
    return true;
}

// The first range also holds digits, spaces and ASCII punctuation, so these count as "Latin".
// ContainsOnlyOneLanguage therefore gives false for two Cyrillic words with a space between them.
std::string_view StringExtensions::GetUnicodeBlock(char32_t c) noexcept {
    if (c <= 0x17F) return "Latin";
    if (c >= 0x400 && c <= 0x4FF) return "Cyrillic";
    if ((c >= 0x600 && c <= 0x6FF) || (c >= 0x750 && c <= 0x77F) || (c >= 0x8A0 && c <= 0x8FF) ||
        (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF))
        return "Arabic";
    if (c >= 0x3040 && c <= 0x309F) return "Hiragana";
    if (c >= 0x30A0 && c <= 0x30FF) return "Katakana";
    if (c >= 0x4E00 && c <= 0x9FFF) return "CJK";
    return "Other";
}

bool StringExtensions::ContainsOnlyOneLanguage(std::string_view input) {
    if (input.empty()) return true;
    auto chars = DecodeUtf8(input);
    std::string_view block = GetUnicodeBlock(chars.front());
    if (block == "Other") {
        DevLog::LogError("Language of the input is not implemented: it starts outside the known scripts");
        return false;
    }
    return std::all_of(chars.begin(), chars.end(), [&](char32_t c) { return GetUnicodeBlock(c) == block; });
}

std::vector<int> StringExtensions::AllIndexesOf(std::string_view source, std::string_view value,
                                                StringComparison comparisonType) {
    if (value.empty()) throw std::invalid_argument("The string to find should not be empty. (value)");
    auto text = DecodeUtf8(source);
    auto needle = DecodeUtf8(value);
    if (comparisonType == StringComparison::OrdinalIgnoreCase) {
        std::transform(text.begin(), text.end(), text.begin(), Lower);
        std::transform(needle.begin(), needle.end(), needle.begin(), Lower);
    }
    std::vector<int> indexes;
    // Moving on by one code point, not by the needle's length, also finds overlapping matches:
    // "aa" in "aaa" is at 0 and 1.
    for (size_t at = text.find(needle); at != std::u32string::npos; at = text.find(needle, at + 1))
        indexes.push_back(static_cast<int>(at));
    return indexes;
}

// The first broken rule sets the message, and a valid key leaves it empty. Of white space only the
// plain space is refused; a tab passes.
bool StringUtils::IsIdValid(std::string_view id, std::string& errorMessage) {
    errorMessage.clear();
    if (id.empty()) {
        errorMessage = "can`t be empty";
        return false;
    }
    if (id.find(' ') != std::string_view::npos) {
        errorMessage = "can`t contain spaces";
        return false;
    }
    if (StringExtensions::IsCyrillic(id)) {
        errorMessage = "can`t contain Cyrillic characters";
        return false;
    }
    return true;
}

void StringExtensions::CopyToClipboard(std::string_view source) { engine::Clipboard::SetText(source); }

std::string StringExtensions::EscapeDataString(std::string_view text) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string escaped;
    // The bytes are read as unsigned, since a negative value would index outside Hex. "ñ" is the
    // bytes C3 B1 and becomes "%C3%B1".
    for (unsigned char c : text) {
        bool unreserved = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
                          c == '.' || c == '_' || c == '~';
        if (unreserved) {
            escaped += static_cast<char>(c);
        } else {
            escaped += '%';
            escaped += Hex[c >> 4];
            escaped += Hex[c & 0xF];
        }
    }
    return escaped;
}

}  // namespace foundation
