#pragma once
// YAML text to the neutral data tree, with the line of every value so that errors read
// "scene.yaml:12: unknown field 'x' in MemoryCardsGame". Unquoted scalars stay untyped (they read
// as whatever the field wants); quoted ones are strings. The YAML library stays inside yaml_data.cpp.

#include "engine/data/data_value.hpp"

#include <string>
#include <string_view>

namespace engine {

class YamlData final {
public:
    // The first document of the text. A repeated key is an error. Throws DataError.
    static DataValue Parse(std::string_view text, const std::string& file = {});
    static DataValue LoadFile(const std::string& path);
};

}  // namespace engine
