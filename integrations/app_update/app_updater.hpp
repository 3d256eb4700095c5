#pragma once
// Whether the store has a newer version of the app, and taking the parent to the store page. The
// store's lookup is asked at an address the caller gives (the loopback backend here); opening the
// store page is recorded in the outbox ("url_opening").

#include "engine/data/enum_table.hpp"
#include "engine/tasks/task.hpp"
#include "services/web/endpoint.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace integrations {

PELLO_ENUM(AppUpdateAvailability, int32_t, NotAvailable = 0, Available = 1, NoInternetConnection = 2, Unknown = 3,
           Error = 4, NotSupport = 5)

struct UpdateAvailabilityResult {
    AppUpdateAvailability Availability = AppUpdateAvailability::NotAvailable;
    std::optional<int32_t> VersionStalenessDays;
};

// Two to four whole-number components; an absent component is lower than any present one.
struct LooseVersion {
    std::array<int64_t, 4> Components{-1, -1, -1, -1};
    // The first run of digits and dots in the text ("v1.4.2 (7)" reads 1.4.2); none for one
    // component or a component beyond 32 bits.
    static std::optional<LooseVersion> TryParseLoose(std::string_view text);
    friend auto operator<=>(const LooseVersion&, const LooseVersion&) = default;
};

class IAppUpdater : public engine::Object {
public:
    virtual void CheckUpdateAvailability(std::function<void(UpdateAvailabilityResult)> onResult) = 0;
    virtual engine::Task<UpdateAvailabilityResult> CheckUpdateAsync() = 0;
    virtual void Update(std::function<void(std::string)> onError, bool allowAssetDeletion) = 0;
    // The error text, empty on success.
    virtual engine::Task<std::string> UpdateAsync(bool allowAssetDeletion) = 0;
};

// The app's store id, shipped as the resource "AppUpdate/IOS/AppIdStorage" ({"AppId": "..."}).
struct AppIdStorage {
    static constexpr std::string_view ResourcePath = "AppUpdate/IOS/AppIdStorage";
    std::string AppId;
    // Nothing when the resource is missing or has no "AppId" text.
    static std::optional<AppIdStorage> Load();
};

class NullAppUpdater final : public IAppUpdater {
public:
    static constexpr std::string_view NullError = "is null updater";
    void CheckUpdateAvailability(std::function<void(UpdateAvailabilityResult)> onResult) override;
    engine::Task<UpdateAvailabilityResult> CheckUpdateAsync() override;
    void Update(std::function<void(std::string)> onError, bool allowAssetDeletion) override;
    engine::Task<std::string> UpdateAsync(bool allowAssetDeletion) override;
};

class IOSAppUpdater final : public IAppUpdater {
public:
    // `lookupBase`: the store lookup's address without path; `storeHost`: the host of the store's
    // pages; `appId`: the app's store id. All are the build's settings.
    IOSAppUpdater(std::string lookupBase, std::string storeHost, std::string appId, std::string bundleId);

    void CheckUpdateAvailability(std::function<void(UpdateAvailabilityResult)> onResult) override;
    engine::Task<UpdateAvailabilityResult> CheckUpdateAsync() override;
    void Update(std::function<void(std::string)> onError, bool allowAssetDeletion) override;
    engine::Task<std::string> UpdateAsync(bool allowAssetDeletion) override;

    const std::string& StorePageUrl() const noexcept { return _storePage; }
    // Steps 3 to 7 of a check, on the lookup's answer.
    static AppUpdateAvailability Judge(const std::string& answer, const std::string& installedVersion);

private:
    std::string _storePage;
    std::shared_ptr<services::web::Endpoint> _lookup;
};

}  // namespace integrations
