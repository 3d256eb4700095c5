#pragma once
// Record types and enumerations by name. A module registers its types from its module.cpp:
//
//   registry.Add<MemoryCardsGame>();                       // a component, created by name
//   registry.Add<EmptySceneSettings, ISceneSetting>();     // a subtype of a polymorphic record
//   registry.AddEnum<AudioKey>();
//
// Registering keeps a type's name and how to make it; its field table is built the first time
// something reads it (a scene that names the type, a record of it read), so that the tables of the
// types no screen has used yet cost nothing at start.
//
// The process-wide registry (Global) is cleared by Reset, so that tests can start over.

#include "engine/core/object.hpp"
#include "engine/data/field_table.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

// How a registered type sits in a std::shared_ptr<Base> field.
struct PolyCast {
    const std::type_info* base;
    // Puts a new default value into the slot and returns it (as the registered type).
    void* (*create)(void* slot);
    // The slot's pointee as the registered type; call only when the dynamic type matches.
    void* (*get)(const void* slot);
};

// A registered type's field table, read as through a pointer and built on first use (from any
// thread: the table is a function-local static).
class LazyTable final {
public:
    explicit LazyTable(const RecordTable& (*build)()) : _build(build) {}

    const RecordTable& operator*() const { return _build(); }
    const RecordTable* operator->() const { return &_build(); }
    const RecordTable* get() const { return &_build(); }

private:
    const RecordTable& (*_build)();
};

struct RecordType {
    std::string name;
    LazyTable table;
    const std::type_info* type;
    // Engine objects that can be made empty (components): creates one. Null otherwise.
    std::function<Ref<Object>()> createObject;
    // Converts a created object (as Object*) to the record's address for its table.
    void* (*objectRecord)(Object* object) = nullptr;
    // Plain records that can be made empty (data assets): a new default one. Null otherwise.
    std::shared_ptr<void> (*createRecord)() = nullptr;
    std::vector<PolyCast> bases;

    const PolyCast* CastTo(const std::type_info& base) const;
};

class TypeRegistry final {
public:
    static TypeRegistry& Global();

    // Registers T under `name` (default: its C++ name without namespaces, as its table names it) as
    // a subtype of each of Bases (T itself may be among them when the base is concrete), without
    // building its table. Throws std::logic_error when the name is taken.
    template <HasFieldTable T, class... Bases>
    RecordType& Add(std::string name = {}) {
        RecordType type{name.empty() ? ReadableTypeName(typeid(T)) : std::move(name), LazyTable(&TableOf<T>),
                        &typeid(T)};
        if constexpr (std::is_base_of_v<Object, T>) {
            type.objectRecord = [](Object* object) -> void* { return dynamic_cast<T*>(object); };
            if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
                type.createObject = [] { return Ref<Object>(New<T>()); };
        } else if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            type.createRecord = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
        }
        (type.bases.push_back(MakeCast<T, Bases>()), ...);
        return AddType(std::move(type));
    }

    template <NamedEnum E>
    void AddEnum() {
        AddEnum(TableOfEnum<E>());
    }
    void AddEnum(const EnumTable& table);

    const RecordType* Find(std::string_view name) const;
    const RecordType* Find(const std::type_info& type) const;
    // Every registered type, in registration order.
    std::vector<const RecordType*> Types() const;
    // Registered types usable in a shared_ptr<base> field, in registration order.
    std::vector<const RecordType*> SubtypesOf(const std::type_info& base) const;
    const EnumTable* FindEnum(std::string_view name) const;
    // The method of that name in the table of the object's dynamic type, or null.
    const MethodInfo* FindMethod(const Object& target, std::string_view method) const;

    void Reset();

private:
    template <class T, class B>
    static PolyCast MakeCast() {
        static_assert(std::is_base_of_v<B, T>);
        return PolyCast{&typeid(B),
                        [](void* slot) -> void* {
                            auto made = std::make_shared<T>();
                            T* raw = made.get();
                            *static_cast<std::shared_ptr<B>*>(slot) = std::move(made);
                            return raw;
                        },
                        [](const void* slot) -> void* {
                            return static_cast<T*>(static_cast<const std::shared_ptr<B>*>(slot)->get());
                        }};
    }
    RecordType& AddType(RecordType type);

    std::vector<std::unique_ptr<RecordType>> _types;
    std::unordered_map<std::string, RecordType*> _byName;
    std::unordered_map<std::type_index, RecordType*> _byType;
    std::unordered_map<std::string, const EnumTable*> _enums;
};

}  // namespace engine
