/*
 * Looks a picture up and remembers which missing keys were logged, so that a lookup repeated every
 * frame does not flood the log.
 */
#include "engine/scene_render/picture_source.hpp"

#include "engine/core/log.hpp"

namespace engine {

Ref<Sprite> PictureSource::DrawnPicture(std::string_view key) {
    Ref<Sprite> found = FindPicture(key);
    if (!found && !_reportedMissing.contains(key)) {
        _reportedMissing.emplace(key);
        Log::Error("No picture '{}' to draw: what shows it draws nothing", key);
    }
    return found;
}

}  // namespace engine
