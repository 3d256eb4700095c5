/*
 * Works out the launch history once per run and answers queries from it. Each query goes through
 * Initialized(), which runs Initialize on first use; that compares the stored version with the
 * running one, counts the session and the day, and stores the results. All of it shares one static
 * State, whose properties are null until then. Days follow the local time of AppInfo's clock, so
 * clock, version and identifier must be set before the first query.
 */
#include "foundation/app_state/app_state.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <memory>
#include <stdexcept>

namespace foundation {
namespace {

struct State {
    std::unique_ptr<PlayerPrefsString> firstLaunchDate;
    std::unique_ptr<PlayerPrefsInt> sessionNumber;
    std::unique_ptr<PlayerPrefsString> savedAppVersion;
    std::unique_ptr<PlayerPrefsInt> activeDaysCount;
    std::unique_ptr<PlayerPrefsDateTime> lastActiveDay;
    std::unique_ptr<PlayerPrefsString> installAppVersion;
    bool isInitialized = false;
    bool isVersionUpdated = false;
    bool isFirstLaunch = false;
    // A copy taken at start-up, because TrackActiveDay points activeDaysCount at whichever key was
    // asked for last.
    int32_t activeDays = 0;
};

State& Current() {
    static State state;
    return state;
}

State& Initialized() {
    AppState::Initialize();
    return Current();
}

DateTime LocalNow() {
    auto local = AppInfo::Clock().LocalNow();
    return DateTime(std::chrono::duration_cast<std::chrono::microseconds>(local.time_since_epoch()));
}

// Entries carry the package identifier in front, such as "org.pello.app_session", so a changed
// identifier starts new counts. The version keys are used without it.
std::string Key(std::string_view suffix) { return AppInfo::Identifier() + std::string(suffix); }

std::vector<int> ParseVersion(std::string_view text) {
    std::vector<int> parts;
    size_t start = 0;
    for (;;) {
        size_t dot = text.find('.', start);
        std::string_view part =
            text.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        // An empty part rejects "", "1..2" and "1.". Nine digits at most keep the number within
        // int, so std::stoi cannot overflow.
        if (part.empty() || part.size() > 9 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            throw std::invalid_argument(fmt::format("\"{}\" is not a version of numbers and dots", text));
        parts.push_back(std::stoi(std::string(part)));
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    if (parts.size() < 2 || parts.size() > 4)
        throw std::invalid_argument(fmt::format("\"{}\" has {} parts, not 2 to 4", text, parts.size()));
    return parts;
}

}  // namespace

// Compares number by number, so "1.10" is higher than "1.9". A missing part counts as -1, which
// puts "1.2" below "1.2.0".
int AppState::CompareVersions(std::string_view a, std::string_view b) {
    auto left = ParseVersion(a), right = ParseVersion(b);
    for (size_t i = 0; i < 4; ++i) {
        int x = i < left.size() ? left[i] : -1;
        int y = i < right.size() ? right[i] : -1;
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

void AppState::Initialize() {
    auto& state = Current();
    if (state.isInitialized) return;
    state.isInitialized = true;
    const std::string& running = AppInfo::Version();

    state.savedAppVersion =
        std::make_unique<PlayerPrefsString>(std::string(PreviousVersionKey), std::string(DefaultAppVersion));
    // The default version doubles as the mark that nothing was stored yet.
    const bool fresh = state.savedAppVersion->Value() == DefaultAppVersion;
    // A stored version that is none (rubbish, an integer, a hand-edited file) leaves the last
    // version unknown: the app ran before, so this is no first launch, and it counts as an update,
    // which at worst refreshes what was cached for the last version.
    bool known = true;
    try {
        (void)ParseVersion(state.savedAppVersion->Value());
    } catch (const std::invalid_argument& error) {
        known = false;
        DevLog::LogWarning(
            fmt::format("the last app version cannot be read ({}); it is taken as unknown", error.what()));
    }
    auto& store = PlayerPrefs::Store();
    // Only the presence of the old key matters: it proves an earlier run even when no version was
    // stored. Saving the running version here makes the comparison at the end give 0 and return,
    // so the update flag set here stands.
    if (store.HasKey(OldFirstLaunchKey)) {
        state.savedAppVersion->SetValue(running);
        state.isVersionUpdated = true;
        state.isFirstLaunch = false;
        store.DeleteKey(OldFirstLaunchKey);
    } else {
        state.isFirstLaunch = fresh;
    }

    // Written only while empty, and before the saved version is overwritten below: an app going
    // from 1.2.0 to 1.3.0 without this entry records 1.2.0.
    state.installAppVersion = std::make_unique<PlayerPrefsString>(std::string(InstallVersionKey), "");
    if (state.installAppVersion->Value().empty())
        state.installAppVersion->SetValue(state.isFirstLaunch ? running
                                          : known             ? state.savedAppVersion->Value()
                                                              : std::string(DefaultAppVersion));

    state.firstLaunchDate =
        std::make_unique<PlayerPrefsString>(Key("_lifetimeDay"), FormatInvariantDateTime(LocalNow()));
    state.sessionNumber = std::make_unique<PlayerPrefsInt>(Key("_session"), 0);
    state.sessionNumber->SetValue(state.sessionNumber->Value() + 1);
    state.activeDays = TrackActiveDay(DefaultActiveDaysKey, true);

    // An equal or lower running version ends here, so a downgrade from 1.3.0 to 1.2.0 keeps 1.3.0
    // stored and is no update. An unknown stored version skips the comparison, which would throw
    // on it. A fresh start gets past it too but does not count as an update.
    if (known && CompareVersions(running, state.savedAppVersion->Value()) <= 0) return;
    state.isVersionUpdated = !fresh;
    state.savedAppVersion->SetValue(running);
}

// Uses Current() rather than Initialized(), since Initialize itself calls it and other keys can be
// counted without starting a session.
int32_t AppState::TrackActiveDay(std::string_view key, bool condition) {
    auto& state = Current();
    state.activeDaysCount = std::make_unique<PlayerPrefsInt>(Key("_" + std::string(key) + "_active_days"), 0);
    state.lastActiveDay =
        std::make_unique<PlayerPrefsDateTime>(Key("_" + std::string(key) + "_last_active_day"), MinDateTime);
    int32_t count = state.activeDaysCount->Value();
    if (!condition) return count;
    const DateTime now = LocalNow();
    // Dates are compared for equality only, so a clock set back to another day counts as a new
    // one. With a count of 3 and yesterday stored, the first call today gives 4 and further calls
    // stay at 4.
    if (count >= 1 && DateOf(now) == DateOf(state.lastActiveDay->Value())) return count;
    count = count < 1 ? 1 : count + 1;
    state.activeDaysCount->SetValue(count);
    state.lastActiveDay->SetValue(DateTime(DateOf(now)));
    return count;
}

void AppState::ResetActiveDays(std::string_view key) {
    auto& store = PlayerPrefs::Store();
    store.DeleteKey(Key("_" + std::string(key) + "_active_days"));
    store.DeleteKey(Key("_" + std::string(key) + "_last_active_day"));
}

bool AppState::IsFirstLaunch() { return Initialized().isFirstLaunch; }
bool AppState::IsVersionUpdated() { return Initialized().isVersionUpdated; }
std::string AppState::InstallAppVersion() { return Initialized().installAppVersion->Value(); }
int32_t AppState::SessionNumber() { return Initialized().sessionNumber->Value(); }
int32_t AppState::ActiveDays() { return Initialized().activeDays; }

int32_t AppState::DaysSinceFirstLaunch() {
    auto& state = Initialized();
    auto first = ParseInvariantDateTime(state.firstLaunchDate->Value());
    const DateTime now = LocalNow();
    if (!first) {
        DevLog::LogWarning(fmt::format("the first-launch date \"{}\" cannot be read; it is set to now",
                                       state.firstLaunchDate->Value()));
        state.firstLaunchDate->SetValue(FormatInvariantDateTime(now));
        return 0;
    }
    // Counts full 24-hour spans, not calendar days: 47 hours give 1. Rounding down makes a first
    // launch one hour in the future give -1.
    return static_cast<int32_t>(std::chrono::floor<std::chrono::days>(now - *first).count());
}

void AppState::Reset() {
    // Initialising first makes sure the properties exist. Clearing the flag then lets the
    // Initialize below run again, which finds the default version and so reports a first launch
    // with session 1.
    auto& state = Initialized();
    state.isInitialized = false;
    state.savedAppVersion->SetValue(std::string(DefaultAppVersion));
    state.firstLaunchDate->SetValue(FormatInvariantDateTime(LocalNow()));
    state.sessionNumber->SetValue(0);
    ResetActiveDays(DefaultActiveDaysKey);
    state.isVersionUpdated = false;
    Initialize();
}

// The next query initialises again and therefore counts another session.
void AppState::Unload() { Current() = State(); }

}  // namespace foundation
