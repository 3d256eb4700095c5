/*
 * Checks a list of object data into a tree of entries, then makes live objects from it.
 * Materialize works in passes over the whole document: create the objects, index them by path and
 * id, make and fill the components, resolve references. The order matters, since a reference may
 * name something written later. The MaterializedDocument being filled is itself the resolver for
 * the last pass and remains as the lookup afterwards. The first problem throws, and nothing here
 * undoes what the factory has already made.
 */
#include "engine/data/object_document.hpp"

#include "engine/data/data_error.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/data/yaml_data.hpp"

#include <fmt/format.h>

namespace engine {
namespace {

bool IsComponentKey(const std::string& key) { return !key.empty() && key[0] >= 'A' && key[0] <= 'Z'; }

// Carries two addresses down the recursion: `parentPath` is made of names and serves references,
// `pointer` is made of list positions and serves messages. Board, the first child of the second
// root Game, has path /Game/Board and pointer /1/children/0.
ObjectEntry ReadEntry(const DataValue& data, const std::string& parentPath, const std::string& pointer) {
    if (!data.IsMap())
        throw DataError(data.Place(), pointer, fmt::format("an object is a map, not {}", data.TypeName()));
    ObjectEntry entry;
    entry.place = data.Place();
    const DataValue* name = data.Find("name");
    if (!name || !name->IsString() || name->AsString().empty())
        throw DataError(data.Place(), pointer, "an object needs a name");
    entry.name = name->AsString();
    // With a slash, a root named A/B would share its path with the child B of a root A. Siblings
    // of equal name do pass here; their common path fails only when a reference uses it.
    if (entry.name.find('/') != std::string::npos)
        throw DataError(name->Place(), pointer + "/name", fmt::format("the name '{}' may not hold '/'", entry.name));
    entry.path = parentPath + "/" + entry.name;
    for (auto& [key, value] : data.AsMap()) {
        if (key == "name") continue;
        if (key == "id") {
            // A reference that starts with '/' is looked up as a path, so such an id could never
            // be found.
            if (!value.IsString() || value.AsString().empty() || value.AsString()[0] == '/')
                throw DataError(value.Place(), pointer + "/id", "an id is a name that does not start with '/'");
            entry.id = value.AsString();
        } else if (key == "children") {
            if (!value.IsList()) throw DataError(value.Place(), pointer + "/children", "children is a list of objects");
            for (size_t i = 0; i < value.AsList().size(); ++i)
                entry.children.push_back(
                    ReadEntry(value.AsList()[i], entry.path, pointer + "/children/" + std::to_string(i)));
        } else if (IsComponentKey(key)) {
            if (!value.IsMap() && !value.IsNull())
                throw DataError(value.Place(), pointer + "/" + key,
                                fmt::format("the component {} is a map of fields, not {}", key, value.TypeName()));
            // A component written without a value arrives as null and gets an empty map, so it
            // reads as one with every field absent. That new map needs its place set by hand; when
            // the value has no line, the object's place stands in.
            ComponentEntry component{key, value.IsNull() ? DataValue(DataMap()) : value, value.Place()};
            if (component.place.line == 0) component.place = data.Place();
            component.fields.SetPlace(component.place);
            entry.components.push_back(std::move(component));
        } else {
            entry.properties.InsertOrAssign(key, value);
        }
    }
    return entry;
}

// Depth first, each object before its children.
void MakeObjects(const ObjectEntry& entry, Object* parent, ObjectFactory& factory,
                 std::vector<std::pair<const ObjectEntry*, Object*>>& created) {
    Object& object = factory.CreateObject(entry, parent);
    created.emplace_back(&entry, &object);
    for (auto& child : entry.children) MakeObjects(child, &object, factory, created);
}

}  // namespace

ObjectDocument ObjectDocument::FromData(const DataValue& data) {
    if (!data.IsList() && !data.IsNull())
        throw DataError(data.Place(), "", fmt::format("a document of objects is a list, not {}", data.TypeName()));
    ObjectDocument document;
    if (data.IsNull()) return document;
    for (size_t i = 0; i < data.AsList().size(); ++i)
        document._roots.push_back(ReadEntry(data.AsList()[i], "", "/" + std::to_string(i)));
    return document;
}

ObjectDocument ObjectDocument::ParseYaml(std::string_view text, const std::string& file) {
    return FromData(YamlData::Parse(text, file));
}

ObjectDocument ObjectDocument::LoadYaml(const std::string& path) { return FromData(YamlData::LoadFile(path)); }

// Answers null for a path that several objects share, where ResolveObject throws, and does not ask
// the outside resolver.
Object* MaterializedDocument::Find(std::string_view reference) const {
    if (!reference.empty() && reference[0] == '/') {
        auto found = _byPath.find(std::string(reference));
        return found == _byPath.end() || found->second.size() != 1 ? nullptr : _made[found->second[0]].object;
    }
    auto found = _byId.find(std::string(reference));
    return found == _byId.end() ? nullptr : _made[found->second].object;
}

std::vector<Object*> MaterializedDocument::ResolveObject(std::string_view reference) {
    const Made* made = nullptr;
    if (!reference.empty() && reference[0] == '/') {
        auto found = _byPath.find(std::string(reference));
        if (found != _byPath.end()) {
            if (found->second.size() > 1)
                throw std::invalid_argument(
                    fmt::format("'{}' names {} objects; give one an id", reference, found->second.size()));
            made = &_made[found->second[0]];
        }
    } else if (auto found = _byId.find(std::string(reference)); found != _byId.end()) {
        made = &_made[found->second];
    }
    // Only a reference that the document cannot answer goes outside, so its own objects win over
    // outside ones of the same path or id.
    if (!made) return _outside ? _outside->ResolveObject(reference) : std::vector<Object*>{};
    std::vector<Object*> candidates{made->object};
    candidates.insert(candidates.end(), made->components.begin(), made->components.end());
    return candidates;
}

MaterializedDocument Materialize(const ObjectDocument& document, ObjectFactory& factory,
                                 const MaterializeOptions& options) {
    const TypeRegistry& registry = options.registry ? *options.registry : TypeRegistry::Global();
    MaterializedDocument result;
    result._outside = options.outside;
    // One reader serves all components, because it gathers their pending references for the single
    // ResolveReferences call at the end. The resolver is passed to that call, so the `objects`
    // option stays null.
    RecordReader reader(ReadOptions{options.unknownNames, &registry, options.assets, nullptr});

    // Every object first, so that components and references find the whole tree.
    std::vector<std::pair<const ObjectEntry*, Object*>> created;
    for (auto& root : document.Roots()) {
        // A root is the first object its MakeObjects call appends. With roots A (child B) and C,
        // `created` becomes A, B, C, and `first` is 0, then 2.
        size_t first = created.size();
        MakeObjects(root, nullptr, factory, created);
        result._roots.push_back(created[first].second);
    }
    for (auto& [entry, object] : created) {
        // The maps hold indices, not pointers, since _made relocates its elements as it grows. A
        // path may collect several; an id may not.
        size_t index = result._made.size();
        result._made.push_back({object, {}, entry});
        result._byPath[entry->path].push_back(index);
        if (!entry->id.empty() && !result._byId.emplace(entry->id, index).second)
            throw DataError(entry->place, "", fmt::format("the id '{}' is used twice", entry->id));
    }

    for (auto& made : result._made) {
        for (auto& component : made.entry->components) {
            const RecordType* type = registry.Find(component.type);
            if (!type) throw DataError(component.place, "", fmt::format("unknown type '{}'", component.type));
            if (!type->createObject)
                throw DataError(component.place, "", fmt::format("{} is not a component type", component.type));
            Ref<Object> created = type->createObject();
            // Taken before the Ref is moved into the factory, which has to keep the component
            // alive: the pointer is used for reading below and for references later.
            Object* raw = created.Raw();
            factory.AttachComponent(*made.object, std::move(created), component);
            made.components.push_back(raw);
            reader.Read(*type->table, type->objectRecord(raw), component.fields,
                        made.entry->path + "/" + component.type);
        }
    }

    // Waits until every component list is full; earlier, a reference to a component further down
    // would find its object without it.
    reader.ResolveReferences(result);
    return result;
}

}  // namespace engine
