#pragma once
// What the platform says about the running app: its store version, package identifier, whether it
// runs headless for automation, and the clock it reads. The app sets them at start-up.

#include "engine/core/clock.hpp"

#include <string>

namespace foundation {

class AppInfo final {
public:
    static constexpr std::string_view DefaultVersion = "0.1.0";
    static constexpr std::string_view DefaultIdentifier = "org.pello.app";

    static const std::string& Version();
    static const std::string& Identifier();
    static bool IsBatchMode() noexcept;
    // The engine clock everything here reads: the one set, else the running engine's, else the system's.
    static engine::Clock& Clock();

    static void SetVersion(std::string version);
    static void SetBatchMode(bool batch) noexcept;
    static void SetClock(engine::Ref<engine::Clock> clock);
    static void Reset();
};

}  // namespace foundation
