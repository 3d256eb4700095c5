/*
 * Advances the stored start count once per constructed manager and saves it at once, so building a
 * second manager with the same key counts another start.
 */
#include "integrations/analytics/session_manager.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/storage/player_prefs.hpp"

#include <chrono>

namespace integrations {

SessionManager::SessionManager(std::string sessionKey)
    : _sessionKey(std::move(sessionKey)),
      _startSessionTime(
          std::chrono::duration_cast<std::chrono::seconds>(foundation::AppInfo::Clock().UtcNow().time_since_epoch())
              .count()) {
    auto& store = foundation::PlayerPrefs::Store();
    // HasKey tells a stored 0 from no key at all: a missing key gives -1, a stored -2 gives -3, a
    // stored 5 gives 6.
    bool stored = store.HasKey(_sessionKey);
    _session = store.GetInt(_sessionKey, 0);
    if (stored && _session >= 0) {
        _isDirty = true;
        ++_session;
    } else {
        --_session;
    }
    Store();
}

void SessionManager::SetSession(int32_t id) {
    if (id < 0 || id == _session) return;
    // A smaller id never lowers the count; it only sets the dirty mark.
    if (id < _session) {
        _isDirty = true;
        return;
    }
    // From -3, id 1 gives 3 and id 10 gives 10 + 3 = 13.
    if (_session >= 0)
        _session = id;
    else
        _session = id == 1 ? -_session : id - _session;
    Store();
}

void SessionManager::Store() { foundation::PlayerPrefs::Store().SetInt(_sessionKey, _session); }

}  // namespace integrations
