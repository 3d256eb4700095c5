/*
 * Keeps the notification permission as a stored number and lets the user change it in a native
 * popup. Opening the settings just shows the dialog; its callback later writes the answer first
 * and raises the event second, so a listener that asks for the permission gets the new value.
 */
#include "integrations/notifications/desktop_platform_utils.hpp"

#include "foundation/log/dev_log.hpp"
#include "foundation/storage/player_prefs.hpp"
#include "integrations/native_popup/native_popup.hpp"

#include <memory>

namespace integrations {

bool DesktopPlatformUtilsBridge::GetNotificationsPermission() {
    // The default of 1 makes an install without a stored answer count as permitted.
    return foundation::PlayerPrefs::Store().GetInt(PermittedKey, 1) != 0;
}

void DesktopPlatformUtilsBridge::OpenAppSettings() {
    NativePopupData data(std::string(SettingsTitle), std::string(SettingsMessage),
                         {{AnswerType::Yes, std::string(AllowText)}, {AnswerType::No, std::string(RefuseText)}},
                         {{AnswerType::No, ButtonStyle::Cancel}});
    // The dialog may answer after this bridge was replaced: the answer still reaches the store.
    std::weak_ptr<bool> alive = _alive;
    NativePopup::Show(data, [this, alive](AnswerType answer) {
        if (answer != AnswerType::Yes && answer != AnswerType::No) return;
        foundation::PlayerPrefs::Store().SetInt(PermittedKey, answer == AnswerType::Yes ? 1 : 0);
        foundation::DevLog::LogMessage("DesktopPlatformUtils", answer == AnswerType::Yes
                                                                   ? "Notifications allowed in the settings"
                                                                   : "Notifications refused in the settings");
        // The weak pointer expires together with the bridge, so `this` is touched only while the
        // bridge exists.
        if (alive.lock()) SettingsClosed.Raise();
    });
}

}  // namespace integrations
