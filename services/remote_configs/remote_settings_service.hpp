#pragma once
// The remote-config service's client: fetched values kept on the device (so that a later start
// can activate them), the last fetch's status and failure reason, and the end of the service's
// throttling. It fetches from the backend's remote settings, which answer
// {"values": {"key": value, ...}}; a 429 answer throttles for its Retry-After seconds.

#include "engine/tasks/task.hpp"
#include "services/web/endpoint.hpp"

#include <chrono>
#include <map>
#include <memory>
#include <string>

namespace foundation {
class SavableBase;
}

namespace services::remote_configs {

enum class LastFetchStatus : int32_t { Success = 0, Failure = 1, Pending = 2 };
enum class FetchFailureReason : int32_t { Invalid = 0, Throttled = 1, Error = 2 };
std::string_view EnumName(LastFetchStatus status);
std::string_view EnumName(FetchFailureReason reason);

struct FetchInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    std::chrono::system_clock::time_point throttledEndTime{};  // universal time
};

class RemoteSettingsService final : public engine::Object {
public:
    static constexpr std::string_view StoreName = "RemoteSettingsService";
    static constexpr std::chrono::seconds DefaultThrottle{60};

    explicit RemoteSettingsService(std::shared_ptr<const web::Endpoint> endpoint);
    ~RemoteSettingsService() override;

    FetchInfo Info() const;
    // Makes the last fetched values the active ones.
    engine::Task<> ActivateAsync();
    // Asks the backend unless the fetched values are younger than `cacheExpiration`.
    engine::Task<> FetchAsync(std::chrono::seconds cacheExpiration);
    std::string GetValue(const std::string& key) const;
    const std::map<std::string, std::string>& AllValues() const noexcept { return _active; }

private:
    void Save();
    std::shared_ptr<const web::Endpoint> _endpoint;
    std::unique_ptr<foundation::SavableBase> _store;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    FetchInfo _info;
    std::chrono::system_clock::time_point _fetchTime{};
};

}  // namespace services::remote_configs
