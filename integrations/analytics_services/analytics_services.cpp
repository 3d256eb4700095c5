/*
 * Turns analytics calls into outbox lines for Firebase and Amplitude, and registers the services
 * that do so with Statistic when the remote settings allow it. Start-up goes through
 * RegisterFirebaseAnalytics and AmplitudeAnalyticsInitiator::Initialize, which wrap the event
 * services in an IgnoredEventsAnalytics filter built from the settings. After that Statistic calls
 * the services, and each call appends one line. Firebase parameters are flattened to text, while
 * Amplitude events keep their JSON types and user properties get a type name from KindOf and
 * TypedValue.
 */
#include "integrations/analytics_services/analytics_services.hpp"

#include "foundation/app_state/app_info.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/log/log_tag.hpp"
#include "foundation/log/log_tags.hpp"
#include "integrations/analytics/reserved_events_analytic.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/device_data/device_data.hpp"
#include "services/remote_configs/configs_provider.hpp"

#include <chrono>
#include <limits>

namespace integrations {

namespace {

// dump() would put quotes around a string, so strings are taken out directly. A number or a flag
// becomes its JSON text: 2.5 gives "2.5", true gives "true".
std::string ValueText(const EventData& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

int64_t NowMilliseconds() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               foundation::AppInfo::Clock().UtcNow().time_since_epoch())
        .count();
}

// Sorts whole numbers by range: 2147483647 is "int", 2147483648 is "long", and
// 9223372036854775808, one above the int64 range, is "float". Null and arrays end as "other".
std::string KindOf(const EventData& value) {
    if (value.is_string()) return "string";
    if (value.is_boolean()) return "bool";
    // Has to come before is_number_integer, which is also true for unsigned values; there, a
    // number above the int64 range would turn negative in get<int64_t>.
    if (value.is_number_unsigned()) {
        auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return "int";
        if (number <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return "long";
        return "float";
    }
    if (value.is_number_integer()) {
        auto number = value.get<int64_t>();
        return number >= std::numeric_limits<int32_t>::min() && number <= std::numeric_limits<int32_t>::max() ? "int"
                                                                                                              : "long";
    }
    if (value.is_number_float()) return "double";
    if (value.is_object()) return "map";
    return "other";
}

}  // namespace

std::vector<std::pair<std::string, std::optional<std::string>>>
FirebaseAnalyticsService::ConvertAnalyticsDataToFirebaseParameters(const EventData& data) {
    std::vector<std::pair<std::string, std::optional<std::string>>> parameters;
    // Null data and arrays have no named parameters, so the event goes out without any.
    if (!data.is_object()) return parameters;
    for (const auto& [name, value] : data.items()) {
        std::optional<std::string> text;
        if (!value.is_null()) text = ValueText(value);
        // The parameter is dropped either way, but the error is logged only when a value is lost
        // with it.
        if (foundation::IsBlank(name)) {
            if (text)
                foundation::DevLog::LogError(
                    foundation::LogTags::Analytics(),
                    "Event parameter value " + *text + " not sent because parameter name is null or empty");
            continue;
        }
        parameters.emplace_back(name, std::move(text));
    }
    return parameters;
}

void FirebaseAnalyticsService::SendEvent(const std::string& eventName, const EventData& data) {
    auto parameters = nlohmann::ordered_json::object();
    // A null parameter keeps its name with a JSON null; the number 3 arrives as the string "3".
    for (const auto& [name, text] : ConvertAnalyticsDataToFirebaseParameters(data))
        parameters[name] = text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
    _outbox.Append({{"call", "logEvent"}, {"name", eventName}, {"parameters", parameters}});
}

void AmplitudeAnalyticsService::SendEvent(const std::string& eventName, const EventData& data) {
    _outbox.Append({{"call", "logEvent"}, {"event", eventName}, {"properties", data}});
}

// Works from special cases to general ones. [1, 2] gives "array:int" with the array itself. [1,
// 3000000000] mixes int and long, so it is sent as a string holding its JSON text, as are arrays
// with a null, an object or another array inside. With forAdd, arrays and flags become text too.
nlohmann::ordered_json AmplitudeUserPropertyService::TypedValue(const EventData& value, bool forAdd) {
    if (value.is_null()) return {{"type", "string"}, {"value", ""}};
    auto kind = KindOf(value);
    if (kind == "bool" && forAdd) return {{"type", "string"}, {"value", value.dump()}};
    // Only the unsigned branch of KindOf answers "float", so get<uint64_t> is exact; the cast to
    // float then rounds away the low digits.
    if (kind == "float") return {{"type", "float"}, {"value", static_cast<float>(value.get<uint64_t>())}};
    if (kind != "other") return {{"type", kind}, {"value", value}};
    if (value.is_array() && !forAdd) {
        // front() isn't allowed on an empty array, so an empty one is typed as strings; all_of is
        // true for it, and [] becomes "array:string".
        std::string element = value.empty() ? "string" : KindOf(value.front());
        bool same = std::all_of(value.begin(), value.end(), [&](const auto& item) { return KindOf(item) == element; });
        if (same && element != "map" && element != "other") return {{"type", "array:" + element}, {"value", value}};
    }
    return {{"type", "string"}, {"value", value.dump()}};
}

void AmplitudeUserPropertyService::Record(const char* call, const std::string& property, const EventData& value,
                                          bool forAdd) {
    auto typed = TypedValue(value, forAdd);
    _outbox.Append({{"call", call}, {"property", property}, {"type", typed["type"]}, {"value", typed["value"]}});
}

void AmplitudeUserPropertyService::SetUserProperty(const std::string& property, const EventData& value) {
    Record("setUserProperty", property, value, false);
}
void AmplitudeUserPropertyService::SetUserPropertyOnce(const std::string& property, const EventData& value) {
    Record("setOnceUserProperty", property, value, false);
}
void AmplitudeUserPropertyService::AppendUserProperty(const std::string& property, const EventData& value) {
    Record("appendUserProperty", property, value, false);
}
void AmplitudeUserPropertyService::AddUserProperty(const std::string& property, const EventData& value) {
    Record("addUserProperty", property, value, true);
}
void AmplitudeUserPropertyService::UnsetUserProperty(const std::string& property) {
    _outbox.Append({{"call", "unsetUserProperty"}, {"property", property}});
}

// The provider is kept by reference and must outlive this object's use of it in Initialize.
AmplitudeAnalyticsInitiator::AmplitudeAnalyticsInitiator(services::remote_configs::IConfigsProvider& configsProvider,
                                                         std::shared_ptr<services::device_data::IDeviceData> deviceData,
                                                         bool developmentMode)
    : _configsProvider(configsProvider), _deviceData(std::move(deviceData)), _developmentMode(developmentMode) {}

void AmplitudeAnalyticsInitiator::Initialize() {
    std::shared_ptr<AmplitudeAnalyticsSettings> settings;
    // Evaluation stops at a failed lookup, so settings is read only when it was found. A missing
    // config and a switched-off one both end as Disabled, with nothing written or registered.
    if (!_configsProvider.TryGetConfig("AmplitudeAnalyticsSettings", settings) || !settings->Enabled()) {
        _serviceStatus = ServiceStatus::Disabled;
        return;
    }
    constexpr int64_t Never = std::numeric_limits<int64_t>::max();
    // The device and user identifiers are crossed on purpose: the project's reports read them so.
    auto deviceId = _deviceData->UserIdentifier();
    auto userId = _deviceData->DeviceIdentifier();
    _outbox.Append({{"call", "setLogging"}, {"enabled", _developmentMode}});
    _outbox.Append({{"call", "setTrackingOptions"}, {"options", {{"adid", false}}}});
    _outbox.Append({{"call", "setDeviceId"}, {"deviceId", deviceId}});
    _outbox.Append({{"call", "setUserId"}, {"userId", userId}});
    _outbox.Append({{"call", "setMinTimeBetweenSessionsMillis"}, {"millis", Never}});
    _outbox.Append({{"call", "StartNewSession"}, {"now", NowMilliseconds()}, {"instance", "$default_instance"}});
    // The key is the setting's; only whether one was given is written.
    _outbox.Append({{"call", "init"}, {"apiKeySet", !settings->APIKey().empty()}, {"userId", userId}});
    _outbox.Append({{"call", "setDeviceId"}, {"deviceId", deviceId}});
    // The limit is 0 for the StartNewSessionIfNeeded line alone and goes back to the int64 maximum
    // right after it.
    _outbox.Append({{"call", "setMinTimeBetweenSessionsMillis"}, {"millis", 0}});
    _outbox.Append(
        {{"call", "StartNewSessionIfNeeded"}, {"now", NowMilliseconds()}, {"instance", "$default_instance"}});
    _outbox.Append({{"call", "setMinTimeBetweenSessionsMillis"}, {"millis", Never}});
    // Registered after the lines above, so events this service gets from Statistic follow init in
    // the outbox. The filter covers events only; user properties skip the ignored list.
    Statistic::AddAnalyticService(std::make_shared<IgnoredEventsAnalytics>(
        std::make_shared<AmplitudeAnalyticsService>(), settings->IgnoredEvents(),
        foundation::LogTag{foundation::LogTags::Analytics(), "Amplitude"}));
    Statistic::AddUserPropertyService(std::make_shared<AmplitudeUserPropertyService>());
    _serviceStatus = ServiceStatus::Success;
}

ServiceStatus RegisterFirebaseAnalytics(services::remote_configs::IConfigsProvider& configsProvider) {
    // Whatever is thrown while reading the settings or registering ends as a log line and Failed,
    // so the caller gets a status and not an exception. Initialize above has no such catch.
    try {
        std::shared_ptr<FirebaseAnalyticsSettings> settings;
        if (!configsProvider.TryGetConfig("FirebaseAnalyticsSettings", settings) || !settings->Enable)
            return ServiceStatus::Disabled;
        Statistic::AddAnalyticService(std::make_shared<IgnoredEventsAnalytics>(
            std::make_shared<FirebaseAnalyticsService>(), settings->IgnoredEvents(),
            foundation::LogTag{foundation::LogTags::Analytics(), "Firebase"}));
        return ServiceStatus::Success;
    } catch (...) {
        foundation::DevLog::LogException(foundation::LogTags::Analytics(), std::current_exception());
        return ServiceStatus::Failed;
    }
}

}  // namespace integrations
