/*
 * Turns JSON text into a DataValue tree and back, and joins both directions to record tables.
 * Parse first scans the text for the line of each token, then lets the library's event parser
 * drive a builder, which keeps open containers on a stack and hangs each finished value on the one
 * below. The scan and the parser must agree on the number and order of tokens, since lines are
 * handed out purely by count. Syntax errors are thrown from inside the parse, a repeated key only
 * after the parser has stopped. Writing goes through the library's own ordered tree.
 */
#include "engine/data/json_data.hpp"

#include "engine/data/data_error.hpp"
#include "engine/data/document_reading.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The line of every token, in document order, for the parser's events to take in the same order:
// the parser itself tells no positions.
struct TokenLines {
    // Three queues, because an event tells which kind of token it is about. {"a": [1]} gives one
    // key, two containers and one scalar.
    std::vector<int> keys, containers, scalars;
    size_t nextKey = 0, nextContainer = 0, nextScalar = 0;

    explicit TokenLines(std::string_view text) {
        int line = 1;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\n') {
                ++line;
            } else if (c == '"') {
                int start = line;
                size_t j = i + 1;
                for (; j < text.size() && text[j] != '"'; ++j) {
                    // A backslash takes the next character with it, so an escaped quote does not
                    // end the string.
                    if (text[j] == '\\')
                        ++j;
                    else if (text[j] == '\n')
                        ++line;
                }
                // A string is a key exactly when a colon follows it, whitespace aside. This
                // look-ahead leaves `line` alone: the main loop resumes after the closing quote
                // and counts the skipped newlines itself.
                size_t k = j + 1;
                while (k < text.size() && (text[k] == ' ' || text[k] == '\t' || text[k] == '\r' || text[k] == '\n'))
                    ++k;
                (k < text.size() && text[k] == ':' ? keys : scalars).push_back(start);
                i = j;
            } else if (c == '{' || c == '[') {
                containers.push_back(line);
            } else if (c == '-' || (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
                scalars.push_back(line);
                // Swallows the rest of the literal, so that -1.5e+3 yields one entry. Otherwise
                // its later digits would count as further scalars and shift the lines of those
                // that follow.
                while (i + 1 < text.size() && (std::isalnum(static_cast<unsigned char>(text[i + 1])) ||
                                               text[i + 1] == '.' || text[i + 1] == '+' || text[i + 1] == '-'))
                    ++i;
            }
        }
    }
    // Yields 0, meaning no known line, once the queue is used up.
    static int Take(const std::vector<int>& lines, size_t& next) { return next < lines.size() ? lines[next++] : 0; }
    int Key() { return Take(keys, nextKey); }
    int Container() { return Take(containers, nextContainer); }
    int Scalar() { return Take(scalars, nextScalar); }
};

// Builds the data tree straight from parser events, which keeps key order, refuses repeated keys
// and knows the byte offset of each error.
class TreeBuilder final : public nlohmann::json_sax<Json> {
public:
    TreeBuilder(std::string_view text, std::shared_ptr<const std::string> file)
        : _text(text), _file(std::move(file)), _lines(text) {}

    bool null() override { return Put(DataValue(), _lines.Scalar()); }
    bool boolean(bool value) override { return Put(DataValue(value), _lines.Scalar()); }
    bool number_integer(number_integer_t value) override {
        return Put(DataValue(static_cast<int64_t>(value)), _lines.Scalar());
    }
    // The parser reports integers without a minus sign here. 9223372036854775807 still becomes an
    // integer; 9223372036854775808 no longer fits int64_t and becomes a float.
    bool number_unsigned(number_unsigned_t value) override {
        if (value > static_cast<number_unsigned_t>(INT64_MAX))
            return Put(DataValue(static_cast<double>(value)), _lines.Scalar());
        return Put(DataValue(static_cast<int64_t>(value)), _lines.Scalar());
    }
    bool number_float(number_float_t value, const string_t&) override { return Put(DataValue(value), _lines.Scalar()); }
    bool string(string_t& value) override { return Put(DataValue(std::move(value)), _lines.Scalar()); }
    bool binary(binary_t&) override { return Put(DataValue(), _lines.Scalar()); }
    bool start_object(std::size_t) override {
        CheckDepth();
        _stack.push_back({DataValue(DataMap()), {}, 0, _lines.Container()});
        return true;
    }
    // Returning false stops the parser without a parse_error event, and Take throws afterwards. An
    // accepted key waits in its open map until its value, perhaps a whole nested container, is
    // finished.
    bool key(string_t& key) override {
        int line = _lines.Key();
        if (_stack.back().value.AsMap().Contains(key)) {
            _duplicate = key;
            _duplicateLine = line;
            return false;
        }
        _stack.back().key = std::move(key);
        _stack.back().keyLine = line;
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        CheckDepth();
        _stack.push_back({DataValue(DataList()), {}, 0, _lines.Container()});
        return true;
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        std::string message = error.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." -> the part after ": "
        if (auto colon = message.find(": "); colon != std::string::npos) message = message.substr(colon + 2);
        throw DataError(SourcePlace{_file, LineAt(position)}, "", "malformed JSON: " + message);
    }

