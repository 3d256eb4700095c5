/*
 * Starts the messaging service, connects it to the notification hub and creates the user when the
 * stored flag says that has not been done. The listeners are added before that flag is checked, so
 * they also work on starts that create nobody. Creation waits for a country lookup, sends the
 * attributes, and then sets createdThisRun for this run and userCreated for later ones. The run
 * owns Shared through a shared_ptr, while the listeners hold it weakly and stop acting once it is
 * gone.
 */
#include "core/initiators/reteno_initiator.hpp"

#include "core/development/development.hpp"
#include "engine/tasks/waits.hpp"
#include "foundation/common/outside_json.hpp"
#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/device_data/device_data.hpp"
#include "services/web/ip_tools.hpp"
#include "services/web/rest_api.hpp"

#include <cctype>

namespace core::initiators {

using integrations::InteractionStatus;
using integrations::NotificationSystem;

// createdThisRun and pushUserSent live in memory only, while userCreated is the stored flag. The
// listeners read createdThisRun to tell a user created in this run from one created earlier. A
// listener id of 0 means not subscribed.
struct RetenoInitiator::Shared {
    std::shared_ptr<integrations::IReteno> reteno;
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    std::shared_ptr<integrations::RetenoSettings> settings;
    std::unique_ptr<foundation::PlayerPrefsBool> userCreated;
    bool createdThisRun = false;
    bool pushUserSent = false;
    engine::ListenerId token = 0, notification = 0, permission = 0;
};

RetenoInitiator::RetenoInitiator(std::shared_ptr<integrations::IReteno> reteno,
                                 std::shared_ptr<services::device_data::IDeviceData> deviceData,
                                 std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider)
    : _shared(std::make_shared<Shared>()) {
    _shared->reteno = std::move(reteno);
    _shared->deviceData = std::move(deviceData);
    _shared->configs = std::move(configsProvider);
}

RetenoInitiator::~RetenoInitiator() { Dispose(); }

// Checks the whole text before cutting it, so a partly matching date comes back unchanged. For
// example "2024-03-05_101530+0200" has exactly 22 characters, passes every check and gives
// "2024-03-05".
std::string RetenoInitiator::BirthDate(const std::string& installDate) {
    // yyyy-MM-dd_HHmmss and an offset of +HHmm or +HH:mm.
    if (installDate.size() < 22 || installDate[4] != '-' || installDate[7] != '-' || installDate[10] != '_')
        return installDate;
    auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (i >= installDate.size() || !std::isdigit(static_cast<unsigned char>(installDate[i]))) return false;
        return true;
    };
    if (!digits(0, 4) || !digits(5, 2) || !digits(8, 2) || !digits(11, 6)) return installDate;
    // The offset starts at index 17, after 10 characters of date, the underscore and 6 of time. It
    // is 5 characters long as "+0200", or 6 as "+02:00" with the colon at index 3, the one place
    // the loop below lets a non-digit through.
    auto offset = installDate.substr(17);
    bool colon = offset.size() == 6 && offset[3] == ':';
    if ((offset.size() != 5 && !colon) || (offset[0] != '+' && offset[0] != '-')) return installDate;
    for (size_t i = 1; i < offset.size(); ++i)
        if (!(colon && i == 3) && !std::isdigit(static_cast<unsigned char>(offset[i]))) return installDate;
    // std::stoi cannot throw here, since both pairs were checked to be digits. Only the ranges 1
    // to 12 and 1 to 31 are tested, not the length of the month: month 13 returns the whole text.
    int month = std::stoi(installDate.substr(5, 2)), day = std::stoi(installDate.substr(8, 2));
    if (month < 1 || month > 12 || day < 1 || day > 31) return installDate;
    return installDate.substr(0, 10);
}

engine::Task<startup::ServiceStatus> RetenoInitiator::InitializeAsync() { return RunAsync(_shared); }

// Gives "None" for a status other than 200, for a body that does not parse and for a missing or
// null countryCode. A value that is not a string is returned as its JSON text, so 44 becomes "44".
// An exception from the request itself is not caught here and surfaces when the caller takes the
// result.
engine::Task<std::string> RetenoInitiator::CountryCodeAsync() {
    auto lookup = services::web::IpTools::Endpoint();
    // The lookup's own address (its key in the query), with the default time-out.
    auto endpoint = std::make_shared<const services::web::Endpoint>(lookup->Url(),
                                                                    services::web::Endpoint::DefaultTimeoutLimitation);
    auto response = co_await services::web::RestAPI::GetAsync(endpoint);
    if (response->StatusCode() != 200) co_return "None";
    try {
        auto body = foundation::ParseOutsideJson<nlohmann::json>(response->Data());
        if (auto found = body.find("countryCode"); found != body.end() && !found->is_null())
            co_return found->is_string() ? found->get<std::string>() : found->dump();
    } catch (...) {
        foundation::DevLog::LogException("Reteno", std::current_exception());
    }
    co_return "None";
}

