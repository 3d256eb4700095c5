/*
 * Builds live scene objects from a parsed document and copies live subtrees, in both cases
 * attaching components asleep and waking them only when the whole tree stands. Materialize and
 * SubtreeCloner lead the walk and call back into the factory and the clone tree here, which create
 * the objects and record the components they make. The recorded components are then finished and
 * woken in the order they were made. A load that throws, even while waking, destroys the root
 * objects it created before the error goes on to the caller.
 */
#include "engine/scene_loading/scene_document.hpp"

#include "engine/data/data_error.hpp"
#include "engine/data/subtree_cloner.hpp"
#include "engine/data/type_registry.hpp"
#include "engine/scene/scene_object.hpp"

#include <fmt/format.h>

#include <charconv>

namespace engine {
namespace {

// Reports both the place in the source and the property path. Being noreturn, it lets the readers
// below end on a failure without returning a value.
[[noreturn]] void Fail(const DataValue& value, const std::string& path, const std::string& problem) {
    throw DataError(value.Place(), path, problem);
}

float Number(const DataValue& value, const std::string& path) {
    switch (value.GetType()) {
        case DataValue::Type::Int:
            return static_cast<float>(value.AsInt());
        case DataValue::Type::Float:
            return static_cast<float>(value.AsFloat());
        case DataValue::Type::String:
            if (value.IsPlain()) {
                const std::string& text = value.AsString();
                float number = 0;
                // The whole text has to be consumed: "1.5" reads as 1.5, while "1.5px" leaves
                // characters over and fails like any other wrong type.
                auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
                if (error == std::errc() && end == text.data() + text.size()) return number;
            }
            [[fallthrough]];
        default:
            Fail(value, path, fmt::format("expected a number, found {}", value.TypeName()));
    }
}

bool Bool(const DataValue& value, const std::string& path) {
    if (value.GetType() == DataValue::Type::Bool) return value.AsBool();
    // The match is exact, so "True" is refused, and so is a number such as 1.
    if (value.IsPlain() && (value.AsString() == "true" || value.AsString() == "false"))
        return value.AsString() == "true";
    Fail(value, path, fmt::format("expected true or false, found {}", value.TypeName()));
}

// A single number fills all three axes, so a scale of 2 means (2, 2, 2). With two entries z keeps
// the fill, which callers choose as 0 for positions and angles and 1 for scales: a scale of [2, 3]
// becomes (2, 3, 1). A list of one entry is an error.
glm::vec3 Vector(const DataValue& value, const std::string& path, float fill) {
    if (!value.IsList()) return glm::vec3(Number(value, path));
    const auto& list = value.AsList();
    if (list.size() < 2 || list.size() > 3) Fail(value, path, "expected [x, y] or [x, y, z]");
    glm::vec3 result(fill);
    for (size_t i = 0; i < list.size(); ++i) result[static_cast<int>(i)] = Number(list[i], path);
    return result;
}

// Receives the objects and components of a document as they are materialized. The lists of made
// components and places grow together, so the same index in both refers to one component;
// LoadSceneDocument depends on that for its error messages.
class SceneObjectFactory final : public ObjectFactory {
public:
    SceneObjectFactory(Scene& scene, SceneObject* parent) : _scene(scene), _parent(parent) {}

    Object& CreateObject(const ObjectEntry& entry, Object* parent) override {
        // An entry without a parent in the document goes under the parent given to the factory; if
        // that is null too, it becomes a root of the scene.
        auto* parentObject = parent ? static_cast<SceneObject*>(parent) : _parent;
        SceneObject& object = _scene.CreateObject(entry.name, parentObject);
        // Recorded before the properties are read, so that an object with a bad property can still
        // be found and destroyed. Nested objects are not recorded because they go with their root.
        if (!parent) roots.push_back(Handle<SceneObject>(&object));
        // An unknown key is an error rather than ignored, so a misspelt property stops the load at
        // its own place.
        for (const auto& [key, value] : entry.properties) {
            std::string path = entry.path + "/" + key;
            auto& transform = object.GetTransform();
            if (key == "active")
                object.SetActive(Bool(value, path));
            else if (key == "layer")
                object.SetLayer(static_cast<int>(Number(value, path)));
            else if (key == "tag") {
                if (!value.IsString()) Fail(value, path, "expected a text");
                object.SetTag(value.AsString());
            } else if (key == "position")
                transform.SetLocalPosition(Vector(value, path, 0));
            else if (key == "rotation")
                transform.SetLocalEulerAngles(Vector(value, path, 0));
            else if (key == "scale")
                transform.SetLocalScale(Vector(value, path, 1));
            else
                Fail(value, path, fmt::format("unknown property '{}' of an object", key));
        }
        return object;
    }

    void AttachComponent(Object& object, Ref<Object> component, const ComponentEntry& entry) override {
        auto typed = DynamicCast<Component>(component);
        if (!typed) throw DataError(entry.place, {}, fmt::format("'{}' is not a component", entry.type));
        // Attached asleep, since its created hook must not run before its values and injected
        // services are in place.
        static_cast<SceneObject&>(object).AttachComponent(typed, false);
        made.push_back(typed);
        places.push_back({entry.place, entry.type});
    }

    struct Place {
        SourcePlace place;
        std::string type;
    };

