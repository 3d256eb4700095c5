#pragma once
// Names of an enumeration, declared once.
//
//   PELLO_ENUM(AudioKey, uint16_t, None, Positive_flip, Negative_flip = 10)
//
// declares `enum class AudioKey : uint16_t` with those members and a table that maps names to
// values and back. Values may be integer literals or an earlier member's name; the others count on
// from the previous one. A value that has no name still round-trips: it prints as its number and a
// number is accepted wherever a name is.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class EnumTable final {
public:
    struct Member {
        std::string name;
        int64_t value;
    };

    // Parses the members as the declaration macro spells them ("A, B = 3, C"). Throws
    // std::logic_error on a malformed list, a duplicate name or a value outside [min, max].
    EnumTable(std::string typeName, std::string_view declaration, int64_t min, int64_t max);
    // Tables are identities (EnumKey compares their addresses) and index their own strings.
    EnumTable(const EnumTable&) = delete;
    EnumTable& operator=(const EnumTable&) = delete;

    const std::string& TypeName() const noexcept { return _typeName; }
    // In declaration order.
    const std::vector<Member>& Members() const noexcept { return _members; }
    int64_t Min() const noexcept { return _min; }
    int64_t Max() const noexcept { return _max; }
    bool Fits(int64_t value) const noexcept { return value >= _min && value <= _max; }

    std::optional<int64_t> ValueOf(std::string_view name) const;
    // The first member declared with this value, or null.
    const std::string* FindName(int64_t value) const;
    // The member's name, or the number in decimal when no member has that value.
    std::string NameOf(int64_t value) const;
    // A member name or a decimal number (with optional sign) that fits the underlying type.
    // Throws std::invalid_argument naming the type otherwise.
    int64_t Parse(std::string_view text) const;
    std::optional<int64_t> TryParse(std::string_view text) const;

private:
    std::string _typeName;
    int64_t _min;
    int64_t _max;
    std::vector<Member> _members;
    // Sorted for binary search (kept out of hash maps, whose templates every includer would pay for).
    std::vector<std::pair<std::string_view, int64_t>> _byName;
    std::vector<std::pair<int64_t, size_t>> _byValue;  // the first member of each value
};

// True for enumerations declared with PELLO_ENUM (found by argument-dependent lookup).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    { EnumTableOf(e) } -> std::same_as<const EnumTable&>;
};

template <NamedEnum E>
const EnumTable& TableOfEnum() {
    return EnumTableOf(E{});
}

template <NamedEnum E>
std::string EnumName(E value) {
    return TableOfEnum<E>().NameOf(static_cast<int64_t>(value));
}

// A name or a number; throws std::invalid_argument.
template <NamedEnum E>
E ParseEnum(std::string_view text) {
    return static_cast<E>(TableOfEnum<E>().Parse(text));
}

template <NamedEnum E>
std::optional<E> TryParseEnum(std::string_view text) {
    auto value = TableOfEnum<E>().TryParse(text);
    if (!value) return std::nullopt;
    return static_cast<E>(*value);
}

namespace detail {

// The declaration macro's grammar, checked at compile time so that a value the table cannot follow
// (an expression such as 1 << 3) fails the build instead of the first lookup: members separated by
// commas, each a name, optionally "= literal" or "= earlier name".
constexpr bool IsNameChar(char c) {
    return c == '_' || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
constexpr bool IsEnumDeclaration(std::string_view text) {
    size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && IsSpace(text[i])) ++i;
    };
    auto word = [&] {
        size_t start = i;
        while (i < text.size() && (IsNameChar(text[i]) || text[i] == '\'')) ++i;
        return i > start;
    };
    for (;;) {
        skip();
        if (i == text.size()) return true;  // empty, or after a trailing comma
        if (text[i] >= '0' && text[i] <= '9') return false;
        if (!word()) return false;
        skip();
        if (i < text.size() && text[i] == '=') {
            ++i;
            skip();
            if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
                ++i;
                skip();
                if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
            }
            if (!word()) return false;
            skip();
        }
        if (i == text.size()) return true;
        if (text[i] != ',') return false;
        ++i;
    }
}

template <class U>
constexpr int64_t EnumMax() {
    if constexpr (sizeof(U) >= sizeof(int64_t))
        return INT64_MAX;
    else
        return static_cast<int64_t>(std::numeric_limits<U>::max());
}
}  // namespace detail

}  // namespace engine

// Declares `enum class Name : Underlying { members... }` and its name table. Use at namespace
// scope; register it by type name with TypeRegistry::AddEnum<Name>() where lookup by name is needed.
#define PELLO_ENUM(Name, Underlying, ...)                                                                    \
    enum class Name : Underlying { __VA_ARGS__ };                                                            \
    static_assert(::engine::detail::IsEnumDeclaration(#__VA_ARGS__),                                         \
                  "PELLO_ENUM values are integer literals or earlier member names");                         \
    [[maybe_unused]] inline const ::engine::EnumTable& EnumTableOf(Name) {                                   \
        static const ::engine::EnumTable table(#Name, #__VA_ARGS__,                                          \
                                               static_cast<int64_t>(std::numeric_limits<Underlying>::min()), \
                                               ::engine::detail::EnumMax<Underlying>());                     \
        return table;                                                                                        \
    }
