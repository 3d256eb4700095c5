/*
 * Holds the development mode in one process-wide state that is made on first use and starts from
 * the saved preference. Unlock requests and a matching test device both end in SetEnabled, which
 * saves the mode, applies or undoes its effects through Initialize or Dispose, and then raises the
 * change event. A mode read from the preference has no effects until Initialize runs.
 * Configurators and unlockers are held as plain pointers and not owned, so each must be removed
 * before it is destroyed.
 */
#include "core/development/development.hpp"

#include "foundation/log/log_tags.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "services/web/rest_api.hpp"

#include <algorithm>
#include <memory>
#include <optional>

namespace core::development {

namespace {

// enabled is the mode itself, initialized tells whether its effects are applied; they differ
// between reading a saved "on" and Initialize. unlockers and unlockerListeners run in parallel:
// the listener at an index belongs to the unlocker at the same index.
struct DevelopmentState {
    bool initialized = false;
    bool enabled = false;
    std::unique_ptr<foundation::PlayerPrefsBool> saved;
    std::string deviceId;
    std::vector<IDevelopmentConfigurator*> configurators;
    std::vector<IDevelopmentUnLocker*> unlockers;
    std::vector<engine::ListenerId> unlockerListeners;
    engine::Event<bool> changed;
    BugReporterSink sink;
    std::optional<engine::ListenerId> pendingHandler;
};

// Gives the state without creating it. SavedState and SetSavedState go through here rather than
// through State, which itself calls SavedState while it fills a new state.
std::optional<DevelopmentState>& Held() {
    static std::optional<DevelopmentState> state;
    return state;
}

DevelopmentState& State() {
    auto& held = Held();
    if (!held) {
        held.emplace();
        held->enabled = Development::SavedState();
    }
    return *held;
}

std::string Tag() { return foundation::LogTags::Development(); }

}  // namespace

bool Development::SavedState() {
    auto& held = Held();
    // With neither a cached property nor a stored key the answer is off, and no property is made
    // for it.
    bool hasObject = held && held->saved;
    if (!hasObject && !foundation::PlayerPrefs::Store().HasKey(Key)) return false;
    if (!held) held.emplace();
    if (!held->saved) held->saved = std::make_unique<foundation::PlayerPrefsBool>(std::string(Key), false);
    return held->saved->Value();
}

void Development::SetSavedState(bool state) {
    auto& held = Held();
    if (!held) held.emplace();
    if (state) {
        if (!held->saved) held->saved = std::make_unique<foundation::PlayerPrefsBool>(std::string(Key), true);
        held->saved->SetValue(true);
        return;
    }
    // Off is the absence of the key; the cached property goes too, so that nothing reads it as on.
    held->saved.reset();
    auto& store = foundation::PlayerPrefs::Store();
    if (store.HasKey(Key)) store.DeleteKey(Key);
}

bool Development::Enabled() { return State().enabled; }

void Development::SetEnabled(bool enabled) {
    auto& state = State();
    // Setting the current mode again neither saves nor raises anything, which also ends the
    // recursion if a listener sets the same mode.
    if (state.enabled == enabled) return;
    state.enabled = enabled;
    SetSavedState(enabled);
    if (enabled) {
        Initialize();
        foundation::DevLog::LogMessage(Tag(), "Enabled");
    } else {
        // Logged before Dispose, which turns the developer log off; "Enabled" is logged after
        // Initialize for the mirrored reason.
        foundation::DevLog::LogMessage(Tag(), "Disabled");
        Dispose();
    }
    state.changed.Raise(enabled);
}

const std::string& Development::CurrentDeviceId() { return State().deviceId; }
engine::Event<bool>& Development::OnEnableChanged() { return State().changed; }

void Development::SetDeviceId(std::string_view deviceId) {
    if (deviceId.empty()) {
        foundation::DevLog::LogError(Tag(), "DeviceId can`t be empty");
        return;
    }
    foundation::DevLog::LogMessage(Tag(), "To get development mode on this device use: " + std::string(deviceId));
    State().deviceId = std::string(deviceId);
}

void Development::SetTestDevices(const std::vector<std::string>& ids) {
    auto& state = State();
    if (state.deviceId.empty()) {
        foundation::DevLog::LogError(Tag(), "Must set DeviceId before set test devices");
        return;
    }
    if (ids.empty()) {
        foundation::DevLog::LogWarning(Tag(), "Test devices list is empty");
        return;
    }
    if (std::find(ids.begin(), ids.end(), state.deviceId) != ids.end()) SetEnabled(true);
}

void Development::SetBugReporterSink(BugReporterSink sink) { State().sink = std::move(sink); }

void Development::SetBugReporterHandler(std::function<void()> handler) {
    auto& state = State();
    // The sink is looked up at the moment of handing over, so one registered after the handler
    // still receives it. With no sink at that moment the handler is dropped.
    auto give = [](std::function<void()> h) {
        if (State().sink) State().sink(std::move(h));
    };
    if (state.enabled) {
        give(std::move(handler));
        return;
    }
    // Only the latest handler waits: a second one set while the mode is off replaces the first.
    // The listener ignores a switch off and serves a single switch on.
    if (state.pendingHandler) state.changed.Remove(*state.pendingHandler);
    state.pendingHandler = state.changed.Add([give, handler](bool on) {
        if (!on) return;
        auto& current = State();
        if (current.pendingHandler) current.changed.Remove(*current.pendingHandler);
        current.pendingHandler.reset();
        give(handler);
    });
}

// Identity is the address, so adding the same object twice has no effect. One added while the
// effects are applied is initialized at once instead of waiting for the next switch on.
void Development::AddConfigurator(IDevelopmentConfigurator& configurator) {
    auto& state = State();
    if (std::find(state.configurators.begin(), state.configurators.end(), &configurator) != state.configurators.end())
        return;
    state.configurators.push_back(&configurator);
    if (state.initialized && !configurator.IsInitialized()) configurator.Initialize();
}

void Development::RemoveConfigurator(IDevelopmentConfigurator& configurator) {
    auto& state = State();
    auto found = std::find(state.configurators.begin(), state.configurators.end(), &configurator);
    if (found == state.configurators.end()) return;
    state.configurators.erase(found);
    // A configurator that leaves while the mode is applied is completed here, since Dispose will
    // no longer find it in the list.
    if (state.initialized && configurator.IsInitialized()) configurator.Complete();
}

void Development::AddDevelopmentModeUnLocker(IDevelopmentUnLocker& unlocker) {
    auto& state = State();
    if (std::find(state.unlockers.begin(), state.unlockers.end(), &unlocker) != state.unlockers.end()) return;
    state.unlockers.push_back(&unlocker);
    state.unlockerListeners.push_back(unlocker.UnlockRequested.Add([](bool on) { SetEnabled(on); }));
}

void Development::RemoveDevelopmentModeUnLocker(IDevelopmentUnLocker& unlocker) {
    auto& state = State();
    auto found = std::find(state.unlockers.begin(), state.unlockers.end(), &unlocker);
    if (found == state.unlockers.end()) return;
    // The index is taken before the erase, which invalidates the iterator, and serves to find the
    // matching listener.
    auto index = static_cast<size_t>(found - state.unlockers.begin());
    unlocker.UnlockRequested.Remove(state.unlockerListeners[index]);
    state.unlockers.erase(found);
    state.unlockerListeners.erase(state.unlockerListeners.begin() + static_cast<std::ptrdiff_t>(index));
}

void Development::Initialize() {
    auto& state = State();
    // Does nothing while the mode is off or its effects are already applied, so the call at load
    // and the one from SetEnabled can both happen.
    if (state.initialized || !state.enabled) return;
    services::web::RestAPI::SetLogEnabled(true);
    foundation::DevLog::SetEnabled(true);
    // Set before the loop, so that a configurator added by another's Initialize is initialized by
    // AddConfigurator. The loop walks a copy because such calls change the list.
    state.initialized = true;
    for (auto* configurator : std::vector(state.configurators))
        if (!configurator->IsInitialized()) configurator->Initialize();
}

void Development::Dispose() {
    auto& state = State();
    if (!state.initialized) return;
    // Configurators complete while both logs are still on, again over a copy in case Complete adds
    // or removes one.
    for (auto* configurator : std::vector(state.configurators))
        if (configurator->IsInitialized()) configurator->Complete();
    services::web::RestAPI::SetLogEnabled(false);
    foundation::DevLog::SetEnabled(false);
    state.initialized = false;
}

// Unsubscribes from the unlockers, which outlive the state; otherwise a later request would still
// reach SetEnabled. The stored preference stays, and Dispose is not run: configurators are not
// completed and the logs keep their setting.
void Development::Reset() {
    auto& held = Held();
    if (held)
        for (size_t i = 0; i < held->unlockers.size(); ++i)
            held->unlockers[i]->UnlockRequested.Remove(held->unlockerListeners[i]);
    held.reset();
}

}  // namespace core::development
