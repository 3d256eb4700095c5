#pragma once
// How a field's C++ type is stored, described as data so that non-template code can read, write,
// copy and check it. One ValueType exists per C++ type (see ValueTypeOf in field_table.hpp).
//
// Kinds with a fixed storage type are accessed by casting: Bool is bool, Float float, Double double,
// String std::string, Vec2/Vec3/Vec4/Color glm::vec2/3/4/4, Quat glm::quat, EnumKey EnumKey,
// Method MethodBinding. The others go through the function pointers set for their kind.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace engine {

class AssetSource;
class EnumTable;
class Object;
class RecordTable;

enum class ValueKind {
    Bool,
    Int,  // any integer width; getInt / setInt
    Float,
    Double,
    String,
    Vec2,
    Vec3,
    Vec4,
    IVec2,  // glm::ivec2, written as [x, y] of whole numbers
    Quat,
    Color,        // glm::vec4, written as "#rrggbb" / "#rrggbbaa" or [r, g, b(, a)]
    Enum,         // a named enumeration; getInt / setInt and enumTable
    EnumKey,      // "Type.Member"
    List,         // std::vector<element>
    Map,          // OrderedMap<std::string, element>
    Optional,     // std::optional<element>: absent and null leave it empty
    Record,       // a plain struct with its own table
    Polymorphic,  // std::shared_ptr<Base>: the subtype is chosen when read
    ObjectRef,    // Handle<T> to an engine object, resolved after the document loads
    AssetRef,     // AssetRef<T> to a shared data asset, by name
    Method,       // MethodBinding: a target object and a method registered in its table
};

struct ValueType {
    ValueKind kind;
    // For messages: "int32", "list of float", "reference to HandHelper".
    std::string name;

    // Copies a value of the same type (all kinds but those that the copier walks: List, Map,
    // Optional, Record, Polymorphic, Method).
    void (*assign)(void* to, const void* from) = nullptr;

    // Int and Enum. The range is that of the storage type (uint64 is limited to int64's range).
    int64_t (*getInt)(const void* slot) = nullptr;
    void (*setInt)(void* slot, int64_t value) = nullptr;
    int64_t min = 0;
    int64_t max = 0;
    const EnumTable* enumTable = nullptr;

    // List, Map and Optional: the element type, resolved lazily so that types may nest in themselves.
    const ValueType& (*element)() = nullptr;
    size_t (*size)(const void* slot) = nullptr;                     // List, Map
    void (*clear)(void* slot) = nullptr;                            // List, Map, Optional, Polymorphic, ObjectRef
    void (*resize)(void* slot, size_t size) = nullptr;              // List
    void* (*at)(void* slot, size_t index) = nullptr;                // List; Map: the value at a position
    void* (*insert)(void* slot, const std::string& key) = nullptr;  // Map: adds or finds the key
    // Map: room for this many entries, so that the values already inserted keep their place (a
    // reference in one is filled in after the whole map was read).
    void (*reserve)(void* slot, size_t size) = nullptr;
    const std::string& (*keyAt)(const void* slot, size_t index) = nullptr;  // Map
    bool (*has)(const void* slot) = nullptr;  // Optional, Polymorphic, ObjectRef: not empty
    void* (*emplace)(void* slot) = nullptr;   // Optional: makes a default value
    void* (*value)(void* slot) = nullptr;     // Optional: the contained value

    // Record.
    const RecordTable& (*table)() = nullptr;

    // Polymorphic: the slot is a std::shared_ptr<Base>. dynamicType is that of the pointee.
    const std::type_info* base = nullptr;
    const std::type_info& (*dynamicType)(const void* slot) = nullptr;

    // ObjectRef: the live object or null; setObject fails (returns false) for an object that is
    // not of the handle's type.
    Object* (*getObject)(const void* slot) = nullptr;
    bool (*setObject)(void* slot, Object* object) = nullptr;
    std::string targetName;  // ObjectRef and AssetRef: the referenced type, for messages

    // AssetRef. A lazy field (LazyAssetRef) also has setAssetSource and is given a source, not the asset.
    const std::type_info* assetType = nullptr;
    const std::string& (*assetName)(const void* slot) = nullptr;
    void (*setAsset)(void* slot, std::string name, std::shared_ptr<const void> asset) = nullptr;
    void (*setAssetSource)(void* slot, std::string name, std::shared_ptr<AssetSource> source) = nullptr;
};

// "MemoryCardsGame" for engine::games::MemoryCardsGame: the type's name without namespaces.
std::string ReadableTypeName(const std::type_info& type);

}  // namespace engine
