#pragma once
// Reading, writing, copying and checking records through their field tables. This is the one
// place that walks tables; it is not a template, so callers pay no compile time for it.
//
// Reading takes a DataValue (from JSON or YAML). Object references and method bindings are
// collected while reading and resolved afterwards by ResolveReferences, so that a document may
// refer to objects that come later in it.

#include "engine/data/field_table.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace engine {

// Declared only: what reads data includes data_value.hpp, what merely lists fields need not.
class DataValue;
class TypeRegistry;

// Finds what a reference names: "/Root/Child" is a path, anything else an id. Returns the object
// and the parts it holds (a scene object and its components); the first of the field's type is
// taken. Empty when nothing is there; std::invalid_argument when the reference is ambiguous.
class ObjectResolver {
public:
    virtual ~ObjectResolver() = default;
    virtual std::vector<Object*> ResolveObject(std::string_view reference) = 0;
};

// Finds shared data assets by name. Returns an object of `type`, or null when there is none.
class AssetResolver {
public:
    virtual ~AssetResolver() = default;
    virtual std::shared_ptr<const void> ResolveAsset(const std::type_info& type, std::string_view name) = 0;
    // For a lazy field: where the asset will be read from when asked, or null when there is none. A
    // resolver that cannot defer reads the asset now, which is the default.
    virtual std::shared_ptr<AssetSource> DeferAsset(const std::type_info& type, std::string_view name);
};

enum class UnknownNames { Refuse, Ignore };

struct ReadOptions {
    UnknownNames unknownNames = UnknownNames::Refuse;
    // For subtypes, enumeration keys and methods; null means TypeRegistry::Global().
    const TypeRegistry* registry = nullptr;
    // Needed when the data names assets.
    AssetResolver* assets = nullptr;
    // For helpers that read a whole document and resolve at its end (ReadJson).
    ObjectResolver* objects = nullptr;
};

class RecordReader final {
public:
    explicit RecordReader(ReadOptions options = {});
    ~RecordReader();
    RecordReader(const RecordReader&) = delete;
    RecordReader& operator=(const RecordReader&) = delete;

    // Reads a map into the record's fields. Absent fields keep their values (std::optional ones
    // are left empty) unless required; null empties optional fields, references, enumeration keys
    // and polymorphic records. `path` is the JSON pointer of `data` in its document, for messages. Throws DataError.
    void Read(const RecordTable& table, void* record, const DataValue& data, std::string_view path = "");
    template <HasFieldTable T>
    void Read(T& record, const DataValue& data, std::string_view path = "") {
        Read(TableOf<T>(), &record, data, path);
    }
    // Reads one value of any field type.
    void ReadValue(const ValueType& type, void* slot, const DataValue& data, std::string_view path = "");

    // Resolves and clears them; throws DataError at the first that names nothing suitable.
    void ResolveReferences(ObjectResolver& objects);
    // Throws DataError at the first pending reference: for data that may not refer to objects.
    void RefuseReferences() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

struct WriteOptions {
    // How a referenced object is written (its path or id). Needed when references are set.
    std::function<std::string(const Object&)> referenceOf;
    const TypeRegistry* registry = nullptr;
};

// A map of the record's fields. Empty optionals are left out; a polymorphic record is written as
// {SubtypeName: {fields}} so that it reads back as the same subtype.
DataValue WriteRecord(const RecordTable& table, const void* record, const WriteOptions& options = {});

// Given a referenced object, the object to refer to in the copy (the same one for objects
// outside what is being copied).
using ObjectRemap = std::function<Object*(Object*)>;

// Copies every field: nested and polymorphic records deeply, references through `remap`.
void CopyRecord(const RecordTable& table, void* to, const void* from, const ObjectRemap& remap,
                const TypeRegistry* registry = nullptr);

// Problems of a live record: required references, assets and bindings that are unset or point at
// destroyed objects, and bindings to destroyed targets. Each is "field/path: problem".
std::vector<std::string> CheckRecord(const RecordTable& table, const void* record,
                                     const TypeRegistry* registry = nullptr);

}  // namespace engine
