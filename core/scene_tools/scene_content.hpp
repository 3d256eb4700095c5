#pragma once
// The content pack's scenes, as the app loads them, for modules that fill a scene from content: a
// game adds its authored objects to the scene its template built. The app installs the loader
// once it has the pack; tests install their own. Process-wide; Reset forgets it.

#include "engine/content/content_pack.hpp"
#include "engine/scene/scene.hpp"

#include <functional>
#include <string_view>
#include <vector>

namespace core::scene_tools {

class SceneContent final {
public:
    // Adds the scene document of `key` to `scene` (under `parent`) and returns its roots; throws
    // DataError at the source's line.
    using Loader = std::function<std::vector<engine::SceneObject*>(engine::Scene& scene, std::string_view key,
                                                                   engine::SceneObject* parent)>;

    static void Install(engine::Ref<engine::ContentPack> pack, Loader loader);
    static bool IsInstalled() noexcept;
    // Throws std::logic_error when no pack is installed.
    static engine::ContentPack& Pack();
    // Throws std::logic_error when no loader is installed.
    static std::vector<engine::SceneObject*> Load(engine::Scene& scene, std::string_view key,
                                                  engine::SceneObject* parent = nullptr);
    static void Reset();
};

}  // namespace core::scene_tools
