/*
 * Holds the chosen backend in a lazily made preference and tells listeners when it changes.
 * SetEnvironment stores the value first and then calls the listeners in the order they were added,
 * so one that asks for Environment() outside batch mode gets the new value. The lock guards the
 * listener list and its id counter.
 */
#include "foundation/app_state/backend_config.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/storage/player_prefs_property.hpp"

#include <memory>
#include <mutex>
#include <vector>

namespace foundation {
namespace {
struct BackendState {
    std::unique_ptr<PlayerPrefsEnum<BackendEnvironmentType>> cachedEnvironmentPrefs;
    std::mutex listenersLock;
    std::vector<std::pair<uint64_t, std::function<void()>>> listeners;
    uint64_t nextId = 0;
};
BackendState& Backend() {
    static BackendState state;
    return state;
}
PlayerPrefsEnum<BackendEnvironmentType>& Prefs() {
    auto& state = Backend();
    if (!state.cachedEnvironmentPrefs)
        state.cachedEnvironmentPrefs = std::make_unique<PlayerPrefsEnum<BackendEnvironmentType>>(
            std::string(BackendConfig::PreferenceKey), BackendEnvironmentType::None);
    return *state.cachedEnvironmentPrefs;
}
}  // namespace

BackendEnvironmentType BackendConfig::Environment() {
    if (AppInfo::IsBatchMode()) return BackendEnvironmentType::None;
    return Prefs().Value();
}

void BackendConfig::SetEnvironment(BackendEnvironmentType environment) {
    // Read before the store, as afterwards there would be no old value to compare with.
    const BackendEnvironmentType before = Environment();
    if (!AppInfo::IsBatchMode()) Prefs().SetValue(environment);
    if (environment == before) return;
    std::vector<std::function<void()>> listeners;
    {
        std::lock_guard lock(Backend().listenersLock);
        // Copied so the calls run without the lock: a listener may then add or remove listeners
        // without deadlocking. One removed after the copy can still be called once.
        for (auto& [id, listener] : Backend().listeners) listeners.push_back(listener);
    }
    for (auto& listener : listeners) listener();
}

uint64_t BackendConfig::AddEnvironmentChanged(std::function<void()> listener) {
    auto& state = Backend();
    std::lock_guard lock(state.listenersLock);
    // Ids start at 1, so 0 is never handed out.
    state.listeners.emplace_back(++state.nextId, std::move(listener));
    return state.nextId;
}

bool BackendConfig::RemoveEnvironmentChanged(uint64_t id) {
    auto& state = Backend();
    std::lock_guard lock(state.listenersLock);
    return std::erase_if(state.listeners, [id](const auto& entry) { return entry.first == id; }) > 0;
}

void BackendConfig::Reset() {
    auto& state = Backend();
    state.cachedEnvironmentPrefs.reset();
    std::lock_guard lock(state.listenersLock);
    // nextId keeps counting, so an id from before the reset cannot remove a later listener.
    state.listeners.clear();
}

}  // namespace foundation
