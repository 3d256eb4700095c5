#pragma once
// A drawing context for a test program whose textures need one and that shows nothing: one small
// offscreen window for the whole program, made at the first call and made current at each. The
// driver stays loaded while the program runs (Window::KeepDriverLoaded), so that its own
// allocations do not read as leaks.

#include "engine/window/window.hpp"

namespace engine::testing {

inline Window& DrawingContextWindow() {
    Window::KeepDriverLoaded();
    static Window* const window = [] {
        WindowOptions options;
        options.size = {64, 64};
        options.offscreen = true;
        return Window::Create(options).Detach();
    }();
    window->MakeCurrent();
    return *window;
}

}  // namespace engine::testing
