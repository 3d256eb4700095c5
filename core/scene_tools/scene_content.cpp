/*
 * Holds the content pack and the loader function in one process-wide record and forwards scene
 * loads to that loader.
 */
#include "core/scene_tools/scene_content.hpp"

#include <stdexcept>

namespace core::scene_tools {

namespace {

struct Installed {
    engine::Ref<engine::ContentPack> pack;
    SceneContent::Loader loader;
};

Installed& State() {
    static Installed installed;
    return installed;
}

// Only the loader is required here: a loader installed with a null pack can still load, while
// Pack() throws.
const Installed& Require() {
    const auto& installed = State();
    if (!installed.loader) throw std::logic_error("No content is installed to load scenes from");
    return installed;
}

}  // namespace

void SceneContent::Install(engine::Ref<engine::ContentPack> pack, Loader loader) {
    // Both parts are replaced together, so an earlier pack never stays behind with a new loader.
    State() = {std::move(pack), std::move(loader)};
}

bool SceneContent::IsInstalled() noexcept { return static_cast<bool>(State().loader); }

engine::ContentPack& SceneContent::Pack() {
    if (!State().pack) throw std::logic_error("No content pack is installed");
    return *State().pack;
}

std::vector<engine::SceneObject*> SceneContent::Load(engine::Scene& scene, std::string_view key,
                                                     engine::SceneObject* parent) {
    return Require().loader(scene, key, parent);
}

void SceneContent::Reset() { State() = {}; }

}  // namespace core::scene_tools
