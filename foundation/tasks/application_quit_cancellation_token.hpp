#pragma once
// The one token that is cancelled when the application quits. Tasks bounded by it stop reporting
// into a scene that is being torn down.

#include "engine/tasks/cancellation.hpp"

namespace foundation {

class ApplicationQuitCancellationToken final {
public:
    // Made on first use; cancelled once, on the engine's quitting event (main thread).
    static engine::CancellationToken Token();
    // A fresh, live token on next use; for tests that start the app many times.
    static void Reset();
};

}  // namespace foundation
