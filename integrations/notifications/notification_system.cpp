/*
 * Gathers tokens and notifications from several providers, and permission changes from one
 * permission provider, and passes them on through shared events. All of that state sits in one
 * static hub. Adding a provider hooks listeners to its events, which log, record what is needed
 * and raise the hub's own event. Permission works by comparison: the current status is held
 * against the last stored name, and a difference is stored, sent to analytics and announced.
 * Initialize must come before a permission request, which otherwise throws. The Android permission
 * provider finds changes by asking the platform again on pause events and after a request.
 */
#include "integrations/notifications/notification_system.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/platform/platform_utils.hpp"
#include "foundation/storage/player_prefs_property.hpp"
#include "foundation/time_tracking/application_state.hpp"
#include "integrations/analytics/statistic.hpp"

#include <algorithm>
#include <stdexcept>

namespace integrations {
namespace {

constexpr std::string_view Tag = "NotificationSystem";

struct HubState {
    std::vector<std::shared_ptr<INotificationsProvider>> providers;
    // The raw pointer serves as a key to the two listener ids, the token's first and the
    // notification's second; `providers` holds the ownership.
    std::vector<std::pair<INotificationsProvider*, std::pair<engine::ListenerId, engine::ListenerId>>> subscriptions;
    std::shared_ptr<INotificationsPermissionProvider> permissionProvider;
    engine::ListenerId permissionListener = 0;
    std::unique_ptr<foundation::PlayerPrefsString> permissionPreference;
    std::string lastId;
    // An empty object instead of JSON null, so readers can treat it as an object before the first
    // notification arrives.
    NotificationData lastData = NotificationData::object();
    engine::Event<PermissionStatus> permissionChanged;
    engine::Event<std::string> tokenReceived;
    engine::Event<NotificationData> notificationReceived;
};

HubState& Hub() {
    static HubState state;
    return state;
}

// Needs the provider and the preference, both set by Initialize. With "" stored and the status
// Authorized, the names differ, so the new name is stored, sent and raised; the next call with the
// same status just logs it.
void UpdatePermission() {
    auto& hub = Hub();
    auto status = hub.permissionProvider->PermissionStatus();
    auto name = engine::EnumName(status);
    // Only the presence of this key counts, not its value: the 0 written below is enough to mark
    // the status as recorded. While it is missing, even an unchanged status is announced.
    bool requested = foundation::PlayerPrefs::Store().HasKey(NotificationSystem::PermissionRequestedKey);
    if (hub.permissionPreference->Value() == name && requested) {
        foundation::DevLog::LogMessage(Tag, "Permission status: " + name);
        return;
    }
    foundation::DevLog::LogMessage(Tag, "Notifications permission status changed: " + name);
    foundation::PlayerPrefs::Store().SetInt(NotificationSystem::PermissionRequestedKey, 0);
    // Stored before the event is raised, so a listener that leads back into this function finds
    // the new name and does not announce it again.
    hub.permissionPreference->SetValue(name);
    Statistic::Send(std::string(NotificationSystem::SettingsChangedEvent),
                    EventData{{"state", engine::EnumName(hub.permissionProvider->PermissionStatus())}});
    hub.permissionChanged.Raise(status);
}

void OnToken(const std::string& token) {
    // The token itself stays out of the log.
    foundation::DevLog::LogMessage(Tag,
                                   "Received registration token: (" + std::to_string(token.size()) + " characters)");
    Hub().tokenReceived.Raise(token);
}

void OnNotification(const NotificationEventArgs& args) {
    auto& hub = Hub();
    foundation::DevLog::LogMessage(Tag, "Received notification: " + args.Id + ", data: " + args.Data.dump());
    // Set before the event is raised, so listeners can already read this notification as the last
    // received one.
    hub.lastId = args.Id;
    hub.lastData = args.Data;
    Statistic::Send(std::string(NotificationSystem::PushReceivedEvent), args.Data);
    hub.notificationReceived.Raise(args.Data);
}

}  // namespace

void NotificationSystem::Initialize(std::shared_ptr<INotificationsPermissionProvider> provider) {
    if (!provider) throw std::invalid_argument("Notifications permission provider can not be null");
    auto& hub = Hub();
    // Initialize may be called again. Without this removal, changes in the former provider would
    // keep triggering updates.
    if (hub.permissionProvider && hub.permissionListener)
        hub.permissionProvider->PermissionStatusChanged.Remove(hub.permissionListener);
    hub.permissionPreference =
        std::make_unique<foundation::PlayerPrefsString>(std::string(PermissionPreferenceKey), std::string());
    hub.permissionProvider = std::move(provider);
    // Runs before the listener is added, so a change since the last stored status is announced
    // right here. Whoever wants to hear it has to subscribe to OnPermissionStatusChanged before
    // Initialize.
    UpdatePermission();
    hub.permissionListener = hub.permissionProvider->PermissionStatusChanged.Add([] { UpdatePermission(); });
}

bool NotificationSystem::IsInitialized() noexcept { return Hub().permissionProvider != nullptr; }

// Before Initialize this gives NotSupported, and IsGranted gives false, so both can be asked at
// any time.
PermissionStatus NotificationSystem::PermissionStatus() {
    auto& provider = Hub().permissionProvider;
    return provider ? provider->PermissionStatus() : PermissionStatus::NotSupported;
}

bool NotificationSystem::IsGranted() {
    auto& provider = Hub().permissionProvider;
    return provider && provider->IsGranted();
}

engine::Task<> NotificationSystem::RequestPermissionAsync() {
    // The copy keeps the provider alive while the request is suspended, even if the hub drops it
    // meanwhile.
    auto provider = Hub().permissionProvider;
    if (!provider) throw std::logic_error("NotificationSystem is used before Initialize");
    co_await provider->RequestPermissionAsync();
}

void NotificationSystem::OpenNotificationSettings() {
    if (auto& provider = Hub().permissionProvider) provider->OpenNotificationSettings();
}

void NotificationSystem::AddNotificationsProvider(std::shared_ptr<INotificationsProvider> provider) {
    if (!provider) throw std::invalid_argument("Notifications provider can not be null");
    auto& hub = Hub();
    // Adding the same object twice would handle each of its tokens and notifications twice. The
    // comparison is by pointer, so two separate providers of one type are both accepted.
    if (std::find(hub.providers.begin(), hub.providers.end(), provider) != hub.providers.end())
        throw std::invalid_argument(fmt::format("Notifications provider {} is already added", provider->TypeName()));
    hub.providers.push_back(provider);
    auto token = provider->TokenReceived.Add([](std::string token) { OnToken(token); });
    auto notification = provider->NotificationReceived.Add([](NotificationEventArgs args) { OnNotification(args); });
    hub.subscriptions.push_back({provider.get(), {token, notification}});
}

void NotificationSystem::RemoveNotificationsProvider(const std::shared_ptr<INotificationsProvider>& provider) {
    if (!provider) throw std::invalid_argument("Notifications provider can not be null");
    auto& hub = Hub();
    auto found = std::find(hub.providers.begin(), hub.providers.end(), provider);
    if (found == hub.providers.end())
        throw std::invalid_argument(fmt::format("Notifications provider {} is not added", provider->TypeName()));
    hub.providers.erase(found);
    for (auto at = hub.subscriptions.begin(); at != hub.subscriptions.end(); ++at)
        if (at->first == provider.get()) {
            provider->TokenReceived.Remove(at->second.first);
            provider->NotificationReceived.Remove(at->second.second);
            hub.subscriptions.erase(at);
            break;
        }
}

const std::vector<std::shared_ptr<INotificationsProvider>>& NotificationSystem::NotificationProviders() {
    return Hub().providers;
}

engine::Event<PermissionStatus>& NotificationSystem::OnPermissionStatusChanged() { return Hub().permissionChanged; }
engine::Event<std::string>& NotificationSystem::OnTokenReceived() { return Hub().tokenReceived; }
engine::Event<NotificationData>& NotificationSystem::OnNotificationReceived() { return Hub().notificationReceived; }

const std::string& NotificationSystem::LastReceivedNotificationId() { return Hub().lastId; }
// Replaces the remembered value without raising an event; the same goes for the data below.
void NotificationSystem::SetLastReceivedNotificationId(std::string id) { Hub().lastId = std::move(id); }
const NotificationData& NotificationSystem::LastReceivedNotificationData() { return Hub().lastData; }
void NotificationSystem::SetLastReceivedNotificationData(NotificationData data) { Hub().lastData = std::move(data); }

void NotificationSystem::Reset() {
    auto& hub = Hub();
    while (!hub.providers.empty()) RemoveNotificationsProvider(hub.providers.back());
    if (hub.permissionProvider && hub.permissionListener)
        hub.permissionProvider->PermissionStatusChanged.Remove(hub.permissionListener);
    hub.permissionProvider.reset();
    hub.permissionListener = 0;
    hub.permissionPreference.reset();
    hub.lastId.clear();
    hub.lastData = NotificationData::object();
    // Subscribers of the hub's events are dropped as well, so those added before a reset hear
    // nothing afterwards.
    hub.permissionChanged.Clear();
    hub.tokenReceived.Clear();
    hub.notificationReceived.Clear();
}

// Creates the pause handler but does not listen yet; that starts with Initialize.
AndroidNotificationsPermissionProvider::AndroidNotificationsPermissionProvider(PermissionRequest request)
    : _request(std::move(request)), _pauseHandler(std::make_unique<foundation::ApplicationPauseHandler>()) {}

// The flag is cleared first, so a permission request still waiting ends without touching the
// destroyed provider.
AndroidNotificationsPermissionProvider::~AndroidNotificationsPermissionProvider() {
    *_alive = false;
    Dispose();
}

// The platform helper answers yes or no, so no status other than Authorized or Denied comes from
// here.
PermissionStatus AndroidNotificationsPermissionProvider::PermissionStatus() {
    return foundation::AndroidUtils::GetNotificationsPermission() ? PermissionStatus::Authorized
                                                                  : PermissionStatus::Denied;
}

// Takes the current status as the baseline, so later checks raise only for a change from it. A
// repeated call renews the baseline but adds no second listener.
void AndroidNotificationsPermissionProvider::Initialize() {
    _previous = PermissionStatus();
    // The pause flag is ignored: the status is checked on each pause event, whichever way it goes.
    if (!_pauseListener) _pauseListener = _pauseHandler->OnPauseChanged().Add([this](bool) { CheckStatusChange(); });
}

// Going from Denied to Authorized raises once, and the next check finds them equal and returns.
// Without a baseline, the first check counts as a change.
void AndroidNotificationsPermissionProvider::CheckStatusChange() {
    auto status = PermissionStatus();
    if (_previous && *_previous == status) return;
    // Updated before raising, so a listener that causes another check does not set off a second
    // event.
    _previous = status;
    foundation::DevLog::LogMessage(LogTag, "Permission status changed: " + engine::EnumName(status));
    PermissionStatusChanged.Raise();
}

void AndroidNotificationsPermissionProvider::OpenNotificationSettings() {
    foundation::DevLog::LogMessage(LogTag, "Open app settings");
    foundation::AndroidUtils::OpenAppSettings();
}

engine::Task<> AndroidNotificationsPermissionProvider::RequestPermissionAsync() {
    return RequestAsync(_request, this, _alive);
}

// Static, with its own share of the flag, because the provider may be destroyed while the request
// waits: `provider` may be used only after the flag is checked. An empty request goes straight to
// that check.
engine::Task<> AndroidNotificationsPermissionProvider::RequestAsync(PermissionRequest request,
                                                                    AndroidNotificationsPermissionProvider* provider,
                                                                    std::shared_ptr<bool> alive) {
    if (request) co_await request();
    if (!*alive) co_return;
    foundation::DevLog::LogMessage(LogTag,
                                   "Request permission result: " + engine::EnumName(provider->PermissionStatus()));
    // Covers a status that changed without a pause event. If the pause listener noticed it first,
    // the baseline already matches and nothing is raised twice.
    provider->CheckStatusChange();
}

// Can be called repeatedly, since the id is zeroed. Pause events go unnoticed until Initialize is
// called again.
void AndroidNotificationsPermissionProvider::Dispose() {
    if (_pauseListener) _pauseHandler->OnPauseChanged().Remove(_pauseListener);
    _pauseListener = 0;
}

void NullNotificationsProvider::OpenNotificationSettings() {
    foundation::DevLog::LogMessage(LogTag, "Open notification settings simulated");
}

// Returns a finished task, so an awaiting caller simply goes on; no status change is raised.
engine::Task<> NullNotificationsProvider::RequestPermissionAsync() {
    foundation::DevLog::LogMessage(LogTag, "Permission request simulated");
    return engine::Task<>::Completed();
}

engine::Task<> NullNotificationsProvider::InitializeAsync() {
    foundation::DevLog::LogMessage(LogTag, "InitializeAsync request simulated");
    return engine::Task<>::Completed();
}

}  // namespace integrations
