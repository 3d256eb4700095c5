#pragma once
// What happens to the application as a whole, raised by the window layer on the main thread:
// sent to the background and back, focus lost and regained, quitting. Process-wide, so that
// listeners made once (time tracking, the quit token) hear every runtime; Reset clears them.

#include "engine/core/event.hpp"

namespace engine {

class ApplicationEvents final {
public:
    // True when the application is paused (minimised, sent to the background), false on return.
    static Event<bool>& PauseChanged();
    // True when the application has focus.
    static Event<bool>& FocusChanged();
    // Once, when the application begins to quit.
    static Event<>& Quitting();

    // Drops every listener; for tests that start the app many times in one process.
    static void Reset();
};

}  // namespace engine