    // Looks for a repeated key first: after such a stop the outermost container never closed, so
    // _root was not set. The tree is moved out, so this serves one call.
    DataValue Take() {
        if (!_duplicate.empty())
            throw DataError(Place(_duplicateLine), "", "the key '" + _duplicate + "' appears twice in one object");
        return std::move(_root);
    }
    const std::string& Duplicate() const noexcept { return _duplicate; }

private:
    // A container still being filled. `line` is that of its opening bracket; `key` and `keyLine`
    // belong to the entry whose value comes next and are unused in a list.
    struct Open {
        DataValue value;
        std::string key;
        int keyLine;
        int line;
    };

    SourcePlace Place(int line) const { return SourcePlace{_file, line, true}; }

    // Runs before the push, so kMaxDepth containers may be open and the next is refused. This also
    // bounds how deep ToJson recurses on a parsed tree.
    void CheckDepth() const {
        if (_stack.size() >= DataValue::kMaxDepth)
            throw DataError(Place(0), "", fmt::format("nested deeper than {} levels", DataValue::kMaxDepth));
    }

    // `position` counts the characters read, the offending one included, so only newlines before
    // that one count. For a brace, a newline and a bad comma it is 3: the newline at index 1 is
    // seen and the result is 2.
    int LineAt(std::size_t position) const {
        position = std::min(position, _text.size());
        int line = 1;
        for (size_t i = 0; i + 1 < position; ++i)
            if (_text[i] == '\n') ++line;
        return line;
    }

    // A map's entry is placed at its key's line, as in YAML; a list's element at its own.
    bool Put(DataValue value, int line) {
        if (_stack.empty()) {
            value.SetPlace(Place(line));
            _root = std::move(value);
        } else if (_stack.back().value.IsMap()) {
            value.SetPlace(Place(_stack.back().keyLine));
            _stack.back().value.AsMap().InsertOrAssign(_stack.back().key, std::move(value));
        } else {
            value.SetPlace(Place(line));
            _stack.back().value.AsList().push_back(std::move(value));
        }
        return true;
    }
    // Pops before calling Put, so that the finished container lands in its parent, or becomes the
    // root when none is left.
    bool Close() {
        DataValue done = std::move(_stack.back().value);
        int line = _stack.back().line;
        _stack.pop_back();
        return Put(std::move(done), line);
    }

    std::string_view _text;
    std::shared_ptr<const std::string> _file;
    std::vector<Open> _stack;
    TokenLines _lines;
    DataValue _root;
    std::string _duplicate;
    int _duplicateLine = 0;
};

Json ToJson(const DataValue& value) {
    using Type = DataValue::Type;
    switch (value.GetType()) {
        case Type::Null:
            return nullptr;
        case Type::Bool:
            return value.AsBool();
        case Type::Int:
            return value.AsInt();
        case Type::Float:
            return value.AsFloat();
        case Type::String:
            return value.AsString();
        case Type::List: {
            // Starts as an explicit array, because a default Json is null and an empty list would
            // then be written as null, not []. The map below does the same.
            Json list = Json::array();
            for (auto& item : value.AsList()) list.push_back(ToJson(item));
            return list;
        }
        case Type::Map: {
            Json map = Json::object();
            for (auto& [key, item] : value.AsMap()) map[key] = ToJson(item);
            return map;
        }
    }
    return nullptr;
}

}  // namespace

DataValue JsonData::Parse(std::string_view text, const std::string& file) {
    auto name = file.empty() ? nullptr : std::make_shared<const std::string>(file);
    TreeBuilder builder(text, name);
    bool complete = Json::sax_parse(text.begin(), text.end(), &builder);
    if (!complete && builder.Duplicate().empty())
        throw DataError(SourcePlace{name, 0}, "", "malformed JSON");  // the parser reports through parse_error first
    return builder.Take();
}

// Text that is not UTF-8 (YAML lets any bytes through) is written with U+FFFD in place of each
// byte that does not decode, so that the result is always JSON.
std::string JsonData::Write(const DataValue& value, int indent) {
    // The library writes NaN and infinities as null, so those floats do not read back as floats.
    return ToJson(value).dump(indent, ' ', false, Json::error_handler_t::replace);
}

DataValue JsonData::LoadFile(const std::string& path) { return Parse(ReadDocumentText(path), path); }

std::string WriteJsonOf(const RecordTable& table, const void* record, int indent, const WriteOptions& options) {
    return JsonData::Write(WriteRecord(table, record, options), indent);
}

void ReadJsonInto(const RecordTable& table, void* record, std::string_view text, const JsonReadOptions& options) {
    // The text is parsed in full before the record is touched, so malformed JSON or a repeated key
    // leaves the record as it was.
    ReadWholeRecord(table, record, JsonData::Parse(text, options.file), options.fields);
}

}  // namespace engine
