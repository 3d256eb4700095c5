#pragma once
// A kept picture opaque over the whole window's surface is copied into its pass rather than drawn
// (Renderer::Submit). The software rasterizer builds what such a copy takes the first time it
// meets one, on the thread that draws: at 1280x720 some 25 ms, more than a frame has. Preparing it
// ahead, while that thread would wait anyway, leaves the first frame that copies costing what the
// next ones do.

#include <glm/vec2.hpp>

namespace engine {

// Has the driver build the copy of a picture onto the window's surface of `screen` pixels, by
// copying one pixel of the surface onto itself through a picture of the kept pictures' kind: the
// surface shows what it did. What is built depends on the surface and on whether each side of the
// picture is a power of two, as the surface's side is; a window that later takes a size whose
// sides differ so builds it again at its first copy. Needs the window's drawing context current.
void PrepareScreenCopy(glm::ivec2 screen);

}  // namespace engine
