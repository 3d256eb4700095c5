#pragma once
// Flow templates that a module builds in code rather than authors in the pack (their roots carry
// installer lists). The menu's view factory asks here first: a template registered under a key is
// built under the given parent; any other key is instantiated from the pack. Process-wide; Reset
// forgets every registration.

#include "engine/scene/scene_object.hpp"

#include <functional>
#include <string>

namespace menu::entry {

class MenuTemplates final {
public:
    using Builder = std::function<engine::SceneObject&(engine::SceneObject& parent)>;

    // A later registration of the same key replaces the earlier one.
    static void Register(std::string key, Builder build);
    static bool Has(const std::string& key);
    // Null when no builder is registered under the key.
    static engine::SceneObject* Build(const std::string& key, engine::SceneObject& parent);
    static void Reset();
};

}  // namespace menu::entry
