#pragma once
// What reading a whole document of records takes in every text format: the file's text, and a
// record read with its references resolved at the end.

#include "engine/data/data_value.hpp"
#include "engine/data/field_walker.hpp"
#include "engine/data/record_table.hpp"

#include <string>

namespace engine {

// The whole text of the file at `path`; throws DataError naming the file when it cannot be read.
std::string ReadDocumentText(const std::string& path);

// Reads `data` into the record, then resolves the references it holds through `options.objects`,
// or, without objects, throws DataError at the first reference. Throws DataError.
void ReadWholeRecord(const RecordTable& table, void* record, const DataValue& data, const ReadOptions& options);

}  // namespace engine
