/*
 * Builds the tables through which non-template code reaches a class's fields by void pointer.
 * TableOf<T> makes a RecordTable and passes it, wrapped in a FieldTable<T>, to T::Fields; each
 * field added there gets an accessor and the ValueType of its member's type. ValueTypeOf<V> makes
 * that description once per type, with functions for the operations V's kind supports. Those
 * functions cast their slot without a check, so a slot must be passed only to the ValueType of its
 * exact type.
 */
#pragma once
// Listing a class's authored fields once:
//
//   class MemoryCardsGame final : public GameBase {
//   public:
//       static void Fields(FieldTable<MemoryCardsGame>& t) {
//           t.Inherit<GameBase>();
//           t.Add("handHelper", &MemoryCardsGame::_handHelper).Required();
//           t.Add("difficultyConfigs", &MemoryCardsGame::_difficulties);
//           t.Method("OnCardTapped", &MemoryCardsGame::OnCardTapped);
//       }
//   ...
//
// TableOf<T>() builds the table on first use. Field types: bool, integers, float, double,
// std::string, glm::vec2/3/4, ivec2 and quat, colours (a vec4 marked AsColor), PELLO_ENUM enumerations,
// EnumKey, std::vector, OrderedMap<std::string, V>, std::optional, records with their own Fields,
// std::shared_ptr<Base> for polymorphic records, Handle<T>, AssetRef<T> and MethodBinding.
// Reading, writing, copying and checking are done by non-template code (field_walker.hpp).

#include "engine/core/object.hpp"
#include "engine/data/enum_table.hpp"
#include "engine/data/ordered_map.hpp"
#include "engine/data/record_table.hpp"
#include "engine/data/value_type.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

// A class with a field of one of these types includes its header (asset_ref.hpp, enum_key.hpp,
// method_binding.hpp); merely listing other fields does not pay for them.
template <class T>
class AssetRef;
template <class T>
class LazyAssetRef;
class EnumKey;
class MethodBinding;

template <class T>
class FieldTable;

// Types that list their fields with `static void Fields(FieldTable<T>&)`.
template <class T>
concept HasFieldTable = requires(FieldTable<T>& table) { T::Fields(table); };

// Declared ahead of its definition because FieldTable::Inherit, which the definition depends on,
// calls it for the base class.
template <HasFieldTable T>
const RecordTable& TableOf();

template <class V>
const ValueType& ValueTypeOf();

// Marks up the field just added.
class FieldSpec final {
public:
    FieldSpec(RecordTable& table, size_t index) : _table(table), _index(index) {}
    // Absent is an error.
    FieldSpec& Required();
    // A glm::vec4 (or std::optional<glm::vec4>) read and written as a colour.
    FieldSpec& AsColor();

private:
    RecordTable& _table;
    // A position rather than a reference, so it does not depend on where the table stores its
    // fields while more are added.
    size_t _index;
};

template <class T>
class FieldTable final {
public:
    explicit FieldTable(RecordTable& table) : _table(table) {}

    // A member of T or of one of its bases.
    template <class M, class C>
        requires std::is_base_of_v<C, T>
    FieldSpec Add(std::string name, M C::* member) {
        // The record must have been a T* when it became a void*. Casting back to T first lets the
        // compiler find the member at the right offset even when C is a base of T.
        _table.AddField({std::move(name), &ValueTypeOf<M>(),
                         [member](void* record) -> void* { return &(static_cast<T*>(record)->*member); }});
        return FieldSpec(_table, _table.Fields().size() - 1);
    }

    // Takes over the fields and methods of a base class's table, ahead of those added after.
    template <HasFieldTable Base>
        requires std::is_base_of_v<Base, T>
    void Inherit() {
        const RecordTable& base = TableOf<Base>();
        for (const FieldInfo& field : base.Fields()) {
            // Copying the whole entry keeps everything else the base recorded for the field; only
            // the accessor is replaced.
            FieldInfo copy = field;
            // The base's accessor casts its void* straight to Base*. Going through T* first
            // adjusts the address where Base does not start at the beginning of T, as with a
            // second base class; passing the pointer on unchanged would reach the wrong bytes.
            // Over several levels of inheritance these wrappers nest.
            copy.access = [inner = field.access](void* record) -> void* {
                return inner(static_cast<Base*>(static_cast<T*>(record)));
            };
            _table.AddField(std::move(copy));
        }
        // Methods need no such wrapper: they take an Object& and find their own class by
        // dynamic_cast.
        for (const MethodInfo& method : base.Methods()) _table.AddMethod(method);
    }

