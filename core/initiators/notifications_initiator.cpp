/*
 * Brings up push notifications in one asynchronous run and then keeps the transporter told of
 * token and permission changes. The working state lives in Shared: the coroutines hold it by
 * shared_ptr, so a suspended run survives the initiator, while the hub's listeners hold it weakly
 * and do nothing once it is gone. The run either asks for the permission and starts the providers
 * at once, or, when it may not ask and the status is undecided, leaves a deferred listener that
 * starts them later. Both ways end in StartProvidersAsync, which does its work once.
 */
#include "core/initiators/notifications_initiator.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/tasks/task_extensions.hpp"

#include <stdexcept>

namespace core::initiators {

using integrations::NotificationSystem;
using integrations::PermissionStatus;

// Listener ids use 0 for "not subscribed". initialized is set at the very end of a successful run,
// so it stays false when the settings disable the feature.
struct NotificationsInitiator::Shared {
    std::shared_ptr<services::remote_configs::IConfigsProvider> configs;
    std::shared_ptr<integrations::INotificationsPermissionProvider> permission;
    std::shared_ptr<integrations::INotificationTokenTransporter> transporter;
    std::vector<std::shared_ptr<integrations::INotificationsProvider>> providers;
    std::shared_ptr<integrations::NotificationsSettings> settings;
    bool initialized = false;
    bool providersStarted = false;
    engine::ListenerId permissionListener = 0;
    engine::ListenerId tokenListener = 0;
    engine::ListenerId deferredListener = 0;
};

namespace {

// Accepts anything testable as a bool. The constructor passes a plain false for an empty provider
// list, which therefore throws the same text as a null provider in it: "INotificationsProvider
// can't be null for NotificationsInitiator to work".
template <class T>
void Require(const T& value, std::string_view name) {
    if (!value) throw std::invalid_argument(std::string(name) + " can't be null for NotificationsInitiator to work");
}

}  // namespace

NotificationsInitiator::NotificationsInitiator(
    std::shared_ptr<services::remote_configs::IConfigsProvider> configsProvider,
    std::shared_ptr<integrations::INotificationsPermissionProvider> permissionProvider,
    std::shared_ptr<integrations::INotificationTokenTransporter> transporter,
    std::vector<std::shared_ptr<integrations::INotificationsProvider>> providers)
    : _shared(std::make_shared<Shared>()) {
    Require(configsProvider, "IConfigsProvider");
    Require(permissionProvider, "INotificationsPermissionProvider");
    Require(transporter, "INotificationTokenTransporter");
    if (providers.empty()) Require(false, "INotificationsProvider");
    for (const auto& provider : providers) Require(provider, "INotificationsProvider");
    _shared->configs = std::move(configsProvider);
    _shared->permission = std::move(permissionProvider);
    _shared->transporter = std::move(transporter);
    _shared->providers = std::move(providers);
}

// Dispose leaves the deferred wait for a permission in place, so it is removed here separately. It
// can still be pending even when Dispose was called earlier.
NotificationsInitiator::~NotificationsInitiator() {
    if (_shared->initialized) Dispose();
    if (_shared->deferredListener) _shared->permission->PermissionStatusChanged.Remove(_shared->deferredListener);
}

bool NotificationsInitiator::IsInitialized() const noexcept { return _shared->initialized; }
bool NotificationsInitiator::ProvidersStarted() const noexcept { return _shared->providersStarted; }

// Not a coroutine itself: a repeated call throws straight from the call, before any task exists.
engine::Task<startup::ServiceStatus> NotificationsInitiator::InitializeAsync() {
    if (_shared->initialized) throw std::logic_error("NotificationsInitiator could not be initialized repeatedly");
    return RunAsync(_shared);
}

engine::Task<startup::ServiceStatus> NotificationsInitiator::RunAsync(std::shared_ptr<Shared> shared) {
    // The return value is not needed, since absent settings show as a null pointer below. The
    // permission provider and the hub are initialized before that check, so they run even when the
    // result is Disabled.
    shared->configs->TryGetConfig(std::string(SettingsKey), shared->settings);
    shared->permission->Initialize();
    NotificationSystem::Initialize(shared->permission);
    if (!shared->settings || !shared->settings->IsEnable) co_return startup::ServiceStatus::Disabled;

    shared->transporter->Initialize(shared->settings->SendTokenEndpoint);
    shared->transporter->SendInstall();
    shared->transporter->SendPermissionChanged();
    std::weak_ptr<Shared> weak = shared;
    // Subscribed before the permission is requested, so a status or token that arrives during the
    // request already reaches the transporter.
    shared->permissionListener = NotificationSystem::OnPermissionStatusChanged().Add([weak](PermissionStatus) {
        if (auto alive = weak.lock()) alive->transporter->SendPermissionChanged();
    });
    shared->tokenListener = NotificationSystem::OnTokenReceived().Add([weak](std::string token) {
        if (auto alive = weak.lock()) alive->transporter->SendToken(token);
    });

    // With IsAutoRequestPermission false and the status NotDetermined, the run does not prompt and
    // waits for a decision made elsewhere. With any other status, or with the flag true, it
    // requests and starts the providers now.
    if (shared->settings->IsAutoRequestPermission ||
        NotificationSystem::PermissionStatus() != PermissionStatus::NotDetermined) {
        co_await shared->permission->RequestPermissionAsync();
        co_await StartProvidersAsync(shared);
    } else if (!shared->deferredListener) {
        shared->deferredListener = shared->permission->PermissionStatusChanged.Add([weak] {
            if (auto alive = weak.lock()) OnDeferredPermission(alive);
        });
    }
    shared->initialized = true;
    co_return startup::ServiceStatus::Success;
}

engine::Task<> NotificationsInitiator::StartProvidersAsync(std::shared_ptr<Shared> shared) {
    if (shared->providersStarted) co_return;
    // Set before the first await, so a second entry while a provider is still initializing returns
    // at once. Each provider is added to the hub before its own initialization, and the next one
    // waits for it to finish.
    shared->providersStarted = true;
    for (const auto& provider : shared->providers) {
        NotificationSystem::AddNotificationsProvider(provider);
        co_await provider->InitializeAsync();
    }
}

// A change that still leaves the status undecided keeps the listener. Any decision, a refusal
// included, ends the wait and starts the providers.
void NotificationsInitiator::OnDeferredPermission(const std::shared_ptr<Shared>& shared) {
    if (shared->permission->PermissionStatus() == PermissionStatus::NotDetermined) return;
    shared->permission->PermissionStatusChanged.Remove(shared->deferredListener);
    shared->deferredListener = 0;
    // An event handler cannot await, so the task is handed over to run by itself; the coroutine's
    // own shared_ptr keeps the state alive meanwhile.
    foundation::FrameTaskExtensions::Run(StartProvidersAsync(shared));
}

void NotificationsInitiator::Dispose() {
    if (!_shared->initialized) {
        foundation::DevLog::LogWarning(LogTag,
                                       "NotificationsInitiator can not be disposed, because it was not initialized");
        return;
    }
    NotificationSystem::OnPermissionStatusChanged().Remove(_shared->permissionListener);
    NotificationSystem::OnTokenReceived().Remove(_shared->tokenListener);
    _shared->permissionListener = _shared->tokenListener = 0;
    // Allows InitializeAsync to be called again. providersStarted stays true, so such a run does
    // not start the providers a second time.
    _shared->initialized = false;
}

}  // namespace core::initiators
