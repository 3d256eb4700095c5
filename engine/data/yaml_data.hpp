#pragma once
// YAML text to the neutral data tree, with the line of every value so that errors read
// "scene.yaml:12: unknown field 'x' in MemoryCardsGame". Unquoted scalars stay untyped (they read
// as whatever the field wants); quoted ones are strings. The YAML library stays inside yaml_data.cpp.

#include "engine/data/data_value.hpp"
#include "engine/data/field_walker.hpp"

#include <string>
#include <string_view>

namespace engine {

class YamlData final {
public:
    // The first document of the text. A repeated key is an error. Throws DataError.
    static DataValue Parse(std::string_view text, const std::string& file = {});
    static DataValue LoadFile(const std::string& path);
};

struct YamlReadOptions {
    // The file named in messages.
    std::string file;
    ReadOptions fields;
};

// Reads a record (a data asset, a settings table) from YAML text. References are resolved through
// options.fields.objects when given and refused otherwise.
template <HasFieldTable T>
T ReadYaml(std::string_view text, const YamlReadOptions& options = {}) {
    T record{};
    ReadYamlInto(TableOf<T>(), &record, text, options);
    return record;
}
void ReadYamlInto(const RecordTable& table, void* record, std::string_view text, const YamlReadOptions& options);

}  // namespace engine
