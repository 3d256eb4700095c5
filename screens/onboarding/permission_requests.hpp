#pragma once
// The system permission prompts the onboarding pages ask for. The notification service and the
// speech plugin each have a status type of their own; these functions keep the two apart.

#include "engine/core/event.hpp"
#include "engine/tasks/cancellation.hpp"
#include "engine/tasks/task.hpp"

#include <functional>
#include <string>

namespace screens::onboarding {

enum class NotificationPermission { NotDetermined, Denied, Granted };

NotificationPermission CurrentNotificationPermission();
engine::Task<> RequestNotificationPermissionAsync();
void OpenNotificationSettings();
// `changed` is called at every change of the notification permission.
engine::ListenerId AddNotificationPermissionListener(std::function<void()> changed);
void RemoveNotificationPermissionListener(engine::ListenerId id);

// Asks for the microphone, then for speech recognition, sending "settings_changed" for each answer
// ("microphone", then "speech_microphone", with the status name); then `then`, whatever the answers,
// unless `token` was cancelled by then.
void RequestSpeechPermissions(engine::CancellationToken token, std::function<void()> then);

}  // namespace screens::onboarding
