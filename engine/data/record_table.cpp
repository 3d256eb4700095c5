/*
 * Builds and searches a record type's lists of fields and methods, and supplies the colour value
 * types a vec4 field can be switched to. A field is added to the table first and then refined
 * through its FieldSpec, which finds it again by index because appending more fields may move the
 * vector's storage.
 */
#include "engine/data/record_table.hpp"

#include "engine/core/type_name.hpp"
#include "engine/data/field_table.hpp"

#include <fmt/format.h>
#include <memory>
#include <stdexcept>

namespace engine {

// Searches in order and returns a pointer into _fields, which a later AddField may leave dangling.
const FieldInfo* RecordTable::FindField(std::string_view name) const {
    for (auto& field : _fields)
        if (field.name == name) return &field;
    return nullptr;
}

const MethodInfo* RecordTable::FindMethod(std::string_view name) const {
    for (auto& method : _methods)
        if (method.name == name) return &method;
    return nullptr;
}

FieldInfo& RecordTable::AddField(FieldInfo field) {
    if (FindField(field.name)) throw std::logic_error(fmt::format("{} lists the field '{}' twice", _name, field.name));
    return _fields.emplace_back(std::move(field));
}

void RecordTable::AddMethod(MethodInfo method) {
    // A subclass may list a method its base listed; the later one wins.
    for (auto& existing : _methods)
        if (existing.name == method.name) {
            // Assigning in place keeps the method's position and the names unique, so FindMethod's
            // first match is the sole one.
            existing = std::move(method);
            return;
        }
    _methods.push_back(std::move(method));
}

FieldSpec& FieldSpec::Required() {
    _table.MutableField(_index).presence = Presence::Required;
    return *this;
}

namespace {

// std::optional<glm::vec4> read and written as an optional colour.
const ValueType& OptionalColorValueType() {
    static const ValueType type = [] {
        ValueType optional = ValueTypeOf<std::optional<glm::vec4>>();
        // element is called to get the type, so the function's address is stored here and not its
        // result.
        optional.element = &ColorValueType;
        optional.name = "optional colour";
        return optional;
    }();
    return type;
}

}  // namespace

FieldSpec& FieldSpec::AsColor() {
    auto& field = _table.MutableField(_index);
    if (field.type->kind == ValueKind::Vec4)
        field.type = &ColorValueType();
    else if (field.type->kind == ValueKind::Optional && field.type->element().kind == ValueKind::Vec4)
        field.type = &OptionalColorValueType();
    else
        throw std::logic_error(
            fmt::format("{}.{}: only a glm::vec4 (or an optional one) can be a colour", _table.Name(), field.name));
    return *this;
}

const ValueType& ColorValueType() {
    // A static local, so the address that fields keep stays valid for the life of the program.
    static const ValueType type = [] {
        ValueType color = ValueTypeOf<glm::vec4>();
        color.kind = ValueKind::Color;
        color.name = "colour";
        return color;
    }();
    return type;
}

std::string ReadableTypeName(const std::type_info& type) {
    std::string name = DemangledTypeName(type);
    // Drop namespaces outside template arguments: "engine::Foo<engine::Bar>" -> "Foo<engine::Bar>".
    int depth = 0;
    // Start of the last name part found so far. For "engine::shop::Coin<a::B>" it becomes 8, then
    // 14; the "::" inside the brackets is at depth 1 and leaves it there. Without a namespace it
    // stays 0.
    size_t cut = 0;
    for (size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<')
            ++depth;
        else if (name[i] == '>')
            --depth;
        else if (depth == 0 && name[i] == ':' && i + 1 < name.size() && name[i + 1] == ':')
            cut = i + 2;
    }
    return name.substr(cut);
}

}  // namespace engine
