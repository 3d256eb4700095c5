#pragma once
// JSON text to and from the neutral data tree, and records read from JSON through their tables:
//
//   auto config = ReadJson<DifficultyConfig>(text, {.file = "difficulty.json"});
//   std::string text = WriteJson(config);
//
// The JSON library stays inside json_data.cpp. Errors are DataErrors with the line, and for a
// field also the JSON pointer ("difficulty.json:4: /levels/2/speed: ...").

#include "engine/data/field_walker.hpp"

#include <string>
#include <string_view>

namespace engine {

struct JsonReadOptions {
    // The file named in messages.
    std::string file;
    ReadOptions fields;
};

class JsonData final {
public:
    // Object keys keep their order. A repeated key is an error. Throws DataError.
    static DataValue Parse(std::string_view text, const std::string& file = {});
    // indent < 0: one line.
    static std::string Write(const DataValue& value, int indent = -1);
    static DataValue LoadFile(const std::string& path);
};

// Reads a record from JSON text. References are resolved through options.fields.objects when
// given and refused otherwise.
template <HasFieldTable T>
T ReadJson(std::string_view text, const JsonReadOptions& options = {}) {
    T record{};
    ReadJsonInto(TableOf<T>(), &record, text, options);
    return record;
}
void ReadJsonInto(const RecordTable& table, void* record, std::string_view text, const JsonReadOptions& options);

template <HasFieldTable T>
std::string WriteJson(const T& record, int indent = -1, const WriteOptions& options = {}) {
    return WriteJsonOf(TableOf<T>(), &record, indent, options);
}
std::string WriteJsonOf(const RecordTable& table, const void* record, int indent, const WriteOptions& options);

}  // namespace engine
