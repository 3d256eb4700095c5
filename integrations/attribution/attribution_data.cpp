/*
 * Turns JSON from the attribution service and from configuration into typed records. The
 * conversion fields go through one reader that keeps them as optional text whatever their JSON
 * type, so an absent value stays distinct from an empty string. The from_json overloads sit in the
 * namespace of their types because nlohmann::json finds them by argument-dependent lookup.
 */
#include "integrations/attribution/attribution_data.hpp"

#include "foundation/platform/platform_json.hpp"

#include <algorithm>
#include <cctype>

namespace integrations {
namespace {

// A missing or null member clears the field, so a reused record keeps no old value. A string is
// taken without its quotes; other types become their JSON text, so true is stored as "true" and 42
// as "42".
void Read(const nlohmann::ordered_json& json, const char* name, std::optional<std::string>& field) {
    auto found = json.find(name);
    if (found == json.end() || found->is_null())
        field.reset();
    else
        field = found->is_string() ? found->get<std::string>() : found->dump();
}

bool IsBlank(const std::optional<std::string>& text) {
    // all_of is true for an empty range, so empty text counts as blank just as absent text does.
    // The unsigned char parameter matters: isspace is undefined for negative values.
    return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

}  // namespace

bool ConversionData::IsOrganic() const {
    // A missing or empty status counts as organic, and so does an unknown one such as "error".
    if (!AfStatus || AfStatus->empty()) return true;
    std::string status = *AfStatus;
    std::transform(status.begin(), status.end(), status.begin(), [](unsigned char c) { return std::tolower(c); });
    return status != "non-organic";
}

void from_json(const nlohmann::ordered_json& json, ConversionData& data) {
    Read(json, "adgroup", data.AdGroup);
    Read(json, "match_type", data.MatchType);
    Read(json, "campaign", data.Campaign);
    Read(json, "media_source", data.MediaSource);
    Read(json, "adset_id", data.AdSetId);
    Read(json, "campaign_id", data.CampaignId);
    Read(json, "iscache", data.IsCache);
    Read(json, "install_time", data.InstallTime);
    Read(json, "adgroup_id", data.AdGroupId);
    Read(json, "is_mobile_data_terms_signed", data.IsMobileDataTermsSigned);
    Read(json, "click_time", data.ClickTime);
    Read(json, "agency", data.Agency);
    Read(json, "af_sub1", data.AfSub1);
    Read(json, "ad_id", data.AdId);
    Read(json, "af_siteid", data.AfSiteId);
    Read(json, "http_referrer", data.HttpReferrer);
    Read(json, "retargeting_conversion_type", data.ReTargetingConversionType);
    Read(json, "af_channel", data.AfChannel);
    Read(json, "is_paid", data.IsPaid);
    Read(json, "af_sub5", data.AfSub5);
    Read(json, "af_sub4", data.AfSub4);
    Read(json, "adset", data.AdSet);
    Read(json, "af_sub3", data.AfSub3);
    Read(json, "af_sub2", data.AfSub2);
    Read(json, "is_fb", data.IsFacebook);
    Read(json, "af_status", data.AfStatus);
}

// Either part is enough: a reason of spaces with code 0 is no error, while an absent reason with
// code 404 is one.
bool ConversionDataError::HaveError() const { return !IsBlank(Reason) || Code != 0; }

void from_json(const nlohmann::ordered_json& json, ConversionDataError& error) {
    Read(json, "error_reason", error.Reason);
    error.Code = json.value("status_code", 0);
}

AppsFlyerSettings::AppsFlyerSettings(std::string devKey, std::string appId, foundation::EnvironmentData<bool> isDebug,
                                     bool enableDeepLinkTracking,
                                     std::optional<std::vector<std::string>> reservedEvents)
    : DevKey(std::move(devKey)),
      AppID(std::move(appId)),
      IsDebug(isDebug),
      EnableDeepLinkTracking(enableDeepLinkTracking),
      ReservedEvents(reservedEvents.value_or(std::vector<std::string>{})) {}

// Absent scalars fall back to empty or false, but IsDebug and RefreshConversionEndpoint keep their
// current value unless the JSON holds an object for them.
void from_json(const nlohmann::ordered_json& json, AppsFlyerSettings& settings) {
    settings.DevKey = json.value("DevKey", std::string());
    settings.AppID = json.value("AppID", std::string());
    if (auto found = json.find("IsDebug"); found != json.end() && found->is_object())
        settings.IsDebug = found->get<foundation::EnvironmentData<bool>>();
    settings.EnableDeepLinkTracking = json.value("EnableDeepLinkTracking", false);
    settings.ReservedEvents.clear();
    // Entries that are not strings are dropped: ["a", 5, "b"] gives a and b.
    if (auto found = json.find("ReservedEvents"); found != json.end() && found->is_array())
        for (const auto& name : *found)
            if (name.is_string()) settings.ReservedEvents.push_back(name.get<std::string>());
    settings.RefreshConversion = json.value("RefreshConversion", false);
    if (auto found = json.find("RefreshConversionEndpoint"); found != json.end() && found->is_object())
        settings.RefreshConversionEndpoint = std::make_shared<services::web::EnvironmentEndpoint>(
            services::web::EnvironmentEndpoint::FromJson(found->dump()));
}

}  // namespace integrations