engine::Task<startup::ServiceStatus> RetenoInitiator::RunAsync(std::shared_ptr<Shared> shared) {
    // The order of the test matters: the settings are read only after TryGetConfig has reported
    // success.
    if (!shared->configs->TryGetConfig("RetenoSettings", shared->settings) || !shared->settings->IsEnabled)
        co_return startup::ServiceStatus::Disabled;
    bool development = development::Development::Enabled();
    shared->reteno->Initialize(shared->settings->ApiKey, development);

    std::weak_ptr<Shared> weak = shared;
    shared->token = NotificationSystem::OnTokenReceived().Add([weak](std::string token) {
        auto s = weak.lock();
        // The token is passed on when the settings ask for it every time, or when this run created
        // the user; an unset IsAlwaysSendToken counts as false. Each accepted token is processed,
        // but the statistic goes out once per initiator.
        if (!s || !(s->settings->IsAlwaysSendToken.value_or(false) || s->createdThisRun)) return;
        s->reteno->ProcessRemoteNotificationsToken(token);
        if (!s->pushUserSent) {
            s->pushUserSent = true;
            integrations::Statistic::Send("reteno_push_user_added");
        }
    });
    shared->notification =
        NotificationSystem::OnNotificationReceived().Add([weak](integrations::NotificationData data) {
            auto s = weak.lock();
            if (!s || !data.is_object() || data.empty()) return;
            auto id = data.find("es_interaction_id");
            // Notifications without a string interaction id are skipped, as there is nothing to
            // report a status for. Only a boolean true in is_push_clicked counts as a tap; the
            // text "true" is reported as DELIVERED.
            if (id == data.end() || !id->is_string()) return;
            auto clicked = data.find("is_push_clicked");
            bool tapped = clicked != data.end() && clicked->is_boolean() && clicked->get<bool>();
            s->reteno->UpdateNotificationInteractionStatus(
                id->get<std::string>(), tapped ? InteractionStatus::CLICKED : InteractionStatus::DELIVERED);
        });
    shared->permission =
        NotificationSystem::OnPermissionStatusChanged().Add([weak](integrations::PermissionStatus status) {
            auto s = weak.lock();
            // Limited to the run that created the user, so an authorization on a later start does
            // not log a new contact.
            if (s && status == integrations::PermissionStatus::Authorized && s->createdThisRun)
                s->reteno->LogEvent("new_app_push_contact", {{"new_app_push_contact", "true"}});
        });

    shared->userCreated = std::make_unique<foundation::PlayerPrefsBool>(std::string(UserCreatedKey), false);
    // On later starts the work ends here, with the listeners in place and createdThisRun still
    // false.
    if (shared->userCreated->Value()) co_return startup::ServiceStatus::Success;

    // Awaited, bounded by the request's time-out on the app's clock: the start goes on without the
    // country when the lookup does not answer in time.
    auto lookup = CountryCodeAsync();
    // The limit is in milliseconds and the wait takes seconds, so 7000 would become 7.0. The
    // predicate holds its own copy of the task.
    bool answered = co_await engine::UntilOrTimeout([lookup] { return lookup.IsDone(); },
                                                    services::web::Endpoint::DefaultTimeoutLimitation / 1000.0f);
    std::string country = "None";
    if (answered) {
        try {
            // Taking the result rethrows what the lookup threw; it is logged and the country stays
            // "None", so a failed request does not stop the creation.
            country = lookup.Result();
        } catch (...) {
            foundation::DevLog::LogException("Reteno", std::current_exception());
        }
    } else {
        // The unfinished lookup is left to run by itself. Its late answer is not used, and the
        // user is created with "None".
        foundation::FrameTaskExtensions::Run(lookup);
    }
    auto& device = *shared->deviceData;
    integrations::UserAttributes attributes;
    attributes.Fields = {{"PERSONAL.DATE_OF_BIRTH", BirthDate(device.InstallDate())},
                         {"PERSONAL.UDID", device.DeviceIdentifier()},
                         {"PERSONAL.UID", device.UserIdentifier()},
                         {"PERSONAL.PLATFORM", device.DevicePlatform()},
                         {"PERSONAL.LOCALE", device.SystemLanguage()},
                         {"PERSONAL.KID_AGE", "-1"},
                         {"PERSONAL.KID_AGEPUSH", "-1"},
                         {"PERSONAL.KID_NAME", "None"},
                         {"PERSONAL.COUNTRYCODE", country},
                         {"PERSONAL.SOURCE", "app"}};
    std::vector<std::string> groups{development ? "app_user_dev" : "app_user_prod"};
    // The user id is set before the attributes and the event, so that both follow the
    // identification of the user.
    shared->reteno->SetExternalUserId(device.UserIdentifier());
    shared->reteno->UpdateUserAttributes(attributes, std::nullopt, groups, std::nullopt);
    shared->reteno->LogEvent("new_app_user", {{"new_app_user", "true"}});
    shared->createdThisRun = true;
    // Stored after the service calls: if the app closes during the lookup, the flag is still false
    // and the next start tries the creation again.
    shared->userCreated->SetValue(true);
    co_return startup::ServiceStatus::Success;
}

// Removes just the listeners that were added, and zeroing the ids makes a repeated call harmless.
// It does not cancel a run that is waiting for the lookup: that run holds its own reference to the
// state and goes on to create the user.
void RetenoInitiator::Dispose() {
    if (_shared->token) NotificationSystem::OnTokenReceived().Remove(_shared->token);
    if (_shared->notification) NotificationSystem::OnNotificationReceived().Remove(_shared->notification);
    if (_shared->permission) NotificationSystem::OnPermissionStatusChanged().Remove(_shared->permission);
    _shared->token = _shared->notification = _shared->permission = 0;
}

}  // namespace core::initiators
