/*
 * Moves data between typed records and DataValue trees by walking tables of field types, and
 * copies and checks records in the same way. Each operation pairs a function that goes over a
 * table's fields with one that switches on the kind of a value, and the two call each other to
 * reach nested records. Reading fills slots in place but sets object references and method
 * bindings aside until ResolveReferences looks up their targets or RefuseReferences rejects them.
 * The addresses of those slots are kept meanwhile, so the records must not move or be destroyed in
 * between.
 */
#include "engine/data/field_walker.hpp"

#include "engine/data/asset_ref.hpp"
#include "engine/data/data_error.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/method_binding.hpp"
#include "engine/data/type_registry.hpp"

#include <fmt/format.h>
#include <charconv>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <stdexcept>

namespace engine {

// The asset is resolved at once and handed over in a source that already holds it. A name that
// resolves to nothing gives null instead of an empty source, and the reader turns that null into
// its "no ... asset" error.
std::shared_ptr<AssetSource> AssetResolver::DeferAsset(const std::type_info& type, std::string_view name) {
    auto asset = ResolveAsset(type, name);
    return asset ? std::make_shared<HeldAssetSource>(std::move(asset)) : nullptr;
}

namespace {

// Appends one key to a JSON pointer. A '/' inside the key would read as a new step and a '~' as
// the start of an escape, so both are replaced: path "/a" with key "b/c~d" gives "/a/b~1c~0d".
std::string Child(std::string_view path, std::string_view key) {
    std::string result(path);
    result += '/';
    for (char c : key) {
        if (c == '~')
            result += "~0";
        else if (c == '/')
            result += "~1";
        else
            result += c;
    }
    return result;
}

std::string Child(std::string_view path, size_t index) { return std::string(path) + "/" + std::to_string(index); }

const TypeRegistry& RegistryOr(const TypeRegistry* registry) { return registry ? *registry : TypeRegistry::Global(); }

// Takes the text only if all of it is one decimal integer that fits int64_t: "12" and "+12" give
// 12, while "12px", "1.5", a lone "+" and a number out of range give nothing.
std::optional<int64_t> ParseInt(std::string_view text) {
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is cut off first.
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character it cannot use, so the end has to be
    // compared as well: "12px" parses as 12 with two characters left over.
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Works as ParseInt does but takes fractions and exponents, and from_chars also accepts the
// spellings "inf" and "nan". A caller that needs a finite value has to test for it.
std::optional<double> ParseDouble(std::string_view text) {
    if (!text.empty() && text[0] == '+') text.remove_prefix(1);
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A float as its shortest decimal spelling, then as double: 0.1f becomes 0.1, not 0.10000000149.
double FloatToDouble(float value) {
    // Infinity and NaN have no decimal spelling to shorten, so they are passed on unchanged.
    if (!std::isfinite(value)) return value;
    auto text = fmt::format("{}", value);
    // The optional is read without a test because the text is a finite number that fmt has just
    // written in a form ParseDouble takes in full.
    return *ParseDouble(text);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Accepts '#' with six or eight hex digits and gives nothing for another length or a bad digit.
// Each pair becomes a component from 0 to 1, so "#ff8000" gives 1, 128/255 (about 0.502) and 0,
// and alpha keeps its starting value of 1.
std::optional<glm::vec4> ParseHexColor(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    glm::vec4 color(1.0f);
    // The index steps over digit pairs, which begin after the '#': i = 2 reads characters 3 and 4
    // and fills component 1. Seven characters end the loop after i = 4, nine after i = 6.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        int high = HexDigit(text[i + 1]), low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        color[static_cast<int>(i / 2)] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return color;
}

DataValue FloatList(std::initializer_list<float> values) {
    DataList list;
    for (float v : values) list.emplace_back(FloatToDouble(v));
    return list;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading

struct RecordReader::State {
    ReadOptions options;
    const TypeRegistry* registry;

    // A reference that was read but not yet looked up. Its type and slot are raw pointers, so both
    // the type description and the record must stay where they are until it is resolved. The owner
    // and path are spelled out in full because the reader's names and segments have moved on by
    // then.
    struct Pending {
        const ValueType* type;
        void* slot;
        std::string reference;
        std::string method;  // for bindings
        std::string owner;   // "field 'x' in Type"
        SourcePlace place;
        std::string path;
    };
    // Grows in reading order over as many reads as the caller makes, and is emptied by
    // ResolveReferences.
    std::vector<Pending> pending;

    // Where in the document the reader is, kept as views and spelled out only for messages.
    struct Segment {
        // A null data pointer marks a list index. An empty key from the document still has a
        // non-null pointer, so it counts as a key.
        std::string_view key;
        size_t index;
    };
    std::string basePath;
    std::vector<Segment> segments;

    // Keeps one segment on the stack for as long as it lives. The destructor takes it off on a
    // normal return and also when a DataError passes through, so the stack is right again for the
    // next read. A copy would pop a second segment, hence no copying. The key is held as a view,
    // so its string must outlive the guard.
    struct Enter {
        Enter(State& state, std::string_view key) : state(state) { state.segments.push_back({key, 0}); }
        Enter(State& state, size_t index) : state(state) { state.segments.push_back({{}, index}); }
        ~Enter() { state.segments.pop_back(); }
        Enter(const Enter&) = delete;
        Enter& operator=(const Enter&) = delete;
        State& state;
    };

    // The JSON pointer of the value being read.
    std::string Path() const {
        std::string path = basePath;
        for (auto& segment : segments)
            path = segment.key.data() ? Child(path, segment.key) : Child(path, segment.index);
        return path;
    }

    // What is being read, for messages.
    std::string recordName;
    std::string fieldName;

    // Falls back from the field to the record and then to "the document", so a message has a
    // subject even when a lone value is read.
    std::string Owner() const {
        if (fieldName.empty()) return recordName.empty() ? std::string("the document") : recordName;
        return fmt::format("field '{}' in {}", fieldName, recordName);
    }

    // The path is built here, so the Enter guards of the failing value must still be alive when
    // this is called.
    [[noreturn]] void Fail(const DataValue& at, const std::string& problem) const {
        throw DataError(at.Place(), Path(), problem);
    }

    std::string Describe(const DataValue& data) const {
        using Type = DataValue::Type;
        switch (data.GetType()) {
            case Type::String:
                return fmt::format("'{}'", data.AsString());
            case Type::Int:
                return std::to_string(data.AsInt());
            case Type::Float:
                return fmt::format("{}", data.AsFloat());
            case Type::Bool:
                return data.AsBool() ? "true" : "false";
            default:
                return data.TypeName();
        }
    }

    [[noreturn]] void Expected(const DataValue& data, std::string_view what) const {
        Fail(data, fmt::format("{} wants {}, not {}", Owner(), what, Describe(data)));
    }

    // Takes integers and floats as they are and parses text only if it is plain. Any other string
    // is refused, even one that looks like a number.
    double Number(const DataValue& data) const {
        using Type = DataValue::Type;
        if (data.GetType() == Type::Int) return static_cast<double>(data.AsInt());
        if (data.GetType() == Type::Float) return data.AsFloat();
        if (data.IsPlain())
            if (auto parsed = ParseDouble(data.AsString())) return *parsed;
        Expected(data, "a number");
    }

    // Gets a whole number from an integer, a float without a fraction or plain text, then holds it
    // to [min, max]. A float of 3.0 gives 3 and 3.5 is refused as not whole, while 300 in a range
    // of [0, 255] is whole but fails the range test.
    int64_t Integer(const DataValue& data, int64_t min, int64_t max, const std::string& typeName) const {
        using Type = DataValue::Type;
        std::optional<int64_t> value;
        // The limit of 9.2e18 lies just under the largest int64_t, about 9.223e18. Casting a float
        // beyond that range is undefined, so infinity and huge values have to be stopped before
        // the cast. NaN is already out, as it does not equal its own trunc.
        if (data.GetType() == Type::Int)
            value = data.AsInt();
        else if (data.GetType() == Type::Float && std::trunc(data.AsFloat()) == data.AsFloat() &&
                 std::abs(data.AsFloat()) < 9.2e18)
            value = static_cast<int64_t>(data.AsFloat());
        else if (data.IsPlain())
            value = ParseInt(data.AsString());
        if (!value) Expected(data, "a whole number");
        if (*value < min || *value > max)
            Fail(data, fmt::format("{}: {} does not fit {} [{}, {}]", Owner(), *value, typeName, min, max));
        return *value;
    }

    const std::string& Text(const DataValue& data) const {
        if (!data.IsString()) Expected(data, "a string");
        return data.AsString();
    }

    // Reads in the order of the document, not of the table, and stores each value as it goes.
    // Fields the data does not name keep what the record held, and after a DataError the fields
    // read before it stay changed.
    void Record(const RecordTable& table, void* record, const DataValue& data) {
        if (!data.IsMap()) Expected(data, fmt::format("a map of {} fields", table.Name()));
        // The outer names are put back at the end, so that a message raised after a nested record
        // names the outer field again.
        std::string outerRecord = std::exchange(recordName, table.Name());
        std::string outerField = std::exchange(fieldName, {});
        for (auto& [key, value] : data.AsMap()) {
            const FieldInfo* field = table.FindField(key);
            if (!field) {
                if (options.unknownNames == UnknownNames::Ignore) continue;
                // A line of 0 or less means the value carries no place of its own, so the message
                // points at the map that holds it.
                const DataValue& at = value.Place().line > 0 ? value : data;
                // The guard adds the unknown key to the path that Fail is about to build.
                Enter entered(*this, key);
                Fail(at, fmt::format("unknown field '{}' in {}", key, table.Name()));
            }
            fieldName = key;
            Enter entered(*this, key);
            Value(*field->type, field->access(record), value);
        }
        // Only the presence of the key counts here. A required object reference given as null
        // passes this loop, and CheckRecord is what reports it as not set.
        for (auto& field : table.Fields())
            if (field.presence == Presence::Required && !data.AsMap().Contains(field.name))
                Fail(data, fmt::format("missing required field '{}' in {}", field.name, table.Name()));
        recordName = std::move(outerRecord);
        fieldName = std::move(outerField);
    }

    // Stores one value in a slot that must really hold the C++ type belonging to type.kind, since
    // the casts below are not checked. It calls itself for the elements of lists, maps and
    // optionals.
    void Value(const ValueType& type, void* slot, const DataValue& data) {
        // Null empties the kinds listed here and is refused for the others, so the second switch
        // does not have to deal with it.
        if (data.IsNull()) {
            switch (type.kind) {
                case ValueKind::Optional:
                case ValueKind::Polymorphic:
                case ValueKind::ObjectRef:
                    type.clear(slot);
                    return;
                case ValueKind::AssetRef:
                    type.setAsset(slot, {}, nullptr);
                    return;
                case ValueKind::Method:
                    *static_cast<MethodBinding*>(slot) = MethodBinding();
                    return;
                case ValueKind::EnumKey:
                    *static_cast<EnumKey*>(slot) = EnumKey();
                    return;
                default:
                    Expected(data, type.name);
            }
        }
        switch (type.kind) {
            case ValueKind::Bool: {
                if (data.GetType() == DataValue::Type::Bool) {
                    *static_cast<bool*>(slot) = data.AsBool();
                    return;
                }
                // These three spellings of each word count and nothing else does: neither yes nor
                // the number 1 is taken as true.
                if (data.IsPlain()) {
                    auto& text = data.AsString();
                    if (text == "true" || text == "True" || text == "TRUE") {
                        *static_cast<bool*>(slot) = true;
                        return;
                    }
                    if (text == "false" || text == "False" || text == "FALSE") {
                        *static_cast<bool*>(slot) = false;
                        return;
                    }
                }
                Expected(data, "true or false");
            }
            case ValueKind::Int:
                type.setInt(slot, Integer(data, type.min, type.max, type.name));
                return;
            case ValueKind::Float: {
                double value = Number(data);
                // Infinity and NaN pass, since a float can hold them. A finite value such as 1e39
                // is larger than any float and is refused before the cast.
                if (std::isfinite(value) && std::abs(value) > std::numeric_limits<float>::max())
                    Fail(data, fmt::format("{}: {} does not fit a float", Owner(), value));
                *static_cast<float*>(slot) = static_cast<float>(value);
                return;
            }
            case ValueKind::Double:
                *static_cast<double*>(slot) = Number(data);
                return;
            case ValueKind::String:
                *static_cast<std::string*>(slot) = Text(data);
                return;
            case ValueKind::Vec2:
                *static_cast<glm::vec2*>(slot) = Floats<2>(data, "a list of 2 numbers");
                return;
            case ValueKind::Vec3:
                *static_cast<glm::vec3*>(slot) = Floats<3>(data, "a list of 3 numbers");
                return;
            case ValueKind::Vec4:
                *static_cast<glm::vec4*>(slot) = Floats<4>(data, "a list of 4 numbers");
                return;
            case ValueKind::IVec2: {
                if (!data.IsList() || data.AsList().size() != 2) Expected(data, "a list of 2 whole numbers");
                // Both numbers are read into a local first, so a failure at the second leaves the
                // slot as it was.
                glm::ivec2 result;
                for (size_t i = 0; i < 2; ++i) {
                    Enter entered(*this, i);
                    result[static_cast<int>(i)] = static_cast<int>(Integer(
                        data.AsList()[i], std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), "int"));
                }
                *static_cast<glm::ivec2*>(slot) = result;
                return;
            }
            case ValueKind::Quat: {
                const char* wanted = "[x, y, z, w] or Euler angles [x, y, z] in degrees";
                // The length of the list picks the form: three numbers are Euler angles, turned
                // from degrees to radians. Other data goes on to Floats<4>, which refuses whatever
                // is not a list of four.
                if (data.IsList() && data.AsList().size() == 3) {
                    *static_cast<glm::quat*>(slot) = glm::quat(glm::radians(Floats<3>(data, wanted)));
                    return;
                }
                // The data puts w last but the glm constructor takes it first, so [0, 0, 0, 1]
                // becomes quat(1, 0, 0, 0), the identity.
                auto v = Floats<4>(data, wanted);
                *static_cast<glm::quat*>(slot) = glm::quat(v.w, v.x, v.y, v.z);
                return;
            }
            case ValueKind::Color: {
                const char* wanted = "a colour: \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]";
                // A string has to be a hex colour. Lists are stored as written, with no division
                // by 255, so [1, 0, 0] is the same red as "#ff0000", and three numbers get an
                // alpha of 1.
                if (data.IsString()) {
                    auto color = ParseHexColor(data.AsString());
                    if (!color) Expected(data, wanted);
                    *static_cast<glm::vec4*>(slot) = *color;
                    return;
                }
                if (data.IsList() && data.AsList().size() == 3) {
                    *static_cast<glm::vec4*>(slot) = glm::vec4(Floats<3>(data, wanted), 1.0f);
                    return;
                }
                *static_cast<glm::vec4*>(slot) = Floats<4>(data, wanted);
                return;
            }
            case ValueKind::Enum: {
                // A string is looked up by name, while a number only has to lie between Min and
                // Max of the table. WriteValue puts out the number where it finds no name, and
                // this is the way such a value is read back.
                const EnumTable& table = *type.enumTable;
                std::optional<int64_t> value;
                if (data.IsString())
                    value = table.TryParse(data.AsString());
                else if (data.GetType() == DataValue::Type::Int || data.GetType() == DataValue::Type::Float)
                    value = Integer(data, table.Min(), table.Max(), table.TypeName());
                if (!value)
                    Fail(data, fmt::format("{}: {} is not a member of {}", Owner(), Describe(data), table.TypeName()));
                type.setInt(slot, *value);
                return;
            }
            case ValueKind::EnumKey: {
                // std::invalid_argument knows nothing of the document, so it is turned into a
                // DataError that carries the place and path.
                try {
                    *static_cast<EnumKey*>(slot) = EnumKey::Parse(Text(data), *registry);
                } catch (const std::invalid_argument& error) {
                    Fail(data, fmt::format("{}: {}", Owner(), error.what()));
                }
                return;
            }
            case ValueKind::List: {
                if (!data.IsList()) Expected(data, type.name);
                auto& items = data.AsList();
                const ValueType& element = type.element();
                // Emptying the list first makes each element a new one. Otherwise a list that held
                // three records and is given two would keep old values in the fields the data
                // leaves out. The full size is set before the first element is read, because a
                // reference inside an element puts its slot address in pending, and a later resize
                // could move it.
                type.resize(slot, 0);
                type.resize(slot, items.size());
                for (size_t i = 0; i < items.size(); ++i) {
                    Enter entered(*this, i);
                    Value(element, type.at(slot, i), items[i]);
                }
                return;
            }
            case ValueKind::Map: {
                if (!data.IsMap()) Expected(data, type.name);
                const ValueType& element = type.element();
                type.clear(slot);
                // Room for all entries is made before the first insert, as an earlier value may
                // already have left its slot address in pending.
                type.reserve(slot, data.AsMap().Size());
                for (auto& [key, value] : data.AsMap()) {
                    Enter entered(*this, key);
                    Value(element, type.insert(slot, key), value);
                }
                return;
            }
            case ValueKind::Optional:
                // Null was dealt with above, so there is a value to hold, and the new slot is
                // filled like any plain value of the element type.
                Value(type.element(), type.emplace(slot), data);
                return;
            case ValueKind::Record:
                Record(type.table(), slot, data);
                return;
            case ValueKind::Polymorphic:
                Polymorphic(type, slot, data);
                return;
            case ValueKind::ObjectRef:
                // The slot is not written yet and keeps its old content until ResolveReferences
                // finds the object.
                pending.push_back({&type, slot, Text(data), {}, Owner(), data.Place(), Path()});
                return;
            case ValueKind::AssetRef: {
                auto& name = Text(data);
                // A reader without an asset resolver works until the data names an asset; a null
                // asset reference is handled earlier and does not get here.
                if (!options.assets)
                    Fail(data, fmt::format("{} names the asset '{}' but no assets are available here", Owner(), name));
                // Types with setAssetSource receive a source from DeferAsset, and others receive
                // the resolved asset itself. In both cases null counts as a missing asset, and the
                // slot is written only after that test.
                if (type.setAssetSource) {
                    auto source = options.assets->DeferAsset(*type.assetType, name);
                    if (!source) Fail(data, fmt::format("{}: no {} asset '{}'", Owner(), type.targetName, name));
                    type.setAssetSource(slot, name, std::move(source));
                    return;
                }
                auto asset = options.assets->ResolveAsset(*type.assetType, name);
                if (!asset) Fail(data, fmt::format("{}: no {} asset '{}'", Owner(), type.targetName, name));
                type.setAsset(slot, name, std::move(asset));
                return;
            }
            case ValueKind::Method: {
                const char* wanted = "a binding {target: reference, method: Name}";
                if (!data.IsMap()) Expected(data, wanted);
                const DataValue* target = data.Find("target");
                const DataValue* method = data.Find("method");
                // Both strings must be there and nothing else. The size test refuses a third key
                // even when unknown names are otherwise ignored.
                if (!target || !method || data.AsMap().Size() != 2 || !target->IsString() || !method->IsString())
                    Expected(data, wanted);
                pending.push_back({&type, slot, target->AsString(), method->AsString(), Owner(), data.Place(), Path()});
                return;
            }
        }
    }

    // The length is tested before any entry is read. Each number is then read under its own index,
    // so a bad third entry is reported at a path ending in "/2".
    template <int N>
    glm::vec<N, float> Floats(const DataValue& data, const char* wanted) {
        if (!data.IsList() || data.AsList().size() != static_cast<size_t>(N)) Expected(data, wanted);
        glm::vec<N, float> result;
        for (int i = 0; i < N; ++i) {
            auto index = static_cast<size_t>(i);
            Enter entered(*this, index);
            result[i] = static_cast<float>(Number(data.AsList()[index]));
        }
        return result;
    }

    // Picks the subtype by name, as in {Sphere: {radius: 2}}, or by the fields present, as in
    // {radius: 2}. The named form is tried first, so it wins where a single key with a map or null
    // could be read either way.
    void Polymorphic(const ValueType& type, void* slot, const DataValue& data) {
        auto subtypes = registry->SubtypesOf(*type.base);
        if (subtypes.empty()) Fail(data, fmt::format("{}: no subtype of {} is registered", Owner(), type.name));
        if (!data.IsMap()) Expected(data, fmt::format("a map of {} fields", type.name));
        auto& map = data.AsMap();

        // {Subtype: {fields}} names the subtype.
        if (map.Size() == 1) {
            auto& [key, inner] = *map.begin();
            for (auto* subtype : subtypes)
                if (subtype->name == key && (inner.IsMap() || inner.IsNull())) {
                    Enter entered(*this, key);
                    // A subtype with a null value counts as having no fields: {Sphere: null} reads
                    // like {Sphere: {}}, and Record still asks for the required ones.
                    Create(type, *subtype, slot, inner.IsNull() ? DataValue(DataMap()) : inner);
                    return;
                }
        }

        // Otherwise the subtype is the one whose fields hold the names present: the one that knows
        // the most of them (all, unless unknown names are ignored) and has its required fields,
        // and among those the one with the fewest fields.
        const RecordType* best = nullptr;
        // Suppose Sphere has radius, Capsule has radius and height, and none is required. For
        // {radius: 2} both know one name, and Sphere wins with one field against two. For {radius:
        // 2, height: 3} Capsule wins, as it knows both names.
        size_t bestKnown = 0, bestFields = 0;
        std::vector<const RecordType*> tied;
        for (auto* subtype : subtypes) {
            const RecordTable& table = *subtype->table;
            size_t known = 0;
            for (auto& [key, value] : map)
                if (table.FindField(key)) ++known;
            // When unknown names are refused, a subtype has to know every key. Those that remain
            // are equal on known names, so the number of fields alone decides.
            if (options.unknownNames == UnknownNames::Refuse && known != map.Size()) continue;
            bool complete = true;
            for (auto& field : table.Fields())
                if (field.presence == Presence::Required && !map.Contains(field.name)) complete = false;
            if (!complete) continue;
            size_t fields = table.Fields().size();
            if (!best || known > bestKnown || (known == bestKnown && fields < bestFields)) {
                best = subtype;
                bestKnown = known;
                bestFields = fields;
                // Whatever tied with the former best is beaten along with it.
                tied.clear();
            } else if (known == bestKnown && fields == bestFields) {
                tied.push_back(subtype);
            }
        }
        std::string names;
        for (auto& [key, value] : map) names += (names.empty() ? "" : ", ") + key;
        if (!best)
            Fail(data, fmt::format("{}: no subtype of {} has the fields {}", Owner(), type.name,
                                   names.empty() ? "(none)" : names));
        // Taking the first of several equal subtypes would make the result hang on the order in
        // which the registry lists them. The message names the candidates instead and shows the
        // form that picks one; fmt prints each doubled brace as one, giving {Sphere: {...}}.
        if (!tied.empty()) {
            std::string candidates = best->name;
            for (auto* other : tied) candidates += " or " + other->name;
            Fail(data, fmt::format("{}: the fields {} fit {}; write {{{}: {{...}}}}", Owner(),
                                   names.empty() ? "(none)" : names, candidates, best->name));
        }
        Create(type, *best, slot, data);
    }

    void Create(const ValueType& type, const RecordType& subtype, void* slot, const DataValue& fields) {
        // The subtype was taken from SubtypesOf for this same base, so the cast is used without a
        // test for null.
        const PolyCast* cast = subtype.CastTo(*type.base);
        void* record = cast->create(slot);
        Record(*subtype.table, record, fields);
    }

    // Turns a malformed reference and one that finds nothing into a DataError with the place and
    // path saved during reading. A normal return holds at least one object.
    std::vector<Object*> Candidates(ObjectResolver& objects, const Pending& reference) const {
        std::vector<Object*> found;
        try {
            found = objects.ResolveObject(reference.reference);
        } catch (const std::invalid_argument& error) {
            throw DataError(reference.place, reference.path, fmt::format("{}: {}", reference.owner, error.what()));
        }
        if (found.empty())
            throw DataError(reference.place, reference.path,
                            fmt::format("{}: nothing at '{}'", reference.owner, reference.reference));
        return found;
    }

    // Several objects may answer to one reference, and their order decides, as the first that fits
    // is taken. For an object reference that is the first one setObject accepts, and for a binding
    // the first one with a method of the given name.
    void Resolve(ObjectResolver& objects, const Pending& reference) {
        auto candidates = Candidates(objects, reference);
        if (reference.type->kind == ValueKind::ObjectRef) {
            for (Object* candidate : candidates)
                if (reference.type->setObject(reference.slot, candidate)) return;
            throw DataError(
                reference.place, reference.path,
                fmt::format("{}: '{}' has no {}", reference.owner, reference.reference, reference.type->targetName));
        }
        for (Object* candidate : candidates)
            if (const MethodInfo* method = registry->FindMethod(*candidate, reference.method)) {
                *static_cast<MethodBinding*>(reference.slot) =
                    MethodBinding(Handle<Object>(candidate), reference.method, method->call);
                return;
            }
        throw DataError(
            reference.place, reference.path,
            fmt::format("{}: '{}' has no method '{}'", reference.owner, reference.reference, reference.method));
    }
};

// The options are copied, but the asset resolver and the registry are held by pointer, so both
// must outlive the reader.
RecordReader::RecordReader(ReadOptions options) : _state(std::make_unique<State>()) {
    _state->options = options;
    _state->registry = &RegistryOr(options.registry);
}

RecordReader::~RecordReader() = default;

void RecordReader::Read(const RecordTable& table, void* record, const DataValue& data, std::string_view path) {
    _state->basePath = path;
    _state->Record(table, record, data);
}

// No record surrounds the value, so the names are cleared to keep those of an earlier read out of
// its messages.
void RecordReader::ReadValue(const ValueType& type, void* slot, const DataValue& data, std::string_view path) {
    _state->basePath = path;
    _state->recordName.clear();
    _state->fieldName.clear();
    _state->Value(type, slot, data);
}

// Call this once the objects can be found and while the records are still in place. The list is
// moved out first, so a throw at one reference drops the ones after it, and a second call does not
// go over them again.
void RecordReader::ResolveReferences(ObjectResolver& objects) {
    auto pending = std::move(_state->pending);
    _state->pending.clear();
    for (auto& reference : pending) _state->Resolve(objects, reference);
}

// Reports the first pending reference and leaves the list as it is. With nothing pending it does
// nothing.
void RecordReader::RefuseReferences() const {
    if (_state->pending.empty()) return;
    auto& first = _state->pending.front();
    throw DataError(
        first.place, first.path,
        fmt::format("{} refers to '{}', but nothing can be referred to here", first.owner, first.reference));
}

// ---------------------------------------------------------------------------------------------
// Writing

namespace {

DataValue WriteValue(const ValueType& type, const void* slot, const WriteOptions& options);

// An unset optional is left out of the map, while an unset object reference, for example, is
// written as null. The record is not changed: const is cast away only because access takes a plain
// pointer.
DataValue WriteFields(const RecordTable& table, const void* record, const WriteOptions& options) {
    DataMap map;
    for (auto& field : table.Fields()) {
        const void* value = field.access(const_cast<void*>(record));
        if (field.type->kind == ValueKind::Optional && !field.type->has(value)) continue;
        map.InsertOrAssign(field.name, WriteValue(*field.type, value, options));
    }
    return map;
}

// A writer without referenceOf works until an object has to be named. The error is a logic_error
// because no document place is involved.
std::string ReferenceText(const Object& object, const WriteOptions& options) {
    if (!options.referenceOf)
        throw std::logic_error(
            fmt::format("{} is referred to, but the writer was given no way to name objects", object.TypeName()));
    return options.referenceOf(object);
}

DataValue WriteValue(const ValueType& type, const void* slot, const WriteOptions& options) {
    switch (type.kind) {
        case ValueKind::Bool:
            return *static_cast<const bool*>(slot);
        case ValueKind::Int:
            return type.getInt(slot);
        case ValueKind::Float:
            return FloatToDouble(*static_cast<const float*>(slot));
        case ValueKind::Double:
            return *static_cast<const double*>(slot);
        case ValueKind::String:
            return *static_cast<const std::string*>(slot);
        case ValueKind::Vec2: {
            auto& v = *static_cast<const glm::vec2*>(slot);
            return FloatList({v.x, v.y});
        }
        case ValueKind::Vec3: {
            auto& v = *static_cast<const glm::vec3*>(slot);
            return FloatList({v.x, v.y, v.z});
        }
        case ValueKind::IVec2: {
            auto& v = *static_cast<const glm::ivec2*>(slot);
            return DataList{DataValue(int64_t{v.x}), DataValue(int64_t{v.y})};
        }
        case ValueKind::Vec4:
        case ValueKind::Color: {
            // A colour is put out as numbers too, not as hex text. Hex has steps of 1/255, so 0.5
            // would come back as 128/255, about 0.502.
            auto& v = *static_cast<const glm::vec4*>(slot);
            return FloatList({v.x, v.y, v.z, v.w});
        }
        case ValueKind::Quat: {
            auto& q = *static_cast<const glm::quat*>(slot);
            // w goes last, which is the order the reader expects in a list of four.
            return FloatList({q.x, q.y, q.z, q.w});
        }
        case ValueKind::Enum: {
            int64_t value = type.getInt(slot);
            if (auto* name = type.enumTable->FindName(value)) return *name;
            return value;
        }
        case ValueKind::EnumKey: {
            auto& key = *static_cast<const EnumKey*>(slot);
            return key.IsSet() ? DataValue(key.ToString()) : DataValue();
        }
        case ValueKind::List: {
            DataList list;
            const ValueType& element = type.element();
            size_t count = type.size(slot);
            for (size_t i = 0; i < count; ++i)
                list.push_back(WriteValue(element, type.at(const_cast<void*>(slot), i), options));
            return list;
        }
        case ValueKind::Map: {
            DataMap map;
            const ValueType& element = type.element();
            size_t count = type.size(slot);
            for (size_t i = 0; i < count; ++i)
                map.InsertOrAssign(type.keyAt(slot, i),
                                   WriteValue(element, type.at(const_cast<void*>(slot), i), options));
            return map;
        }
        case ValueKind::Optional:
            if (!type.has(slot)) return {};
            return WriteValue(type.element(), type.value(const_cast<void*>(slot)), options);
        case ValueKind::Record:
            return WriteFields(type.table(), slot, options);
        case ValueKind::Polymorphic: {
            if (!type.has(slot)) return {};
            // The registry is asked for the object's real type, not the declared base, and the
            // type found must also cast to that base. If either step fails there is no table to
            // write from.
            const std::type_info& dynamic = type.dynamicType(slot);
            const RecordType* subtype = RegistryOr(options.registry).Find(dynamic);
            const PolyCast* cast = subtype ? subtype->CastTo(*type.base) : nullptr;
            if (!cast)
                throw std::logic_error(
                    fmt::format("{} is not registered as a subtype of {}", ReadableTypeName(dynamic), type.name));
            DataMap map;
            // The subtype is named even where its fields alone would identify it, so reading it
            // back does not need the match by fields.
            map.InsertOrAssign(subtype->name, WriteFields(*subtype->table, cast->get(slot), options));
            return map;
        }
        case ValueKind::ObjectRef: {
            // getObject gives null both for a reference that was not set and for one whose object
            // is gone, so the two look the same in the output.
            Object* object = type.getObject(slot);
            return object ? DataValue(ReferenceText(*object, options)) : DataValue();
        }
        case ValueKind::AssetRef: {
            auto& name = type.assetName(slot);
            return name.empty() ? DataValue() : DataValue(name);
        }
        case ValueKind::Method: {
            auto& binding = *static_cast<const MethodBinding*>(slot);
            Object* target = binding.Target().TryGet();
            if (!target) return {};
            DataMap map;
            map.InsertOrAssign("target", ReferenceText(*target, options));
            map.InsertOrAssign("method", binding.Method());
            return map;
        }
    }
    // Every case above returns, so this is reached only by a kind the switch does not list.
    return {};
}

}  // namespace

DataValue WriteRecord(const RecordTable& table, const void* record, const WriteOptions& options) {
    return WriteFields(table, record, options);
}

// ---------------------------------------------------------------------------------------------
// Copying

namespace {

void CopyValue(const ValueType& type, void* to, const void* from, const ObjectRemap& remap,
               const TypeRegistry& registry);

// Both records are walked by one table, so both must be of its type. Members that the table does
// not list stay as they were in the target.
void CopyFields(const RecordTable& table, void* to, const void* from, const ObjectRemap& remap,
                const TypeRegistry& registry) {
    for (auto& field : table.Fields())
        CopyValue(*field.type, field.access(to), field.access(const_cast<void*>(from)), remap, registry);
}

void CopyValue(const ValueType& type, void* to, const void* from, const ObjectRemap& remap,
               const TypeRegistry& registry) {
    switch (type.kind) {
        case ValueKind::ObjectRef: {
            Object* object = type.getObject(from);
            if (!object) {
                type.assign(to, from);  // unset or dead stays so
                return;
            }
            // The copy refers to what remap gives for the object, so objects copied as a group can
            // refer to one another instead of to the originals. The mapped object must be of a
            // type the reference accepts.
            Object* mapped = remap(object);
            if (!type.setObject(to, mapped))
                throw std::logic_error(fmt::format("the copy of a {} is a {}", type.targetName, mapped->TypeName()));
            return;
        }
        case ValueKind::Method: {
            auto& source = *static_cast<const MethodBinding*>(from);
            // A live target goes through remap, and the method name and callable are taken over
            // with no new lookup in the registry. Without a live target the source binding is
            // copied whole.
            Object* target = source.Target().TryGet();
            *static_cast<MethodBinding*>(to) =
                target ? MethodBinding(Handle<Object>(remap(target)), source.Method(), source.Callable()) : source;
            return;
        }
        case ValueKind::List: {
            const ValueType& element = type.element();
            size_t count = type.size(from);
            // Old elements are dropped first, as in reading, so the copy starts from new ones.
            type.resize(to, 0);
            type.resize(to, count);
            for (size_t i = 0; i < count; ++i)
                CopyValue(element, type.at(to, i), type.at(const_cast<void*>(from), i), remap, registry);
            return;
        }
        case ValueKind::Map: {
            const ValueType& element = type.element();
            size_t count = type.size(from);
            type.clear(to);
            type.reserve(to, count);
            for (size_t i = 0; i < count; ++i)
                CopyValue(element, type.insert(to, type.keyAt(from, i)), type.at(const_cast<void*>(from), i), remap,
                          registry);
            return;
        }
        case ValueKind::Optional:
            if (!type.has(from)) {
                type.clear(to);
                return;
            }
            CopyValue(type.element(), type.emplace(to), type.value(const_cast<void*>(from)), remap, registry);
            return;
        case ValueKind::Record:
            CopyFields(type.table(), to, from, remap, registry);
            return;
        case ValueKind::Polymorphic: {
            if (!type.has(from)) {
                type.clear(to);
                return;
            }
            // The target gets a new object of the source's real type, and the fields are then
            // copied one by one so that references inside it go through remap too.
            const std::type_info& dynamic = type.dynamicType(from);
            const RecordType* subtype = registry.Find(dynamic);
            const PolyCast* cast = subtype ? subtype->CastTo(*type.base) : nullptr;
            if (!cast)
                throw std::logic_error(fmt::format("cannot copy a {}: it is not registered as a subtype of {}",
                                                   ReadableTypeName(dynamic), type.name));
            CopyFields(*subtype->table, cast->create(to), cast->get(from), remap, registry);
            return;
        }
        // The remaining kinds hold no object reference for remap to change, so the value is
        // assigned whole.
        default:
            type.assign(to, from);
            return;
    }
}

}  // namespace

// The two records must be different objects, because lists and maps in the target are emptied
// before their elements are read from the source.
void CopyRecord(const RecordTable& table, void* to, const void* from, const ObjectRemap& remap,
                const TypeRegistry* registry) {
    CopyFields(table, to, from, remap, RegistryOr(registry));
}

// ---------------------------------------------------------------------------------------------
// Checking

namespace {

void CheckValue(const ValueType& type, const void* slot, bool required, const std::string& path,
                const TypeRegistry& registry, std::vector<std::string>& problems);

// Paths here have no leading slash and no escapes, unlike those of the reader: field target in the
// third entry of items is "items/2/target".
void CheckFields(const RecordTable& table, const void* record, const std::string& path, const TypeRegistry& registry,
                 std::vector<std::string>& problems) {
    for (auto& field : table.Fields())
        CheckValue(*field.type, field.access(const_cast<void*>(record)), field.presence == Presence::Required,
                   path.empty() ? field.name : path + "/" + field.name, registry, problems);
}

// The required flag applies to the field itself. Elements of lists and maps and the content of an
// optional are checked without it, so an unset reference in a list is no problem, while a
// destroyed one is.
void CheckValue(const ValueType& type, const void* slot, bool required, const std::string& path,
                const TypeRegistry& registry, std::vector<std::string>& problems) {
    switch (type.kind) {
        case ValueKind::ObjectRef:
            // has stays true for a reference whose object is gone, which tells it from one that
            // was not set. A destroyed object is reported even where the field is not required.
            if (type.has(slot) && !type.getObject(slot))
                problems.push_back(path + ": refers to a destroyed object");
            else if (required && !type.has(slot))
                problems.push_back(path + ": required reference is not set");
            return;
        case ValueKind::AssetRef: {
            auto& name = type.assetName(slot);
            if (required && name.empty()) problems.push_back(path + ": required asset is not set");
            return;
        }
        case ValueKind::Method: {
            auto& binding = *static_cast<const MethodBinding*>(slot);
            if (binding.IsSet() && !binding.Target().IsAlive())
                problems.push_back(path + ": the target of '" + binding.Method() + "' is destroyed");
            else if (required && !binding.IsSet())
                problems.push_back(path + ": required method binding is not set");
            return;
        }
        case ValueKind::List:
            for (size_t i = 0, count = type.size(slot); i < count; ++i)
                CheckValue(type.element(), type.at(const_cast<void*>(slot), i), false, path + "/" + std::to_string(i),
                           registry, problems);
            return;
        case ValueKind::Map:
            for (size_t i = 0, count = type.size(slot); i < count; ++i)
                CheckValue(type.element(), type.at(const_cast<void*>(slot), i), false, path + "/" + type.keyAt(slot, i),
                           registry, problems);
            return;
        case ValueKind::Optional:
            if (type.has(slot))
                CheckValue(type.element(), type.value(const_cast<void*>(slot)), false, path, registry, problems);
            return;
        case ValueKind::Record:
            CheckFields(type.table(), slot, path, registry, problems);
            return;
        case ValueKind::Polymorphic: {
            if (!type.has(slot)) {
                if (required) problems.push_back(path + ": required record is not set");
                return;
            }
            // A type not registered for this base has no table to walk, so nothing is reported for
            // it here, though WriteValue and CopyValue throw in the same case.
            const RecordType* subtype = registry.Find(type.dynamicType(slot));
            if (const PolyCast* cast = subtype ? subtype->CastTo(*type.base) : nullptr)
                CheckFields(*subtype->table, cast->get(slot), path, registry, problems);
            return;
        }
        default:
            return;
    }
}

}  // namespace

// Gathers all findings instead of stopping at the first, and an empty list means there were none.
// Run it after ResolveReferences, since a required reference still waiting in the reader would be
// reported as not set.
std::vector<std::string> CheckRecord(const RecordTable& table, const void* record, const TypeRegistry* registry) {
    std::vector<std::string> problems;
    CheckFields(table, record, "", RegistryOr(registry), problems);
    return problems;
}

}  // namespace engine
