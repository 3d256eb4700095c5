/*
 * Runs ICU regular expressions directly over UTF-8 bytes and copies the results out. The
 * constructor compiles a pattern once into a shared RegexCompiled; IsMatch, Match and Matches all
 * go through Find, which builds a Matching for the call, steps it from match to match and turns
 * each set of byte spans into a RegexMatch. Split and Replace take the list from Matches and cut
 * the text at those byte offsets. ICU reports failures by status code, and they leave here as
 * RegexError. Matches own their strings and share the compiled pattern, so they outlive both the
 * text and the Regex.
 */
#include "foundation/regex/regex.hpp"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <fmt/format.h>

#include <cstdint>

namespace foundation {

// Defined here so that the header needs no ICU types. Copies of a Regex and their matches share
// one instance.
struct RegexCompiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

namespace {

// Places of every group of each match, in bytes of the UTF-8 text.
struct Span {
    // The end is one past the last byte. Both are -1 for a group that took no part in the match.
    int64_t start, end;
};

// U_FAILURE is false for ICU's warnings, so those pass.
void Check(UErrorCode status, std::string_view what) {
    if (U_FAILURE(status)) throw RegexError(fmt::format("{}: {}", what, u_errorName(status)));
}

// A matcher over the UTF-8 text itself, so that ICU's native places are byte offsets.
class Matching {
public:
    // The bytes are not copied: the text must stay alive and unchanged as long as this object is
    // used.
    Matching(const icu::RegexPattern& pattern, std::string_view text) {
        // ICU would read ill-formed UTF-8 as replacement characters; it is refused instead.
        if (!ValidUtf8(text)) throw RegexError("regular expression text is not UTF-8");
        UErrorCode status = U_ZERO_ERROR;
        _utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
        Check(status, "regular expression text");
        _matcher.reset(pattern.matcher(status));
        Check(status, "regular expression matcher");
        _matcher->reset(_utext);
    }
    ~Matching() {
        // The matcher reads through _utext, so it goes before the text is closed.
        _matcher.reset();
        utext_close(_utext);
    }
    // _utext is an owned raw pointer; a copy would close it a second time.
    Matching(const Matching&) = delete;
    Matching& operator=(const Matching&) = delete;

    // Each call goes on from the end of the previous match. After an empty match ICU moves forward
    // by a character, so a loop over Find ends.
    bool Find() {
        UErrorCode status = U_ZERO_ERROR;
        bool found = _matcher->find(status);
        Check(status, "regular expression match");
        return found;
    }
    // Needs a successful Find before it; without a current match ICU sets an error status and
    // Check throws.
    std::vector<Span> Spans() const {
        UErrorCode status = U_ZERO_ERROR;
        std::vector<Span> spans;
        // groupCount leaves out group 0, the whole match, hence "<=". One Check after the loop is
        // enough, because ICU calls do nothing once the status has failed.
        for (int32_t group = 0; group <= _matcher->groupCount(); ++group) {
            int64_t start = _matcher->start64(group, status);
            int64_t end = _matcher->end64(group, status);
            spans.push_back({start, end});
        }
        Check(status, "regular expression group");
        return spans;
    }

private:
    static bool ValidUtf8(std::string_view text) {
        for (size_t i = 0; i < text.size();) {
            auto c = static_cast<unsigned char>(text[i]);
            // The top bits of the first byte give the length of the character: 0xC3 shifted right
            // by 5 is 6, so two bytes. A stray continuation byte such as 0xA9 fits no case and
            // gives 0.
            size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
            // Tested before the continuation bytes are read, so a character cut off at the end is
            // refused without reading past the text.
            if (length == 0 || i + length > text.size()) return false;
            for (size_t k = 1; k < length; ++k)
                if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
            i += length;
        }
        return true;
    }

    UText* _utext = nullptr;
    std::unique_ptr<icu::RegexMatcher> _matcher;
};

}  // namespace

const RegexGroup& RegexMatch::Group(size_t number) const {
    if (number >= _groups.size()) throw RegexError(fmt::format("the regular expression has no group {}", number));
    return _groups[number];
}

const RegexGroup& RegexMatch::Group(std::string_view name) const {
    UErrorCode status = U_ZERO_ERROR;
    int32_t number = _compiled->pattern->groupNumberFromName(name.data(), static_cast<int32_t>(name.size()), status);
    // A name the pattern lacks comes back as a failed status. A known group that took no part
    // still resolves, with matched false.
    if (U_FAILURE(status) || number < 0 || static_cast<size_t>(number) >= _groups.size())
        throw RegexError(fmt::format("the regular expression has no group named '{}'", name));
    return _groups[static_cast<size_t>(number)];
}

Regex::Regex(std::string_view pattern, RegexOptions options) : _pattern(pattern) {
    uint32_t flags = 0;
    // Options are bits: IgnoreCase | Multiline is 1 | 4 = 5, and 5 & 2 is 0, so DotAll is off.
    auto has = [&](RegexOptions option) { return (static_cast<uint8_t>(options) & static_cast<uint8_t>(option)) != 0; };
    if (has(RegexOptions::IgnoreCase)) flags |= UREGEX_CASE_INSENSITIVE;
    if (has(RegexOptions::DotAll)) flags |= UREGEX_DOTALL;
    if (has(RegexOptions::Multiline)) flags |= UREGEX_MULTILINE;
    UParseError where{};
    UErrorCode status = U_ZERO_ERROR;
    auto compiled = std::make_shared<RegexCompiled>();
    compiled->pattern.reset(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), static_cast<int32_t>(pattern.size()))), flags,
        where, status));
    // Check is not used here because the message also carries the pattern and the place of the
    // error.
    if (U_FAILURE(status))
        throw RegexError(fmt::format("bad regular expression \"{}\" at character {}: {}", pattern, where.offset,
                                     u_errorName(status)));
    // Held as pointer to const from here on, which is what lets copies and matches share it.
    _compiled = std::move(compiled);
}

