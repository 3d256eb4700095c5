#pragma once
// A document of objects, as scenes, templates and prefabs are written:
//
//   - name: Hand
//     active: false
//     Sprite: { picture: noto:backhand-index-pointing-up, height: 1.6 }
//   - name: Game
//     MemoryCardsGame: { handHelper: /Hand, camera: /Camera }
//     children:
//       - name: Board
//
// Each object has a name, optional `id` and `children`, components (keys that start with a
// capital letter: a registered type name and its fields) and properties (the other keys, left to
// the factory: active, layer, position...). ObjectDocument is the neutral tree; Materialize makes
// real objects through a factory, fills the components' fields and resolves references ("/Hand/Finger"
// by path, anything else by id) once every object exists.

#include "engine/core/object.hpp"
#include "engine/data/data_value.hpp"
#include "engine/data/field_walker.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TypeRegistry;

struct ComponentEntry {
    std::string type;
    // A map of fields (empty when the component is written without any).
    DataValue fields;
    SourcePlace place;
};

struct ObjectEntry {
    std::string name;
    std::string id;
    // "/Game/Board": names from the root down.
    std::string path;
    DataMap properties;
    std::vector<ComponentEntry> components;
    std::vector<ObjectEntry> children;
    SourcePlace place;
};

class ObjectDocument final {
public:
    // From a list of objects. Throws DataError for a malformed entry (no name, children not a list...).
    static ObjectDocument FromData(const DataValue& data);
    static ObjectDocument ParseYaml(std::string_view text, const std::string& file = {});
    static ObjectDocument LoadYaml(const std::string& path);

    const std::vector<ObjectEntry>& Roots() const noexcept { return _roots; }

private:
    std::vector<ObjectEntry> _roots;
};

// Makes the objects of a document. The scene module implements it.
class ObjectFactory {
public:
    virtual ~ObjectFactory() = default;
    // The object for an entry, under `parent` (null for a root), with the entry's properties
    // applied. Throws DataError (at the property's place) for a property it does not know.
    virtual Object& CreateObject(const ObjectEntry& entry, Object* parent) = 0;
    // Attaches a newly made component to its object; its fields are read after this.
    virtual void AttachComponent(Object& object, Ref<Object> component, const ComponentEntry& entry) = 0;
};

struct MaterializeOptions {
    const TypeRegistry* registry = nullptr;  // null: the global registry
    AssetResolver* assets = nullptr;
    // For references that the document itself cannot answer (objects that outlive scenes).
    ObjectResolver* outside = nullptr;
    UnknownNames unknownNames = UnknownNames::Refuse;
};

// What Materialize made, and the lookup its references used.
class MaterializedDocument final : public ObjectResolver {
public:
    const std::vector<Object*>& Roots() const noexcept { return _roots; }
    // The object at a path or with an id, or null.
    Object* Find(std::string_view reference) const;
    // The object and its components.
    std::vector<Object*> ResolveObject(std::string_view reference) override;

private:
    friend MaterializedDocument Materialize(const ObjectDocument&, ObjectFactory&, const MaterializeOptions&);
    struct Made {
        Object* object;
        std::vector<Object*> components;
        const ObjectEntry* entry;
    };
    std::vector<Object*> _roots;
    std::vector<Made> _made;
    std::unordered_map<std::string, std::vector<size_t>> _byPath;
    std::unordered_map<std::string, size_t> _byId;
    ObjectResolver* _outside = nullptr;
};

// Creates every object and component, reads the fields and resolves references. Throws DataError
// at the place of an unknown type, an unknown field or a reference to nothing; what was created
// before the failure is left to the factory's owner to discard.
MaterializedDocument Materialize(const ObjectDocument& document, ObjectFactory& factory,
                                 const MaterializeOptions& options = {});

}  // namespace engine
