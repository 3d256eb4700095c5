#pragma once
// A class's authored fields, listed once (by the class's static Fields function, see
// field_table.hpp) and read by non-template code for loading, cloning and checking.

#include "engine/data/value_type.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;

// What an absent field means. Default: the value the constructor gave stays. Required: absence
// is an error. std::optional fields are empty when absent or null.
enum class Presence { Default, Required };

struct FieldInfo {
    std::string name;
    const ValueType* type;
    // The field inside a record of the table's type.
    std::function<void*(void*)> access;
    Presence presence = Presence::Default;
};

struct MethodInfo {
    std::string name;
    // Calls the method on an object of the table's type (or a subclass).
    std::function<void(Object&)> call;
};

class RecordTable final {
public:
    RecordTable(std::string name, const std::type_info& type) : _name(std::move(name)), _type(&type) {}

    const std::string& Name() const noexcept { return _name; }
    const std::type_info& Type() const noexcept { return *_type; }

    // Inherited fields first, then the class's own, in the order listed.
    const std::vector<FieldInfo>& Fields() const noexcept { return _fields; }
    const FieldInfo* FindField(std::string_view name) const;
    const std::vector<MethodInfo>& Methods() const noexcept { return _methods; }
    const MethodInfo* FindMethod(std::string_view name) const;

    // For the builder. Throws std::logic_error on a duplicate name.
    FieldInfo& AddField(FieldInfo field);
    FieldInfo& MutableField(size_t index) { return _fields.at(index); }
    void AddMethod(MethodInfo method);

private:
    std::string _name;
    const std::type_info* _type;
    std::vector<FieldInfo> _fields;
    std::vector<MethodInfo> _methods;
};

}  // namespace engine
