/*
 * Stores registered record types and enumerations and finds them by name or by C++ type. _types
 * owns the records and keeps registration order, while _byName and _byType point into it, so the
 * three must change together. Lookups return null when nothing matches; conflicting registrations
 * throw.
 */
#include "engine/data/type_registry.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace engine {

// Only bases listed at registration count, so a real base class left out of Add gives null.
const PolyCast* RecordType::CastTo(const std::type_info& base) const {
    for (auto& cast : bases)
        if (*cast.base == base) return &cast;
    return nullptr;
}

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

RecordType& TypeRegistry::AddType(RecordType type) {
    if (auto* existing = _byName.contains(type.name) ? _byName.at(type.name) : nullptr) {
        // Default names drop namespaces, so two different types can meet under one name; the
        // message tells that from a repeated registration.
        if (*existing->type == *type.type)
            throw std::logic_error(fmt::format("type {} is registered twice", type.name));
        throw std::logic_error(fmt::format("two types are registered as {}", type.name));
    }
    if (_byType.contains(std::type_index(*type.type)))
        throw std::logic_error(fmt::format("{} is registered under two names", type.name));
    // Each record has its own allocation, so the pointers in the maps survive growth of the
    // vector. Use added from here on, as type has been moved from.
    auto& added = *_types.emplace_back(std::make_unique<RecordType>(std::move(type)));
    _byName.emplace(added.name, &added);
    _byType.emplace(std::type_index(*added.type), &added);
    return added;
}

void TypeRegistry::AddEnum(const EnumTable& table) {
    // emplace keeps an existing entry, so adding the same table again is harmless and only a
    // different table throws.
    auto [slot, added] = _enums.emplace(table.TypeName(), &table);
    if (!added && slot->second != &table)
        throw std::logic_error(fmt::format("two enumerations are registered as {}", table.TypeName()));
}

const RecordType* TypeRegistry::Find(std::string_view name) const {
    auto found = _byName.find(std::string(name));
    return found == _byName.end() ? nullptr : found->second;
}

const RecordType* TypeRegistry::Find(const std::type_info& type) const {
    auto found = _byType.find(std::type_index(type));
    return found == _byType.end() ? nullptr : found->second;
}

std::vector<const RecordType*> TypeRegistry::Types() const {
    std::vector<const RecordType*> all;
    all.reserve(_types.size());
    for (auto& type : _types) all.push_back(type.get());
    return all;
}

std::vector<const RecordType*> TypeRegistry::SubtypesOf(const std::type_info& base) const {
    std::vector<const RecordType*> found;
    for (auto& type : _types)
        if (type->CastTo(base)) found.push_back(type.get());
    return found;
}

const EnumTable* TypeRegistry::FindEnum(std::string_view name) const {
    auto found = _enums.find(std::string(name));
    return found == _enums.end() ? nullptr : found->second;
}

const MethodInfo* TypeRegistry::FindMethod(const Object& target, std::string_view method) const {
    // typeid gives the dynamic type; an unregistered subclass finds nothing, even if its base is
    // registered.
    const RecordType* type = Find(typeid(target));
    return type ? type->table->FindMethod(method) : nullptr;
}

// Pointers to records handed out earlier dangle after this.
void TypeRegistry::Reset() {
    _byName.clear();
    _byType.clear();
    _enums.clear();
    _types.clear();
}

}  // namespace engine
