#include "engine/data/yaml_data.hpp"

#include "engine/data/data_error.hpp"
#include "engine/data/document_reading.hpp"

#include <yaml-cpp/yaml.h>

namespace engine {
namespace {

DataValue Convert(const YAML::Node& node, const std::shared_ptr<const std::string>& file, size_t depth) {
    if (depth >= DataValue::kMaxDepth)
        throw DataError(SourcePlace{file, node.Mark().line + 1}, "",
                        "nested deeper than " + std::to_string(DataValue::kMaxDepth) + " levels");
    DataValue value;
    switch (node.Type()) {
        case YAML::NodeType::Undefined:
        case YAML::NodeType::Null:
            break;
        case YAML::NodeType::Scalar:
            // "!" marks a quoted scalar; "?" an unquoted one, whose type the reader decides.
            if (node.Tag() == "!")
                value = DataValue(node.Scalar());
            else
                value = DataValue::Plain(node.Scalar());
            break;
        case YAML::NodeType::Sequence: {
            DataList list;
            list.reserve(node.size());
            for (const auto& item : node) list.push_back(Convert(item, file, depth + 1));
            value = DataValue(std::move(list));
            break;
        }
        case YAML::NodeType::Map: {
            DataMap map;
            for (const auto& entry : node) {
                if (!entry.first.IsScalar())
                    throw DataError(SourcePlace{file, entry.first.Mark().line + 1}, "",
                                    "a map key must be a plain name");
                const std::string& key = entry.first.Scalar();
                if (map.Contains(key))
                    throw DataError(SourcePlace{file, entry.first.Mark().line + 1}, "",
                                    "the key '" + key + "' appears twice in one map");
                // A value is placed at its key's line: a block map or list starts below its key,
                // and the key is where a reader looks.
                DataValue item = Convert(entry.second, file, depth + 1);
                item.SetPlace(SourcePlace{file, entry.first.Mark().line + 1});
                map.InsertOrAssign(key, std::move(item));
            }
            value = DataValue(std::move(map));
            break;
        }
    }
    value.SetPlace(SourcePlace{file, node.Mark().line + 1});
    return value;
}

}  // namespace

DataValue YamlData::Parse(std::string_view text, const std::string& file) {
    auto name = file.empty() ? nullptr : std::make_shared<const std::string>(file);
    YAML::Node root;
    try {
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& error) {
        throw DataError(SourcePlace{name, error.mark.line + 1}, "", "malformed YAML: " + error.msg);
    }
    return Convert(root, name, 0);
}

DataValue YamlData::LoadFile(const std::string& path) { return Parse(ReadDocumentText(path), path); }

void ReadYamlInto(const RecordTable& table, void* record, std::string_view text, const YamlReadOptions& options) {
    ReadWholeRecord(table, record, YamlData::Parse(text, options.file), options.fields);
}

}  // namespace engine
