/*
 * Keeps one process-wide ordered map from scene key to builder function, which registration fills
 * and a build looks up to fill the caller's scene.
 */
#include "core/scene_tools/scene_builders.hpp"

#include <map>
#include <stdexcept>

namespace core::scene_tools {
namespace {

// Created on the first call, so even a registration made during another source file's static
// initialization finds the map ready.
std::map<services::scenes::SceneKey, SceneBuilders::Builder>& Builders() {
    static std::map<services::scenes::SceneKey, SceneBuilders::Builder> builders;
    return builders;
}

}  // namespace

void SceneBuilders::Register(services::scenes::SceneKey key, Builder builder) { Builders()[key] = std::move(builder); }

bool SceneBuilders::Has(services::scenes::SceneKey key) { return Builders().contains(key); }

void SceneBuilders::Build(services::scenes::SceneKey key, engine::Scene& scene) {
    auto found = Builders().find(key);
    if (found == Builders().end()) throw std::invalid_argument("no scene is registered for " + engine::EnumName(key));
    found->second(scene);
}

std::vector<services::scenes::SceneKey> SceneBuilders::Keys() {
    std::vector<services::scenes::SceneKey> keys;
    // The map iterates in ascending key order, whatever the registration order was.
    for (const auto& [key, builder] : Builders()) keys.push_back(key);
    return keys;
}

void SceneBuilders::Reset() { Builders().clear(); }

}  // namespace core::scene_tools
