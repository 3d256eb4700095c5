#include "engine/data/yaml_data.hpp"

#include "engine/data/data_error.hpp"
#include "engine/data/document_reading.hpp"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <exception>
#include <istream>
#include <iterator>
#include <optional>
#include <streambuf>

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

// The text read where it lies, not copied into a stream of its own.
class TextBuffer final : public std::streambuf {
public:
    explicit TextBuffer(std::string_view text) {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// Builds the data tree from the parser's events as they come, where a tree of the library's own
// nodes (several blocks for every value) was built first and then copied. It gives what Convert
// gives of that tree: the same values, places and faults, a fault found in the document being
// given only once the parser has read it whole, as a malformed text is told first. A document with
// an alias is left to Convert.
class TreeBuilder final : public YAML::EventHandler {
public:
    // An empty text is a null at no line of the file.
    explicit TreeBuilder(std::shared_ptr<const std::string> file) : _file(std::move(file)) {
        _root.SetPlace(SourcePlace{_file, 0});
    }

    bool SawAlias() const noexcept { return _sawAlias; }
    // The document's root (null for an empty text); throws its first fault.
    DataValue TakeRoot() {
        if (_fault) std::rethrow_exception(_fault);
        return std::move(_root);
    }

    void OnDocumentStart(const YAML::Mark&) override {}
    void OnDocumentEnd() override {}
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override {
        if (Begin(mark, false)) Add(DataValue(), mark);
    }
    void OnAlias(const YAML::Mark&, YAML::anchor_t) override { _sawAlias = true; }
    void OnScalar(const YAML::Mark& mark, const std::string& tag, YAML::anchor_t, const std::string& scalar) override {
        if (!Begin(mark, true)) return;
        Open* map = _open.empty() || !_open.back().value.IsMap() ? nullptr : &_open.back();
        if (map && !map->key) {
            if (map->value.AsMap().Contains(scalar)) {
                Fail(mark, "the key '" + scalar + "' appears twice in one map");
                return;
            }
            map->key = scalar;
            map->keyLine = mark.line + 1;
            return;
        }
        // "!" marks a quoted scalar; "?" an unquoted one, whose type the reader decides.
        Add(tag == "!" ? DataValue(scalar) : DataValue::Plain(scalar), mark);
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        if (!Begin(mark, false)) return;
        _open.push_back({DataValue(DataList()), mark.line + 1});
        // The items gather at their depth and move into a list of just their number when it ends.
        if (_items.size() < _open.size()) _items.resize(_open.size());
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
        if (!Begin(mark, false)) return;
        _open.push_back({DataValue(DataMap()), mark.line + 1});
    }
    void OnSequenceEnd() override {
        if (_fault) return;
        DataList& items = _items[_open.size() - 1];
        DataList list;
        list.reserve(items.size());
        std::move(items.begin(), items.end(), std::back_inserter(list));
        items.clear();
        Close(DataValue(std::move(list)));
    }
    void OnMapEnd() override {
        if (_fault) return;
        Close(std::move(_open.back().value));
    }

private:
    // A list or map being read; a map's key read while its value is still to come.
    struct Open {
        DataValue value;
        int line = 0;
        std::optional<std::string> key;
        int keyLine = 0;
    };

    // Whether a value starting at `mark` is read: not after a fault, nor when it is a map's key that
    // is no plain name, nor when it is nested too deep.
    bool Begin(const YAML::Mark& mark, bool scalar) {
        if (_fault) return false;
        bool key = !_open.empty() && _open.back().value.IsMap() && !_open.back().key;
        if (key && !scalar) return Fail(mark, "a map key must be a plain name");
        if (!key && _open.size() >= DataValue::kMaxDepth)
            return Fail(mark, "nested deeper than " + std::to_string(DataValue::kMaxDepth) + " levels");
        return true;
    }
    bool Fail(const YAML::Mark& mark, const std::string& message) {
        _fault = std::make_exception_ptr(DataError(SourcePlace{_file, mark.line + 1}, "", message));
        return false;
    }
    void Add(DataValue value, const YAML::Mark& mark) {
        value.SetPlace(SourcePlace{_file, mark.line + 1});
        Place(std::move(value));
    }
    void Close(DataValue value) {
        value.SetPlace(SourcePlace{_file, _open.back().line});
        _open.pop_back();
        Place(std::move(value));
    }
    // A value read whole goes into the list or map it is in, or is the root.
    void Place(DataValue value) {
        if (_open.empty()) {
            _root = std::move(value);
            return;
        }
        Open& in = _open.back();
        if (in.value.IsList()) {
            _items[_open.size() - 1].push_back(std::move(value));
            return;
        }
        // A value is placed at its key's line: a block map or list starts below its key, and the
        // key is where a reader looks.
        value.SetPlace(SourcePlace{_file, in.keyLine});
        in.value.AsMap().InsertOrAssign(*in.key, std::move(value));
        in.key.reset();
    }

    std::shared_ptr<const std::string> _file;
    std::vector<Open> _open;
    std::vector<DataList> _items;
    DataValue _root;
    std::exception_ptr _fault;
    bool _sawAlias = false;
};

}  // namespace

DataValue YamlData::Parse(std::string_view text, const std::string& file) {
    auto name = file.empty() ? nullptr : std::make_shared<const std::string>(file);
    TreeBuilder builder(name);
    try {
        TextBuffer buffer(text);
        std::istream in(&buffer);
        YAML::Parser parser(in);
        parser.HandleNextDocument(builder);
    } catch (const YAML::Exception& error) {
        throw DataError(SourcePlace{name, error.mark.line + 1}, "", "malformed YAML: " + error.msg);
    }
    if (builder.SawAlias()) {
        // A document that names a value again: its library's tree shares the value wherever it is
        // named, and is read from there.
        YAML::Node root = YAML::Load(std::string(text));
        return Convert(root, name, 0);
    }
    return builder.TakeRoot();
}

DataValue YamlData::LoadFile(const std::string& path) { return Parse(ReadDocumentText(path), path); }

void ReadYamlInto(const RecordTable& table, void* record, std::string_view text, const YamlReadOptions& options) {
    ReadWholeRecord(table, record, YamlData::Parse(text, options.file), options.fields);
}

}  // namespace engine
