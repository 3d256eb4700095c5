/*
 * Turns the text of an enumeration's member list into a table that maps names to values and back.
 * The constructor cuts the list at commas, takes each value from a literal, an earlier member or
 * the previous value plus one, and files it in two sorted indexes. Lookups are binary searches in
 * those indexes, with decimal numbers as the fallback in both directions. The constructor itself
 * calls ValueOf while filling the table, so _byName must be in order after each member.
 */
#include "engine/data/enum_table.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace engine {
namespace {

std::string_view Trim(std::string_view text) {
    const auto* space = " \t\r\n";
    auto first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    auto last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

bool IsIdentifier(std::string_view text) {
    if (text.empty() || (text[0] >= '0' && text[0] <= '9')) return false;
    for (char c : text)
        if (!(c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// An integer literal as C++ spells it in a declaration: sign, decimal, 0x, 0b or octal, digit
// separators, u/l suffixes.
std::optional<int64_t> ParseLiteral(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
        negative = text[0] == '-';
        text = Trim(text.substr(1));
    }
    // None of these letters is a hexadecimal digit, so stripping them cannot eat into a 0x number.
    while (!text.empty() && (text.back() == 'u' || text.back() == 'U' || text.back() == 'l' || text.back() == 'L'))
        text.remove_suffix(1);
    std::string digits;
    for (char c : text)
        if (c != '\'') digits += c;
    int base = 10;
    std::string_view body = digits;
    if (body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        base = 16;
        body.remove_prefix(2);
    } else if (body.size() > 2 && body[0] == '0' && (body[1] == 'b' || body[1] == 'B')) {
        base = 2;
        body.remove_prefix(2);
    } else if (body.size() > 1 && body[0] == '0') {
        // A lone 0 stays decimal. 010 gives 8, and 09 is refused because 9 is no octal digit.
        base = 8;
        body.remove_prefix(1);
    }
    uint64_t magnitude = 0;
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude, base);
    // from_chars is content with a valid prefix; comparing end refuses the rest, as in "3+4". The
    // constructor then tries the same text as a member name.
    if (body.empty() || error != std::errc{} || end != body.data() + body.size()) return std::nullopt;
    if (negative) {
        if (magnitude > uint64_t(INT64_MAX) + 1) return std::nullopt;
        // Subtracting in unsigned arithmetic wraps instead of overflowing, so a magnitude of 2^63
        // comes out as INT64_MIN.
        return static_cast<int64_t>(0 - magnitude);
    }
    if (magnitude > uint64_t(INT64_MAX)) return std::nullopt;
    return static_cast<int64_t>(magnitude);
}

}  // namespace

EnumTable::EnumTable(std::string typeName, std::string_view declaration, int64_t min, int64_t max)
    : _typeName(std::move(typeName)), _min(min), _max(max) {
    // Throws on every call, so the code after a check can rely on it having passed.
    auto fail = [&](std::string_view why) {
        throw std::logic_error(fmt::format("enumeration {}: {}", _typeName, why));
    };
    // Reserved up front, so the name views in _byName stay valid while members are added.
    _members.reserve(static_cast<size_t>(std::count(declaration.begin(), declaration.end(), ',')) + 1);
    int64_t next = 0;
    bool first = true;
    while (!Trim(declaration).empty()) {
        auto comma = declaration.find(',');
        auto item = Trim(declaration.substr(0, comma));
        // Without a comma the item took all the text, so nothing is left and the loop ends after
        // it.
        declaration = comma == std::string_view::npos ? std::string_view{} : declaration.substr(comma + 1);
        if (item.empty()) {
            // A trailing comma is fine; an empty item in the middle is not.
            if (!Trim(declaration).empty()) fail("empty member");
            break;
        }
        auto equals = item.find('=');
        auto name = Trim(item.substr(0, equals));
        if (!IsIdentifier(name)) fail(fmt::format("'{}' is not a member name", name));
        int64_t value = next;
        if (equals != std::string_view::npos) {
            auto expression = Trim(item.substr(equals + 1));
            if (auto literal = ParseLiteral(expression))
                value = *literal;
            else if (auto earlier = ValueOf(expression))
                value = *earlier;
            else
                fail(fmt::format("the value of {} must be a number or an earlier member, not '{}'", name, expression));
        } else if (!first && next == INT64_MIN) {
            fail(fmt::format("{} overflows", name));
        }
        if (value < _min || value > _max) fail(fmt::format("{} = {} does not fit", name, value));
        if (ValueOf(name)) fail(fmt::format("{} is declared twice", name));
        _members.push_back({std::string(name), value});
        // The view must point into the stored member: name is only a view of the declaration text,
        // which need not outlive the constructor.
        std::string_view stored = _members.back().name;
        // INT64_MIN is the least possible second half of a pair, so the bound depends on the name
        // alone.
        _byName.insert(std::lower_bound(_byName.begin(), _byName.end(), std::pair(stored, INT64_MIN)), {stored, value});
        // Index 0 is the least too, so an entry with this value is found if there is one. With A =
        // 1, B = 1 only A is indexed, and 1 prints as A.
        auto byValue = std::lower_bound(_byValue.begin(), _byValue.end(), std::pair(value, size_t(0)));
        if (byValue == _byValue.end() || byValue->first != value)
            _byValue.insert(byValue, {value, _members.size() - 1});
        // INT64_MIN stands for "no next value"; a real successor is at least INT64_MIN + 1. It is
        // an error only if another member follows without a value of its own.
        next = value == INT64_MAX ? INT64_MIN : value + 1;
        first = false;
    }
}

std::optional<int64_t> EnumTable::ValueOf(std::string_view name) const {
    auto found = std::lower_bound(_byName.begin(), _byName.end(), name,
                                  [](const auto& entry, std::string_view key) { return entry.first < key; });
    if (found == _byName.end() || found->first != name) return std::nullopt;
    return found->second;
}

const std::string* EnumTable::FindName(int64_t value) const {
    auto found = std::lower_bound(_byValue.begin(), _byValue.end(), value,
                                  [](const auto& entry, int64_t key) { return entry.first < key; });
    return found == _byValue.end() || found->first != value ? nullptr : &_members[found->second].name;
}

std::string EnumTable::NameOf(int64_t value) const {
    if (auto* name = FindName(value)) return *name;
    return std::to_string(value);
}

std::optional<int64_t> EnumTable::TryParse(std::string_view text) const {
    if (auto named = ValueOf(text)) return named;
    if (text.empty() || !(text[0] == '-' || text[0] == '+' || (text[0] >= '0' && text[0] <= '9'))) return std::nullopt;
    // from_chars takes a minus sign but not a plus.
    if (text[0] == '+') text.remove_prefix(1);
    int64_t number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // Unlike in declarations, only decimal is read: for "0x10" from_chars stops at the x and the
    // text is refused. The range check keeps a later cast to the enumeration from changing the
    // value.
    if (error != std::errc{} || end != text.data() + text.size() || !Fits(number)) return std::nullopt;
    return number;
}

int64_t EnumTable::Parse(std::string_view text) const {
    if (auto value = TryParse(text)) return *value;
    throw std::invalid_argument(
        fmt::format("'{}' is not a member of {} nor a number in [{}, {}]", text, _typeName, _min, _max));
}

}  // namespace engine
