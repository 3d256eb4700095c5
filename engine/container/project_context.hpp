#pragma once
// The process-wide container, the root of every scene's. It runs once, before any scene's
// container exists, and lives until Reset (the end of the process, or of a test).

#include "engine/container/container.hpp"
#include "engine/container/installer.hpp"

#include <initializer_list>

namespace engine {

class ProjectContext final {
public:
    // Runs `installers` in order into a new project container and starts it. Throws when it is
    // running already; a failure leaves it not running.
    static Container& Run(std::initializer_list<Installer*> installers);
    static bool IsRunning() noexcept;
    // Throws when not running.
    static Container& Get();
    // Called by the app once a frame.
    static void Tick();
    // Disposes the project container (its children first) and forgets it.
    static void Reset();
};

}  // namespace engine
