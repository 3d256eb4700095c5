/*
 * Ties the content system's cache events to the pack: each hook finds the pack's own name for the
 * catalog group, then takes the group in or drops it. A group without a match is ignored.
 */
#include "app/content_downloads.hpp"

#include "engine/content/content_pack.hpp"

#include <algorithm>

namespace app {
namespace {

// The pack's name of a left-out group whose catalog name ("games.memory_cards") is given.
std::optional<std::string> PackGroup(const engine::ContentPack& pack, const std::string& catalogName) {
    for (auto group : pack.LeftOutGroups()) {
        // Changes a copy and returns the original: "games/memory_cards" matches
        // "games.memory_cards", but the pack needs the name with slashes.
        auto name = group;
        std::replace(name.begin(), name.end(), '/', '.');
        if (name == catalogName) return group;
    }
    return std::nullopt;
}

}  // namespace

services::assets::GroupCacheHooks PackGroupHooks(engine::ContentPack& pack) {
    engine::Handle<engine::ContentPack> weak(&pack);
    return {[weak](const std::string& group, const std::filesystem::path& folder) {
                auto* target = weak.TryGet();
                if (!target) return;
                if (auto name = PackGroup(*target, group)) {
                    try {
                        target->TakeInGroup(*name, folder);
                    } catch (const engine::ContentError& error) {
                        // Rethrown as the services' own error type with the same message, so
                        // callers there need not know the engine's.
                        throw services::assets::ContentError(error.what());
                    }
                }
            },
            [weak](const std::string& group) {
                auto* target = weak.TryGet();
                if (!target) return;
                if (auto name = PackGroup(*target, group)) target->DropGroup(*name);
            }};
}

}  // namespace app
