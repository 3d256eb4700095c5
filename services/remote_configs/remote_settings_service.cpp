/*
 * Two maps of text carry the settings: a fetch fills the fetched one, activation copies it over
 * the active one, and lookups read only the active one. A fetch tests the age of its values, then
 * the end of throttling, and only then calls the backend; its outcome is left in the info record,
 * since the task returns nothing. The constructor restores maps, status and times from the store,
 * so values fetched in one run can be activated in the next.
 */
#include "services/remote_configs/remote_settings_service.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/storage/savable_base.hpp"
#include "services/web/rest_api.hpp"

namespace services::remote_configs {
namespace {

using Clock = std::chrono::system_clock;

int64_t Seconds(Clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count();
}
Clock::time_point FromSeconds(int64_t seconds) { return Clock::time_point(std::chrono::seconds(seconds)); }

}  // namespace

std::string_view EnumName(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success:
            return "Success";
        case LastFetchStatus::Failure:
            return "Failure";
        case LastFetchStatus::Pending:
            return "Pending";
    }
    // Reached only by a number outside the enumerators, which the constructor's cast from a stored
    // integer can yield.
    return "Pending";
}

std::string_view EnumName(FetchFailureReason reason) {
    switch (reason) {
        case FetchFailureReason::Invalid:
            return "Invalid";
        case FetchFailureReason::Throttled:
            return "Throttled";
        case FetchFailureReason::Error:
            return "Error";
    }
    return "Invalid";
}

RemoteSettingsService::RemoteSettingsService(std::shared_ptr<const web::Endpoint> endpoint)
    : _endpoint(std::move(endpoint)), _store(std::make_unique<foundation::SavableBase>(std::string(StoreName))) {
    try {
        _fetched = _store->GetObject<std::map<std::string, std::string>>("fetched");
        _active = _store->GetObject<std::map<std::string, std::string>>("active");
        _info.lastFetchStatus = static_cast<LastFetchStatus>(_store->GetObject<int32_t>("status"));
        // Success is 0, so a zero status alone would read as a success; without the flag, which
        // Save sets for any status but Pending, it becomes Pending.
        if (!_store->GetObject<bool>("hasStatus")) _info.lastFetchStatus = LastFetchStatus::Pending;
        _info.lastFetchFailureReason = static_cast<FetchFailureReason>(_store->GetObject<int32_t>("reason"));
        _info.throttledEndTime = FromSeconds(_store->GetObject<int64_t>("throttleEnd"));
        _fetchTime = FromSeconds(_store->GetObject<int64_t>("fetchTime"));
    } catch (const std::exception&) {
        // A store of another shape starts over: the service is asked again.
        _fetched.clear();
        _active.clear();
        _info = {};
    }
}

RemoteSettingsService::~RemoteSettingsService() = default;

FetchInfo RemoteSettingsService::Info() const { return _info; }

void RemoteSettingsService::Save() {
    _store->SetObject("fetched", _fetched);
    _store->SetObject("active", _active);
    _store->SetObject("hasStatus", _info.lastFetchStatus != LastFetchStatus::Pending);
    _store->SetObject("status", static_cast<int32_t>(_info.lastFetchStatus));
    _store->SetObject("reason", static_cast<int32_t>(_info.lastFetchFailureReason));
    _store->SetObject("throttleEnd", Seconds(_info.throttledEndTime));
    _store->SetObject("fetchTime", Seconds(_fetchTime));
}

engine::Task<> RemoteSettingsService::ActivateAsync() {
    // Copied rather than moved: an emptied fetched map would fail the age test in FetchAsync and
    // force a new request.
    _active = _fetched;
    Save();
    co_return;
}

engine::Task<> RemoteSettingsService::FetchAsync(std::chrono::seconds cacheExpiration) {
    auto now = foundation::AppInfo::Clock().UtcNow();
    // An empty map never counts as fresh. Values fetched 100 seconds ago end here as a success for
    // an expiration of 300, and go on to the throttling test for one of 0.
    if (!_fetched.empty() && now - _fetchTime < cacheExpiration) {
        _info.lastFetchStatus = LastFetchStatus::Success;
        co_return;
    }
    if (now < _info.throttledEndTime) {
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Throttled;
        Save();
        co_return;
    }
    _info.lastFetchStatus = LastFetchStatus::Pending;
    auto response = co_await web::RestAPI::GetAsync(_endpoint);
    // Read again because the request took time: the throttling and the age of the values count
    // from the answer, not from the call.
    now = foundation::AppInfo::Clock().UtcNow();
    if (response->StatusCode() == 429) {
        // Holds when no Retry-After header is found: a 429 answered at 12:00:00 then refuses
        // requests until 12:01:00.
        auto seconds = DefaultThrottle;
        for (const auto& [name, value] : response->Headers())
            if (name == "Retry-After") seconds = std::chrono::seconds(std::atoll(value.c_str()));
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Throttled;
        _info.throttledEndTime = now + seconds;
    } else if (response->StatusCode() != 200) {
        _info.lastFetchStatus = LastFetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Error;
    } else {
        auto json = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(response->Data());
        auto values = json.is_object() ? json.find("values") : json.end();
        // The shape is checked before the map is cleared, so an unreadable answer leaves the
        // earlier values and their time in place.
        if (json.is_discarded() || !json.is_object() || values == json.end() || !values->is_object()) {
            _info.lastFetchStatus = LastFetchStatus::Failure;
            _info.lastFetchFailureReason = FetchFailureReason::Error;
        } else {
            _fetched.clear();
            // Text is kept without its JSON quotes and other values as their JSON text, so "3" and
            // 3 both become 3.
            for (auto it = values->begin(); it != values->end(); ++it)
                _fetched[it.key()] = it.value().is_string() ? it.value().get<std::string>() : it.value().dump();
            _fetchTime = now;
            _info.lastFetchStatus = LastFetchStatus::Success;
        }
    }
    Save();
}

std::string RemoteSettingsService::GetValue(const std::string& key) const {
    auto found = _active.find(key);
    return found == _active.end() ? std::string() : found->second;
}

}  // namespace services::remote_configs
