/*
 * Translates the notification system's permission state and change event into the onboarding's own
 * permission type and callbacks, so callers need not know the integration's types.
 */
#include "integrations/notifications/notification_system.hpp"
#include "screens/onboarding/permission_requests.hpp"

namespace screens::onboarding {

NotificationPermission CurrentNotificationPermission() {
    switch (integrations::NotificationSystem::PermissionStatus()) {
        case integrations::PermissionStatus::NotDetermined:
            return NotificationPermission::NotDetermined;
        case integrations::PermissionStatus::Denied:
            return NotificationPermission::Denied;
        // A status other than the two above counts as Granted.
        default:
            return NotificationPermission::Granted;
    }
}

engine::Task<> RequestNotificationPermissionAsync() {
    return integrations::NotificationSystem::RequestPermissionAsync();
}

void OpenNotificationSettings() { integrations::NotificationSystem::OpenNotificationSettings(); }

engine::ListenerId AddNotificationPermissionListener(std::function<void()> changed) {
    // Drops the new status; a callback that needs it can ask CurrentNotificationPermission.
    return integrations::NotificationSystem::OnPermissionStatusChanged().Add(
        [changed = std::move(changed)](integrations::PermissionStatus) { changed(); });
}

// Takes the id returned by AddNotificationPermissionListener, as both work on the same event.
void RemoveNotificationPermissionListener(engine::ListenerId id) {
    integrations::NotificationSystem::OnPermissionStatusChanged().Remove(id);
}

}  // namespace screens::onboarding
