#pragma once
// Copies a live subtree of objects. Every object of the subtree is created first, then each one's
// fields are copied through its registered table: a reference to an object inside the subtree is
// pointed at that object's copy, a reference to anything outside stays as it was. Method bindings
// are remapped the same way.
//
// The owner of the tree (the scene module) supplies the tree's shape and makes empty copies; the
// cloner knows nothing of scenes.

#include "engine/core/object.hpp"

#include <unordered_map>
#include <vector>

namespace engine {

class TypeRegistry;

class CloneTree {
public:
    virtual ~CloneTree() = default;
    // What is copied with a node, in order: its components and its child nodes alike.
    virtual std::vector<Object*> Parts(Object& node) = 0;
    // An empty object of the same type as `original`, attached to `parentCopy` (null for the copy of
    // the subtree's root), with whatever state the owner keeps outside field tables (a scene
    // object's name and active flag) already copied.
    virtual Object& CreateCopy(Object& original, Object* parentCopy) = 0;
};

class SubtreeCloner final {
public:
    explicit SubtreeCloner(const TypeRegistry* registry = nullptr);

    // Returns the copy of `root`. Objects whose type is not registered get no fields copied.
    Object& Clone(Object& root, CloneTree& tree);
    // After Clone: the copy of an object of the subtree, or null for one outside it.
    Object* CopyOf(const Object& original) const;

private:
    void CreateCopies(Object& original, Object* parentCopy, CloneTree& tree);
    const TypeRegistry& _registry;
    std::vector<std::pair<Object*, Object*>> _copies;  // original, copy; in creation order
    std::unordered_map<const Object*, Object*> _byOriginal;
};

}  // namespace engine
