#pragma once
// A member of any named enumeration: its table plus its value. Audio, pool and screen keys are
// EnumKeys, so one dictionary can hold keys of several enumerations. Prints as "AudioKey.Positive_flip"
// (or "AudioKey.42" for a value without a name).

#include "engine/data/enum_table.hpp"

#include <fmt/format.h>

#include <compare>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class TypeRegistry;

class EnumKey final {
public:
    EnumKey() noexcept = default;
    EnumKey(const EnumTable& table, int64_t value) noexcept : _table(&table), _value(value) {}
    template <NamedEnum E>
    EnumKey(E value) noexcept : EnumKey(TableOfEnum<E>(), static_cast<int64_t>(value)) {}

    // "Type.Member" or "Type.Number"; the type is looked up in the registry. Throws
    // std::invalid_argument for an unknown type or member.
    static EnumKey Parse(std::string_view text, const TypeRegistry& registry);

    bool IsSet() const noexcept { return _table != nullptr; }
    // Null for an unset key.
    const EnumTable* Table() const noexcept { return _table; }
    int64_t Value() const noexcept { return _value; }
    std::string Name() const { return _table ? _table->NameOf(_value) : std::string(); }
    std::string ToString() const;

    template <NamedEnum E>
    bool Is() const noexcept {
        return _table == &TableOfEnum<E>();
    }
    // Throws std::invalid_argument when the key belongs to another enumeration.
    template <NamedEnum E>
    E As() const {
        if (!Is<E>()) ThrowWrongType(TableOfEnum<E>().TypeName());
        return static_cast<E>(_value);
    }

    // Tables are unique per enumeration, so identity of the table is identity of the type. The order
    // is by type name, then value, and so the same in every run.
    friend bool operator==(const EnumKey& a, const EnumKey& b) noexcept {
        return a._table == b._table && a._value == b._value;
    }
    friend std::strong_ordering operator<=>(const EnumKey& a, const EnumKey& b) noexcept;

private:
    [[noreturn]] void ThrowWrongType(const std::string& wanted) const;
    const EnumTable* _table = nullptr;
    int64_t _value = 0;
};

std::ostream& operator<<(std::ostream& out, const EnumKey& key);

}  // namespace engine

template <>
struct std::hash<engine::EnumKey> {
    size_t operator()(const engine::EnumKey& key) const noexcept {
        return std::hash<const void*>()(key.Table()) * 31 + std::hash<int64_t>()(key.Value());
    }
};

namespace engine::detail {
// Writes a name; kept out of line so that formatting enumerations instantiates little.
fmt::format_context::iterator FormatName(std::string_view name, fmt::format_context& context);
}  // namespace engine::detail

// Keys print as "Type.Member"; format options are not taken.
template <>
struct fmt::formatter<engine::EnumKey> {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
    auto format(const engine::EnumKey& key, fmt::format_context& context) const {
        return engine::detail::FormatName(key.ToString(), context);
    }
};

// Enumerations declared with PELLO_ENUM format as their member names.
template <engine::NamedEnum E>
struct fmt::formatter<E> {
    constexpr auto parse(fmt::format_parse_context& context) { return context.begin(); }
    auto format(E value, fmt::format_context& context) const {
        return engine::detail::FormatName(engine::EnumName(value), context);
    }
};
