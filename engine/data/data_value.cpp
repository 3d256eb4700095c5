/*
 * Implements the parts of the data tree that need more than a line: place text, plain scalars,
 * type names, lookup and equality.
 */
#include "engine/data/data_value.hpp"

#include <stdexcept>

namespace engine {

std::string SourcePlace::ToString() const {
    if (!file) return line > 0 ? "line " + std::to_string(line) : std::string();
    return line > 0 ? *file + ":" + std::to_string(line) : *file;
}

DataValue DataValue::Plain(std::string text, SourcePlace place) {
    DataValue value(std::move(text));
    // The value is still a String to GetType; the flag alone tells it from a quoted one.
    value._plain = true;
    value._place = std::move(place);
    return value;
}

const char* DataValue::TypeName(Type type) noexcept {
    switch (type) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return "a bool";
        case Type::Int:
            return "an integer";
        case Type::Float:
            return "a number";
        case Type::String:
            return "a string";
        case Type::List:
            return "a list";
        case Type::Map:
            return "a map";
    }
    return "?";
}

const DataValue* DataValue::Find(std::string_view key) const {
    auto* map = std::get_if<DataMap>(&_value);
    return map ? map->Find(std::string(key)) : nullptr;
}

void DataValue::ThrowType() const { throw std::logic_error(std::string("data value is ") + TypeName()); }

// Numbers meet as doubles, so 1 equals 1.0. Lists compare their elements through this same
// operator, so [1] equals [1.0] too. A plain scalar "1" is a string here and does not equal the
// integer 1.
bool operator==(const DataValue& a, const DataValue& b) {
    using Type = DataValue::Type;
    auto ta = a.GetType(), tb = b.GetType();
    if ((ta == Type::Int || ta == Type::Float) && (tb == Type::Int || tb == Type::Float)) {
        double x = ta == Type::Int ? double(a.AsInt()) : a.AsFloat();
        double y = tb == Type::Int ? double(b.AsInt()) : b.AsFloat();
        return x == y;
    }
    return a._value == b._value;
}

}  // namespace engine
