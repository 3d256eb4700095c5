/*
 * Hands the VideoPlayer component to a type registry in one call.
 */
#include "engine/video/video_types.hpp"

#include "engine/data/type_registry.hpp"
#include "engine/video/video_player.hpp"

namespace engine {

void RegisterVideoTypes(TypeRegistry& registry) { registry.Add<VideoPlayer>(); }

}  // namespace engine
