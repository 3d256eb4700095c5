#include "core/initiators/customer_io_initiator.hpp"

#include "engine/tasks/waits.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/tasks/task_extensions.hpp"
#include "integrations/analytics/statistic.hpp"
#include "services/device_data/device_data.hpp"
#include "services/web/ip_tools.hpp"

#include <cctype>
#include <chrono>

namespace core::initiators {

using integrations::CustomerIO;
using integrations::NotificationSystem;

struct CustomerIOInitiator::Shared {
    std::shared_ptr<services::device_data::IDeviceData> deviceData;
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    engine::Ref<services::web::IConnectionChecker> connection;
    std::shared_ptr<integrations::CustomerIOSettings> settings;
    std::unique_ptr<foundation::PlayerPrefsBool> userCreated;
    std::unique_ptr<foundation::PlayerPrefsBool> permissionSent;
    engine::ListenerId token = 0, notification = 0, permission = 0;
};

CustomerIOInitiator::CustomerIOInitiator(std::shared_ptr<services::device_data::IDeviceData> deviceData,
                                         std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
                                         engine::Ref<services::web::IConnectionChecker> connectionChecker)
    : _shared(std::make_shared<Shared>()) {
    _shared->deviceData = std::move(deviceData);
    _shared->configs = std::move(configsProvider);
    _shared->connection = std::move(connectionChecker);
}

CustomerIOInitiator::~CustomerIOInitiator() { Dispose(); }

int64_t CustomerIOInitiator::InstallTime(const std::string& installDate) {
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::string text;
    for (char c : installDate)
        if (c != '_') text += c;
    // yyyy-MM-ddHHmmss then +HHmm or +HH:mm.
    auto digits = [&](size_t from, size_t count) {
        for (size_t i = from; i < from + count; ++i)
            if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
        return true;
    };
    if (text.size() < 21 || text[4] != '-' || text[7] != '-' || !digits(0, 4) || !digits(5, 2) || !digits(8, 2) ||
        !digits(10, 6))
        return now.count();
    auto offset = text.substr(16);
    bool colon = offset.size() == 6 && offset[3] == ':';
    if ((offset.size() != 5 && !colon) || (offset[0] != '+' && offset[0] != '-') || !digits(17, 2) ||
        !digits(colon ? 20 : 19, 2))
        return now.count();
    auto number = [&](size_t from, size_t count) { return std::stoi(text.substr(from, count)); };
    using namespace std::chrono;
    year_month_day day{year(number(0, 4)), month(static_cast<unsigned>(number(5, 2))),
                       std::chrono::day(static_cast<unsigned>(number(8, 2)))};
    if (!day.ok() || number(10, 2) > 23 || number(12, 2) > 59 || number(14, 2) > 59) return now.count();
    int offsetMinutes = number(17, 2) * 60 + number(colon ? 20 : 19, 2);
    if (offset[0] == '-') offsetMinutes = -offsetMinutes;
    auto local = sys_days(day) + hours(number(10, 2)) + minutes(number(12, 2)) + seconds(number(14, 2));
    return duration_cast<seconds>((local - minutes(offsetMinutes)).time_since_epoch()).count();
}

void CustomerIOInitiator::HandleCheck(int status) {
    if (status != 200 && status != 404) return;
    integrations::Statistic::SetUserProperty("is_customer_user", status == 200);
    if (status == 404) CustomerIO::Bridge().ClearIdentify();
}

engine::Task<> CustomerIOInitiator::CheckWhenOnlineAsync(std::shared_ptr<Shared> shared) {
    co_await services::web::ConnectionCheckerExtensions::WaitNetworkConnectionAsync(shared->connection, {});
    HandleCheck(co_await CustomerIO::Bridge().CheckIsUserExistAsync(shared->deviceData->UserIdentifier(),
                                                                    shared->settings->RestApiKey));
}

engine::Task<startup::ServiceStatus> CustomerIOInitiator::InitializeAsync() { return RunAsync(_shared); }

engine::Task<startup::ServiceStatus> CustomerIOInitiator::RunAsync(std::shared_ptr<Shared> shared) {
    if (!shared->configs->TryGetConfig("CustomerIOSettings", shared->settings) || !shared->settings->IsEnabled)
        co_return startup::ServiceStatus::Disabled;
    shared->userCreated = std::make_unique<foundation::PlayerPrefsBool>(std::string(UserCreatedKey), false);
    shared->permissionSent = std::make_unique<foundation::PlayerPrefsBool>(std::string(PermissionSentKey), false);
    auto result = startup::ServiceStatus::Success;
    if (shared->userCreated->Value()) {
        if (!shared->connection->IsConnectionReachable()) {
            foundation::FrameTaskExtensions::Run(CheckWhenOnlineAsync(shared));
        } else {
            auto status = co_await CustomerIO::Bridge().CheckIsUserExistAsync(shared->deviceData->UserIdentifier(),
                                                                              shared->settings->RestApiKey);
            HandleCheck(status);
            if (status == 404) co_return startup::ServiceStatus::Disconnected;
        }
    }
    CustomerIO::Bridge().Initialize(shared->settings->SiteId, shared->settings->ApiKey, integrations::RegionType::US,
                                    true, false);
    std::weak_ptr<Shared> weak = shared;
    shared->token = NotificationSystem::OnTokenReceived().Add(
        [](std::string token) { CustomerIO::Bridge().RegisterDeviceToken(token); });
    shared->notification = NotificationSystem::OnNotificationReceived().Add([](integrations::NotificationData data) {
        if (!data.is_object() || data.empty()) return;
        auto id = data.find("CIO-Delivery-ID");
        auto token = data.find("CIO-Delivery-Token");
        if (id == data.end() || token == data.end() || !id->is_string() || !token->is_string()) return;
        auto clicked = data.find("is_push_clicked");
        bool tapped = clicked != data.end() && clicked->is_boolean() && clicked->get<bool>();
        CustomerIO::Bridge().TrackPushMetric(
            id->get<std::string>(),
            tapped ? integrations::PushEventType::Opened : integrations::PushEventType::Delivered,
            token->get<std::string>());
    });
    shared->permission =
        NotificationSystem::OnPermissionStatusChanged().Add([weak](integrations::PermissionStatus status) {
            auto s = weak.lock();
            if (!s || status != integrations::PermissionStatus::Authorized || s->permissionSent->Value()) return;
            CustomerIO::Bridge().TrackEvent("new_app_push_contact", std::nullopt);
            integrations::Statistic::Send("customer_push_user_added");
            s->permissionSent->SetValue(true);
        });
    if (shared->userCreated->Value()) co_return result;

    integrations::Statistic::SetUserProperty("is_customer_user", true);
    // Awaited within the request's time-out on the app's clock, as the user is made either way.
    auto lookup = services::web::IpTools::GetIpDataAsync();
    bool answered = co_await engine::UntilOrTimeout([lookup] { return lookup.IsDone(); },
                                                    services::web::Endpoint::DefaultTimeoutLimitation / 1000.0f);
    services::web::IpData ip = services::web::IpData::Empty();
    if (answered) {
        try {
            ip = lookup.Result();
        } catch (...) {
            foundation::DevLog::LogException("CustomerIO", std::current_exception());
        }
    } else {
        foundation::FrameTaskExtensions::Run(lookup);
    }
    auto& device = *shared->deviceData;
    CustomerIO::Bridge().Identify(device.UserIdentifier(), std::nullopt);
    CustomerIO::Bridge().SetProfileAttributes({{"install_date", InstallTime(device.InstallDate())},
                                               {"kid_age", "-1"},
                                               {"kid_name", "None"},
                                               {"source", "app"},
                                               {"udid", device.DeviceIdentifier()},
                                               {"local", device.SystemLanguage()},
                                               {"country_code", ip.CountryCode()},
                                               {"timezone", ip.Timezone()}});
    CustomerIO::Bridge().TrackEvent("new_app_user", std::nullopt);
    if (shared->connection->IsConnectionReachable()) shared->userCreated->SetValue(true);
    co_return result;
}

void CustomerIOInitiator::Dispose() {
    if (_shared->token) NotificationSystem::OnTokenReceived().Remove(_shared->token);
    if (_shared->notification) NotificationSystem::OnNotificationReceived().Remove(_shared->notification);
    if (_shared->permission) NotificationSystem::OnPermissionStatusChanged().Remove(_shared->permission);
    _shared->token = _shared->notification = _shared->permission = 0;
}

}  // namespace core::initiators