    std::vector<Handle<SceneObject>> roots;
    std::vector<Ref<Component>> made;
    std::vector<Place> places;  // of each made component

private:
    Scene& _scene;
    SceneObject* _parent;
};

// Goes through handles because a root may already be gone, for instance destroyed by one of its
// own components while waking.
void DestroyRoots(SceneObjectFactory& factory) {
    for (auto& root : factory.roots)
        if (auto* object = root.TryGet()) object->DestroyImmediate();
}

}  // namespace

// Works in three stages: create everything, inject into each component, then wake them. The
// pointers returned do not own the objects.
std::vector<SceneObject*> LoadSceneDocument(Scene& scene, const ObjectDocument& document, SceneObject* parent,
                                            const SceneDocumentOptions& options) {
    SceneObjectFactory factory(scene, parent);
    try {
        MaterializeOptions materialize;
        materialize.registry = options.registry;
        materialize.assets = options.assets;
        materialize.outside = options.outside;
        Materialize(document, factory, materialize);
        // Injection comes before any component wakes, so created hooks can use what was injected.
        // An exception thrown here undoes the load as well.
        if (options.inject)
            for (auto& component : factory.made) options.inject(*component);
    } catch (...) {
        DestroyRoots(factory);
        throw;
    }
    // A component that refuses its authored values (a rig without that animation, a camera of no
    // size) fails the document at the component's line, like a field that does not read.
    for (size_t i = 0; i < factory.made.size(); ++i) {
        try {
            factory.made[i]->Awaken();
        } catch (const DataError&) {
            DestroyRoots(factory);
            throw;
        } catch (const std::exception& error) {
            DestroyRoots(factory);
            throw DataError(factory.places[i].place, {}, fmt::format("{}: {}", factory.places[i].type, error.what()));
        }
    }
    std::vector<SceneObject*> roots;
    // Waking may have destroyed a root, so the result can be shorter than the document's list of
    // roots.
    for (auto& root : factory.roots)
        if (auto* object = root.TryGet()) roots.push_back(object);
    return roots;
}

SceneObject& InstantiateTemplate(Scene& scene, const ObjectDocument& document, SceneObject* parent,
                                 const SceneDocumentOptions& options) {
    // Checked before loading, so a refused document creates nothing in the scene.
    if (document.Roots().size() != 1)
        throw std::invalid_argument(
            fmt::format("a template has one root object, this one has {}", document.Roots().size()));
    return *LoadSceneDocument(scene, document, parent, options).front();
}

namespace {

// Shows the cloner what each node contains and makes the bare copies. It also pairs each copied
// component with its original, for the steps that can run only after the whole tree is copied.
class SceneCloneTree final : public CloneTree {
public:
    explicit SceneCloneTree(SceneObject* parent) : _parent(parent) {}

    // Components are listed ahead of child objects. A component has no parts, so it yields an
    // empty list.
    std::vector<Object*> Parts(Object& node) override {
        std::vector<Object*> parts;
        if (auto* object = dynamic_cast<SceneObject*>(&node)) {
            for (auto& component : object->Components()) parts.push_back(component.Raw());
            for (auto& child : object->Children()) parts.push_back(child.Raw());
        }
        return parts;
    }

    Object& CreateCopy(Object& original, Object* parentCopy) override {
        if (auto* object = dynamic_cast<SceneObject*>(&original)) {
            // Only the top of the copied subtree arrives without a parent copy. It goes under the
            // requested parent, in that parent's scene, or becomes a root in the original's scene
            // if none was given.
            auto* parent = parentCopy ? static_cast<SceneObject*>(parentCopy) : _parent;
            Scene& scene = parent ? parent->GetScene() : object->GetScene();
            SceneObject& copy = scene.CreateObject(object->Name(), parent);
            copy.SetActive(object->ActiveSelf());
            copy.SetLayer(object->Layer());
            copy.SetTag(object->Tag());
            auto& from = object->GetTransform();
            // Local values are copied, so under a different parent the copy can end up at another
            // world pose than the original.
            copy.GetTransform().SetLocalPosition(from.LocalPosition());
            copy.GetTransform().SetLocalRotation(from.LocalRotation());
            copy.GetTransform().SetLocalScale(from.LocalScale());
            return copy;
        }
        // Looks up the object's actual class, not its static type. Without a registered way to
        // create one the clone fails, rather than leaving the component out.
        auto* type = _registry->Find(typeid(original));
        if (!type || !type->createObject)
            throw std::invalid_argument(
                fmt::format("{} cannot be copied: its type is not registered", original.TypeName()));
        auto component = DynamicCast<Component>(type->createObject());
        static_cast<SceneObject*>(parentCopy)->AttachComponent(component, false);
        made.emplace_back(&dynamic_cast<Component&>(original), component);
        return *component;
    }

    // Must be set before cloning starts, since CreateCopy uses it for each component.
    const TypeRegistry* _registry = nullptr;
    std::vector<std::pair<Component*, Ref<Component>>> made;  // original, copy

private:
    SceneObject* _parent;
};

}  // namespace

// Copies the subtree first and then finishes the components in two passes. With no registry given,
// the global one is used.
SceneObject& CloneSceneObject(SceneObject& original, SceneObject* parent, const TypeRegistry* registry) {
    SceneCloneTree tree(parent);
    tree._registry = registry ? registry : &TypeRegistry::Global();
    SubtreeCloner cloner(tree._registry);
    Object* copy = nullptr;
    try {
        copy = &cloner.Clone(original, tree);
    } catch (...) {
        // The cloner has no copy of the original if it failed before making the top object;
        // otherwise destroying that object takes the partial subtree with it.
        if (auto* made = cloner.CopyOf(original)) static_cast<SceneObject*>(made)->DestroyImmediate();
        throw;
    }
    // Every copy gets its remaining state before the first one wakes, so a hook that looks at a
    // sibling component does not find it half filled. Merging the two loops would lose that.
    for (auto& [from, component] : tree.made) component->CopyUnlistedState(*from);
    for (auto& [from, component] : tree.made) component->Awaken();
    return *static_cast<SceneObject*>(copy);
}

}  // namespace engine