bool Regex::IsMatch(std::string_view text) const { return !Find(text, 1).empty(); }

std::optional<RegexMatch> Regex::Match(std::string_view text) const {
    auto found = Find(text, 1);
    if (found.empty()) return std::nullopt;
    return std::move(found.front());
}

std::vector<RegexMatch> Regex::Matches(std::string_view text) const { return Find(text, SIZE_MAX); }

std::vector<RegexMatch> Regex::Find(std::string_view text, size_t most) const {
    Matching matching(*_compiled->pattern, text);
    std::vector<RegexMatch> matches;
    // The bound is tested first, so with a bound of 1 no second search is made.
    while (matches.size() < most && matching.Find()) {
        RegexMatch match;
        match._compiled = _compiled;
        for (auto [start, end] : matching.Spans()) {
            RegexGroup group;
            // A group without a part keeps its defaults, index 0 and an empty value, so matched is
            // the one sign that tells it from an empty match at 0. It is still added, to keep
            // group numbers equal to positions.
            if (start >= 0) {
                group.matched = true;
                group.index = static_cast<size_t>(start);
                group.value = std::string(text.substr(group.index, static_cast<size_t>(end - start)));
            }
            match._groups.push_back(std::move(group));
        }
        matches.push_back(std::move(match));
    }
    return matches;
}

// n matches give n + 1 pieces. For "a,b" with an empty match at byte 2 the pieces are bytes 0 to
// 2, "a,", and the rest, "b".
std::vector<std::string> Regex::Split(std::string_view text) const {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (const auto& match : Matches(text)) {
        pieces.emplace_back(text.substr(from, match.Index() - from));
        from = match.Index() + match.Length();
    }
    // Added even when empty or when nothing matched, so the result has at least one piece.
    pieces.emplace_back(text.substr(from));
    return pieces;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    std::string result;
    size_t from = 0;
    for (const auto& match : Matches(text)) {
        result.append(text.substr(from, match.Index() - from));
        for (size_t i = 0; i < replacement.size(); ++i) {
            char c = replacement[i];
            // A "$" at the very end has nothing to introduce and is copied as it is.
            if (c != '$' || i + 1 >= replacement.size()) {
                result.push_back(c);
                continue;
            }
            char next = replacement[i + 1];
            if (next == '$') {
                result.push_back('$');
                ++i;
            } else if (next == '{') {
                size_t end = replacement.find('}', i + 2);
                // Without a closing brace just the "$" is copied; the "{" and what follows come
                // round as ordinary characters.
                if (end == std::string_view::npos) {
                    result.push_back(c);
                    continue;
                }
                // For "${first}" at i = 0 the brace is at 7, so the name starts at 2 and has 7 - 0
                // - 2 = 5 characters. An unknown name throws RegexError.
                result.append(match.Group(replacement.substr(i + 2, end - i - 2)).value);
                i = end;
            } else if (next >= '0' && next <= '9') {
                // The longest run of digits that names a group.
                size_t digits = 1, number = static_cast<size_t>(next - '0');
                while (i + 1 + digits < replacement.size() && replacement[i + 1 + digits] >= '0' &&
                       replacement[i + 1 + digits] <= '9') {
                    size_t longer = number * 10 + static_cast<size_t>(replacement[i + 1 + digits] - '0');
                    // With two groups GroupCount() is 3, so "$12" stops at 1, inserts group 1 and
                    // leaves "2" as text; with twelve groups it inserts group 12. Stopping here
                    // also keeps the number from overflowing on a long run of digits.
                    if (longer >= match.GroupCount()) break;
                    number = longer;
                    ++digits;
                }
                // Reached when the first digit alone is too large: "$9" with two groups stays
                // "$9", the digit being copied on the next turn.
                if (number >= match.GroupCount()) {
                    result.push_back(c);
                    continue;
                }
                result.append(match.Group(number).value);
                // Skips the digits; the loop's own step skips the "$".
                i += digits;
            } else {
                result.push_back(c);
            }
        }
        from = match.Index() + match.Length();
    }
    result.append(text.substr(from));
    return result;
}

std::string Regex::Escape(std::string_view literal) {
    // A backslash makes any ASCII punctuation literal.
    std::string escaped;
    for (char c : literal) {
        // Letters and digits stay bare, because a backslash would give many of them a meaning, as
        // in "\d".
        bool letterOrDigit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Bytes of multi-byte characters fail this range whether char is signed or not, so they
        // pass through unchanged, as do spaces and control characters. "1+1" becomes "1\+1".
        if (c > ' ' && c < 0x7F && !letterOrDigit) escaped.push_back('\\');
        escaped.push_back(c);
    }
    return escaped;
}

}  // namespace foundation
