#pragma once
// Regular expressions over UTF-8 texts, in the common syntax: classes, look-ahead and look-behind,
// lazy and possessive repeats, numbered and named groups ("(?<name>...)"), inline options such as
// "(?s)". A character is a code point, never a byte. Places and lengths are in bytes of the UTF-8
// text, so that they cut it where it was matched.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// A pattern that does not compile, a group that does not exist, or a text that is not UTF-8.
class RegexError final : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

enum class RegexOptions : uint8_t {
    None = 0,
    IgnoreCase = 1,
    DotAll = 2,     // "." also matches line breaks
    Multiline = 4,  // "^" and "$" also match at line breaks
};

constexpr RegexOptions operator|(RegexOptions a, RegexOptions b) {
    return static_cast<RegexOptions>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}

struct RegexGroup {
    bool matched = false;  // an optional group may take no part in the match
    size_t index = 0;      // byte offset in the text
    std::string value;
};

struct RegexCompiled;

class RegexMatch final {
public:
    const std::string& Value() const noexcept { return _groups.front().value; }
    size_t Index() const noexcept { return _groups.front().index; }
    size_t Length() const noexcept { return _groups.front().value.size(); }
    // Group 0 is the whole match. Throws RegexError for a group the pattern lacks.
    const RegexGroup& Group(size_t number) const;
    const RegexGroup& Group(std::string_view name) const;
    size_t GroupCount() const noexcept { return _groups.size(); }

private:
    friend class Regex;
    std::vector<RegexGroup> _groups;
    std::shared_ptr<const RegexCompiled> _compiled;  // for the names of the groups
};

// Compiled once; a Regex is cheap to copy and may be used from several threads.
class Regex final {
public:
    // Throws RegexError naming the pattern and where it fails.
    explicit Regex(std::string_view pattern, RegexOptions options = RegexOptions::None);

    // The text as UTF-8; ill-formed text throws RegexError.
    bool IsMatch(std::string_view text) const;
    std::optional<RegexMatch> Match(std::string_view text) const;
    // Every match, left to right, none overlapping; an empty match is followed by one that starts
    // at least a character later.
    std::vector<RegexMatch> Matches(std::string_view text) const;
    // The pieces between the matches, empty ones included (an empty match splits at its place).
    std::vector<std::string> Split(std::string_view text) const;
    // Every match replaced: "$1" (the longest group number the pattern has) and "${name}" insert
    // a group (nothing when it took no part), "$$" a dollar sign; other text is literal.
    std::string Replace(std::string_view text, std::string_view replacement) const;

    // The text as a pattern that matches it literally.
    static std::string Escape(std::string_view literal);

    const std::string& Pattern() const noexcept { return _pattern; }

private:
    std::vector<RegexMatch> Find(std::string_view text, size_t most) const;

    std::string _pattern;
    std::shared_ptr<const RegexCompiled> _compiled;
};

}  // namespace foundation
