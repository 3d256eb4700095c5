#pragma once
// The foundation's view of named enumerations (declared with PELLO_ENUM): a value's name, a name or
// number read back, and whether a value is a member.

#include "engine/data/enum_table.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

template <class E>
concept NamedEnum = engine::NamedEnum<E>;

// The member's name, or the number for a value without one.
template <NamedEnum E>
std::string EnumToString(E value) {
    return engine::EnumName(value);
}

// A member name (case-sensitive) or a number; nothing for other text.
template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view text) {
    return engine::TryParseEnum<E>(text);
}

template <NamedEnum E>
bool IsDefined(E value) {
    return engine::TableOfEnum<E>().FindName(static_cast<int64_t>(value)) != nullptr;
}

}  // namespace foundation
