#pragma once
// The attribution service's records: the install's conversion data (its typed form and its error),
// the unified deep-link result, and the settings "AppsFlyerSettings".

#include "engine/data/enum_table.hpp"
#include "foundation/platform/platform_values.hpp"
#include "services/web/endpoint.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace integrations {

// A callback's map: string keys, JSON values.
using AttributionMap = nlohmann::ordered_json;

struct ConversionData {
    std::optional<std::string> AdGroup, MatchType, Campaign, MediaSource, AdSetId, CampaignId, IsCache, InstallTime,
        AdGroupId, IsMobileDataTermsSigned, ClickTime, Agency, AfSub1, AdId, AfSiteId, HttpReferrer,
        ReTargetingConversionType, AfChannel, IsPaid, AfSub5, AfSub4, AdSet, AfSub3, AfSub2, IsFacebook, AfStatus;

    // Organic unless the status says "Non-organic", in any letter case.
    bool IsOrganic() const;
};
void from_json(const nlohmann::ordered_json& json, ConversionData& data);

struct ConversionDataError {
    std::optional<std::string> Reason;  // "error_reason"
    int32_t Code = 0;                   // "status_code"
    bool HaveError() const;
};
void from_json(const nlohmann::ordered_json& json, ConversionDataError& error);

PELLO_ENUM(DeepLinkStatus, int32_t, FOUND = 0, NOT_FOUND, ERROR)

struct UnifiedDeeplinkData {
    DeepLinkStatus Status = DeepLinkStatus::NOT_FOUND;
    bool IsDeferred = false;
    // The link's parameters; null when the result carried none.
    AttributionMap DeepLink;
};

class AppsFlyerSettings final {
public:
    AppsFlyerSettings() = default;
    AppsFlyerSettings(std::string devKey, std::string appId, foundation::EnvironmentData<bool> isDebug,
                      bool enableDeepLinkTracking, std::optional<std::vector<std::string>> reservedEvents);

    // The attribution account's key: a setting, never built in.
    std::string DevKey;
    std::string AppID;
    foundation::EnvironmentData<bool> IsDebug;
    bool EnableDeepLinkTracking = false;
    std::vector<std::string> ReservedEvents;
    bool RefreshConversion = false;
    std::shared_ptr<services::web::EnvironmentEndpoint> RefreshConversionEndpoint;
};
void from_json(const nlohmann::ordered_json& json, AppsFlyerSettings& settings);

}  // namespace integrations
