#pragma once
// Names of enumeration members, declared once per enumeration by specialising EnumNames:
//
//   template <> struct foundation::EnumNames<Mood> {
//       static constexpr std::array Entries{std::pair{Mood::Happy, std::string_view("Happy")}, ...};
//   };
//
// A value without a member is written as its number, and a number is read back as well.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace foundation {

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::Entries; };

template <NamedEnum E>
std::string EnumToString(E value) {
    for (const auto& [member, name] : EnumNames<E>::Entries)
        if (member == value) return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// A member name (case-sensitive) or a number; nothing for other text.
template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view text) {
    for (const auto& [member, name] : EnumNames<E>::Entries)
        if (name == text) return member;
    std::underlying_type_t<E> number{};
    const char* end = text.data() + text.size();
    const char* begin = text.data();
    if (begin != end && *begin == '+') ++begin;
    auto [at, error] = std::from_chars(begin, end, number);
    if (error != std::errc() || at != end || begin == end) return std::nullopt;
    return static_cast<E>(number);
}

template <NamedEnum E>
bool IsDefined(E value) {
    for (const auto& [member, name] : EnumNames<E>::Entries)
        if (member == value) return true;
    return false;
}

}  // namespace foundation
