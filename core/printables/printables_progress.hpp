#pragma once
// The memory of the printables programme: the packs opened so far, oldest first, and the local
// time from which the next one may be opened. The packs are kept by id only; their content in the
// current language is the provider's. Both values live in the preferences, shared by every child
// of the device, and survive restarts.

#include "core/printables/printables_data.hpp"
#include "engine/container/lifecycle.hpp"
#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/tasks/task.hpp"
#include "foundation/common/date_time.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Clock;
}

namespace core::printables {

// One category of packs: its packs in the order they are handed out.
struct ProgressStepSettings {
    std::string Id;
    std::vector<PackSettings> PacksSettings;
};

// "PrintablesProgressTabSettings": the wait between two packs, the number of steps, and the
// categories, the first of them the starting one.
struct PrintablesProgressTabSettings {
    static constexpr std::string_view Key = "PrintablesProgressTabSettings";
    int NextStepUnlockSeconds = 0;
    int StepsCount = 0;
    std::vector<ProgressStepSettings> StepsSettings;
};

// Strict: every member declared, the required ones present and not null.
void from_json(const services::remote_configs::ConfigJson& json, ProgressStepSettings& settings);
void from_json(const services::remote_configs::ConfigJson& json, PrintablesProgressTabSettings& settings);

// The next-open date as stored: the invariant form; a date in the regional form of `culture` (a
// name as "en-US", as earlier versions stored it) is read too. Nothing for text neither reads as.
std::optional<foundation::DateTime> ParseStoredOpenDate(std::string_view text, std::string_view culture);

// Made with engine::New: its timer holds it while it runs, until Dispose stops the timer (the
// container that holds it disposes it with the scene).
class PrintablesProgressManager final : public engine::Object, public engine::IDisposable {
public:
    static constexpr std::string_view OpenedPacksKey = "printables_saved_packs";
    static constexpr std::string_view NextPackOpenDateKey = "printables_next_pack_open_date";

    // The clock gives the local time; the culture is the device's, for dates stored in its form.
    PrintablesProgressManager(const engine::Clock& clock, std::string culture);
    ~PrintablesProgressManager() override { Dispose(); }
    PrintablesProgressManager(const PrintablesProgressManager&) = delete;
    PrintablesProgressManager& operator=(const PrintablesProgressManager&) = delete;

    // Keeps the settings, and while no pack may be opened (re)starts the timer that says when one may.
    void Initialize(const PrintablesProgressTabSettings& settings);
    // Exactly StepsCount packs opened: more than that (the setting lowered) does not count.
    bool IsAllPacksOpened() const;
    // Not all opened, and the next-open date reached. A date that does not read counts as reached.
    bool IsOpenPackAvailable() const;
    std::vector<std::string> GetOpenedPacks() const;
    // The stored date; one that does not read is the earliest date.
    foundation::DateTime GetNextPackOpenDate() const;
    // The step's first pack, in its order, not opened from any step. Throws std::runtime_error
    // "All packs in category: <id>, are opened" when there is none.
    const PackSettings& GetNextOpenPack(const ProgressStepSettings& step) const;
    // Opens the step's next pack: its id appended, the next date NextStepUnlockSeconds ahead, the
    // timer started anew. Throws as GetNextOpenPack does, changing nothing.
    PackSettings OpenPack(const ProgressStepSettings& step);
    // Stops the timer.
    void Dispose() override;
    // The local time the programme is kept by.
    foundation::DateTime Now() const;

    // Raised once by a timer, between frames, when a pack becomes available.
    engine::Event<> OpenPackAvailable;

private:
    void RestartTimer();
    engine::Task<> WatchAvailability();

    const engine::Clock& _clock;
    std::string _culture;
    foundation::PlayerPrefsString _openedPacksPrefs;
    foundation::PlayerPrefsString _nextPackOpenDatePrefs;
    PrintablesProgressTabSettings _progressTabSettings;
    engine::Task<> _timer;
};

}  // namespace core::printables
