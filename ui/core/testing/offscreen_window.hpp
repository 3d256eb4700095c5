#pragma once
// One offscreen window for a whole test program of drawn UI: textures need a drawing context, and
// the window is square so that it holds either orientation (it never grows after it is made).

#include "engine/window/window.hpp"

namespace ui::testing {

inline engine::Window& OffscreenWindow() {
    static engine::Window* const window = [] {
        engine::Window::KeepDriverLoaded();
        engine::WindowOptions options;
        options.size = {1280, 1280};
        options.offscreen = true;
        return engine::Window::Create(options).Detach();
    }();
    return *window;
}

}  // namespace ui::testing