    // A method that authored event bindings can name. Its result, if any, is dropped.
    template <class R, class C>
        requires std::is_base_of_v<C, T>
    void Method(std::string name, R (C::*method)()) {
        static_assert(std::is_base_of_v<Object, T>, "only engine objects have bindable methods");
        // The cast throws std::bad_cast when the target is not a T. A virtual method called
        // through the pointer still runs the most derived override.
        _table.AddMethod({std::move(name), [method](Object& target) { (dynamic_cast<T&>(target).*method)(); }});
    }

private:
    RecordTable& _table;
};

template <HasFieldTable T>
const RecordTable& TableOf() {
    // A function-local static is built once, on the first call, even if several threads arrive
    // together, and its address stays the same from then on.
    static const RecordTable table = [] {
        // The builder and the FieldSpecs it returns refer to this local, so T::Fields must not
        // keep them after it returns.
        RecordTable built(ReadableTypeName(typeid(T)), typeid(T));
        FieldTable<T> builder(built);
        T::Fields(builder);
        return built;
    }();
    return table;
}

namespace detail {

// Tells MakeValueType which container template V comes from. The kind numbers have no meaning
// outside this pair: a new specialisation needs its own number and a matching branch. Kind 0 has
// no Element, so Element may be named only inside a container branch.
template <class V>
struct ContainerOf {
    static constexpr int kind = 0;
};
template <class E, class A>
struct ContainerOf<std::vector<E, A>> {
    static constexpr int kind = 1;
    using Element = E;
};
// Matches string keys only; an OrderedMap with another key type stays at kind 0.
template <class E, class H>
struct ContainerOf<OrderedMap<std::string, E, H>> {
    static constexpr int kind = 2;
    using Element = E;
};
template <class E>
struct ContainerOf<std::optional<E>> {
    static constexpr int kind = 3;
    using Element = E;
};
template <class E>
struct ContainerOf<std::shared_ptr<E>> {
    static constexpr int kind = 4;
    using Element = E;
};
template <class E>
struct ContainerOf<Handle<E>> {
    static constexpr int kind = 5;
    using Element = E;
};
template <class E>
struct ContainerOf<AssetRef<E>> {
    static constexpr int kind = 6;
    using Element = E;
};
template <class E>
struct ContainerOf<LazyAssetRef<E>> {
    static constexpr int kind = 7;
    using Element = E;
};

// Both pointers must refer to living V objects: the target is assigned to, not constructed.
template <class V>
void Assign(void* to, const void* from) {
    *static_cast<V*>(to) = *static_cast<const V*>(from);
}

// Describes a value that one assignment copies whole. Lists, maps, optionals, polymorphic
// pointers, records and method bindings are made without it and get no assign function here.
template <class V>
ValueType Leaf(ValueKind kind, std::string name) {
    ValueType type{kind, std::move(name)};
    type.assign = &Assign<V>;
    return type;
}

// Takes the first branch that fits V. The others are discarded at compile time, so a branch may
// use operations that V would otherwise lack.
template <class V>
ValueType MakeValueType() {
    using Container = ContainerOf<V>;
    // Must come before the integer branch, since std::is_integral_v is true for bool as well.
    if constexpr (std::is_same_v<V, bool>) {
        return Leaf<V>(ValueKind::Bool, "bool");
    } else if constexpr (NamedEnum<V>) {
        const EnumTable& table = TableOfEnum<V>();
        ValueType type = Leaf<V>(ValueKind::Enum, table.TypeName());
        type.getInt = [](const void* slot) { return static_cast<int64_t>(*static_cast<const V*>(slot)); };
        type.setInt = [](void* slot, int64_t value) { *static_cast<V*>(slot) = static_cast<V>(value); };
        type.min = table.Min();
        type.max = table.Max();
        type.enumTable = &table;
        return type;
    } else if constexpr (std::is_integral_v<V>) {
        ValueType type =
            Leaf<V>(ValueKind::Int, (std::is_signed_v<V> ? "int" : "uint") + std::to_string(sizeof(V) * 8));
        type.getInt = [](const void* slot) { return static_cast<int64_t>(*static_cast<const V*>(slot)); };
        // Narrows without a check: 300 written to a uint8_t would become 44. A caller has to
        // compare with min and max first.
        type.setInt = [](void* slot, int64_t value) { *static_cast<V*>(slot) = static_cast<V>(value); };
        type.min = static_cast<int64_t>(std::numeric_limits<V>::min());
        // For uint64_t this is INT64_MAX and not the type's own maximum, because values travel as
        // int64_t.
        type.max = detail::EnumMax<V>();
        return type;
    } else if constexpr (std::is_same_v<V, float>) {
        return Leaf<V>(ValueKind::Float, "float");
    } else if constexpr (std::is_same_v<V, double>) {
        return Leaf<V>(ValueKind::Double, "double");
    } else if constexpr (std::is_same_v<V, std::string>) {
        return Leaf<V>(ValueKind::String, "string");
    } else if constexpr (std::is_same_v<V, glm::vec2>) {
        return Leaf<V>(ValueKind::Vec2, "vec2");
    } else if constexpr (std::is_same_v<V, glm::vec3>) {
        return Leaf<V>(ValueKind::Vec3, "vec3");
    } else if constexpr (std::is_same_v<V, glm::vec4>) {
        return Leaf<V>(ValueKind::Vec4, "vec4");
    } else if constexpr (std::is_same_v<V, glm::ivec2>) {
        return Leaf<V>(ValueKind::IVec2, "ivec2");
    } else if constexpr (std::is_same_v<V, glm::quat>) {
        return Leaf<V>(ValueKind::Quat, "quat");
    } else if constexpr (std::is_same_v<V, EnumKey>) {
        return Leaf<V>(ValueKind::EnumKey, "enumeration key");
    } else if constexpr (std::is_same_v<V, MethodBinding>) {
        return ValueType{ValueKind::Method, "method binding"};
    } else if constexpr (Container::kind == 1) {
        using E = typename Container::Element;
        // The element's name is needed at once, so its ValueType is built first: a vector of
        // optional floats becomes "list of optional float". This ends because each element type is
        // simpler than its container.
        ValueType type{ValueKind::List, "list of " + ValueTypeOf<E>().name};
        type.element = &ValueTypeOf<E>;
        type.size = [](const void* slot) { return static_cast<const V*>(slot)->size(); };
        type.clear = [](void* slot) { static_cast<V*>(slot)->clear(); };
        // Elements already there keep their values up to the new size; added ones are
        // value-initialised.
        type.resize = [](void* slot, size_t size) { static_cast<V*>(slot)->resize(size); };
        // The index is not checked, and a later resize may move the elements and leave this
        // pointer dangling. The elements must be addressable, which rules out std::vector<bool>.
        type.at = [](void* slot, size_t index) -> void* { return &(*static_cast<V*>(slot))[index]; };
        return type;
    } else if constexpr (Container::kind == 2) {
        using E = typename Container::Element;
        ValueType type{ValueKind::Map, "map of " + ValueTypeOf<E>().name};
        type.element = &ValueTypeOf<E>;
        type.size = [](const void* slot) { return static_cast<const V*>(slot)->Size(); };
        type.clear = [](void* slot) { static_cast<V*>(slot)->Clear(); };
        type.at = [](void* slot, size_t index) -> void* { return &static_cast<V*>(slot)->EntryAt(index).second; };
        type.insert = [](void* slot, const std::string& key) -> void* {
            return static_cast<V*>(slot)->TryEmplace(key).first;
        };
        type.reserve = [](void* slot, size_t size) { static_cast<V*>(slot)->Reserve(size); };
        type.keyAt = [](const void* slot, size_t index) -> const std::string& {
            // The const is cast away only to call EntryAt; the entry is read, not written.
            return const_cast<V*>(static_cast<const V*>(slot))->EntryAt(index).first;
        };
        return type;
    } else if constexpr (Container::kind == 3) {
        using E = typename Container::Element;
        ValueType type{ValueKind::Optional, "optional " + ValueTypeOf<E>().name};
        type.element = &ValueTypeOf<E>;
        type.has = [](const void* slot) { return static_cast<const V*>(slot)->has_value(); };
        type.clear = [](void* slot) { static_cast<V*>(slot)->reset(); };
        // Drops a value already held and starts again from a value-initialised one.
        type.emplace = [](void* slot) -> void* { return &static_cast<V*>(slot)->emplace(); };
        // Call only when has returns true; dereferencing an empty optional is undefined.
        type.value = [](void* slot) -> void* { return &**static_cast<V*>(slot); };
        return type;
    } else if constexpr (Container::kind == 4) {
        using B = typename Container::Element;
        static_assert(std::is_polymorphic_v<B>,
                      "a shared_ptr field holds a polymorphic record; give its base a "
                      "virtual destructor");
        ValueType type{ValueKind::Polymorphic, engine::ReadableTypeName(typeid(B))};
        type.base = &typeid(B);
        type.has = [](const void* slot) { return static_cast<bool>(*static_cast<const V*>(slot)); };
        type.clear = [](void* slot) { static_cast<V*>(slot)->reset(); };
        // Gives the type of the object held, not of the field: a shared_ptr<Base> holding a
        // Derived yields Derived. Needs a non-null pointer, so ask has first.
        type.dynamicType = [](const void* slot) -> const std::type_info& {
            return typeid(**static_cast<const V*>(slot));
        };
        return type;
    } else if constexpr (Container::kind == 5) {
        using E = typename Container::Element;
        static_assert(std::is_base_of_v<Object, E>);
        ValueType type = Leaf<V>(ValueKind::ObjectRef, "reference to " + engine::ReadableTypeName(typeid(E)));
        type.targetName = engine::ReadableTypeName(typeid(E));
        type.has = [](const void* slot) { return static_cast<const V*>(slot)->IsSet(); };
        type.clear = [](void* slot) { static_cast<V*>(slot)->Reset(); };
        type.getObject = [](const void* slot) -> Object* { return static_cast<const V*>(slot)->TryGet(); };
        // An object of the wrong type returns false and leaves the slot as it was. A null object
        // is accepted and stored as a null handle.
        type.setObject = [](void* slot, Object* object) {
            auto* typed = dynamic_cast<E*>(object);
            if (object && !typed) return false;
            *static_cast<V*>(slot) = Handle<E>(typed);
            return true;
        };
        return type;
    } else if constexpr (Container::kind == 6) {
        using E = typename Container::Element;
        ValueType type = Leaf<V>(ValueKind::AssetRef, "asset " + engine::ReadableTypeName(typeid(E)));
        type.targetName = engine::ReadableTypeName(typeid(E));
        type.assetType = &typeid(E);
        type.assetName = [](const void* slot) -> const std::string& { return static_cast<const V*>(slot)->Name(); };
        // The pointer arrives without its type, so this cast cannot check it. The caller must make
        // sure that it points to an E, which is what assetType identifies.
        type.setAsset = [](void* slot, std::string name, std::shared_ptr<const void> asset) {
            *static_cast<V*>(slot) = V(std::move(name), std::static_pointer_cast<const E>(std::move(asset)));
        };
        return type;
    } else if constexpr (Container::kind == 7) {
        using E = typename Container::Element;
        ValueType type = Leaf<V>(ValueKind::AssetRef, "asset " + engine::ReadableTypeName(typeid(E)));
        type.targetName = engine::ReadableTypeName(typeid(E));
        type.assetType = &typeid(E);
        type.assetName = [](const void* slot) -> const std::string& { return static_cast<const V*>(slot)->Name(); };
        type.setAsset = [](void* slot, std::string name, std::shared_ptr<const void> asset) {
            *static_cast<V*>(slot) = V::Held(std::move(name), std::move(asset));
        };
        // Both kinds of asset reference share ValueKind::AssetRef; of the two, only this one gets
        // a setAssetSource, which stores a source in place of the asset.
        type.setAssetSource = [](void* slot, std::string name, std::shared_ptr<AssetSource> source) {
            *static_cast<V*>(slot) = V(std::move(name), std::move(source));
        };
        return type;
    } else if constexpr (HasFieldTable<V>) {
        ValueType type{ValueKind::Record, engine::ReadableTypeName(typeid(V))};
        // Stored as a function and not called here. When a record holds a list of its own type,
        // TableOf<V> is still being built at this point, and entering its static initialiser again
        // would be undefined.
        type.table = &TableOf<V>;
        return type;
    } else {
        // The condition depends on V, so it fails only when this branch is instantiated, not
        // whenever the header is included.
        static_assert(sizeof(V) == 0, "not a field type: give the type a static Fields(FieldTable<T>&)");
    }
}

}  // namespace detail

template <class V>
const ValueType& ValueTypeOf() {
    // Static, so the address that FieldTable::Add stores in a field stays valid after this call.
    static const ValueType type = detail::MakeValueType<V>();
    return type;
}

// The colour flavour of glm::vec4.
const ValueType& ColorValueType();

}  // namespace engine
