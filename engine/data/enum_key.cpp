/*
 * Turns enumeration keys into text and back, and orders them. Parse finds the table by type name
 * in the registry and leaves the member to EnumTable::Parse; ToString joins the same two parts
 * again, and stream output and error messages are built on it.
 */
#include "engine/data/enum_key.hpp"

#include "engine/data/type_registry.hpp"

#include <algorithm>
#include <ostream>
#include <stdexcept>

namespace engine {

EnumKey EnumKey::Parse(std::string_view text, const TypeRegistry& registry) {
    // The first dot splits the text: "AudioKey.42" gives the type AudioKey and the member text
    // "42".
    auto dot = text.find('.');
    if (dot == std::string_view::npos)
        throw std::invalid_argument(fmt::format("'{}' is not a key: write Type.Member", text));
    auto typeName = text.substr(0, dot);
    const EnumTable* table = registry.FindEnum(typeName);
    if (!table) throw std::invalid_argument(fmt::format("'{}' names no registered enumeration", typeName));
    return EnumKey(*table, table->Parse(text.substr(dot + 1)));
}

std::string EnumKey::ToString() const {
    if (!_table) return "(none)";
    return _table->TypeName() + "." + _table->NameOf(_value);
}

std::strong_ordering operator<=>(const EnumKey& a, const EnumKey& b) noexcept {
    if (a._table != b._table) {
        // An unset key has no table and sorts before every set one.
        if (!a._table || !b._table) return a._table ? std::strong_ordering::greater : std::strong_ordering::less;
        if (auto order = a._table->TypeName() <=> b._table->TypeName(); order != 0) return order;
        // Equality compares table addresses, so two tables sharing a type name must not rank as
        // equal. std::less orders unrelated pointers, which a plain < does not promise.
        return std::less<const EnumTable*>()(a._table, b._table) ? std::strong_ordering::less
                                                                 : std::strong_ordering::greater;
    }
    return a._value <=> b._value;
}

void EnumKey::ThrowWrongType(const std::string& wanted) const {
    throw std::invalid_argument(fmt::format("{} is not a {}", ToString(), wanted));
}

std::ostream& operator<<(std::ostream& out, const EnumKey& key) { return out << key.ToString(); }

fmt::format_context::iterator detail::FormatName(std::string_view name, fmt::format_context& context) {
    return std::copy(name.begin(), name.end(), context.out());
}

}  // namespace engine
