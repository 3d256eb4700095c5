/*
 * Clones an object subtree in two passes. CreateCopies walks it depth first, filling a list of
 * pairs and a lookup map, and Clone then copies the fields with a remap that reads the map, so a
 * reference to an object created later resolves too.
 */
#include "engine/data/subtree_cloner.hpp"

#include "engine/data/field_walker.hpp"
#include "engine/data/type_registry.hpp"

namespace engine {

SubtreeCloner::SubtreeCloner(const TypeRegistry* registry) : _registry(registry ? *registry : TypeRegistry::Global()) {}

void SubtreeCloner::CreateCopies(Object& original, Object* parentCopy, CloneTree& tree) {
    Object& copy = tree.CreateCopy(original, parentCopy);
    _copies.emplace_back(&original, &copy);
    _byOriginal.emplace(&original, &copy);
    for (Object* part : tree.Parts(original)) CreateCopies(*part, &copy, tree);
}

Object& SubtreeCloner::Clone(Object& root, CloneTree& tree) {
    // Drops the pairs of an earlier Clone, so CopyOf answers for the latest one.
    _copies.clear();
    _byOriginal.clear();
    CreateCopies(root, nullptr, tree);
    ObjectRemap remap = [this](Object* object) {
        auto found = _byOriginal.find(object);
        return found == _byOriginal.end() ? object : found->second;
    };
    for (auto& [original, copy] : _copies) {
        const RecordType* type = _registry.Find(typeid(*original));
        if (!type) continue;
        CopyRecord(*type->table, type->objectRecord(copy), type->objectRecord(original), remap, &_registry);
    }
    // The root's pair is added first, so the list has a front here.
    return *_copies.front().second;
}

Object* SubtreeCloner::CopyOf(const Object& original) const {
    auto found = _byOriginal.find(&original);
    return found == _byOriginal.end() ? nullptr : found->second;
}

}  // namespace engine
