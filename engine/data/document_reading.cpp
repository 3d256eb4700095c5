/*
 * Loads a file's text, and fills a record in two steps on one RecordReader: the data first, its
 * object references after.
 */
#include "engine/data/document_reading.hpp"

#include "engine/data/data_error.hpp"

#include <fstream>
#include <memory>
#include <sstream>

namespace engine {

std::string ReadDocumentText(const std::string& path) {
    // Binary mode keeps line endings exactly as the file stores them.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(SourcePlace{std::make_shared<const std::string>(path), 0}, "", "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReadWholeRecord(const RecordTable& table, void* record, const DataValue& data, const ReadOptions& options) {
    RecordReader reader(options);
    reader.Read(table, record, data);
    if (options.objects)
        reader.ResolveReferences(*options.objects);
    else
        reader.RefuseReferences();
}

}  // namespace engine
