#pragma once
// The scenes built in code, by scene key: each module that owns a scene registers how to fill it,
// and the app's scene loading asks here. Process-wide; Reset forgets every registration.

#include "engine/scene/scene.hpp"
#include "services/scenes/scene_key.hpp"

#include <functional>
#include <vector>

namespace core::scene_tools {

class SceneBuilders final {
public:
    using Builder = std::function<void(engine::Scene& scene)>;

    // A later registration of the same key replaces the earlier one.
    static void Register(services::scenes::SceneKey key, Builder builder);
    static bool Has(services::scenes::SceneKey key);
    // Every registered key, in the enumeration's order.
    static std::vector<services::scenes::SceneKey> Keys();
    // Throws std::invalid_argument naming the key when nothing is registered for it.
    static void Build(services::scenes::SceneKey key, engine::Scene& scene);
    static void Reset();
};

}  // namespace core::scene_tools
