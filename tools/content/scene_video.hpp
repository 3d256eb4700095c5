#pragma once
// "A scene and a duration becomes a video": `*.video.yaml` names a scene of the content, and the
// baker records it offscreen with the engine's own renderer (the app's draw) into an Ogg Theora
// file the engine's VideoPlayer plays, `videos/<key>.ogv`, or with a resource path the file that a
// service finds there among the read-only resources, `resources/<path>.ogv`.
//
//   scene: splash                  # a scene key
//   duration: 2                    # seconds
//   size: [1280, 720]              # pixels (default)
//   framesPerSecond: 30            # (default)
//   resource: SplashScreen/Video   # (none by default)

#include <filesystem>
#include <optional>
#include <string>

#include "engine/render/image.hpp"
#include "tools/content/diagnostics.hpp"

namespace engine {
template <class T>
class FieldTable;
}  // namespace engine

namespace content_baker {

struct VideoRecipe {
    std::string scene;
    float duration = 0;
    int width = 1280;
    int height = 720;
    int framesPerSecond = 30;
    // Below resources/, without the extension; empty: a video of videos/ that scenes name by key.
    std::string resource;

    std::string key;
    std::string group;
    SourcePlace place;
};

// Reads a recipe (its key is the file name before .video.yaml). Faults go to `diagnostics` at their
// line: unknown fields, a duration outside (0, 60] seconds, a size or rate the video cannot have, a
// resource path that is not a relative path of plain names.
std::optional<VideoRecipe> ReadVideoRecipe(const std::filesystem::path& file, const std::string& group,
                                           Diagnostics& diagnostics);

// Plays the recipe's scene from the pack in `pack` on a stepped clock and writes every frame.
// Throws with a message naming the recipe when it cannot.
void RecordSceneVideo(const std::filesystem::path& pack, const VideoRecipe& recipe, const std::filesystem::path& out);

// For authors: a scene or template source (*.scene.yaml, *.template.yaml) drawn as the app draws it,
// `seconds` after it starts, with the pictures, rigs and templates of the pack (a template being
// previewed is read from its source, under the app's camera).
engine::Image PreviewSceneSource(const std::filesystem::path& pack, const std::filesystem::path& file, glm::ivec2 size,
                                 float seconds);

}  // namespace content_baker
