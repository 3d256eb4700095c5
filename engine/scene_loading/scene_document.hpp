#pragma once
// Scene objects from object documents, and copies of live subtrees.
//
// An object's properties are `active`, `layer`, `tag`, `position`, `rotation` (Euler degrees) and
// `scale` (a list, or one number for all axes). Components are created by their registered type
// name, their fields are read and references resolved once every object of the document exists,
// dependencies are injected, and only then is OnCreated called, parents before children and in
// the order written.

#include "engine/data/field_walker.hpp"
#include "engine/data/object_document.hpp"
#include "engine/scene/scene.hpp"

#include <functional>

namespace engine {

class TypeRegistry;

struct SceneDocumentOptions {
    const TypeRegistry* registry = nullptr;  // null: the global registry
    AssetResolver* assets = nullptr;
    // References the document cannot answer itself, such as objects that outlive scenes.
    ObjectResolver* outside = nullptr;
    // Called for each new component after its fields are read and before OnCreated.
    std::function<void(Component&)> inject;
};

// Creates the document's objects in `scene` (under `parent` when given) and returns its roots. On a
// fault (DataError at its file and line; a component whose OnCreated throws is reported at its own
// line) nothing of the document is left in the scene.
std::vector<SceneObject*> LoadSceneDocument(Scene& scene, const ObjectDocument& document, SceneObject* parent = nullptr,
                                            const SceneDocumentOptions& options = {});

// A template is a document with one root: makes one copy of it.
SceneObject& InstantiateTemplate(Scene& scene, const ObjectDocument& document, SceneObject* parent = nullptr,
                                 const SceneDocumentOptions& options = {});

// Copies a live object with its children and components under `parent` (null: a root of the
// original's scene). References inside the copied subtree point at the copies; others stay.
SceneObject& CloneSceneObject(SceneObject& original, SceneObject* parent, const TypeRegistry* registry = nullptr);

}  // namespace engine
