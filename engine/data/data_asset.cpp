/*
 * Turns a document holding one type name and its fields into a typed record: it checks the shape,
 * finds the type in the registry, creates a record and has RecordReader fill it.
 */
#include "engine/data/data_asset.hpp"

#include "engine/data/data_error.hpp"
#include "engine/data/type_registry.hpp"

#include <fmt/format.h>

namespace engine {

DataAsset ReadDataAsset(const DataValue& document, const ReadOptions& options) {
    if (!document.IsMap() || document.AsMap().Size() != 1)
        throw DataError(document.Place(), {}, "a data asset is one record under its type's name: {Type: {fields}}");
    const auto& [typeName, fields] = *document.AsMap().begin();
    const TypeRegistry& registry = options.registry ? *options.registry : TypeRegistry::Global();
    const RecordType* type = registry.Find(typeName);
    // Errors point at the fields' own line, or at the document when that line is unknown.
    SourcePlace place = fields.Place().line > 0 ? fields.Place() : document.Place();
    if (!type) throw DataError(place, {}, fmt::format("unknown data asset type '{}'", typeName));
    if (!type->createRecord) throw DataError(place, {}, fmt::format("'{}' is not a data asset type", typeName));
    std::shared_ptr<void> record = type->createRecord();
    RecordReader reader(options);
    // A type name with nothing after it reads as an empty map.
    reader.Read(*type->table, record.get(), fields.IsNull() ? DataValue(DataMap()) : fields, "/" + typeName);
    reader.RefuseReferences();
    return {type, std::move(record)};
}

}  // namespace engine
