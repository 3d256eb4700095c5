#pragma once
// Operations over the members of a named enumeration (PELLO_ENUM): lenient parsing, flag
// expansion, default, next and previous members, and all members or pairs of them.
//
// Member order is by value read as an unsigned number of the enumeration's width, so negative
// values come after the others. An enumeration is a flags one when EnumFlags<E> says so.

#include "engine/core/log.hpp"
#include "engine/data/enum_table.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <vector>

namespace foundation {

template <class E>
struct EnumFlags : std::false_type {};

// A default member other than the zero one, for enumerations that mark one.
template <class E>
struct EnumDefault {};

namespace detail {
// Case-insensitive names with blanks around them ignored, decimal numbers, and comma-separated
// lists of names whose values are combined.
std::optional<int64_t> ParseLenient(const engine::EnumTable& table, std::string_view text);
}  // namespace detail

class EnumUtility final {
public:
    template <engine::NamedEnum E>
    static std::vector<E> MembersInOrder() {
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        std::vector<E> members;
        for (const auto& member : engine::TableOfEnum<E>().Members()) {
            auto value = static_cast<E>(member.value);
            if (std::find(members.begin(), members.end(), value) == members.end()) members.push_back(value);
        }
        std::sort(members.begin(), members.end(), [](E a, E b) { return static_cast<U>(a) < static_cast<U>(b); });
        return members;
    }

    template <engine::NamedEnum E>
    static bool CanBeParsedToEnum(std::string_view text) {
        return detail::ParseLenient(engine::TableOfEnum<E>(), text).has_value();
    }
    template <engine::NamedEnum E>
    static bool TryParseEnum(std::string_view text, E& result) {
        auto value = detail::ParseLenient(engine::TableOfEnum<E>(), text);
        result = value ? static_cast<E>(*value) : E{};
        return value.has_value();
    }
    // On failure a warning goes to the engine's log and the zero value is returned.
    template <engine::NamedEnum E>
    static E ParseEnum(std::string_view text) {
        E result{};
        if (!TryParseEnum(text, result))
            engine::Log::Warning("Enum Parsing failed: \"{}\" is not a value of {}", text,
                                 engine::TableOfEnum<E>().TypeName());
        return result;
    }

    template <engine::NamedEnum E>
    static constexpr bool IsFlaggedValue(E = {}) {
        return EnumFlags<E>::value;
    }
    // The members whose bits are all set in `flags` (a zero member always is), in member order,
    // less the ignored ones. False for a non-flags enumeration or an empty result.
    template <engine::NamedEnum E>
    static bool TryToGetFlaggedValues(E flags, const std::vector<E>* ignoredValues, std::vector<E>& values) {
        values.clear();
        if (!IsFlaggedValue<E>()) return false;
        using U = std::make_unsigned_t<std::underlying_type_t<E>>;
        for (E member : MembersInOrder<E>()) {
            if (ignoredValues &&
                std::find(ignoredValues->begin(), ignoredValues->end(), member) != ignoredValues->end())
                continue;
            if ((static_cast<U>(flags) & static_cast<U>(member)) == static_cast<U>(member)) values.push_back(member);
        }
        return !values.empty();
    }
    template <engine::NamedEnum E>
    static bool TryToGetFlaggedValues(E flags, std::vector<E>& values) {
        return TryToGetFlaggedValues<E>(flags, nullptr, values);
    }

    // The marked default, else the zero member, else the smallest value (signed).
    template <engine::NamedEnum E>
    static E GetDefaultValue() {
        if constexpr (requires { EnumDefault<E>::Value; }) {
            return EnumDefault<E>::Value;
        } else {
            auto members = MembersInOrder<E>();
            if (members.empty()) return E{};
            if (std::find(members.begin(), members.end(), E{}) != members.end()) return E{};
            return *std::min_element(members.begin(), members.end());
        }
    }

    // With wrap-around, skipping ignored members (but not `value` itself). Throws
    // std::invalid_argument when every member is ignored.
    template <engine::NamedEnum E>
    static E GetNextWithLoop(E value, const std::vector<E>* ignoredValues = nullptr) {
        auto sequence = Sequence(value, ignoredValues);
        auto at = std::find(sequence.begin(), sequence.end(), value);
        if (at == sequence.end() || at + 1 == sequence.end()) return sequence.front();
        return *(at + 1);
    }
    template <engine::NamedEnum E>
    static E GetPreviousWithLoop(E value, const std::vector<E>* ignoredValues = nullptr) {
        auto sequence = Sequence(value, ignoredValues);
        auto at = std::find(sequence.begin(), sequence.end(), value);
        if (at == sequence.end() || at == sequence.begin()) return sequence.back();
        return *(at - 1);
    }

    template <engine::NamedEnum E>
    static std::vector<std::array<E, 1>> GetAllEnumValues() {
        std::vector<std::array<E, 1>> all;
        for (E member : MembersInOrder<E>()) all.push_back({member});
        return all;
    }
    template <engine::NamedEnum E>
    static std::vector<std::array<E, 2>> GetDifferentEnumValuePairs() {
        std::vector<std::array<E, 2>> pairs;
        auto members = MembersInOrder<E>();
        for (E v : members)
            for (E w : members)
                if (v != w) pairs.push_back({v, w});
        return pairs;
    }

private:
    template <engine::NamedEnum E>
    static std::vector<E> Sequence(E value, const std::vector<E>* ignoredValues) {
        auto members = MembersInOrder<E>();
        if (!ignoredValues) return members;
        auto ignored = [&](E m) {
            return std::find(ignoredValues->begin(), ignoredValues->end(), m) != ignoredValues->end();
        };
        if (std::all_of(members.begin(), members.end(), ignored))
            throw std::invalid_argument("ignoredValues cannot contain all values of T");
        std::erase_if(members, [&](E m) { return m != value && ignored(m); });
        return members;
    }
};

}  // namespace foundation
