#pragma once
// The app's launch history, kept in preferences: first launch, update since the last start, the
// version first installed, the first-launch date, the number of starts and of distinct days with a
// start. Initialises itself on first use. Also the build environment, which is Production.

#include "foundation/common/date_time.hpp"

#include <cstdint>
#include <string>

namespace foundation {

enum class EnvironmentType : int32_t { None = 0, Development = 1, Production = 2 };

class AppState final {
public:
    static constexpr std::string_view DefaultAppVersion = "0.0.0";
    static constexpr std::string_view DefaultActiveDaysKey = "application";
    static constexpr std::string_view PreviousVersionKey = "previous_app_version";
    static constexpr std::string_view InstallVersionKey = "install_app_version";
    static constexpr std::string_view OldFirstLaunchKey = "First_Launch";

    static EnvironmentType Environment() noexcept { return EnvironmentType::Production; }
    static bool IsFirstLaunch();
    static bool IsVersionUpdated();
    static std::string InstallAppVersion();
    static int32_t SessionNumber();
    static int32_t ActiveDays();
    // Whole days since the first launch; an unreadable stored date is repaired to now (and gives 0).
    static int32_t DaysSinceFirstLaunch();

    // Once until Reset. Throws std::invalid_argument when the running version is not 2 to 4
    // dot-separated numbers; a stored last version that is none is logged and taken as unknown.
    static void Initialize();
    // Counts today under `key` when `condition` holds and it was not counted yet; returns the count.
    static int32_t TrackActiveDay(std::string_view key, bool condition);
    static void ResetActiveDays(std::string_view key);
    // Forgets the launch history (keeping the install version) and initialises again.
    static void Reset();
    // Drops what is held in memory without touching preferences; for tests that start the app anew.
    static void Unload();

    // -1 when a is lower than b, 0 when equal, 1 when higher; a missing component is lower than 0.
    static int CompareVersions(std::string_view a, std::string_view b);
};

}  // namespace foundation
