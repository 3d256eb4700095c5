#pragma once
// The device's country and time zone, looked up from its public address. Every call asks anew.

#include "engine/tasks/task.hpp"
#include "services/web/endpoint.hpp"

#include <memory>
#include <optional>
#include <string>

namespace services::web {

class IpData final {
public:
    IpData(std::string countryCode, std::string timezone)
        : _countryCode(std::move(countryCode)), _timezone(std::move(timezone)) {}
    static const IpData& Empty();
    const std::string& CountryCode() const noexcept { return _countryCode; }
    const std::string& Timezone() const noexcept { return _timezone; }

private:
    std::string _countryCode;
    std::string _timezone;
};

class IpTools final {
public:
    // The lookup service's address: "/json?key=..." on the backend given to SetService.
    static std::shared_ptr<const Endpoint> Endpoint();
    // `baseUrl` is the service's root (the backend's, here); `apiKey` the key it is asked with.
    static void SetService(const std::string& baseUrl, const std::string& apiKey);
    static void Reset();

    // Empty results for an answer other than 200 or unreadable JSON (logged).
    static engine::Task<IpData> GetIpDataAsync();
    static engine::Task<std::string> GetCountryCodeAsync();
    // Nothing when the answer lacks the member.
    static engine::Task<std::optional<std::string>> GetTimezoneAsync();
    static engine::Task<std::optional<std::string>> GetCountryAsync();
};

}  // namespace services::web
