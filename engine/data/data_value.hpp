#pragma once
// A neutral tree of authored data: what JSON and YAML sources become before field tables read
// them. Maps keep the order they were written in. Each value remembers where it came from (file
// and line, where the source format tells lines) so that errors can point at it.

#include "engine/data/ordered_map.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// Where a value was written. `line` is 1-based, 0 when unknown.
struct SourcePlace {
    std::shared_ptr<const std::string> file;
    int line = 0;
    // Messages give the JSON pointer besides the line: a line of JSON often holds many values.
    bool showsPath = false;

    // "file:line", "file" or "".
    std::string ToString() const;
};

class DataValue;
using DataList = std::vector<DataValue>;
using DataMap = OrderedMap<std::string, DataValue>;

class DataValue final {
public:
    // Sources nested deeper than this are refused, so that hostile input cannot exhaust the stack.
    static constexpr size_t kMaxDepth = 256;

    enum class Type { Null, Bool, Int, Float, String, List, Map };

    DataValue() noexcept = default;
    DataValue(std::nullptr_t) noexcept {}
    DataValue(bool value) : _value(value) {}
    DataValue(int value) : _value(int64_t(value)) {}
    DataValue(int64_t value) : _value(value) {}
    DataValue(double value) : _value(value) {}
    DataValue(const char* value) : _value(std::string(value)) {}
    DataValue(std::string value) : _value(std::move(value)) {}
    DataValue(DataList value) : _value(std::move(value)) {}
    DataValue(DataMap value) : _value(std::move(value)) {}

    // A scalar whose type the source did not say (an unquoted YAML scalar): it reads as a number,
    // a bool or a string, whichever the field wants.
    static DataValue Plain(std::string text, SourcePlace place = {});

    Type GetType() const noexcept { return static_cast<Type>(_value.index()); }
    static const char* TypeName(Type type) noexcept;
    const char* TypeName() const noexcept { return TypeName(GetType()); }

    bool IsNull() const noexcept { return GetType() == Type::Null; }
    bool IsMap() const noexcept { return GetType() == Type::Map; }
    bool IsList() const noexcept { return GetType() == Type::List; }
    bool IsString() const noexcept { return GetType() == Type::String; }
    bool IsPlain() const noexcept { return _plain; }

    // Typed access; each throws std::logic_error on another type. Check GetType first.
    bool AsBool() const { return Get<bool>(); }
    int64_t AsInt() const { return Get<int64_t>(); }
    double AsFloat() const { return Get<double>(); }
    const std::string& AsString() const { return Get<std::string>(); }
    const DataList& AsList() const { return Get<DataList>(); }
    DataList& AsList() { return Get<DataList>(); }
    const DataMap& AsMap() const { return Get<DataMap>(); }
    DataMap& AsMap() { return Get<DataMap>(); }

    // A map's entry, or null when this is not a map or has no such key.
    const DataValue* Find(std::string_view key) const;

    const SourcePlace& Place() const noexcept { return _place; }
    void SetPlace(SourcePlace place) { _place = std::move(place); }

    // Structural equality; places and plainness are ignored, and 1 equals 1.0.
    friend bool operator==(const DataValue& a, const DataValue& b);

private:
    template <class T>
    const T& Get() const {
        if (auto* value = std::get_if<T>(&_value)) return *value;
        ThrowType();
    }
    template <class T>
    T& Get() {
        if (auto* value = std::get_if<T>(&_value)) return *value;
        ThrowType();
    }
    [[noreturn]] void ThrowType() const;

    std::variant<std::monostate, bool, int64_t, double, std::string, DataList, DataMap> _value;
    SourcePlace _place;
    bool _plain = false;
};

}  // namespace engine
