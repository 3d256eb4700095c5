/*
 * Keeps a process-wide map from template key to builder, filled by Register and used by Build to
 * make a template under a given parent.
 */
#include "menu/entry/menu_templates.hpp"

#include <map>

namespace menu::entry {
namespace {

std::map<std::string, MenuTemplates::Builder>& Builders() {
    static std::map<std::string, MenuTemplates::Builder> builders;
    return builders;
}

}  // namespace

void MenuTemplates::Register(std::string key, Builder build) { Builders()[std::move(key)] = std::move(build); }

bool MenuTemplates::Has(const std::string& key) { return Builders().contains(key); }

engine::SceneObject* MenuTemplates::Build(const std::string& key, engine::SceneObject& parent) {
    auto found = Builders().find(key);
    // Builders return a reference, so null here means only that the key is unregistered.
    return found == Builders().end() ? nullptr : &found->second(parent);
}

void MenuTemplates::Reset() { Builders().clear(); }

}  // namespace menu::entry
