/*
 * Compares the installed version with the one a store lookup reports, and records the opening of
 * the store page. CheckUpdateAsync fetches the answer, Judge turns it into an availability, and
 * TryParseLoose reads both versions for that comparison. The callback forms of the iOS updater run
 * its coroutine forms, so both share one result path. The null updater gives fixed answers and
 * uses neither the lookup nor the outbox.
 */
#include "integrations/app_update/app_updater.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/app_state/app_info.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/outbox/outbox.hpp"
#include "services/resources/resources.hpp"
#include "services/web/rest_api.hpp"

#include <nlohmann/json.hpp>

#include <limits>

namespace integrations {

// Skips to the first digit, then reads at most four runs of digits, so "1.2.3.4.5" stops at
// 1.2.3.4. Slots not reached keep -1, which sorts below 0: 1.2 is {1,2,-1,-1} and therefore lower
// than 1.2.0, which is {1,2,0,-1}.
std::optional<LooseVersion> LooseVersion::TryParseLoose(std::string_view text) {
    size_t start = 0;
    while (start < text.size() && !std::isdigit(static_cast<unsigned char>(text[start]))) ++start;
    if (start == text.size()) return std::nullopt;
    LooseVersion version;
    size_t count = 0;
    size_t at = start;
    while (count < version.Components.size()) {
        size_t end = at;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) ++end;
        if (end == at) break;
        auto digits = text.substr(at, end - at);
        // The largest accepted value, 2147483647, has ten digits. Refusing longer runs first keeps
        // std::stoll from throwing on overflow, and the check after it catches ten-digit values
        // such as 3000000000. Leading zeros count towards the ten.
        if (digits.size() > 10) return std::nullopt;
        int64_t value = std::stoll(std::string(digits));
        if (value > std::numeric_limits<int32_t>::max()) return std::nullopt;
        version.Components[count++] = value;
        // A dot continues the version only when a digit follows it.
        if (end + 1 < text.size() && text[end] == '.' && std::isdigit(static_cast<unsigned char>(text[end + 1])))
            at = end + 1;
        else
            break;
    }
    if (count < 2) return std::nullopt;
    return version;
}

// The callback runs before this method returns, whereas the coroutine form lets a frame pass
// before it answers.
void NullAppUpdater::CheckUpdateAvailability(std::function<void(UpdateAvailabilityResult)> onResult) {
    if (onResult) onResult({AppUpdateAvailability::NotAvailable, std::nullopt});
}

engine::Task<UpdateAvailabilityResult> NullAppUpdater::CheckUpdateAsync() {
    co_await engine::NextFrame();
    co_return UpdateAvailabilityResult{AppUpdateAvailability::NotAvailable, std::nullopt};
}

void NullAppUpdater::Update(std::function<void(std::string)> onError, bool) {
    if (onError) onError(std::string(NullError));
}

engine::Task<std::string> NullAppUpdater::UpdateAsync(bool) {
    co_await engine::NextFrame();
    co_return std::string(NullError);
}

std::optional<AppIdStorage> AppIdStorage::Load() {
    auto text = services::Resources::LoadText(std::string(ResourcePath));
    if (!text) return std::nullopt;
    auto json = foundation::ParseOutsideJsonOrDiscarded(*text);
    // The presence test has to come before the indexing, since operator[] on a mutable JSON object
    // adds a missing member. An id written as a number is refused, not converted.
    if (!json.is_object() || !json.contains("AppId") || !json["AppId"].is_string()) return std::nullopt;
    return AppIdStorage{json["AppId"].get<std::string>()};
}

// The texts are joined as given, so the id "123" becomes "id123" in the page address. The lookup
// endpoint is built once and reused by every check.
IOSAppUpdater::IOSAppUpdater(std::string lookupBase, std::string storeHost, std::string appId, std::string bundleId)
    : _storePage("itms-apps://" + storeHost + "/app/apple-store/id" + appId + "?mt=8"),
      _lookup(std::make_shared<services::web::Endpoint>(
          services::web::Endpoint(lookupBase + "/lookup").AddParameters({{"bundleId", bundleId}}))) {}

// Error means the answer is malformed: no JSON object, or no integer resultCount, so a count
// written as 1.0 is an Error too. Unknown means the answer is well formed but decides nothing: a
// count other than 1, or a version that cannot be read on either side.
AppUpdateAvailability IOSAppUpdater::Judge(const std::string& answer, const std::string& installedVersion) {
    auto json = foundation::ParseOutsideJsonOrDiscarded<nlohmann::json>(answer);
    if (!json.is_object()) return AppUpdateAvailability::Error;
    auto count = json.find("resultCount");
    if (count == json.end() || !count->is_number_integer()) return AppUpdateAvailability::Error;
    if (count->get<int64_t>() != 1) return AppUpdateAvailability::Unknown;
    // Stays empty when the first result has no version text. Empty text holds no digit, so it
    // parses to none and ends as Unknown.
    std::string storeVersion;
    if (auto results = json.find("results"); results != json.end() && results->is_array() && !results->empty())
        if (const auto& first = results->front();
            first.is_object() && first.contains("version") && first["version"].is_string())
            storeVersion = first["version"].get<std::string>();
    auto installed = LooseVersion::TryParseLoose(installedVersion);
    auto store = LooseVersion::TryParseLoose(storeVersion);
    if (!installed || !store) return AppUpdateAvailability::Unknown;
    return *installed < *store ? AppUpdateAvailability::Available : AppUpdateAvailability::NotAvailable;
}

engine::Task<UpdateAvailabilityResult> IOSAppUpdater::CheckUpdateAsync() {
    try {
        auto response = co_await services::web::RestAPI::GetAsync(_lookup);
        // Any status but 200 is reported as a missing connection, so a server that answers 500
        // looks the same as no network.
        if (response->StatusCode() != 200)
            co_return UpdateAvailabilityResult{AppUpdateAvailability::NoInternetConnection, {}};
        co_return UpdateAvailabilityResult{Judge(response->Data(), foundation::AppInfo::Version()), {}};
    } catch (const engine::TaskCancelledError&) {
        // This handler has to stand before the catch-all, or a cancelled check would be logged and
        // reported as an Error.
        throw;
    } catch (...) {
        foundation::DevLog::LogException(std::current_exception());
        co_return UpdateAvailabilityResult{AppUpdateAvailability::Error, {}};
    }
}

void IOSAppUpdater::CheckUpdateAvailability(std::function<void(UpdateAvailabilityResult)> onResult) {
    // The callback is copied into the lambda because the check may finish after this method has
    // returned.
    foundation::FrameTaskExtensions::Run<UpdateAvailabilityResult>(CheckUpdateAsync(),
                                                                   [onResult](UpdateAvailabilityResult result) {
                                                                       if (onResult) onResult(result);
                                                                   });
}

// UpdateAsync yields no error text in this class, so there is nothing to hand to the callback and
// it stays unnamed.
void IOSAppUpdater::Update(std::function<void(std::string)>, bool allowAssetDeletion) {
    foundation::FrameTaskExtensions::Run(UpdateAsync(allowAssetDeletion));
}

// The empty result tells the caller that the opening was recorded without an error.
engine::Task<std::string> IOSAppUpdater::UpdateAsync(bool) {
    Outbox("url_opening").Append({{"call", "OpenURL"}, {"url", _storePage}});
    co_return std::string();
}

}  // namespace integrations
