#pragma once
// Which backend the app talks to, kept in a preference and switchable from the developer panel.

#include "foundation/common/enum_names.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <string_view>

namespace foundation {

PELLO_ENUM(BackendEnvironmentType, int32_t, None = 0, Production = 1, Development = 2, Thor = 3, Odin = 4, Local = 5)

class BackendConfig final {
public:
    static constexpr std::string_view PreferenceKey = "BackendEnvironmentType";

    // None (which means production) in batch mode, without touching preferences.
    static BackendEnvironmentType Environment();
    // Stored at once (not in batch mode); EnvironmentChanged is raised when the value differs.
    static void SetEnvironment(BackendEnvironmentType environment);

    // Safe from any thread; listeners run on the thread that sets the environment.
    static uint64_t AddEnvironmentChanged(std::function<void()> listener);
    static bool RemoveEnvironmentChanged(uint64_t id);
    static void Reset();
};

}  // namespace foundation
