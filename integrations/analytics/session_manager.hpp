#pragma once
// Counts the app's starts in an integer preference. Until a session number is assigned the count
// runs -1, -2, -3, ...; afterwards it counts up from the assigned number.

#include <cstdint>
#include <string>

namespace integrations {

class SessionManager final {
public:
    explicit SessionManager(std::string sessionKey);

    int32_t Session() const noexcept { return _session; }
    void SetSession(int32_t id);
    int64_t StartSessionTime() const noexcept { return _startSessionTime; }  // Unix seconds
    bool IsDirty() const noexcept { return _isDirty; }
    void SetDirty(bool dirty) noexcept { _isDirty = dirty; }

private:
    void Store();

    std::string _sessionKey;
    int32_t _session = 0;
    int64_t _startSessionTime = 0;
    bool _isDirty = false;
};

}  // namespace integrations
