#pragma once
// Downloaded content groups join the content pack: a group the bake left out of the pack becomes
// reachable (its pictures, sounds, scenes and data) once the content system has it on the device,
// and unreachable again when its files leave the cache.

#include "services/assets/content_system.hpp"

namespace engine {
class ContentPack;
}

namespace app {

// Hooks for the content system that take a cached group into `pack` (which checks every file
// against its manifest first and refuses a missing or damaged one by throwing) and drop it again.
// A catalog group the pack does not leave out is no business of the pack's. The hooks hold the
// pack weakly: once it is gone they do nothing.
services::assets::GroupCacheHooks PackGroupHooks(engine::ContentPack& pack);

}  // namespace app
